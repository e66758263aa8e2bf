#!/usr/bin/env bash
# "Contains:" of the Properties sheet on a tree of 100,000 entries, against
# `find | wc -l` on the same tree. karvo runs headless twice per round on
# the same device: once opening the sheet on the tree and letting the count
# finish, once opening it on a folder of one file; the difference is the
# count. The rounds interleave the three commands; the figure is the median
# of the per-round ratios. As a second reference, `find -printf '%s\n'`
# reads every entry's size as the count must (find | wc -l reads none).
#   bench/properties_count.sh [path/to/karvo] [rounds]
set -euo pipefail
karvo=${1:-build/release/karvo}
rounds=${2:-9}
work=$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-count-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/device/w/tree" "$work/device/v/small"
python3 - "$work/device/w/tree" <<'PY'
import os, sys
root = sys.argv[1]
# 100 folders of 999 files and the folders themselves: 100,000 entries below the tree.
for d in range(100):
    sub = os.path.join(root, "d%03d" % d)
    os.mkdir(sub)
    fd = os.open(sub, os.O_RDONLY)
    for i in range(999):
        os.close(os.open("f%04d.txt" % i, os.O_CREAT | os.O_WRONLY, 0o644, dir_fd=fd))
    os.close(fd)
PY
: >"$work/device/v/small/one.txt"

# A first start makes the program folder; the file menu goes on APP3.
printf 'quit\n' >"$work/first.txt"
"$karvo" --headless --root "$work/device" --script "$work/first.txt" >/dev/null
settings() {  # UTF-16 with its mark, as the program writes it
  printf '\xff\xfe'
  printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE
}
settings 'file_menu = 195;' >"$work/device/Program Files/Karvo/buttons.ini"
# The pane on `$1`, whose only folder is opened with the cursor on it.
script() {
  settings "file_pane_1_path = \"\\$1\\\";" >"$work/device/Program Files/Karvo/config.ini"
}
open_sheet='wait 300\nkey DOWN\nwait 50\nkey APP3\nwait 50\nkey DOWN\nwait 50\nkey RETURN\n'
printf "${open_sheet}wait 1\ndump %s/early.json\nwait 2000\ndump %s/late.json\nquit\n" "$work" "$work" >"$work/check.txt"
printf "${open_sheet}wait 2000\nquit\n" >"$work/count.txt"

script w
"$karvo" --headless --root "$work/device" --script "$work/check.txt" >/dev/null
python3 - "$work/early.json" "$work/late.json" <<'PY'
import re, sys
def contains(f):
    return re.search(r'"id": 1149, "text": "(\d+) files, (\d+) folders"', open(f).read()).groups()
early, late = contains(sys.argv[1]), contains(sys.argv[2])
assert late == ("99900", "100"), late
assert int(early[0]) < 99900, "the sheet shows before the count ends"
print("sheet shown at %s files, %s folders; finished at %s files, %s folders" % (early + late))
PY

micros() { local s e; s=$(date +%s%N); "$@" >/dev/null; e=$(date +%s%N); echo $(( (e - s) / 1000 )); }
ratios=()
sized=()
for r in $(seq "$rounds"); do
  script w
  big=$(micros "$karvo" --headless --root "$work/device" --script "$work/count.txt")
  script v
  small=$(micros "$karvo" --headless --root "$work/device" --script "$work/count.txt")
  found=$(micros sh -c "find '$work/device/w/tree' | wc -l")
  sizes=$(micros sh -c "find '$work/device/w/tree' -printf '%s\n' | wc -l")
  ratio=$(awk "BEGIN{printf \"%.3f\", ($big - $small) / $found}")
  ratios+=("$ratio")
  sized+=("$(awk "BEGIN{printf \"%.3f\", ($big - $small) / $sizes}")")
  printf 'round %d: karvo %d us, without the tree %d us, count %d us; find | wc -l %d us (ratio %s); find -printf %%s %d us\n' \
    "$r" "$big" "$small" $((big - small)) "$found" "$ratio" "$sizes"
done
median() { sort -g | awk '{a[NR]=$1} END{printf "%.2fx over %d rounds", (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2), NR}'; }
printf 'median of the per-round ratios against find | wc -l: %s\n' "$(printf '%s\n' "${ratios[@]}" | median)"
printf 'median of the per-round ratios against find -printf %%s: %s\n' "$(printf '%s\n' "${sized[@]}" | median)"
