#!/usr/bin/env bash
# Time from starting karvo to its first frame: the script's first command
# takes a screenshot as soon as start-up has finished, then quits. The figure
# is the whole run (start, first frame, close), so it is an upper bound.
# Headless always; in a window too when a display is there (DISPLAY set).
#   bench/host_startup.sh [path/to/karvo] [runs]
set -euo pipefail
karvo=${1:-build/release/karvo}
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/device"
printf 'shot %s/first.png\nquit\n' "$work" >"$work/script.txt"

measure() {
  local label=$1; shift
  "$karvo" "$@" --root "$work/device" --script "$work/script.txt" >/dev/null  # warm caches
  local best=999999999 total=0
  for _ in $(seq "$runs"); do
    local start end us
    start=$(date +%s%N)
    "$karvo" "$@" --root "$work/device" --script "$work/script.txt" >/dev/null
    end=$(date +%s%N)
    [ -s "$work/first.png" ] || { echo "no first frame written" >&2; exit 1; }
    rm -f "$work/first.png"
    us=$(( (end - start) / 1000 ))
    total=$(( total + us ))
    [ "$us" -lt "$best" ] && best=$us
  done
  printf 'karvo start to first frame, %s (whole run): best %d.%d ms, mean %d.%d ms over %d runs\n' "$label" \
    $((best / 1000)) $(( (best % 1000) / 100 )) $((total / runs / 1000)) $(( (total / runs % 1000) / 100 )) "$runs"
}

measure headless --headless
if [ -n "${DISPLAY:-}" ]; then
  measure window
fi
