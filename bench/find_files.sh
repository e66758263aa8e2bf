#!/usr/bin/env bash
# The Find command's search against the Linux tools, side by side on the same
# data, in interleaved rounds (the tools take turns in every round, so that
# the load of a shared machine falls on all alike):
#   the exact text search (UTF-16 and UTF-8 in one pass, as the program runs
#   it) through a 512 MiB UTF-16LE file vs rg --encoding utf-16le and vs
#   rg --no-mmap -F on the file's bytes (also with -a: rg otherwise reads a
#   file full of NUL bytes as binary and turns each NUL into a line end,
#   which makes it far slower); the same through a 512 MiB UTF-8
#   file vs rg --no-mmap -F; a name search over a 20,000-file tree vs find
#   -name, both through the program (a headless run that opens the Find
#   sheet, starts the search and waits for the results window to finish,
#   less the same run without the search) and with the engine's loop alone,
#   and beside bench/tree_limits.c's getdents64 walk (the C limit). Every
#   time is the whole command's wall time. Prints the median of each round's
#   ratio.
#
# usage: bench/find_files.sh [BUILD_DIR]   (default build/release; built if needed)
# KARVO_BENCH_TMP chooses where the data goes (default: the temporary folder);
# KARVO_BENCH_RUNS the number of rounds (default 7).
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build/release}"
runs="${KARVO_BENCH_RUNS:-7}"
command -v rg >/dev/null || { echo "rg (ripgrep) is needed"; exit 1; }
if [ ! -x "$build/bench/karvo_find_search_bench" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKARVO_BENCH=ON >/dev/null
  cmake --build "$build" --target karvo_find_search_bench -j 6 >/dev/null
fi
bench="$build/bench/karvo_find_search_bench"

data="$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-find-XXXXXX")"
trap 'rm -rf "$data"' EXIT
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

# The program: the data folder is the device, pane 1 on "\tree\", "Find
# files" on APP1 with the mask as the newest recent one; OK starts the
# search, the results window runs to its end. The idle run has the same
# waits without the search.
karvo="$build/karvo"
[ -x "$karvo" ] || cmake --build "$build" --target karvo -j 6 >/dev/null
printf 'quit\n' >"$data/first.txt"
"$karvo" --headless --root "$data" --script "$data/first.txt" >/dev/null
settings() {  # UTF-16 settings file with a byte-order mark
  python3 -c 'import sys; open(sys.argv[1],"wb").write(b"\xff\xfe"+sys.argv[2].encode("utf-16-le"))' \
    "$data/Program Files/Karvo/$1" "$2"
}
settings buttons.ini $'operation_search = 193;\n'
settings config.ini $'file_pane_1_path = "\\tree\\";\nfind_recursive = true;\nfind_area = 0;\nfind_text_check = false;\n'
settings recent.txt $'recent_find_mask "*-070.log";\n'
printf 'wait 300\nkey APP1\nwait 100\nkey RETURN\nwait 6000000\ndump %s\nquit\n' "$data/found.json" >"$data/find.txt"
printf 'wait 300\nkey APP1\nwait 100\nwait 6000000\ndump %s\nquit\n' "$data/idle.json" >"$data/find-idle.txt"
# The same with 10 % of the names hits ("*.log"): a second device whose
# card "T" is the tree.
mkdir -p "$data/dev10"
"$karvo" --headless --root "$data/dev10" --script "$data/first.txt" >/dev/null
settings10() {
  python3 -c 'import sys; open(sys.argv[1],"wb").write(b"\xff\xfe"+sys.argv[2].encode("utf-16-le"))' \
    "$data/dev10/Program Files/Karvo/$1" "$2"
}
settings10 buttons.ini $'operation_search = 193;\n'
settings10 config.ini $'file_pane_1_path = "\\T\\";\nfind_recursive = true;\nfind_area = 0;\nfind_text_check = false;\n'
settings10 recent.txt $'recent_find_mask "*.log";\n'
printf 'wait 300\nkey APP1\nwait 100\nkey RETURN\nwait 6000000\ndump %s\nquit\n' "$data/found10.json" >"$data/find10.txt"

python3 - "$bench" "$data" "$runs" "$karvo" <<'PY'
import json, statistics, subprocess, sys, time
bench, data, runs, karvo = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
w16, w8, tree = data + "/w16", data + "/w8", data + "/tree"
word = "wavelength"

def wall(cmd):
    start = time.perf_counter()
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    seconds = time.perf_counter() - start
    if r.returncode not in (0, 1):
        sys.exit("failed: " + " ".join(cmd))
    return seconds, r.stdout

tools = {
    "ours utf16 file": [bench, "text", w16, word],
    "rg --encoding utf-16le": ["rg", "--encoding", "utf-16le", "-F", word, w16 + "/big.txt"],
    "rg --no-mmap -F (utf16 bytes)": ["rg", "--no-mmap", "-F", word, w16 + "/big.txt"],
    "rg --no-mmap -a -F (utf16 bytes)": ["rg", "--no-mmap", "-a", "-F", word, w16 + "/big.txt"],
    "ours utf8 file": [bench, "text", w8, word],
    "rg --no-mmap -F (utf8)": ["rg", "--no-mmap", "-F", word, w8 + "/big.txt"],
    "ours names": [bench, "names", tree, "*-070.log"],
    "program names": [karvo, "--headless", "--root", data, "--script", data + "/find.txt"],
    "program idle": [karvo, "--headless", "--root", data, "--script", data + "/find-idle.txt"],
    "find -name": ["find", tree, "-name", "*-070.log"],
    "C limit names": [data + "/limits", "find", tree, "*-070.log"],
    "program names 10%": [karvo, "--headless", "--root", data + "/dev10", "--card", "T=" + tree,
                          "--script", data + "/find10.txt"],
    "program idle 10%": [karvo, "--headless", "--root", data + "/dev10", "--card", "T=" + tree,
                         "--script", data + "/find-idle.txt"],
    "find -name 10%": ["find", tree, "-name", "*.log"],
    "C limit names 10%": [data + "/limits", "find", tree, "*.log"],
}
# Same answers first: no text hit anywhere, the same names found.
ours_names = int(wall(tools["ours names"])[1].split()[2])
find_names = len(wall(tools["find -name"])[1].split())
limit_names = len(wall(tools["C limit names"])[1].split())
assert ours_names == find_names == limit_names == 200, (ours_names, find_names, limit_names)
wall(tools["program names"])
def status(dump):  # the results window's status line
    def walk(w):
        for c in w.get("children", []):
            if c.get("id") == 1134 and c.get("class") == "STATIC":
                return c.get("text")
            t = walk(c)
            if t:
                return t
    for w in json.load(open(dump))["windows"]:
        t = walk(w)
        if t:
            return t
assert status(data + "/found.json") == "Search finished. 200 file(s) found", status(data + "/found.json")
wall(tools["program names 10%"])
assert status(data + "/found10.json") == "Search finished. 2000 file(s) found", status(data + "/found10.json")
assert wall(tools["ours utf16 file"])[1].split()[2] == "0"
for cmd in tools.values():
    wall(cmd)  # warm the caches

times = {name: [] for name in tools}
for _ in range(runs):
    for name, cmd in tools.items():
        times[name].append(wall(cmd)[0])

def ratio(a, b):  # median over rounds of time(b) / time(a): how many times faster a is
    return statistics.median(tb / ta for ta, tb in zip(times[a], times[b]))
def program(b, run="program names", idle="program idle"):  # median over rounds of (program - idle) / time(b)
    return statistics.median((p - i) / tb for p, i, tb in zip(times[run], times[idle], times[b]))

for name, t in times.items():
    print("%-34s median %7.3f s  (%s)" % (name, statistics.median(t), " ".join("%.3f" % x for x in t)))
print("utf16 file: ours vs rg --encoding utf-16le  %.2fx as fast  (goal >= 3)" % ratio("ours utf16 file", "rg --encoding utf-16le"))
print("utf16 file: ours vs rg --no-mmap -F bytes   %.2fx as fast  (goal >= 0.4)" % ratio("ours utf16 file", "rg --no-mmap -F (utf16 bytes)"))
print("utf16 file: ours vs rg --no-mmap -a -F bytes %.2fx as fast (goal >= 0.4)" % ratio("ours utf16 file", "rg --no-mmap -a -F (utf16 bytes)"))
print("utf8 file:  ours vs rg --no-mmap -F         %.2fx as fast  (goal >= 0.5)" % ratio("ours utf8 file", "rg --no-mmap -F (utf8)"))
print("names:      engine loop time / find -name   %.2f" % (1 / ratio("ours names", "find -name")))
print("names:      program time / find -name       %.2f           (goal <= 1.5)" % program("find -name"))
print("names:      program time / C limit          %.2f" % program("C limit names"))
print("names 10%%:  program time / find -name       %.2f           (goal <= 1.5)" % program("find -name 10%", "program names 10%", "program idle 10%"))
print("names 10%%:  program time / C limit          %.2f" % program("C limit names 10%", "program names 10%", "program idle 10%"))
PY
