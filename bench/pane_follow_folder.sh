#!/usr/bin/env bash
# Following a folder of 100,000 entries that another program changes: the
# longest time Karvo's interface waits during one read for a change (the
# longest step of the pane's stepped read, in-process benchmark) against
# one `ls -l` of the same folder (C locale, output discarded), which is
# what a shell user runs again to see the change. The two run interleaved,
# `rounds` times; the median of the per-round ratios is printed.
#   bench/pane_follow_folder.sh [build/release] [rounds]
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"
build=${1:-build/release}
rounds=${2:-5}
bench="$build/bench/karvo_pane_large_folder_bench"
work=$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-follow-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/big"
bench_big_folder "$work/big"
ratios=()
for round in $(seq "$rounds"); do
  step_ms=$("$bench" --benchmark_filter=FollowChangingFolder --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["benchmarks"][0]["longest_step_ms"])')
  touch "$work/big/changing.txt"; rm "$work/big/changing.txt"
  start=$(date +%s%N)
  LC_ALL=C ls -l "$work/big" >/dev/null
  end=$(date +%s%N)
  ls_ms=$(python3 -c "print(($end - $start) / 1e6)")
  ratio=$(python3 -c "print($step_ms / $ls_ms)")
  ratios+=("$ratio")
  printf 'round %d: longest step %.1f ms, ls -l %.1f ms, ratio %.3f\n' "$round" "$step_ms" "$ls_ms" "$ratio"
done
python3 -c "import statistics,sys; print('median ratio (longest step / ls -l): %.3f' % statistics.median(map(float, sys.argv[1:])))" "${ratios[@]}"
