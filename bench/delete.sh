#!/usr/bin/env bash
# Delete through Karvo's windows against rm -rf on the same data, in
# interleaved rounds; each figure is the median of the per-round ratios
# (Karvo's time / rm -rf's time):
#   - a tree of 20,000 files of 1-16 KiB in 500 folders;
#   - one folder of 100,000 empty files.
# Karvo's time is that of a headless run that confirms the deletion and
# waits for its window to close, less that of the same start, the same
# waits and quit without it. The window handles 20 entries a tick, so the
# ticks a second it got follow from the entries and the time. Beside rm -rf,
# the C limit: bench/tree_limits.c's unlinkat walk.
#   bench/delete.sh [path/to/karvo] [rounds]
set -euo pipefail
karvo=${1:-build/release/karvo}
rounds=${2:-5}
scratch=$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-delete-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
dev="$scratch/device"
mkdir -p "$dev/Deleting" "$scratch/master"
cc -O2 -o "$scratch/limits" "$(dirname "$0")/tree_limits.c"

printf 'quit\n' >"$scratch/first.txt"
"$karvo" --headless --root "$dev" --script "$scratch/first.txt" >/dev/null
settings() {  # UTF-16 settings file with a byte-order mark
  python3 -c 'import sys; open(sys.argv[1],"wb").write(b"\xff\xfe"+sys.argv[2].encode("utf-16-le"))' \
    "$dev/Program Files/Karvo/$1" "$2"
}
settings buttons.ini $'operation_delete = 193;\n'
settings config.ini $'file_pane_1_path = "\\Deleting\\";\nfile_pane_2_path = "\\";\n'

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
tree_entries=$(( $(find "$scratch/master/tree" | wc -l) - 1 ))
many_entries=$(( $(find "$scratch/master/many" | wc -l) ))
echo "data: tree of $(find "$scratch/master/tree" -type f | wc -l) files in $(find "$scratch/master/tree" -mindepth 1 -type d | wc -l) folders ($(du -sh "$scratch/master/tree" | cut -f1)), folder of $(find "$scratch/master/many" -type f | wc -l) empty files"

# The cursor onto the only entry of "\Deleting\", Delete, OK; then the window
# runs until it closes.
printf 'wait 300\nkey DOWN\nkey APP1\nwait 100\nkey RETURN\nwait 6000000\nquit\n' >"$scratch/run.txt"
printf 'wait 300\nkey DOWN\nwait 100\nwait 6000000\nquit\n' >"$scratch/idle.txt"

now() { date +%s%N; }
run_karvo() {  # wall time of a scripted karvo run in nanoseconds
  local s e
  s=$(now); "$karvo" --headless --root "$dev" --script "$1" >/dev/null; e=$(now)
  echo $((e - s))
}
timed() { local s e; s=$(now); "$@"; e=$(now); echo $((e - s)); }
median() { python3 -c 'import statistics,sys; print("%.3f" % statistics.median(map(float, sys.argv[1:])))' "$@"; }
ratio() { python3 -c 'import sys; print("%.4f" % (max(int(sys.argv[1]) - int(sys.argv[2]), 1) / int(sys.argv[3])))' "$@"; }
tick_rate() { python3 -c 'import sys; print("%.0f" % ((int(sys.argv[1]) + 19) // 20 / (max(int(sys.argv[2]) - int(sys.argv[3]), 1) / 1e9)))' "$@"; }
prepare() { rm -rf "$dev/Deleting"/*; cp -r "$scratch/master/$1" "$dev/Deleting/$1"; sync -f "$dev"; }

declare -a tree many tree_ticks many_ticks tree_c many_c
for round in $(seq "$rounds"); do
  # Which of the two goes first alternates from round to round.
  first=$((round % 2))
  for data in tree many; do
    prepare "$data"
    idle=$(run_karvo "$scratch/idle.txt")
    for turn in 0 1 2; do
      prepare "$data"
      # Karvo first or second, the C limit last.
      if [ $turn = 2 ]; then
        l=$(timed "$scratch/limits" delete "$dev/Deleting/$data")
      elif [ $turn = $first ]; then
        k=$(run_karvo "$scratch/run.txt")
        [ ! -e "$dev/Deleting/$data" ] || { echo "karvo left $data behind"; exit 1; }
      else
        r=$(timed rm -rf "$dev/Deleting/$data")
      fi
    done
    if [ $data = tree ]; then
      tree+=("$(ratio "$k" "$idle" "$r")"); tree_ticks+=("$(tick_rate "$tree_entries" "$k" "$idle")")
      tree_c+=("$(ratio "$k" "$idle" "$l")"); tree_us=$(( (k - idle) / tree_entries / 1000 ))
    else
      many+=("$(ratio "$k" "$idle" "$r")"); many_ticks+=("$(tick_rate "$many_entries" "$k" "$idle")")
      many_c+=("$(ratio "$k" "$idle" "$l")"); many_us=$(( (k - idle) / many_entries / 1000 ))
    fi
  done
  echo "round $round: tree ${tree[-1]}x rm -rf, ${tree_c[-1]}x C (${tree_us} us an entry, ${tree_ticks[-1]} ticks/s)," \
       "100,000 files ${many[-1]}x rm -rf, ${many_c[-1]}x C (${many_us} us an entry, ${many_ticks[-1]} ticks/s)"
done
echo "median of $rounds rounds: tree $(median "${tree[@]}")x rm -rf, $(median "${tree_c[@]}")x C limit" \
     "at $(median "${tree_ticks[@]}") ticks/s; 100,000 files $(median "${many[@]}")x rm -rf," \
     "$(median "${many_c[@]}")x C limit at $(median "${many_ticks[@]}") ticks/s"
