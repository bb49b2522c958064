#!/usr/bin/env bash
# Start-up cost of the window application: a command-line run (load a profile, start the stand-in game, end)
# against a minimal Qt Widgets program that shows one window and ends. Prints the median wall time and the
# largest peak resident set of each. Usage: benchmarks/startup/run.sh [build-dir] [runs]
set -euo pipefail

build=${1:-build}
runs=${2:-20}
app="$build/bin/fravelon"
minimal="$build/benchmarks/startup_minimal_window"
game="$build/tests/fake_game"

cmake --build "$build" --target fravelon fake_game startup_minimal_window >/dev/null
for program in "$app" "$minimal" "$game"; do
    [[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
profile="$work/bench.frv"
printf '[GAME]\nPath=%s\nGame=ctf\nDeathMatch=1\nFragLimit=20\n' "$(realpath "$game")" >"$profile"
# The stand-in game counts as started from Fravelon before: the run checks that and asks nothing.
mkdir -p "$XDG_CONFIG_HOME/fravelon"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Fravelon\\KnownPrograms]\r\n"%s"="%s"\r\n' \
    "$(realpath "$game")" "$(realpath "$game")" >"$XDG_CONFIG_HOME/fravelon/registry.reg"

# once NAME COMMAND...: two runs; appends "wall-µs peak-rss-KiB" to $work/NAME. The wall time is taken
# around the bare program, the peak resident set in a second run under /usr/bin/time.
once() {
    local name=$1
    shift
    local start end rss
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    rss=$(/usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1)
    echo "$(((end - start) / 1000)) $rss" >>"$work/$name"
}

summary() {
    sort -n "$work/$1" | awk -v name="$1" '
        { wall[NR] = $1 / 1000; if ($2 > rss) rss = $2 }
        END { printf "%-18s median %6.1f ms  min %6.1f ms  peak RSS %d KiB  (%d runs)\n",
              name, wall[int((NR + 1) / 2)], wall[1], rss, NR }'
}

# Interleaved, so that whatever else the machine does weighs on both alike.
for ((i = 0; i < runs; i++)); do
    once minimal-window "$minimal"
    once command-line-run "$app" "$profile"
done
summary minimal-window
summary command-line-run
