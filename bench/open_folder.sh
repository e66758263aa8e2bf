#!/usr/bin/env bash
# Opening a folder of 100,000 entries: the whole headless run of Karvo with
# pane 1 on that folder, against the bare C loop of bench/read_folder_loop.c
# (readdir, stat, qsort over 600-byte records) and `ls -l` (C locale) on the
# same folder. The three run interleaved, round after round; the result is
# the median of the per-round ratios.
#   bench/open_folder.sh [path/to/karvo] [rounds]
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"
repo="$(cd "$(dirname "$0")/.." && pwd)"
karvo=${1:-$repo/build/release/karvo}
rounds=${2:-9}
work=$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-open-XXXXXX")
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/loop" "$repo/bench/read_folder_loop.c"
mkdir -p "$work/device/big"
bench_big_folder "$work/device/big"
# A first start makes the program folder; then pane 1 is set on the folder.
printf 'quit\n' >"$work/quit.txt"
"$karvo" --headless --root "$work/device" --script "$work/quit.txt" >/dev/null
python3 - "$work/device/Program Files/Karvo/config.ini" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path, "rb").read().decode("utf-16")
text = re.sub(r'file_pane_1_path = "[^"]*";', lambda m: 'file_pane_1_path = "\\big\\";', text)
open(path, "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
PY
printf 'dump %s/open.json\nquit\n' "$work" >"$work/check.txt"
"$karvo" --headless --root "$work/device" --script "$work/check.txt" >/dev/null
python3 - "$work/open.json" <<'PY'
import json, sys
pane = json.load(open(sys.argv[1]))["panes"][0]
assert pane["path"] == "\\big\\", pane["path"]
print("pane 1 opens %s: %d entries" % (pane["path"], len(pane["entries"])))
PY

us() {  # wall time of a command in microseconds
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}
for _ in $(seq "$rounds"); do
  k=$(us "$karvo" --headless --root "$work/device" --script "$work/quit.txt")
  l=$(us "$work/loop" "$work/device/big")
  s=$(us env LC_ALL=C ls -l "$work/device/big")
  echo "$k $l $s"
done | python3 -c '
import statistics, sys
rows = [list(map(int, line.split())) for line in sys.stdin]
for k, l, s in rows:
    print("karvo %.3f s  loop %.3f s  ls -l %.3f s" % (k / 1e6, l / 1e6, s / 1e6))
print("median of per-round ratios: karvo/loop %.2fx, karvo/ls -l %.2fx (%d rounds)" % (
    statistics.median(k / l for k, l, s in rows), statistics.median(k / s for k, l, s in rows), len(rows)))
'
