#!/usr/bin/env bash
# Installs the Debian packages that a task needs; does nothing when all are there.
# Usage: install-deps.sh          building, running, installing and packaging the programs
#        install-deps.sh test     that, and the tests' tools
#        install-deps.sh windows  the Windows cross-build and its tests under Wine
set -euo pipefail

packages=(
    g++ make cmake pkg-config
    qt6-base-dev libgl-dev fonts-dejavu-core
    dpkg-dev
)
case "${1:-}" in
test)
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev
        xvfb xauth time openbox xdotool x11-utils strace
        desktop-file-utils appstream shared-mime-info libglib2.0-bin man-db groff-base
    )
    ;;
windows)
    # The Qt for Windows is built from Debian's source with the host's Qt tools (scripts/build-qt-windows.sh).
    packages=(g++-mingw-w64-x86-64-posix googletest wine wine64 cmake make
        dpkg-dev ninja-build qt6-base-dev qt6-base-dev-tools xvfb xauth)
    ;;
"") ;;
*)
    echo "install-deps.sh: unknown task '$1' (none, test or windows)" >&2
    exit 2
    ;;
esac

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
