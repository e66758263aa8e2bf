#!/usr/bin/env bash
# Opening a folder of 100,000 entries from a tap to the first frame that
# shows it, against `ls -l` on the same folder (C locale, output discarded).
# karvo runs headless twice per round on the same device: once tapping the
# folder and taking a screenshot, once taking the screenshot alone. The
# difference of the best runs is the tap to first frame (read, sort, paint).
#   bench/pane_open_folder.sh [path/to/karvo] [runs]
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"
karvo=${1:-build/release/karvo}
runs=${2:-7}
work=$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-open-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/device/big"
bench_big_folder "$work/device/big"

# The first start creates the program folder; its dump gives the folder's
# entry rectangle, so the tap does not depend on the font.
printf 'dump %s/start.json\nquit\n' "$work" >"$work/probe.txt"
"$karvo" --headless --root "$work/device" --script "$work/probe.txt" >/dev/null
read -r x y < <(python3 - "$work/start.json" <<'PY'
import json, sys
pane = json.load(open(sys.argv[1]))["panes"][0]
assert pane["cursor"] == 0, "the cursor should start on the first entry"
e = next(e for e in pane["entries"] if e["name"] == "big")
l, t, r, b = e["rect"]
print(pane["rect"][0] + (l + r) // 2, pane["rect"][1] + (t + b) // 2)
PY
)
# The cursor starts on "big", so one tap opens it.
printf 'tap %d %d\nshot %s/open.png\nquit\n' "$x" "$y" "$work" >"$work/open.txt"
printf 'tap %d %d\ndump %s/open.json\nquit\n' "$x" "$y" "$work" >"$work/check.txt"
printf 'shot %s/open.png\nquit\n' "$work" >"$work/idle.txt"

"$karvo" --headless --root "$work/device" --script "$work/check.txt" >/dev/null
python3 - "$work/open.json" <<'PY'
import json, sys
pane = json.load(open(sys.argv[1]))["panes"][0]
assert pane["path"] == "\\big\\", pane["path"]
shown = sum(1 for e in pane["entries"] if "rect" in e)
print("opened %s: %d entries listed, %d on screen" % (pane["path"], len(pane["entries"]), shown))
PY

best_run() {  # best wall time in microseconds of a karvo script
  local best=999999999
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$karvo" --headless --root "$work/device" --script "$1" >/dev/null
    end=$(date +%s%N)
    local us=$(( (end - start) / 1000 ))
    [ "$us" -lt "$best" ] && best=$us
  done
  echo "$best"
}
best_ls() {
  local best=999999999
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    LC_ALL=C ls -l "$work/device/big" >/dev/null
    end=$(date +%s%N)
    local us=$(( (end - start) / 1000 ))
    [ "$us" -lt "$best" ] && best=$us
  done
  echo "$best"
}

open_us=$(best_run "$work/open.txt")
idle_us=$(best_run "$work/idle.txt")
ls_us=$(best_ls)
tap_us=$(( open_us - idle_us ))
printf 'karvo run with the tap: %d.%03d s, without: %d.%03d s\n' $((open_us / 1000000)) $((open_us % 1000000 / 1000)) \
  $((idle_us / 1000000)) $((idle_us % 1000000 / 1000))
printf 'tap to first frame: %d.%03d s; ls -l: %d.%03d s; ratio %s\n' $((tap_us / 1000000)) $((tap_us % 1000000 / 1000)) \
  $((ls_us / 1000000)) $((ls_us % 1000000 / 1000)) "$(awk "BEGIN{printf \"%.2fx\", $tap_us / $ls_us}")"
