#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing when all are there.
# Usage: install-deps.sh [windows]
set -euo pipefail

packages=(
    g++ make cmake pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth fonts-dejavu-core time openbox xdotool x11-utils strace
    desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db groff-base dpkg-dev
)
# `install-deps.sh windows`: the Windows cross-build and its tests under Wine; the Qt for Windows is built from
# Debian's source with the host's Qt tools (scripts/build-qt-windows.sh).
if [ "${1:-}" = windows ]; then
    packages=(g++-mingw-w64-x86-64-posix googletest wine wine64 cmake make
        dpkg-dev ninja-build qt6-base-dev qt6-base-dev-tools xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
