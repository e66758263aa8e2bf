#!/usr/bin/env bash
# Copying many small files (1-4 KiB) from one folder into one new folder,
# through Karvo's windows, against cp -r and against the C limit
# (bench/tree_limits.c: copy_file_range between descriptors opened relative
# to the folders), at 5,000, 20,000 and 80,000 files, in interleaved rounds.
# Each figure is the median of the per-round ratios; the cost per file is
# Karvo's median time per file. Karvo's time is that of a headless run doing
# the copy less that of the same run with the same waits without it.
#   bench/copy_one_folder.sh [path/to/karvo] [rounds] [counts...]
set -euo pipefail
karvo=${1:-build/release/karvo}
rounds=${2:-3}
shift 2 || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(5000 20000 80000)
work=$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-flat-XXXXXX")
trap 'rm -rf "$work"' EXIT
dev="$work/device"
mkdir -p "$dev/src" "$dev/dst"
cc -O2 -o "$work/limits" "$(dirname "$0")/tree_limits.c"

printf 'quit\n' >"$work/first.txt"
"$karvo" --headless --root "$dev" --script "$work/first.txt" >/dev/null
settings() {  # UTF-16 settings file with a byte-order mark
  python3 -c 'import sys; open(sys.argv[1],"wb").write(b"\xff\xfe"+sys.argv[2].encode("utf-16-le"))' \
    "$dev/Program Files/Karvo/$1" "$2"
}
settings buttons.ini $'operation_copymove = 193;\nfilter_select_filter = 194;\n'
# Pane 1 on "\src\" (holding the one folder "f"), pane 2 on "\dst\": the
# folder is marked, copied into "\dst\".
settings config.ini $'file_pane_1_path = "\\src\\";\nfile_pane_2_path = "\\dst\\";\nfilter_include_folders = true;\nconf_copy_over = false;\n'
printf 'wait 300\nkey APP2\nwait 100\nkey RETURN\nwait 100\nkey APP1\nwait 100\nkey RETURN\nwait 6000000\nquit\n' >"$work/run.txt"
printf 'wait 300\nwait 100\nwait 100\nwait 100\nwait 6000000\nquit\n' >"$work/idle.txt"

now() { date +%s%N; }
run_karvo() { local s e; s=$(now); "$karvo" --headless --root "$dev" --script "$1" >/dev/null; e=$(now); echo $((e - s)); }
timed() { local s e; s=$(now); "$@"; e=$(now); echo $((e - s)); }
median() { python3 -c 'import statistics,sys; print("%.3f" % statistics.median(map(float, sys.argv[1:])))' "$@"; }
ratio() { python3 -c 'import sys; print("%.4f" % (max(int(sys.argv[1]) - int(sys.argv[2]), 1) / int(sys.argv[3])))' "$@"; }
per_file() { python3 -c 'import sys; print("%.1f" % ((int(sys.argv[1]) - int(sys.argv[2])) / 1000 / int(sys.argv[3])))' "$@"; }

for n in "${counts[@]}"; do
  rm -rf "$dev/src"/* "$dev/dst"/*
  python3 - "$dev/src/f" "$n" <<'PY'
import os, random, sys
root, n = sys.argv[1], int(sys.argv[2])
random.seed(7)
os.makedirs(root)
for i in range(n):
    with open(os.path.join(root, "file-%06d.dat" % i), "wb") as out:
        out.write(os.urandom(random.randint(1024, 4096)))
PY
  sync -f "$dev"
  declare -a tool=() limit=() cost=()
  for round in $(seq "$rounds"); do
    first=$((round % 2))
    idle=$(run_karvo "$work/idle.txt")
    for turn in 0 1 2; do
      rm -rf "$dev/dst"/*; sync -f "$dev"
      if [ $turn = 2 ]; then
        l=$(timed "$work/limits" copy "$dev/src/f" "$dev/dst/f")
      elif [ $turn = $first ]; then
        k=$(run_karvo "$work/run.txt")
        [ "$(find "$dev/dst/f" -type f | wc -l)" = "$n" ] || { echo "copy of $n files incomplete"; exit 1; }
      else
        c=$(timed cp -r "$dev/src/f" "$dev/dst/f")
      fi
    done
    tool+=("$(ratio "$k" "$idle" "$c")"); limit+=("$(ratio "$k" "$idle" "$l")"); cost+=("$(per_file "$k" "$idle" "$n")")
    echo "$n files, round $round: ${tool[-1]}x cp -r, ${limit[-1]}x C limit, ${cost[-1]} us a file (cp -r $(per_file "$c" 0 "$n"))"
  done
  echo "$n files: median $(median "${tool[@]}")x cp -r, $(median "${limit[@]}")x C limit, $(median "${cost[@]}") us a file"
done
