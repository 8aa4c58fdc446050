#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Pairlume need, when missing.
# Usage: tools/install-deps.sh [build|package|test|bench]: package also brings debhelper, to build
# the Debian package with dpkg-buildpackage; test the X server, audio and tools that the
# end-to-end and package tests use (and the fonts the fit test measures every language in: the
# sans-serifs a Debian desktop may resolve to and the scripts' own; libthai, which Qt asks where
# Thai lines break); bench what the benchmarks use.
set -euo pipefail

build_packages=(
    cmake ninja-build g++ pkg-config libxcb1-dev libpulse-dev libfontconfig-dev
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    qt6-l10n-tools qt6-translations-l10n
    libgtest-dev
    fonts-dejavu-core
)
test_packages=(
    xvfb xauth xdotool x11-utils imagemagick
    pulseaudio pulseaudio-utils sox pipewire pipewire-pulse wireplumber
    dbus dbus-x11 at-spi2-core python3 python3-numpy python3-pyatspi gir1.2-atspi-2.0
    desktop-file-utils appstream dpkg-dev file
    # The package checks: dpkg-buildpackage with debhelper, lintian, man --warnings, and
    # hardening-check, which Debian 12 ships only in devscripts; autopkgtest and mmdebstrap run
    # debian/tests and the clean-root build (tools/debian-clean-build.sh).
    debhelper lintian devscripts man-db autopkgtest mmdebstrap
    openbox xfwm4 kwin-x11 kwin-style-breeze weston qt6-wayland
    orca speech-dispatcher speech-dispatcher-audio-plugins libasound2-data
    fonts-noto-core fonts-liberation2 fonts-noto-cjk libthai0
    # The test command builds the program with clang too.
    clang
)

# dpkg-buildpackage with the build system debian/rules uses.
package_packages=(dpkg-dev debhelper)

bench_packages=(libbenchmark-dev libxcb1-dev libxcb-damage0-dev xvfb xauth xdotool x11-utils time dbus
    pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber python3 python3-numpy
    imagemagick)

packages=("${build_packages[@]}")
case "${1:-build}" in
package) packages+=("${package_packages[@]}") ;;
test) packages+=("${test_packages[@]}") ;;
bench) packages+=("${bench_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
