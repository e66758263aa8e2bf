#!/usr/bin/env bash
# "Contains:" of the Properties sheet on a tree of 100,000 entries, against
# `find | wc -l` on the same tree, in interleaved rounds (which command goes
# first rotates); every figure is the median of the per-round ratios.
# karvo runs headless twice a round on the same device: once opening the
# sheet on the tree and letting the count finish, once opening it on a
# folder of one file; the difference is the count. Both wait the same
# virtual time, the shortest in which the count was seen to finish (times
# 1.5). The sheet shows the size beside the count, so every file's size is
# read: `find -printf '%s\n'` reads every entry's size (find | wc -l reads
# none), and bench/tree_limits.c gives both C limits: `count` from the
# listings alone, `sizes` with a statx of each file relative to its folder.
#   bench/properties_count.sh [path/to/karvo] [rounds]
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"
karvo=${1:-build/release/karvo}
rounds=${2:-9}
bench_scratch karvo-count
work=$BENCH_SCRATCH
mkdir -p "$work/device/w/tree" "$work/device/v/small"
cc -O2 -o "$work/limits" "$(dirname "$0")/tree_limits.c"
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
tree="$work/device/w/tree"

# The file menu goes on APP3; the pane on `$1`, whose only folder is opened
# with the cursor on it, then Properties.
bench_first_start "$karvo" "$work/device"
bench_settings "$work/device" buttons.ini 'file_menu = 195;'
pane() { bench_settings "$work/device" config.ini "file_pane_1_path = \"\\$1\\\";"; }
open_sheet='wait 300\nkey DOWN\nwait 50\nkey APP3\nwait 50\nkey DOWN\nwait 50\nkey RETURN\n'
contains() {  # the "Contains:" line of a dump
  python3 -c 'import re,sys; m = re.search(r"\"id\": 1149, \"text\": \"(\d+) files, (\d+) folders\"", open(sys.argv[1]).read()); print(*(m.groups() if m else ()))' "$1"
}
try_wait() {  # whether the count ends within $1 ms of virtual time
  printf "${open_sheet}wait %d\ndump %s/late.json\nquit\n" "$1" "$work" >"$work/try.txt"
  "$karvo" --headless --root "$work/device" --script "$work/try.txt" >/dev/null
  [ "$(contains "$work/late.json")" = "99900 100" ]
}
pane w
wait_ms=$(bench_settle try_wait)
printf "${open_sheet}wait 1\ndump %s/early.json\nwait %d\ndump %s/late.json\nquit\n" "$work" "$wait_ms" "$work" >"$work/check.txt"
"$karvo" --headless --root "$work/device" --script "$work/check.txt" >/dev/null
early=$(contains "$work/early.json")
late=$(contains "$work/late.json")
[ "$late" = "99900 100" ] || { echo "the count ended at $late"; exit 1; }
[ "${early%% *}" -lt 99900 ] || { echo "the sheet showed only once the count had ended"; exit 1; }
echo "sheet shown at ${early% *} files, ${early#* } folders; finished at 99900 files, 100 folders; virtual wait $wait_ms ms"
[ "$("$work/limits" count "$tree")" = 100000 ] && [ "$("$work/limits" sizes "$tree")" = "100000 0" ]
printf "${open_sheet}wait %d\nquit\n" "$wait_ms" >"$work/count.txt"

karvo_on() { "$karvo" --headless --root "$work/device" --script "$work/count.txt"; }
echo "load before: $(bench_load)"
declare -A ratio
for what in found sizes count limit; do ratio[$what]=""; done
for round in $(seq "$rounds"); do
  for turn in $(bench_order "$round" 6); do
    case $turn in
      0) pane w; big=$(bench_time karvo_on) ;;
      1) pane v; small=$(bench_time karvo_on) ;;
      2) found=$(bench_time sh -c "find '$tree' | wc -l") ;;
      3) sizes=$(bench_time sh -c "find '$tree' -printf '%s\n' | wc -l") ;;
      4) count=$(bench_time "$work/limits" count "$tree") ;;
      5) limit=$(bench_time "$work/limits" sizes "$tree") ;;
    esac
  done
  for what in found sizes count limit; do ratio[$what]+=" $(bench_ratio "$big" "$small" "${!what}")"; done
  printf 'round %d: karvo %d us, without the tree %d us; find | wc -l %d us, find -printf %%s %d us, C count %d us, C sizes %d us\n' \
    "$round" $((big / 1000)) $((small / 1000)) $((found / 1000)) $((sizes / 1000)) $((count / 1000)) $((limit / 1000))
done
# shellcheck disable=SC2086
{
  echo "median of $rounds rounds: the count $(bench_median ${ratio[found]})x find | wc -l," \
       "$(bench_median ${ratio[sizes]})x find -printf %s;"
  echo "  $(bench_median ${ratio[count]})x the C count from the listings alone," \
       "$(bench_median ${ratio[limit]})x the C count with every file's size"
}
echo "load after: $(bench_load)"
