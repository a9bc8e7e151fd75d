#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the program need: the
# icon is rendered with rsvg-convert, "cpack -G DEB" asks dpkg-shlibdeps (dpkg-dev,
# file) for the package's dependencies, a test reads the exports with python3, the
# report tests read PDFs back with poppler-utils (pdfinfo, pdftotext, pdfimages), and
# the fuzz targets build with clang and its libFuzzer and sanitizer runtimes; the results
# archive uses Qt SQL's SQLite and PostgreSQL drivers, and its tests run a throwaway
# PostgreSQL server.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libgmock-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libqt6sql6-sqlite libqt6sql6-psql postgresql
    libssl-dev
    fonts-liberation fontconfig
    xvfb xauth
    librsvg2-bin
    dpkg-dev file
    python3
    poppler-utils
    clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
