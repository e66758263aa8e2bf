#!/usr/bin/env bash
# Builds Karvo and runs every test: the release build, then the same tests
# under the address and undefined-behaviour sanitizers, then the settings
# readers' fuzzer for 30 seconds. $KARVO_JOBS sets the parallel jobs (all
# cores by default).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh --with-test-tools
jobs=${KARVO_JOBS:-$(nproc)}
for preset in release asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset tests"
  ctest --preset "$preset" -j "$jobs"
done
echo "== settings fuzzer"
KARVO_JOBS=$jobs tools/fuzz/run_fuzzer.sh 30
