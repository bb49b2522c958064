#!/usr/bin/env bash
# Runs the Windows build's tests under Wine: a prefix of the build folder's own, made once, and one Wine server
# kept up for the whole run. Usage: wine-test.sh WINDOWS-BUILD-DIR
set -euo pipefail

build=$(cd "$1" && pwd)
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
wineserver -p || true # one may be up already
# Wine's services start with its first program and outlive it: started here, they hold none of ctest's output
# pipes, which ctest would otherwise wait on until its timeout.
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
trap 'wineserver -k' EXIT
cd "$build"
ctest --output-on-failure
