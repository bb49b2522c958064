#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: a prefix of the build folder's own, made once, and one Wine server
# kept up for the whole run. Usage: wine-test.sh WINDOWS-BUILD-DIR
set -euo pipefail

build=$(cd "$1" && pwd)
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
wineserver -p || true # one may be up already
xvfb=
# Wine draws even the offscreen windows' hidden helpers through its X11 driver: an X server of the run's own.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 30 display <&"$display_fd"
    export DISPLAY=:$display
fi
trap 'wineserver -k; [ -z "$xvfb" ] || kill "$xvfb"' EXIT
# Wine's services start with its first program and outlive it: started here, they hold none of ctest's output
# pipes, which ctest would otherwise wait on until its timeout.
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
cd "$build"
ctest --output-on-failure
