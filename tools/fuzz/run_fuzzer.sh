#!/usr/bin/env bash
# Builds the settings-reader fuzz target with clang's libFuzzer under the
# address and undefined-behaviour sanitizers (the CMake preset "fuzz"), and
# runs it for a given time. A crash, a sanitizer report or a failed check
# ends the run with a non-zero status and leaves the input in crashes/.
#
#   tools/fuzz/run_fuzzer.sh [SECONDS] [extra libFuzzer options...]
#
# Needs clang (scripts/deps.sh --with-test-tools installs it). Work files go
# to build/fuzz/, or to $KARVO_FUZZ_OUT: the corpus (kept between runs) and
# any crash files.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-600}
shift || true
out=${KARVO_FUZZ_OUT:-build/fuzz}
mkdir -p "$out/corpus" "$out/crashes"

if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: apt-get install -y clang" >&2
  exit 1
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${KARVO_JOBS:-$(nproc)}"
fuzzer=build/fuzz/tools/fuzz/karvo_settings_fuzz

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

"$fuzzer" "$out/corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$out/crashes/" -print_final_stats=1 "$@"
