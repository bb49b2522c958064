#!/usr/bin/env bash
# `make package`: the Debian package holds the programs and every desktop file, depends on the Qt 6 libraries
# through the shared libraries the programs use, and has no maintainer script of its own.
# Usage: package_test.sh BUILD-DIR
set -uo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/fravelon_*.deb 2>/dev/null | head -1)
[[ -n $deb ]] || { echo "FAILED: no fravelon_*.deb" >&2; exit 1; }

depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[[ $(dpkg-deb --field "$deb" Package) == fravelon ]] || fail "the package is not named fravelon"
[[ $(dpkg-deb --field "$deb" Section) == utils ]] || fail "the package is not in utils"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/fravelon ./usr/bin/fravelon-cli \
    ./usr/share/applications/org.fravelon.Fravelon.desktop \
    ./usr/share/mime/packages/org.fravelon.Fravelon.xml \
    ./usr/share/metainfo/org.fravelon.Fravelon.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.fravelon.Fravelon.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.fravelon.Fravelon.png \
    ./usr/share/icons/hicolor/scalable/mimetypes/application-x-fravelon-profile.svg \
    ./usr/share/man/man1/fravelon.1.gz ./usr/share/man/man1/fravelon-cli.1.gz \
    ./usr/share/fravelon/frv.ini ./usr/share/fravelon/examples/deathmatch.frv \
    ./usr/share/doc/fravelon/copyright ./usr/share/doc/fravelon/changelog.gz; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done

mkdir "$work/control"
dpkg-deb --control "$deb" "$work/control"
for script in preinst postinst prerm postrm; do
    [[ -e $work/control/$script ]] && fail "the package has a $script script"
done

((failures == 0)) || exit 1
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, Depends: $depends"
