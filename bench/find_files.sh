#!/usr/bin/env bash
# The Find command's search against the Linux tools, side by side on the same
# data, in interleaved rounds (every command takes its turn, and which one
# goes first rotates from round to round, so that the load of a shared
# machine falls on all alike); every figure is the median of the per-round
# ratios, every time a whole command's wall time:
#   - the exact text search (UTF-16 and UTF-8 in one pass, as the program
#     runs it) through a 512 MiB UTF-16LE file, by the engine's loop, vs
#     rg --encoding utf-16le and vs rg --no-mmap -F on the file's bytes (also
#     with -a: rg otherwise reads a file full of NUL bytes as binary and
#     turns each NUL into a line end, which makes it far slower); the same
#     through a 512 MiB UTF-8 file vs rg --no-mmap -F;
#   - a name search over a 20,000-file tree with 1 % and with 10 % of the
#     names hits, vs find -name and beside bench/tree_limits.c's getdents64
#     walk (the C limit): through the program (a headless run that opens the
#     Find sheet, starts the search and lets the results window finish, less
#     an idle run of the same start with the sheet opened and not started;
#     both wait the same virtual time, the shortest in which the search was
#     seen to finish, times 1.5, so that the idle run stands for the same
#     pump turns), and by the engine's loop alone (a whole command,
#     its own start included, as find's is).
#
#   Each program run searches KARVO_BENCH_REPEAT times (default 5) and each
#   name search of the tools and the engine runs as often, so that the
#   search outweighs the noise of a start on a shared machine.
#
# usage: bench/find_files.sh [BUILD_DIR] [rounds]   (default build/release, 11
# rounds; built if needed). KARVO_BENCH_TMP chooses where the data goes
# (default: the temporary folder). Needs rg (scripts/deps.sh --with-bench-tools).
set -euo pipefail
. "$(dirname "$0")/bench_lib.sh"

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build/release}"
rounds="${2:-11}"
repeat="${KARVO_BENCH_REPEAT:-5}"
command -v rg >/dev/null || { echo "rg (ripgrep) is needed: scripts/deps.sh --with-bench-tools"; exit 1; }
if [ ! -x "$build/bench/karvo_find_search_bench" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKARVO_BENCH=ON >/dev/null
  cmake --build "$build" --target karvo_find_search_bench -j 6 >/dev/null
fi
bench="$build/bench/karvo_find_search_bench"
karvo="$build/karvo"
[ -x "$karvo" ] || cmake --build "$build" --target karvo -j 6 >/dev/null

bench_scratch karvo-find
data=$BENCH_SCRATCH
echo "data in $data"
mkdir "$data/w16" "$data/w8" "$data/tree"
# English-like lines of common words (some with accents, Cyrillic and CJK),
# 4 MiB of them repeated to 512 MiB; the searched word is not among them.
python3 - "$data" <<'PY'
import os, random, sys
d = sys.argv[1]
random.seed(7)
words = ("the of and to in is you that it he was for on are as with his they at be this have from or one had "
         "by word but not what all were we when your can said there use an each which she do how their if will "
         "up other about out many then them these so some her would make like him into time has look two more "
         "write go see number no way could people my than first water been call who oil its now find long down "
         "day did get come made may part over new sound take only little work know place year live me back give "
         "most very after thing our just name good sentence man think say great where help through much before "
         "line right too mean old any same tell boy follow came want show also around form three small set put "
         "end does another well large must big even such because turn here why ask went men read need land "
         "different home us move try kind hand picture again change off play spell air away animal house point "
         "page letter mother answer found study still learn should world high every near add food between own "
         "below country plant last school father keep tree never start city earth eye light thought head under "
         "story saw left few while along might close something seem next hard open example begin life always "
         "those both paper together got group often run important until children side feet car mile night walk "
         "white sea began grow took river four carry state once book hear stop without second later miss idea "
         "enough eat face watch far really almost let above girl sometimes mountain cut young talk soon list "
         "song being leave family").split()
words += ["caf\u00e9", "na\u00efve", "\u00fcber", "\u0436\u0438\u0437\u043d\u044c", "\u65e5\u672c"]
assert "wavelength" not in words
lines, n = [], 0
while n < 4 << 20:
    ws = [random.choice(words) for _ in range(random.randint(8, 16))]
    ws[0] = ws[0].capitalize()
    line = " ".join(ws) + ".\n"
    lines.append(line)
    n += len(line)
chunk = "".join(lines)
for name, enc in (("w16/big.txt", "utf-16-le"), ("w8/big.txt", "utf-8")):
    b = chunk.encode(enc)
    with open(os.path.join(d, name), "wb") as f:
        left = 512 << 20
        while left:
            piece = b[:left]
            f.write(piece)
            left -= len(piece)
# 200 folders of 100 files, 20,000 in all.
for i in range(200):
    sub = os.path.join(d, "tree", "dir-%03d" % i)
    os.mkdir(sub)
    for j in range(100):
        ext = ".log" if j % 10 == 0 else ".txt"
        open(os.path.join(sub, "file-%03d-%03d%s" % (i, j, ext)), "w").close()
PY
sync
cc -O2 -o "$data/limits" "$repo/bench/tree_limits.c"

# The program: device "one" has the tree as "\tree\" and the mask "*-070.log"
# (200 hits); device "ten" has it as the card "T" and the mask "*.log"
# (2,000 hits). Pane 1 on the tree, "Find files" on APP1 with the mask as
# the newest recent one; OK starts the search.
device() {  # $1 device, $2 pane path, $3 mask
  mkdir -p "$data/$1"
  bench_first_start "$karvo" "$data/$1"
  bench_settings "$data/$1" buttons.ini $'operation_search = 193;\n'
  bench_settings "$data/$1" config.ini "file_pane_1_path = \"$2\";
find_recursive = true;
find_area = 0;
find_text_check = false;
"
  bench_settings "$data/$1" recent.txt "recent_find_mask \"$3\";
"
}
device one '\tree\' '*-070.log'
mv "$data/tree" "$data/one/tree"
tree="$data/one/tree"
device ten '\T\' '*.log'
declare -A hits=([one]=200 [ten]=2000)
# A run searches `repeat` times: the sheet, OK, the wait, Escape closes
# the finished results window; the idle run opens and closes the sheet as
# often with the same waits. The last results window is dumped.
scripts() {  # $1 device, $2 virtual wait in ms, $3 searches
  local run='' idle='' i
  for i in $(seq "$3"); do
    run+="key APP1\nwait 100\nkey RETURN\nwait $2\n"
    idle+="key APP1\nwait 100\nkey ESCAPE\nwait $2\n"
    [ "$i" = "$3" ] && { run+="dump $data/$1.json\n"; idle+="dump $data/$1-idle.json\n"; }
    run+='key ESCAPE\nwait 100\n'
    idle+='wait 100\n'
  done
  printf "wait 300\n${run}quit\n" >"$data/$1-run.txt"
  printf "wait 300\n${idle}quit\n" >"$data/$1-idle.txt"
}
program() {  # $1 device, $2 run or idle
  local card=()
  [ "$1" = ten ] && card=(--card "T=$tree")
  "$karvo" --headless --root "$data/$1" "${card[@]}" --script "$data/$1-$2.txt"
}
finished() {  # $1 device: the results window's status line says the search finished with every hit
  python3 - "$data/$1.json" "${hits[$1]}" <<'PY'
import json, sys
def walk(w):
    for c in w.get("children", []):
        if c.get("id") == 1134 and c.get("class") == "STATIC":
            return c.get("text")
        t = walk(c)
        if t:
            return t
text = next((t for t in map(walk, json.load(open(sys.argv[1]))["windows"]) if t), None)
sys.exit(text != "Search finished. %s file(s) found" % sys.argv[2])
PY
}
try_wait() { scripts "$dev" "$1" 1; program "$dev" run >/dev/null && finished "$dev"; }
declare -A waits
for dev in one ten; do
  waits[$dev]=$(bench_settle try_wait)
  scripts "$dev" "${waits[$dev]}" "$repeat"
done
echo "virtual waits: 1 % ${waits[one]} ms, 10 % ${waits[ten]} ms; $repeat searches a run"

# The same answers first: no text hit anywhere, the same names found.
[ "$("$bench" text "$data/w16" wavelength | cut -d' ' -f3)" = 0 ]
[ "$("$bench" names "$tree" '*-070.log' | cut -d' ' -f3)" = 200 ]
[ "$(find "$tree" -name '*-070.log' | wc -l)" = 200 ]
[ "$("$data/limits" find "$tree" '*-070.log' | wc -l)" = 200 ]
[ "$(find "$tree" -name '*.log' | wc -l)" = 2000 ]

names=(engine16 rg16 rgbytes16 rgbytesa16 engine8 rg8
       engine1 run1 idle1 find1 limit1 engine10 run10 idle10 find10 limit10)
times() { local i; for i in $(seq "$repeat"); do "$@"; done; }
command_of() {
  case $1 in
    engine16) "$bench" text "$data/w16" wavelength ;;
    rg16) rg --encoding utf-16le -F wavelength "$data/w16/big.txt" || [ $? = 1 ] ;;
    rgbytes16) rg --no-mmap -F wavelength "$data/w16/big.txt" || [ $? = 1 ] ;;
    rgbytesa16) rg --no-mmap -a -F wavelength "$data/w16/big.txt" || [ $? = 1 ] ;;
    engine8) "$bench" text "$data/w8" wavelength ;;
    rg8) rg --no-mmap -F wavelength "$data/w8/big.txt" || [ $? = 1 ] ;;
    engine1) times "$bench" names "$tree" '*-070.log' ;;
    run1) program one run ;;
    idle1) program one idle ;;
    find1) times find "$tree" -name '*-070.log' ;;
    limit1) times "$data/limits" find "$tree" '*-070.log' ;;
    engine10) times "$bench" names "$tree" '*.log' ;;
    run10) program ten run ;;
    idle10) program ten idle ;;
    find10) times find "$tree" -name '*.log' ;;
    limit10) times "$data/limits" find "$tree" '*.log' ;;
  esac
}
for name in "${names[@]}"; do bench_time command_of "$name" >/dev/null; done  # warm the caches
echo "load before: $(bench_load)"
: >"$data/times.tsv"
for round in $(seq "$rounds"); do
  for i in $(bench_order "$round" ${#names[@]}); do
    printf '%d\t%s\t%s\n' "$round" "${names[$i]}" "$(bench_time command_of "${names[$i]}")" >>"$data/times.tsv"
    case ${names[$i]} in
      run1) finished one || { echo "the search did not finish"; exit 1; } ;;
      run10) finished ten || { echo "the search did not finish"; exit 1; } ;;
    esac
  done
done
echo "load after: $(bench_load)"

python3 - "$data/times.tsv" "$repeat" <<'PY'
import collections, statistics, sys
repeat = int(sys.argv[2])
t = collections.defaultdict(dict)
for line in open(sys.argv[1]):
    r, name, ns = line.split()
    t[name][int(r)] = int(ns) / 1e9
rounds = sorted(t["run1"])
def med(f):
    return statistics.median(f(r) for r in rounds)
def faster(a, b):  # how many times faster a is than b
    return med(lambda r: t[b][r] / t[a][r])
def program(run, idle, tool):  # (program - idle) / tool
    return med(lambda r: (t[run][r] - t[idle][r]) / t[tool][r])
for name in t:
    print("%-11s median %7.3f s  (%s)" % (name, statistics.median(t[name].values()),
                                        " ".join("%.3f" % t[name][r] for r in rounds)))
print("utf16 file: engine vs rg --encoding utf-16le   %.2fx as fast" % faster("engine16", "rg16"))
print("utf16 file: engine vs rg --no-mmap -F bytes    %.2fx as fast" % faster("engine16", "rgbytes16"))
print("utf16 file: engine vs rg --no-mmap -a -F bytes %.2fx as fast" % faster("engine16", "rgbytesa16"))
print("utf8 file:  engine vs rg --no-mmap -F          %.2fx as fast" % faster("engine8", "rg8"))
for pct, n in (("1 %", "1"), ("10 %", "10")):
    print("names %-4s: (program - idle) a search %.1f ms; / find -name %.2f, / C limit %.2f; engine loop / find -name %.2f"
          % (pct, med(lambda r: (t["run" + n][r] - t["idle" + n][r]) * 1000 / repeat),
             program("run" + n, "idle" + n, "find" + n), program("run" + n, "idle" + n, "limit" + n),
             1 / faster("engine" + n, "find" + n)))
PY
