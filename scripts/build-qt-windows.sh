#!/usr/bin/env bash
# Builds the pinned Qt for the Windows window program once: Debian's qtbase source, cross-built statically with
# MinGW-w64 into a versioned cache folder outside the project. Does nothing when that folder is complete.
# Usage: build-qt-windows.sh          (FRV_QT_WINDOWS_DIR overrides the cache folder)
# It takes about 50 minutes on a 2-core machine and installs about 110 MB.
set -euo pipefail

qt_version=6.4.2
debian_version=6.4.2+dfsg-10
cache=${FRV_QT_WINDOWS_DIR:-/var/cache/fravelon/qt6-mingw-$qt_version}
stamp=$cache/.fravelon-complete
project=$(cd "$(dirname "$0")/.." && pwd)

# The stamp is written last, so an interrupted build is never taken for a finished one.
[ -f "$stamp" ] && exit 0

echo "Building Qt $qt_version for Windows into $cache (about 50 minutes, once)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Debian's source of the host's own Qt version; a sources file of its own leaves the system's list alone.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=/etc/apt/sources.list.d/fravelon-qt-source.sources
if [ ! -f "$sources" ]; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$suite" | $sudo tee "$sources" >/dev/null
    $sudo apt-get update -q
fi
"$project/scripts/install-deps.sh" windows

work=${FRV_QT_WINDOWS_WORK:-$(dirname "$cache")/work-qt6-mingw-$qt_version}
rm -rf "$work"
mkdir -p "$work"
cd "$work"
apt-get source -q "qt6-base=$debian_version" >/dev/null
source_dir=$work/qt6-base-$qt_version+dfsg
for patch in "$project"/scripts/qt-windows-patches/*.patch; do
    [ -e "$patch" ] || continue
    patch -d "$source_dir" -p1 --forward <"$patch"
done

# Only what the window program and its tests use: Core, Gui, Widgets, Test and the windows and offscreen
# platform plugins. moc, rcc and uic come from the host's Qt of the same version.
cmake -S "$source_dir" -B build -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$project/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$cache" \
    -DBUILD_SHARED_LIBS=OFF \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_direct2d=OFF -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF -DFEATURE_accessibility=OFF

jobs=${JOBS:-$(nproc)}
cmake --build build -j "$jobs"
rm -rf "$cache"
cmake --install build >/dev/null
touch "$stamp"
cd /
rm -rf "$work"
echo "Qt $qt_version for Windows is in $cache ($(du -sh "$cache" | cut -f1))"
