#!/usr/bin/env bash
# System calls per file, counted with strace -c, for what the program does
# through its windows against the Linux tools on the same data:
#   - a copy of a tree of small files (1-16 KiB) against cp -r;
#   - a delete of that tree against rm -rf.
# Karvo's count is that of a headless run doing the operation less that of
# the same run without it (the same waits, the same start and quit).
# Needs strace (Debian: apt-get install strace).
#   bench/calls_per_file.sh [path/to/karvo] [files]
set -euo pipefail
karvo=${1:-build/release/karvo}
files=${2:-4000}
command -v strace >/dev/null || { echo "strace is needed: scripts/deps.sh --with-bench-tools"; exit 1; }
work=$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-calls-XXXXXX")
trap 'rm -rf "$work"' EXIT
dev="$work/device"
mkdir -p "$dev/src" "$dev/dst" "$dev/Deleting"

printf 'quit\n' >"$work/first.txt"
"$karvo" --headless --root "$dev" --script "$work/first.txt" >/dev/null
settings() {  # UTF-16 settings file with a byte-order mark
  python3 -c 'import sys; open(sys.argv[1],"wb").write(b"\xff\xfe"+sys.argv[2].encode("utf-16-le"))' \
    "$dev/Program Files/Karvo/$1" "$2"
}
settings buttons.ini $'operation_copymove = 193;\nfilter_select_filter = 194;\noperation_delete = 195;\n'
python3 - "$work/master/t" "$files" <<'PY'
import os, random, sys
root, files = sys.argv[1], int(sys.argv[2])
random.seed(7)
for i in range(files):
    folder = os.path.join(root, "d%03d" % (i // 40 // 25), "s%03d" % (i // 40))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%02d.dat" % (i % 40)), "wb") as out:
        out.write(os.urandom(random.randint(1024, 16384)))
PY
folders=$(find "$work/master/t" -type d | wc -l)
echo "data: $files files in $folders folders"

cc -O2 -o "$work/limits" "$(dirname "$0")/tree_limits.c"

# Counts a command's calls with strace -c into the file $1.
count() { strace -f -c -o "$1" "${@:2}" >/dev/null; }
total() { awk '$NF == "total" { print $4 }' "$1"; }
per_file() { python3 -c 'import sys; print("%.1f" % ((int(sys.argv[1]) - int(sys.argv[2])) / int(sys.argv[3])))' "$@"; }
breakdown() {  # run-count idle-count files: the largest differences per file
  python3 - "$@" <<'PY'
import sys
def read(path):
    counts = {}
    for line in open(path):
        f = line.split()
        if len(f) >= 5 and f[-1] != "total" and f[0][0].isdigit():
            counts[f[-1]] = int(f[3])
    return counts
run, idle, files = read(sys.argv[1]), read(sys.argv[2]), int(sys.argv[3])
diff = sorted(((run[k] - idle.get(k, 0)) / files, k) for k in run)
print("  by call: " + ", ".join("%s %.1f" % (k, v) for v, k in reversed(diff) if v >= 0.05))
PY
}

# Copy: pane 1 on \src with everything marked, pane 2 on \dst, Copy/Move, Copy.
settings config.ini $'file_pane_1_path = "\\src\\";\nfile_pane_2_path = "\\dst\\";\nfilter_include_folders = true;\nconf_copy_over = false;\n'
printf 'wait 300\nkey APP2\nwait 100\nkey RETURN\nwait 100\nkey APP1\nwait 100\nkey RETURN\nwait 600000\nquit\n' >"$work/copy.txt"
printf 'wait 300\nwait 100\nwait 100\nwait 100\nwait 600000\nquit\n' >"$work/copy-idle.txt"
rm -rf "$dev/src/t" "$dev/dst"/*; cp -r "$work/master/t" "$dev/src/t"
count "$work/idle.c" "$karvo" --headless --root "$dev" --script "$work/copy-idle.txt"
count "$work/run.c" "$karvo" --headless --root "$dev" --script "$work/copy.txt"
[ "$(find "$dev/dst/t" -type f | wc -l)" = "$files" ] || { echo "copy incomplete"; exit 1; }
rm -rf "$dev/dst"/*
count "$work/cp.c" cp -r "$dev/src/t" "$dev/dst/t"
rm -rf "$dev/dst"/*
count "$work/limit.c" "$work/limits" copy "$dev/src/t" "$dev/dst/t"
echo "copy: karvo $(per_file "$(total "$work/run.c")" "$(total "$work/idle.c")" "$files") calls a file," \
     "cp -r $(per_file "$(total "$work/cp.c")" 0 "$files"), C limit $(per_file "$(total "$work/limit.c")" 0 "$files")"
breakdown "$work/run.c" "$work/idle.c" "$files"

# Delete: the cursor onto the only entry of \Deleting\, Delete, OK.
settings config.ini $'file_pane_1_path = "\\Deleting\\";\nfile_pane_2_path = "\\";\n'
printf 'wait 300\nkey DOWN\nkey APP3\nwait 100\nkey RETURN\nwait 6000000\nquit\n' >"$work/delete.txt"
printf 'wait 300\nkey DOWN\nwait 100\nwait 6000000\nquit\n' >"$work/delete-idle.txt"
rm -rf "$dev/Deleting"/*; cp -r "$work/master/t" "$dev/Deleting/t"
count "$work/idle.d" "$karvo" --headless --root "$dev" --script "$work/delete-idle.txt"
count "$work/run.d" "$karvo" --headless --root "$dev" --script "$work/delete.txt"
[ ! -e "$dev/Deleting/t" ] || { echo "delete incomplete"; exit 1; }
cp -r "$work/master/t" "$dev/Deleting/t"
count "$work/rm.d" rm -rf "$dev/Deleting/t"
cp -r "$work/master/t" "$dev/Deleting/t"
count "$work/limit.d" "$work/limits" delete "$dev/Deleting/t"
entries=$((files + folders))
echo "delete: karvo $(per_file "$(total "$work/run.d")" "$(total "$work/idle.d")" "$entries") calls an entry," \
     "rm -rf $(per_file "$(total "$work/rm.d")" 0 "$entries"), C limit $(per_file "$(total "$work/limit.d")" 0 "$entries")"
breakdown "$work/run.d" "$work/idle.d" "$entries"
