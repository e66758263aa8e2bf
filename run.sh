#!/usr/bin/env bash
# Builds Karvo and runs it on its embedded default device. Options after the
# command go to the emulator (see README.md).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target karvo
exec build/release/karvo "$@"
