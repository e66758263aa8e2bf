#!/usr/bin/env bash
# Screenshots of both panes in every view at 240x320 and 480x640, taken by
# running karvo headless on a small sample device, for a person to look at.
#   scripts/pane_screenshots.sh [path/to/karvo] [out folder]
set -euo pipefail
karvo=${1:-build/release/karvo}
out=${2:-/tmp/karvo_pane_shots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/device" <<'PY'
import os, sys, time
root = sys.argv[1]
docs = os.path.join(root, "Documents")
os.makedirs(os.path.join(docs, "Projects"))
os.makedirs(os.path.join(docs, "Letters"))
files = {
    "Budget 2026.xls": 734003, "notes.txt": 1234, "photo_0001.jpg": 2_400_000,
    "README": 88, ".profile": 310, "archive.tar.gz": 52_000_000,
    "A very long file name that does not fit into any column of the pane.doc": 4096,
    "\u05e9\u05dc\u05d5\u05dd.txt": 12, "cafe\u0301 menu.pdf": 77_000, "setup.exe": 1_048_576,
}
for name, size in files.items():
    path = os.path.join(docs, name)
    with open(path, "wb") as f:
        f.truncate(size)
    os.utime(path, (time.mktime((2026, 3, 2, 14, 7, 0, 0, 0, -1)),) * 2)
PY

config() {  # config.ini for both panes in view $1, in the device's program folder
  local folder="$work/device/Program Files/Karvo"
  mkdir -p "$folder"
  python3 - "$folder/config.ini" "$1" <<'PY'
import sys
path, view = sys.argv[1], sys.argv[2]
text = (
        'file_pane_1_path = "\\Documents\\";\n'
        "file_pane_1_view = %s;\n"
        'file_pane_2_path = "\\Documents\\Projects\\";\n'
        "file_pane_2_view = %s;\n") % (view, view)
open(path, "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
PY
}

for screen in 240x320 480x640; do
  for view in 0 1 2 3 4; do
    config "$view"
    # Two steps down and a tap-free mark: the cursor and a marked entry show.
    printf 'key DOWN\nkey DOWN\nshot %s/view%d_%s.png\nquit\n' "$out" "$view" "$screen" >"$work/script.txt"
    "$karvo" --headless --screen "$screen" --root "$work/device" --script "$work/script.txt" >/dev/null
  done
done
ls "$out"
