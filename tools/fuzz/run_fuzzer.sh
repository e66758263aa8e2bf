#!/usr/bin/env bash
# Builds the settings-reader fuzz target with clang's libFuzzer under the
# address and undefined-behaviour sanitizers, and runs it for a given time.
#
#   tools/fuzz/run_fuzzer.sh [SECONDS] [extra libFuzzer options...]
#
# Needs clang (Debian package "clang"). Work files go to build/fuzz/, or to
# $KARVO_FUZZ_OUT: the binary, the corpus (kept between runs) and any crash
# files.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
seconds=${1:-600}
shift || true
out=${KARVO_FUZZ_OUT:-build/fuzz}
mkdir -p "$out/corpus" "$out/crashes"

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: apt-get install -y clang" >&2
  exit 1
fi

# The readers are instrumented for coverage; the device layer they call into
# (character classes, file calls) only for the sanitizers, so that the fuzzer
# spends its time on the readers.
flags=(-std=c++20 -O2 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer -I"$root" -I"$root/platform/include" -I"$root/platform")
rm -rf "$out/obj" && mkdir -p "$out/obj"
(cd "$out/obj" && clang++ "${flags[@]}" -w -c "$root"/platform/kernel/*.cpp)
# The settings readers with what they use of base/ (all of it but the parts
# that draw).
sources=(settings/*.cpp)
for f in base/*.cpp; do
  case "$f" in base/text_fitting.cpp) ;; *) sources+=("$f") ;; esac
done
clang++ "${flags[@]}" -fsanitize=fuzzer tools/fuzz/settings_fuzz.cpp tools/fuzz/harness_stubs.cpp "${sources[@]}" "$out"/obj/*.o \
  -lpthread -o "$out/settings_fuzz"

# Seeds: one file of each kind, as the program writes them (UTF-16 LE with mark).
python3 - "$out/corpus" <<'PY'
import sys, os
seeds = {
  "config": "# common\nfullscreen = false;\ncolor_scheme = \"blue\";\nsplitter_x = -1;\npane_back = 0x800000;\n",
  "buttons": "# buttons\nexit = 0;\nmove_up = 38;\nexecute = 13;\n",
  "colors": "# font\u044b for panes\npane_font = 0xFFFF00;\nsplitter_border = 7368704;\n",
  "recent": "# Most recent is the last one\n\n# Bookmarks:\nrecent_bookmark \"Card\" \"\\Storage Card\\\";\n"
            "recent_filter \"*.txt\";\nrecent_find_text \"x\";\nrecent_dir \"New\";\n",
  "groups": "cg_start;\ncg_attributes 0x10 0;\ncg_ext_mask \"exe;-com,[a-c]?,*\";\ncg_color 0xFF 255;\ncg_device;\ncg_end;\n",
}
for name, text in seeds.items():
    with open(os.path.join(sys.argv[1], "seed_" + name), "wb") as f:
        f.write(b"\xff\xfe" + text.encode("utf-16-le"))
PY

"$out/settings_fuzz" "$out/corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$out/crashes/" -print_final_stats=1 "$@"
