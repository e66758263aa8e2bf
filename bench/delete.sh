#!/usr/bin/env bash
# Delete through Karvo's windows against rm -rf on the same data, in
# interleaved rounds (Karvo, rm -rf and the C limit take turns at going
# first); each figure is the median of the per-round ratios:
#   - a tree of 20,000 files of 1-16 KiB in 500 folders;
#   - one folder of 100,000 empty files.
# Karvo's time is that of a headless run that confirms the deletion and
# waits until the deletion window has closed, less that of a run of the
# same start, the same waits and quit without it; both wait the same
# virtual time, the shortest in which the deletion was seen to end (times
# 1.5), so that the idle run's pump turns are those of the operation run.
# The C limit is bench/tree_limits.c's unlinkat walk. Also printed: the
# time an entry, and the virtual wait used.
#   bench/delete.sh [path/to/karvo] [rounds]
# KARVO_BENCH_TMP chooses where the device goes (tmpfs, e.g. /dev/shm, keeps
# a disk from hiding the program's own cost).
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"
karvo=${1:-build/release/karvo}
rounds=${2:-7}
bench_scratch karvo-delete
scratch=$BENCH_SCRATCH
dev="$scratch/device"
mkdir -p "$dev/Deleting" "$scratch/master"
cc -O2 -o "$scratch/limits" "$(dirname "$0")/tree_limits.c"

bench_first_start "$karvo" "$dev"
bench_settings "$dev" buttons.ini $'operation_delete = 193;\n'
bench_settings "$dev" config.ini $'file_pane_1_path = "\\Deleting\\";\nfile_pane_2_path = "\\";\n'

python3 - "$scratch/master" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(7)
for d in range(500):
    folder = os.path.join(root, "tree", "d%03d" % (d // 25), "s%03d" % d)
    os.makedirs(folder, exist_ok=True)
    for f in range(40):
        with open(os.path.join(folder, "f%02d.dat" % f), "wb") as out:
            out.write(os.urandom(random.randint(1024, 16384)))
many = os.path.join(root, "many")
os.makedirs(many)
for i in range(100000):
    os.close(os.open(os.path.join(many, "e%06d" % i), os.O_CREAT | os.O_WRONLY, 0o644))
PY
declare -A entries=([tree]=$(find "$scratch/master/tree" | wc -l) [many]=$(find "$scratch/master/many" | wc -l))
echo "data: tree of $(find "$scratch/master/tree" -type f | wc -l) files in $(find "$scratch/master/tree" -mindepth 1 -type d | wc -l) folders ($(du -sh "$scratch/master/tree" | cut -f1)), folder of $(find "$scratch/master/many" -type f | wc -l) empty files; device in $(df --output=fstype "$dev" | tail -1)"

prepare() { rm -rf "$dev/Deleting"/*; cp -r "$scratch/master/$1" "$dev/Deleting/$1"; sync -f "$dev"; }
# The cursor onto the only entry of "\Deleting\", Delete, OK; then the
# window runs while the script waits. The idle run only moves the cursor.
scripts() {  # $1 data set, $2 virtual wait in ms
  printf 'wait 300\nkey DOWN\nkey APP1\nwait 100\nkey RETURN\nwait %d\nquit\n' "$2" >"$scratch/run-$1.txt"
  printf 'wait 300\nkey DOWN\nwait 100\nwait %d\nquit\n' "$2" >"$scratch/idle-$1.txt"
}
deleted() { [ ! -e "$dev/Deleting/$1" ]; }
try_wait() {  # whether the deletion of $data ends within $1 ms of virtual time
  prepare "$data"
  scripts "$data" "$1"
  "$karvo" --headless --root "$dev" --script "$scratch/run-$data.txt" >/dev/null
  deleted "$data"
}
declare -A waits
for data in tree many; do
  waits[$data]=$(bench_settle try_wait)
  scripts "$data" "${waits[$data]}"
done
echo "virtual waits: tree ${waits[tree]} ms, 100,000 files ${waits[many]} ms; load $(bench_load)"

declare -A rm_ratio c_ratio per_entry
for data in tree many; do rm_ratio[$data]=""; c_ratio[$data]=""; per_entry[$data]=""; done
for round in $(seq "$rounds"); do
  for data in tree many; do
    prepare "$data"
    idle=$(bench_time "$karvo" --headless --root "$dev" --script "$scratch/idle-$data.txt")
    for turn in $(bench_order "$round" 3); do
      prepare "$data"
      case $turn in
        0) k=$(bench_time "$karvo" --headless --root "$dev" --script "$scratch/run-$data.txt")
           deleted "$data" || { echo "karvo left $data behind"; exit 1; } ;;
        1) r=$(bench_time rm -rf "$dev/Deleting/$data") ;;
        2) l=$(bench_time "$scratch/limits" delete "$dev/Deleting/$data") ;;
      esac
    done
    rm_ratio[$data]+=" $(bench_ratio "$k" "$idle" "$r")"
    c_ratio[$data]+=" $(bench_ratio "$k" "$idle" "$l")"
    per_entry[$data]+=" $(bench_per "$k" "$idle" "${entries[$data]}")"
  done
  echo "round $round: tree $(echo ${rm_ratio[tree]} | awk '{print $NF}')x rm -rf," \
       "$(echo ${c_ratio[tree]} | awk '{print $NF}')x C; 100,000 files $(echo ${rm_ratio[many]} | awk '{print $NF}')x rm -rf," \
       "$(echo ${c_ratio[many]} | awk '{print $NF}')x C"
done
for data in tree many; do
  # shellcheck disable=SC2086
  echo "median of $rounds rounds, $data: $(bench_median ${rm_ratio[$data]})x rm -rf," \
       "$(bench_median ${c_ratio[$data]})x C limit, $(bench_median ${per_entry[$data]}) us an entry"
done
echo "load at the end: $(bench_load)"
