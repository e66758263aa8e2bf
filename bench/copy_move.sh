#!/usr/bin/env bash
# Copy and move through Karvo's windows against the Linux tools on the same
# data, in interleaved rounds; each figure is the median of the per-round
# ratios (Karvo's time / the tool's time).
#   - one 1 GiB file copied through the progress window, against cp;
#   - a tree of 20,000 files of 1-16 KiB in 500 folders, against cp -r;
#   - that tree moved to a storage card on another file system (tmpfs),
#     against mv, and against cp -r followed by sync -f on the card.
# Karvo's time is that of a headless run doing the operation less that of
# the same start, the same waits and quit without it.
#   bench/copy_move.sh [path/to/karvo] [rounds]
set -euo pipefail
karvo=${1:-build/release/karvo}
rounds=${2:-5}
work=$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-copy-XXXXXX")
card=$(mktemp -d /dev/shm/karvo-card-XXXXXX)
trap 'rm -rf "$work" "$card"' EXIT
dev="$work/device"
mkdir -p "$dev/big" "$dev/dst" "$dev/tree"
cc -O2 -o "$work/limits" "$(dirname "$0")/tree_limits.c"

printf 'quit\n' >"$work/first.txt"
"$karvo" --headless --root "$dev" --script "$work/first.txt" >/dev/null
settings() {  # UTF-16 settings file with a byte-order mark
  python3 -c 'import sys; open(sys.argv[1],"wb").write(b"\xff\xfe"+sys.argv[2].encode("utf-16-le"))' \
    "$dev/Program Files/Karvo/$1" "$2"
}
settings buttons.ini $'operation_copymove = 193;\nfilter_select_filter = 194;\n'

head -c $((1 << 30)) /dev/urandom >"$dev/big/one.bin"
python3 - "$dev/tree/t" <<'PY'
import os, random, sys
root = sys.argv[1]
random.seed(7)
for d in range(500):
    folder = os.path.join(root, "d%03d" % (d // 25), "s%03d" % d)
    os.makedirs(folder, exist_ok=True)
    for f in range(40):
        with open(os.path.join(folder, "f%02d.dat" % f), "wb") as out:
            out.write(os.urandom(random.randint(1024, 16384)))
PY
echo "data: $(du -sh "$dev/big" | cut -f1) file, tree of $(find "$dev/tree/t" -type f | wc -l) files, $(du -sh "$dev/tree/t" | cut -f1)"

# Pane 1 on the source folder with everything in it marked, pane 2 on
# the destination (the proposed one), Copy/Move opened, then Copy (Return)
# or a tap on Move.
script() {  # $1 source folder, $2 destination folder, $3 copy|move
  local finish='key RETURN'
  [ "$3" = move ] && finish="tap $move_x $move_y"
  settings config.ini "file_pane_1_path = \"\\$1\\\";
file_pane_2_path = \"\\$2\\\";
filter_include_folders = true;
conf_copy_over = false;
"
  printf 'wait 300\nkey APP2\nwait 100\nkey RETURN\nwait 100\nkey APP1\nwait 100\n%s\nwait 600000\nquit\n' "$finish" >"$work/run.txt"
}
# Where the Move button lies, from a look at the dialog.
script big dst copy
printf 'wait 300\nkey APP2\nwait 100\nkey RETURN\nwait 100\nkey APP1\nwait 100\ndump %s\nkey ESCAPE\nwait 100\nquit\n' \
  "$work/dialog.json" >"$work/look.txt"
"$karvo" --headless --root "$dev" --script "$work/look.txt" >/dev/null
read -r move_x move_y < <(python3 - "$work/dialog.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
dialog = next(w for w in d["windows"] if w["class"] == "#32770")
l, t, r, b = next(c for c in dialog["children"] if c["id"] == 1189)["rect"]
print((l + r) // 2, (t + b) // 2)
PY
)
# The same waits as the run, without the keys that start anything.
printf 'wait 300\nwait 100\nwait 100\nwait 100\nwait 600000\nquit\n' >"$work/idle.txt"

now() { date +%s%N; }
run_karvo() {  # wall time of a scripted karvo run in nanoseconds
  local s e
  s=$(now); "$karvo" --headless --root "$dev" --card "Card=$card" --script "$1" >/dev/null; e=$(now)
  echo $((e - s))
}
timed() { local s e; s=$(now); "$@"; e=$(now); echo $((e - s)); }
median() { python3 -c 'import statistics,sys; print("%.3f" % statistics.median(map(float, sys.argv[1:])))' "$@"; }
per_file() { python3 -c 'import sys; print("%.1f" % ((int(sys.argv[1]) - int(sys.argv[2])) / 1000 / int(sys.argv[3])))' "$@"; }
ratio() { python3 -c 'import sys; print("%.4f" % (max(int(sys.argv[1]) - int(sys.argv[2]), 1) / int(sys.argv[3])))' "$@"; }

declare -a big tree tree_c tree_us card_mv card_sync card_c
for round in $(seq "$rounds"); do
  # Which of the two goes first alternates from round to round, so that
  # neither always meets the memory the other left behind.
  first=$((round % 2))

  # 1 GiB file into a fresh destination.
  script big dst copy
  idle=$(run_karvo "$work/idle.txt")
  for turn in 0 1; do
    rm -rf "$dev/dst"/*; sync -f "$dev"
    # Each timed copy finds the source in memory and as many free pages as
    # the other did: a copy made and removed just before it.
    cp "$dev/big/one.bin" "$dev/dst/warm.bin"; rm "$dev/dst/warm.bin"; sync -f "$dev"
    if [ $turn = $first ]; then
      k=$(run_karvo "$work/run.txt")
      cmp -s "$dev/big/one.bin" "$dev/dst/one.bin" || { echo "1 GiB copy differs"; exit 1; }
    else
      c=$(timed cp "$dev/big/one.bin" "$dev/dst/one.bin")
    fi
  done
  big+=("$(ratio "$k" "$idle" "$c")")

  # The tree.
  script tree dst copy
  idle=$(run_karvo "$work/idle.txt")
  for turn in 0 1 2; do
    rm -rf "$dev/dst"/*; sync -f "$dev"
    find "$dev/tree/t" -type f -exec cat {} + >/dev/null
    if [ $turn = 2 ]; then
      l=$(timed "$work/limits" copy "$dev/tree/t" "$dev/dst/t")
    elif [ $turn = $first ]; then
      k=$(run_karvo "$work/run.txt")
      [ "$(find "$dev/dst/t" -type f | wc -l)" = 20000 ] || { echo "tree copy incomplete"; exit 1; }
    else
      c=$(timed cp -r "$dev/tree/t" "$dev/dst/t")
    fi
  done
  tree+=("$(ratio "$k" "$idle" "$c")")
  tree_c+=("$(ratio "$k" "$idle" "$l")")
  tree_us+=("$(per_file "$k" "$idle" 20000)")

  # The tree moved to the card: Karvo, then mv and cp -r + sync -f, or the
  # tools first, alternating as above; each run moves it back after it
  # (not timed).
  rm -rf "$card"/*
  script tree Card move
  idle=$(run_karvo "$work/idle.txt")
  for turn in 0 1; do
    if [ $turn = $first ]; then
      k=$(run_karvo "$work/run.txt")
      [ "$(find "$card/t" -type f | wc -l)" = 20000 ] && [ ! -e "$dev/tree/t" ] || { echo "tree move incomplete"; exit 1; }
      mv "$card/t" "$dev/tree/t"; sync -f "$dev"
    else
      m=$(timed mv "$dev/tree/t" "$card/t")
      mv "$card/t" "$dev/tree/t"; sync -f "$dev"
      s=$(timed sh -c 'cp -r "$0" "$1" && sync -f "$1"' "$dev/tree/t" "$card/t")
      rm -rf "$card"/*
    fi
  done
  # The C limit: its copy to the card, its flush, its delete of the sources.
  l=$(timed sh -c '"$2" copy "$0" "$1" && sync -f "$1" && "$2" delete "$0"' "$dev/tree/t" "$card/t" "$work/limits")
  mv "$card/t" "$dev/tree/t"; sync -f "$dev"
  card_c+=("$(ratio "$k" "$idle" "$l")")
  card_mv+=("$(ratio "$k" "$idle" "$m")")
  card_sync+=("$(ratio "$k" "$idle" "$s")")
  echo "round $round: 1 GiB ${big[-1]}x cp, tree ${tree[-1]}x cp -r, ${tree_c[-1]}x C, ${tree_us[-1]} us a file," \
       "to card ${card_mv[-1]}x mv, ${card_sync[-1]}x cp -r + sync -f, ${card_c[-1]}x C"
done
echo "median of $rounds rounds: 1 GiB file $(median "${big[@]}")x cp; tree $(median "${tree[@]}")x cp -r," \
     "$(median "${tree_c[@]}")x C limit, $(median "${tree_us[@]}") us a file; tree to card $(median "${card_mv[@]}")x mv," \
     "$(median "${card_sync[@]}")x cp -r + sync -f, $(median "${card_c[@]}")x C limit"
