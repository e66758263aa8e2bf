#!/usr/bin/env bash
# Checks the formatting of every C and C++ file of the tree (those git tracks
# and new ones it does not ignore) against .clang-format, and names the files
# that are off. Run from CTest as the test format/clang-format.
#
#   .ci/check_format.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: scripts/deps.sh --with-test-tools installs it" >&2
  exit 1
fi
files=()
while IFS= read -r -d '' f; do
  [ -f "$f" ] && files+=("$f")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
if [ ${#files[@]} -eq 0 ]; then
  echo "no C or C++ files found: not a git checkout?" >&2
  exit 1
fi
status=0
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P 4 clang-format --dry-run --Werror 2>&1) || status=$?
if [ $status -ne 0 ]; then
  off=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
  if [ -n "$off" ]; then
    echo "Not formatted as .clang-format says (run clang-format -i on them):"
    echo "$off" | sed 's/^/  /'
  else
    echo "clang-format failed:"
    echo "$report"
  fi
  exit 1
fi
echo "${#files[@]} files formatted"
