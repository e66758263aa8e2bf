#!/usr/bin/env bash
# The Debian package, built from the build tree given, in a clean Debian
# chroot: lintian finds no error in it, it installs with its dependencies
# (apt-get), the installed program starts headless on a new device from the
# installed data, dpkg -r removes every file, and dpkg -i installs it again.
# The clean chroot is made once with debootstrap and kept in the build tree.
# Exits 77 (skipped) where it cannot run: not root, or no debootstrap.
#   tests/packaging/deb_package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "skipped: making a chroot needs root"; exit 77; }
command -v debootstrap >/dev/null || { echo "skipped: no debootstrap (scripts/deps.sh --with-test-tools)"; exit 77; }
command -v lintian >/dev/null || { echo "skipped: no lintian (scripts/deps.sh --with-test-tools)"; exit 77; }

work="$build/package-test"
base="$work/bookworm-minbase.tar"
root="$work/root"
mkdir -p "$work"
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
cleanup

# The package, from this build.
(cd "$build" && cpack -G DEB -B "$work/cpack" >/dev/null)
deb=$(ls "$work"/cpack/karvo_*.deb)
echo "== lintian $(basename "$deb")"
lintian --fail-on error "$deb"

if [ ! -f "$base" ]; then
  echo "== debootstrap (kept in $base)"
  debootstrap --variant=minbase bookworm "$work/new-root" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; exit 1; }
  tar -C "$work/new-root" -cf "$base.part" . && mv "$base.part" "$base"
  rm -rf "$work/new-root"
fi
mkdir -p "$root"
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/karvo.deb"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

echo "== apt-get install ./karvo.deb"
in_root sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/karvo.deb' >"$work/apt.log" 2>&1 ||
  { tail -20 "$work/apt.log"; exit 1; }
files=$(in_root dpkg -L karvo)
for f in /usr/bin/karvo /usr/share/applications/karvo.desktop /usr/share/icons/hicolor/scalable/apps/karvo.svg \
         /usr/share/icons/hicolor/48x48/apps/karvo.png /usr/share/man/man1/karvo.1.gz /usr/share/karvo/program/KRV.htm \
         /usr/share/doc/karvo/copyright; do
  grep -qx "$f" <<<"$files" || { echo "FAIL: the package lacks $f"; exit 1; }
done

echo "== the installed program, headless, on a new device"
out=$(in_root sh -c 'cd /tmp && HOME=/tmp/user karvo')
echo "$out"
shot=$(sed -n 's/^karvo: screenshot written to //p' <<<"$out")
[ -n "$shot" ] && [ -s "$root$shot" ] || { echo "FAIL: no screenshot"; exit 1; }
[ -f "$root/tmp/user/.local/share/karvo/device/My Documents/Welcome.txt" ] ||
  { echo "FAIL: the new device did not get the sample folders"; exit 1; }
[ -f "$root/tmp/user/.local/share/karvo/device/Program Files/Karvo/KRV.htm" ] ||
  { echo "FAIL: the new device did not get the program folder"; exit 1; }
in_root karvo --host-cards --version >/dev/null

echo "== dpkg -r karvo"
in_root dpkg -r karvo >/dev/null
while read -r f; do
  [ -d "$root$f" ] && continue
  [ -e "$root$f" ] && { echo "FAIL: $f left after dpkg -r"; exit 1; }
done <<<"$files"
[ ! -e "$root/usr/share/karvo" ] || { echo "FAIL: /usr/share/karvo left after dpkg -r"; exit 1; }

echo "== dpkg -i karvo.deb, dpkg -r karvo"
in_root dpkg -i /tmp/karvo.deb >/dev/null
in_root karvo --version
in_root dpkg -r karvo >/dev/null
[ ! -e "$root/usr/bin/karvo" ] || { echo "FAIL: /usr/bin/karvo left after dpkg -r"; exit 1; }
echo "1 passed, 0 failed"
