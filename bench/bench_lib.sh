# Shared set-up of the whole-program benchmarks; source it from a bench
# script (bash, set -euo pipefail):
#   bench_scratch PREFIX          a scratch folder in $KARVO_BENCH_TMP (or the
#                                 temporary folder) into BENCH_SCRATCH, removed
#                                 at exit (bench_cleanup adds more to remove)
#   bench_first_start KARVO DEV   one start and quit, so that DEV gets its
#                                 program folder
#   bench_settings DEV FILE TEXT  one of the program's settings files, written
#                                 as the program writes it (UTF-16LE with a mark)
#   bench_time CMD...             a command's wall time in nanoseconds, its
#                                 output discarded; fails when the command does
#   bench_settle TRY              the shortest virtual wait W (doubling from
#                                 1,000 ms) for which `TRY W` succeeds, times
#                                 1.5: operation runs and idle runs both wait
#                                 that long, so the idle run's pump turns are
#                                 those of the operation run, and few
#   bench_ratio A IDLE B          (A - IDLE) / B, at least 1 ns over B
#   bench_per A IDLE N            (A - IDLE) / N in microseconds
#   bench_median X...             the median of the numbers
#   bench_order ROUND N           the N turns of a round, rotated by the round,
#                                 so that each command goes first in turn
#   bench_load                    the load average, for the report
#   bench_big_folder DIR          100,000 empty files in the existing folder
#                                 DIR, ten kinds of extension, names in a
#                                 shuffled order
bench_cleanup_list=()
bench_cleanup() { bench_cleanup_list+=("$@"); }
bench_at_exit() { [ ${#bench_cleanup_list[@]} -eq 0 ] || rm -rf "${bench_cleanup_list[@]}"; }
trap bench_at_exit EXIT

bench_scratch() {
  BENCH_SCRATCH=$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/$1-XXXXXX")
  bench_cleanup "$BENCH_SCRATCH"
}

bench_first_start() {
  local quit
  quit=$(mktemp "${TMPDIR:-/tmp}/karvo-quit-XXXXXX")
  printf 'quit\n' >"$quit"
  "$1" --headless --root "$2" --script "$quit" >/dev/null
  rm -f "$quit"
}

bench_settings() {
  python3 -c 'import sys; open(sys.argv[1],"wb").write(b"\xff\xfe"+sys.argv[2].encode("utf-16-le"))' \
    "$1/Program Files/Karvo/$2" "$3"
}

bench_time() {
  local s e
  s=$(date +%s%N)
  "$@" >/dev/null || { echo "failed: $*" >&2; return 1; }
  e=$(date +%s%N)
  echo $((e - s))
}

bench_settle() {
  local w=1000
  until "$1" "$w" >/dev/null 2>&1; do
    w=$((w * 2))
    [ "$w" -le 64000000 ] || { echo "bench_settle: $1 never succeeded" >&2; return 1; }
  done
  echo $((w * 3 / 2))
}

bench_ratio() { python3 -c 'import sys; print("%.3f" % (max(int(sys.argv[1]) - int(sys.argv[2]), 1) / int(sys.argv[3])))' "$@"; }
bench_per() { python3 -c 'import sys; print("%.2f" % ((int(sys.argv[1]) - int(sys.argv[2])) / int(sys.argv[3]) / 1000))' "$@"; }
bench_median() { python3 -c 'import statistics,sys; print("%.3f" % statistics.median(map(float, sys.argv[1:])))' "$@"; }

bench_order() {
  local i
  for i in $(seq 0 $(($2 - 1))); do printf '%d ' $(((i + $1) % $2)); done
}

bench_load() { cut -d' ' -f1-3 /proc/loadavg; }

bench_big_folder() {
  python3 - "$1" <<'PY'
import os, sys
d = sys.argv[1]
fd = os.open(d, os.O_RDONLY)
exts = ["txt", "exe", "jpg", "zip", "doc", "png", "ini", "", "c", "h"]
for i in range(100000):
    e = exts[i % len(exts)]
    name = "File-%06d" % ((i * 7919) % 100000) + ("." + e if e else "")
    os.close(os.open(name, os.O_CREAT | os.O_WRONLY, 0o644, dir_fd=fd))
os.close(fd)
PY
}
