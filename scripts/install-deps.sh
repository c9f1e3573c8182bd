#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, only those missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config git
    dpkg-dev file                        # cpack -G DEB: dpkg-shlibdeps finds the package dependencies
    appstream                            # appstreamcli: the package test validates the metainfo
    clang-format                         # the source format check
    clang-14 libclang-rt-14-dev          # libFuzzer and the sanitizers
    libgtest-dev libgmock-dev libbenchmark-dev
    libmpfr-dev libgmp-dev               # the calculator's functions; exact results for its tests
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libfontconfig-dev                    # the editor reads the font configuration early, on a thread
    fonts-dejavu-core                    # a font for the offscreen Qt tests
    fonts-noto-mono                      # a one-width font that fontconfig calls proportional
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
