#!/usr/bin/env bash
# The installed program as a desktop sees it: `cmake --install` into a temporary prefix, the desktop files through
# their validators, then a double-click on a profile as a file manager makes it (the media type, the default
# application, `gio open`), which must start the stand-in game and end the launcher by itself.
# Usage: install_test.sh BUILD-DIR FAKE-GAME
set -uo pipefail

build=$1
fake_game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failures=0

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
check() { # check DESCRIPTION COMMAND...
    local description=$1
    shift
    "$@" >"$work/out" 2>&1 || fail "$description: $(cat "$work/out")"
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAILED: cmake --install" >&2; exit 1; }
share="$prefix/share"
id=org.fravelon.Fravelon

# Both programs, and every file the desktop needs.
for program in fravelon fravelon-cli; do
    [[ -x $prefix/bin/$program ]] || fail "$program is not installed in bin"
done
[[ $("$prefix/bin/fravelon" --version) == "fravelon "* ]] || fail "the installed fravelon does not run"
[[ $("$prefix/bin/fravelon-cli" --version) == "fravelon-cli "* ]] || fail "the installed fravelon-cli does not run"
for file in "applications/$id.desktop" "mime/packages/$id.xml" "metainfo/$id.metainfo.xml" \
    "icons/hicolor/scalable/apps/$id.svg" "icons/hicolor/scalable/mimetypes/application-x-fravelon-profile.svg" \
    man/man1/fravelon.1.gz man/man1/fravelon-cli.1.gz fravelon/frv.ini fravelon/examples/ctf.frv \
    doc/fravelon/copyright; do
    [[ -s $share/$file ]] || fail "share/$file is missing"
done
# PNG icons in each hicolor size, each as large as its folder says (width and height at bytes 16 to 23).
for size in 16 22 24 32 48 64 128 256; do
    for icon in "apps/$id.png" "mimetypes/application-x-fravelon-profile.png"; do
        png="$share/icons/hicolor/${size}x${size}/$icon"
        expected=$(printf '%08x%08x' "$size" "$size")
        [[ $(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n') == "$expected" ]] || fail "$png is not ${size}x${size}"
    done
done

# The validators.
check "desktop-file-validate" desktop-file-validate "$share/applications/$id.desktop"
# Beside the double-click's Run, a file manager's menu offers Edit, which opens the profile without starting it.
entry="$share/applications/$id.desktop"
grep -qx 'Actions=Edit;' "$entry" || fail "the desktop entry offers no actions"
sed -n '/^\[Desktop Action Edit\]/,/^\[/p' "$entry" | grep -qx 'Exec=fravelon --edit %f' ||
    fail "the desktop entry's Edit action does not run fravelon --edit"
check "appstreamcli validate" appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
for page in fravelon fravelon-cli; do
    warnings=$(MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "man --warnings $page: $warnings"
    MANWIDTH=80 man -l "$share/man/man1/$page.1.gz" 2>/dev/null | grep -q "EXIT STATUS" || fail "man page $page has no EXIT STATUS"
done

# The double-click: the prefix as the desktop's only data folder, its databases built as the package's triggers
# build them.
export XDG_DATA_DIRS="$share" XDG_DATA_HOME="$work/data-home" XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/xdg"
export PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=offscreen
unset XDG_CURRENT_DESKTOP DBUS_SESSION_BUS_ADDRESS
check "update-mime-database" update-mime-database "$share/mime"
check "update-desktop-database" update-desktop-database "$share/applications"

game_folder="$work/games/quake 2"
mkdir -p "$game_folder" "$work/profiles"
cp "$fake_game" "$game_folder/quake2"
chmod +x "$game_folder/quake2"
profile="$work/profiles/x.frv"
printf '[GAME]\r\nPath=%s\r\nGame=ctf\r\nDeathMatch=1\r\nFragLimit=20\r\n' "$game_folder/quake2" >"$profile"
export FRV_FAKE_GAME_RECORD="$work/game-record"
# The user has started this game from Fravelon before, so a double-click starts it without a question.
mkdir -p "$XDG_CONFIG_HOME/fravelon"
known=$(realpath "$game_folder/quake2")
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\KnownPrograms]\r\n"%s"="%s"\r\n' \
    "$known" "$known" >"$XDG_CONFIG_HOME/fravelon/registry.reg"

type=$(gio info -a standard::content-type "$profile" 2>&1 | sed -n 's/^ *standard::content-type: //p')
[[ $type == application/x-fravelon-profile ]] || fail "gio info gives the type '$type'"
default=$(gio mime application/x-fravelon-profile 2>&1 | sed -n 's/^Default application for .*: //p')
[[ $default == "$id.desktop" ]] || fail "the default application is '$default'"

# The process id of a running launcher from this prefix; fails when there is none.
launcher_pid() {
    local process
    for process in /proc/[0-9]*; do
        [[ $(readlink "$process/exe" 2>/dev/null) == "$prefix/bin/fravelon" ]] && echo "${process#/proc/}" && return 0
    done
    return 1
}
launcher_running() { launcher_pid >/dev/null; }
check "gio open" gio open "$profile"
for _ in $(seq 200); do
    [[ -s $FRV_FAKE_GAME_RECORD ]] && ! launcher_running && break
    sleep 0.05
done
if [[ ! -s $FRV_FAKE_GAME_RECORD ]]; then
    fail "gio open started no game"
else
    hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
    [[ $(sed -n 's/^cwd //p' "$FRV_FAKE_GAME_RECORD") == "$(hex "$game_folder")" ]] ||
        fail "the game did not start in its own folder"
    arguments=$(sed -n 's/^arg //p' "$FRV_FAKE_GAME_RECORD" | tr '\n' ' ')
    expected=""
    for word in +set game ctf +set deathmatch 1 +set fraglimit 20; do expected+="$(hex "$word") "; done
    [[ $arguments == "$expected" ]] || fail "the game got other arguments: $arguments"
fi
launcher_running && fail "the launcher did not end by itself"
[[ -e $XDG_CONFIG_HOME/fravelon/registry.reg ]] && grep -q FormTop "$XDG_CONFIG_HOME/fravelon/registry.reg" &&
    fail "the command-line run wrote settings"

# A profile naming a program never started from Fravelon: the double-click asks first (the question waits
# unanswered here) and starts nothing meanwhile.
cp "$fake_game" "$game_folder/other"
chmod +x "$game_folder/other"
printf '[GAME]\r\nPath=%s\r\nGame=ctf\r\n' "$game_folder/other" >"$work/profiles/downloaded.frv"
rm -f "$FRV_FAKE_GAME_RECORD"
check "gio open of an unknown program" gio open "$work/profiles/downloaded.frv"
for _ in $(seq 40); do
    launcher_running && break
    sleep 0.05
done
sleep 1
[[ -e $FRV_FAKE_GAME_RECORD ]] && fail "a double-click started a program never chosen before"
if pid=$(launcher_pid); then
    kill "$pid"
else
    fail "the launcher did not wait for an answer"
fi

((failures == 0)) || exit 1
echo "installed, validated, and a double-click started the game"
