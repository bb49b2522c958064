#!/usr/bin/env bash
# The Linux build and the Windows build under Wine read the same profiles the same way: `line`, `show`,
# `show --json` and `get` print the same bytes (Windows ends its lines with CR LF), `new` and `set` write the same
# files, and `launch` starts the Windows stand-in game in its folder.
# Usage: two_builds_agree.sh LINUX-CLI WINDOWS-CLI WINDOWS-STAND-IN-GAME (Wine's prefix in WINEPREFIX)
set -uo pipefail

linux_cli=$1
windows_cli=$2
stand_in=$3
examples=$(cd "$(dirname "$0")/../../data/examples" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checks=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# Profiles as they come: the examples, and files as other editors and the original program leave them.
mkdir -p "$work/profiles"
cp "$examples"/*.frv "$work/profiles/"
printf '[GAME]\r\nPath=C:\\Jeux\\Quake II\\quake2.exe\r\nGame=ctf\r\nExec=server.cfg\r\nDeathMatch=1\r\nFragLimit=$14\r\nTimeLimit=-1\r\nMaxClients= 8\r\nPlayerName=Ren\xe9 "the kid"\r\nIPServer=10.0.0.5:27910\r\n[DMFLAGS]\r\nFlagName0=Weapons stay\r\nFlagValue0=4\r\nFlagChecked0=1\r\nFlagName2=Odd\r\nFlagValue2=-1\r\nFlagChecked2=1\r\nFlagValue7=64\r\nFlagChecked7=1\r\n' >"$work/profiles/windows-1252.frv"
printf '[GAME]\nPath=/usr/games/quake2\nGame=  rogue  \nPlayerName=Caf\xc3\xa9\nCoop=1\nMaxClients=0x10\n[DMFLAGS]\nFlagName31=Last\nFlagValue31=2147483647\nFlagChecked31=1\n' >"$work/profiles/utf-8-lf.frv"
printf '[game]\rpath="C:\\q2\\quake2.exe"\rcheats=1\rdedicated=1\r' >"$work/profiles/cr-only.frv"
printf '' >"$work/profiles/empty.frv"

cd "$work/profiles"
run_both() { # name, arguments...: both programs in the profiles' folder, their output and status compared
    local name=$1
    shift
    local linux_out windows_out linux_status windows_status
    linux_out=$("$linux_cli" "$@" 2>/dev/null; echo "status $?")
    # The profile's own name is the one place where the systems must differ: Z:\tmp\... under Wine.
    windows_out=$(wine "$windows_cli" "$@" 2>/dev/null | tr -d '\r' |
        sed -E '/^  "file": "Z:/{s/"Z:/"/;s/\\\\/\//g}'; echo "status ${PIPESTATUS[0]}")
    checks=$((checks + 1))
    [[ $linux_out == "$windows_out" ]] ||
        fail "$name: the builds differ"$'\n'"--- Linux"$'\n'"$linux_out"$'\n'"--- Windows"$'\n'"$windows_out"
}

for profile in *.frv; do
    run_both "line $profile" line "$profile"
    run_both "show $profile" show "$profile"
    run_both "show --json $profile" show "$profile" --json
    run_both "get $profile" get "$profile" GAME PlayerName
    run_both "get default $profile" get "$profile" GAME NoSuchKey "a default  "
done
run_both "line of a missing profile" line missing.frv

# Files written: `new`, then `set` on it and on a copy of each example. (A file laid out by another editor is laid
# out anew by the system's profile API on Windows: docs/design/windows.md.)
mkdir -p "$work/linux" "$work/windows"
for side in linux windows; do
    cp "$examples"/*.frv "$work/$side/"
done
(cd "$work/linux" && "$linux_cli" new fresh.frv && for f in *.frv; do "$linux_cli" set "$f" GAME FragLimit 30; done)
(cd "$work/windows" && wine "$windows_cli" new fresh.frv && for f in *.frv; do wine "$windows_cli" set "$f" GAME FragLimit 30; done) 2>/dev/null
for file in "$work"/linux/*.frv; do
    checks=$((checks + 1))
    cmp -s "$file" "$work/windows/$(basename "$file")" || fail "$(basename "$file") written differently"
done

# `launch` starts the stand-in game in its folder, with the composed line as its arguments.
mkdir -p "$work/Quake II"
cp "$stand_in" "$work/Quake II/quake2.exe"
printf '[GAME]\r\nPath=Z:%s\r\nGame=ctf\r\nPlayerName=Ren\xe9\r\n' "$(tr / '\\' <<<"$work/Quake II/quake2.exe")" >"$work/launch.frv"
line=$(cd "$work" && FRV_FAKE_GAME_RECORD="Z:$(tr / '\\' <<<"$work/record")" wine "$windows_cli" launch launch.frv 2>&1 | tr -d '\r')
for _ in $(seq 100); do [[ -s $work/record ]] && break; sleep 0.1; done
checks=$((checks + 1))
expected=$(cd "$work" && "$linux_cli" line launch.frv)
[[ $line == "$expected" ]] || fail "launch printed: $line, line: $expected"
checks=$((checks + 1))
grep -q "^cwd $(printf 'Z:%s' "$(tr / '\\' <<<"$work/Quake II")" | od -An -tx1 | tr -d ' \n')\$" "$work/record" 2>/dev/null ||
    fail "the game did not start in its folder: $(cat "$work/record" 2>/dev/null)"

echo "two builds agree: $((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
