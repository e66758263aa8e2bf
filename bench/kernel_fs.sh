#!/usr/bin/env bash
# Device file system against the Linux tools, side by side on the same data:
#   listing 100,000 entries: FindFirstFileW/FindNextFileW vs ls -f, ls -l and
#   a plain readdir + fstatat loop; copying a 1 GiB file in 128 KiB
#   ReadFile/WriteFile steps vs cp. Prints each best-of-N time and the ratios.
#
# usage: bench/kernel_fs.sh [BUILD_DIR]   (default build/release; built if needed)
# KARVO_BENCH_TMP chooses where the data goes (default: the temporary folder);
# KARVO_BENCH_RUNS the number of rounds (default 5).
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$repo/build/release}"
runs="${KARVO_BENCH_RUNS:-5}"
if [ ! -x "$build/bench/karvo_kernel_fs_bench" ]; then
  cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKARVO_BENCH=ON >/dev/null
  cmake --build "$build" --target karvo_kernel_fs_bench -j"$(nproc)" >/dev/null
fi
bench="$build/bench/karvo_kernel_fs_bench"

data="$(mktemp -d "${KARVO_BENCH_TMP:-${TMPDIR:-/tmp}}/karvo-bench-XXXXXX")"
trap 'rm -rf "$data"' EXIT
echo "data in $data"
mkdir "$data/big" "$data/copy"
python3 - "$data/big" <<'PY'
import os, sys
d = sys.argv[1]
fd = os.open(d, os.O_RDONLY)
for i in range(100000):
    os.close(os.open("file-%06d.txt" % i, os.O_CREAT | os.O_WRONLY, 0o644, dir_fd=fd))
PY
head -c 1073741824 /dev/urandom > "$data/copy/file.bin"
sync

python3 - "$bench" "$data" "$runs" <<'PY'
import subprocess, sys, time
bench, data, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
big, src, dst = data + "/big", data + "/copy/file.bin", data + "/copy/out.bin"

def run(cmd, own):
    start = time.perf_counter()
    out = subprocess.run(cmd, stdout=subprocess.PIPE if own else subprocess.DEVNULL, check=True, text=True)
    wall = time.perf_counter() - start
    # Our own runs report the time of the work itself, without start-up.
    return float(out.stdout.split()[1]) if own else wall

def rm_dst():
    # Removed and synced, so that no write-back of the previous copy runs
    # into the next one.
    subprocess.run(["rm", "-f", dst], check=True)
    subprocess.run(["sync"], check=True)

# The tools take turns in every round, so that the load of a shared machine
# falls on all of them alike; each keeps its best round.
def rounds(tools, before=None):
    best = {name: float("inf") for name, _, _ in tools}
    for _ in range(runs):
        for name, cmd, own in tools:
            if before: before()
            best[name] = min(best[name], run(cmd, own))
    return best

subprocess.run(["ls", "-f", big], stdout=subprocess.DEVNULL, check=True)  # warm the caches
r = rounds([
    ("ls -f", ["ls", "-f", big], False),
    ("ls -l", ["ls", "-l", big], False),
    ("readdir+fstatat", [bench, "readdir", big], True),
    ("FindFirstFileW", [bench, "list", big], True),
])
rm_dst(); subprocess.run(["cp", src, dst], check=True)  # warm
r.update(rounds([
    ("cp", ["cp", src, dst], False),
    ("dd bs=128K", ["dd", "if=" + src, "of=" + dst, "bs=128K", "status=none"], False),
    ("read/write loop", [bench, "rwloop", src, dst], True),
    ("ReadFile/WriteFile", [bench, "copy", src, dst], True),
], rm_dst))
rm_dst()
for k, v in r.items():
    print("%-20s %8.3f s" % (k, v))
print("listing: ours / ls -l           = %.2f  (goal <= 0.40)" % (r["FindFirstFileW"] / r["ls -l"]))
print("listing: ours / readdir+fstatat = %.2f  (goal <= 1.30)" % (r["FindFirstFileW"] / r["readdir+fstatat"]))
print("listing: ours / ls -f           = %.2f" % (r["FindFirstFileW"] / r["ls -f"]))
print("copy:    ours / cp              = %.2f  (goal <= 1.05)" % (r["ReadFile/WriteFile"] / r["cp"]))
print("copy:    ours / read/write loop = %.2f" % (r["ReadFile/WriteFile"] / r["read/write loop"]))
# cp copies inside the host kernel (copy_file_range) where it can; dd moves
# every block through its own buffer, as any read/write copy must.
print("copy:    ours / dd bs=128K      = %.2f" % (r["ReadFile/WriteFile"] / r["dd bs=128K"]))
PY
