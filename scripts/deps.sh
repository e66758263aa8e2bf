#!/usr/bin/env bash
# Installs the Debian packages Karvo needs to build, run and test, when any is
# missing: with apt-get as root, through sudo otherwise; failing both, prints
# the line to run and exits non-zero.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-wqy-microhei
  xdg-utils
)
# --with-bench-tools: what the benchmarks in bench/ run beside the program
# (strace counts calls, ripgrep is the text search compared with).
for option in "$@"; do
  case "$option" in
    --with-test-tools) packages+=(python3 attr lintian debootstrap desktop-file-utils clang libclang-rt-dev clang-format) ;;
    --with-bench-tools) packages+=(strace ripgrep) ;;
    *) echo "usage: scripts/deps.sh [--with-test-tools] [--with-bench-tools]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
else
  echo "Please run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
