#!/usr/bin/env bash
# Builds the Debian package in a clean Debian 12 root, as a distribution's build daemon does: a
# root made with mmdebstrap holding only build-essential and the Build-Depends that debian/control
# declares (apt-get build-dep), the source copied in, dpkg-buildpackage run by an unprivileged
# user, the unit and widget tests run by dh_auto_test. Then installs the package it built with
# apt-get into a second, minimal root and starts it there (debian/tests/smoke).
# Needs root (mmdebstrap's root mode) and the network to a Debian mirror; takes a while.
# Usage: tools/debian-clean-build.sh [OUTPUT_FOLDER]   (default build-debian/)
# EXTRA_BUILD_DEPENDS="pkg ..." adds packages to the build root beyond the declared ones, to try
# a branch whose debian/control does not yet match its build.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
out=$(realpath -m "${1:-build-debian}")
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes

version=$(dpkg-parsechangelog -S Version)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# The source as a clean clone has it: tracked and new files, none that git ignores.
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
    tar --null -T - -cf "$stage/source.tar"

# What runs inside the roots, as small scripts copied in.
cat >"$stage/prepare.sh" <<SCRIPT
set -e
useradd --create-home builder
mkdir -p /build/pairlume
tar -xf /tmp/source.tar -C /build/pairlume
chown -R builder /build
apt-get update -qq
apt-get build-dep -y -qq /build/pairlume
if [ -n "${EXTRA_BUILD_DEPENDS:-}" ]; then
    apt-get install -y -qq --no-install-recommends ${EXTRA_BUILD_DEPENDS:-}
fi
SCRIPT
cat >"$stage/build.sh" <<SCRIPT
set -e
cd /build/pairlume
DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc -b
SCRIPT

seconds() { date +%s.%N; }
mkdir "$stage/result"
started=$(seconds)
mmdebstrap --mode=root --variant=buildd bookworm /dev/null \
    --customize-hook="copy-in $stage/source.tar $stage/prepare.sh $stage/build.sh /tmp" \
    --customize-hook='chroot "$1" sh /tmp/prepare.sh' \
    --customize-hook="date +%s.%N > $stage/build-started" \
    --customize-hook='chroot "$1" runuser -u builder -- sh /tmp/build.sh' \
    --customize-hook="date +%s.%N > $stage/build-ended" \
    --customize-hook="sync-out /build $stage/result" 2>&1 | tee "$out/clean-build.log"
ended=$(seconds)
cp "$stage"/result/*.deb "$stage"/result/*.buildinfo \
    "$stage"/result/*.changes "$out"/
deb=$(ls "$out"/pairlume_"${version}"_*.deb)

cat >"$stage/install.sh" <<SCRIPT
set -e
apt-get update -qq
apt-get install -y -qq --no-install-recommends /tmp/$(basename "$deb")
ls -l /usr/games/pairlume /usr/share/applications/org.pairlume.Pairlume.desktop \
    /usr/share/man/man6/pairlume.6.gz /usr/share/doc/pairlume/changelog.gz
apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils
chmod +x /tmp/smoke
/tmp/smoke
SCRIPT
install_started=$(seconds)
mmdebstrap --mode=root --variant=apt bookworm /dev/null \
    --customize-hook="copy-in $deb $source/debian/tests/smoke $stage/install.sh /tmp" \
    --customize-hook='chroot "$1" sh /tmp/install.sh' 2>&1 | tee "$out/clean-install.log"
install_ended=$(seconds)

awk -v a="$started" -v b="$(cat "$stage/build-started")" -v c="$(cat "$stage/build-ended")" \
    -v d="$ended" -v e="$install_started" -v f="$install_ended" 'BEGIN {
    printf "clean root with the build dependencies: %.0f s\n", b - a
    printf "dpkg-buildpackage -b (build and tests): %.0f s\n", c - b
    printf "whole clean build: %.0f s\n", d - a
    printf "minimal root, apt-get install of the package and smoke test: %.0f s\n", f - e
}' | tee "$out/clean-build-times.txt"
ls -l "$out"
