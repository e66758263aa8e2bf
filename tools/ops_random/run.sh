#!/usr/bin/env bash
# Runs the random test of the file operations for as long as asked, one
# seed after another. For a seed whose run leaves a tree the model does not
# allow it prints the seed, the operation, its questions and what was
# expected and seen, and the line that runs that seed again; then it stops
# (or, with --keep-going, goes on with the next seed).
#
#   tools/ops_random/run.sh [options]
#     --seconds N   how long to run (default 300)
#     --seed S      the first seed (default: drawn from the clock)
#     --ops N       operations per seed (default 200)
#     --kills MODE  on: each operation runs in a child process that is killed
#                   (kill -9) at a random point, and the tree it leaves is
#                   checked against what a kill may leave; off: operations
#                   run in the test process; both (default): seeds alternate
#     --clear       keep clear of the engines' open faults (see Avoid in
#                   tests/fileops/ops_random_test.cpp)
#     --keep-going  report each failing seed and go on with the next
#     --build DIR   the build folder (default build/release, built if needed)
#
# The card is a tmpfs of its own when the test may mount one (as root),
# otherwise a second folder of the same file system. To follow one seed's
# operations, run the printed line with KARVO_OPS_TRACE=1.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=300
seed=$(( $(date +%s) % 1000000 ))
ops=200
kills=both
clear=0
keep=0
build=build/release
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --ops) ops=$2; shift 2 ;;
    --kills) kills=$2; shift 2 ;;
    --clear) clear=1; shift ;;
    --keep-going) keep=1; shift ;;
    --build) build=$2; shift 2 ;;
    -h|--help) sed -n "2,23p" "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
case "$kills" in on|off|both) ;; *) echo "--kills takes on, off or both" >&2; exit 2 ;; esac

binary=$build/tests/karvo_test_fileops
if [ ! -x "$binary" ] || [ "$build" = build/release ]; then
  [ -d "$build" ] || cmake --preset release >/dev/null
  cmake --build "$build" -j 4 --target karvo_test_fileops >/dev/null
fi

end=$(( $(date +%s) + seconds ))
runs=0
failed=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT
while [ "$(date +%s)" -lt "$end" ]; do
  case "$kills" in
    on) kill=1 ;;
    off) kill=0 ;;
    both) kill=$(( runs % 2 )) ;;
  esac
  if ! KARVO_OPS_SEED=$seed KARVO_OPS_COUNT=$ops KARVO_OPS_KILL=$kill KARVO_OPS_CLEAR=$clear \
       "$binary" --gtest_also_run_disabled_tests --gtest_filter='OpsRandomTest.DISABLED_LongRun' >"$log" 2>&1; then
    echo "FAILED: seed $seed ($([ "$kill" = 1 ] && echo "with kills" || echo "without kills"))"
    # The report: the seed and the operation, its questions and the differences.
    sed -n '/^seed [0-9]*, operation/,/^$/p' "$log"
    grep -q '^seed [0-9]*, operation' "$log" || tail -n 30 "$log"
    echo "again: KARVO_OPS_SEED=$seed KARVO_OPS_COUNT=$ops KARVO_OPS_KILL=$kill KARVO_OPS_CLEAR=$clear" \
         "$binary --gtest_also_run_disabled_tests --gtest_filter=OpsRandomTest.DISABLED_LongRun"
    failed=$(( failed + 1 ))
    [ "$keep" = 1 ] || exit 1
  else
    grep '^seed [0-9]*:' "$log" || true
  fi
  runs=$(( runs + 1 ))
  seed=$(( seed + 1 ))
done
echo "$(( runs - failed )) of $runs seeds of $ops operations passed"
[ "$failed" = 0 ]
