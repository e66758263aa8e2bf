#!/usr/bin/env bash
# A pane's ReadFolder of 100,000 entries (sort by name, by extension; colour
# groups of the default scheme) against GNU ls -l and ls -lX in the C locale
# on the same folder: best-of-N times and peak memory of each.
#
# usage: bench/spine_read_folder.sh [BUILD_DIR]   (default build/release; built if needed)
# KARVO_BENCH_TMP chooses where the data goes; KARVO_BENCH_RUNS the rounds (default 5).
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build/release}"
runs="${KARVO_BENCH_RUNS:-5}"
if [ ! -x "$build/bench/karvo_spine_read_folder_bench" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKARVO_BENCH=ON >/dev/null
  cmake --build "$build" --target karvo_spine_read_folder_bench -j8 >/dev/null
fi
bench="$build/bench/karvo_spine_read_folder_bench"

data="$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-bench-XXXXXX")"
trap 'rm -rf "$data"' EXIT
mkdir "$data/big"
bench_big_folder "$data/big"

best_ls() {  # best time in seconds and the peak memory of `ls $1`
  local best="" peak=""
  for _ in $(seq "$runs"); do
    local out
    out=$( { LC_ALL=C /usr/bin/time -f "%e %M" ls "$1" "$data/big" >/dev/null; } 2>&1 | tail -1)
    local t=${out% *} m=${out#* }
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
    peak=$m
  done
  echo "$best $peak"
}

read -r lsl_t lsl_m < <(best_ls -l)
read -r lsx_t lsx_m < <(best_ls -lX)
echo "ls -l   (C locale): best ${lsl_t}s, peak ${lsl_m} KiB"
echo "ls -lX  (C locale): best ${lsx_t}s, peak ${lsx_m} KiB"
KARVO_BENCH_DIR="$data/big" KARVO_BENCH_GROUPS="$repo/data/program/Colors/blue/groups.ini" \
  "$bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=false 2>/dev/null | grep -E "BM_|Benchmark"
