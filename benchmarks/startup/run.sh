#!/usr/bin/env bash
# Start-up cost of the window application: a command-line run (load a profile, start the stand-in game, end)
# against a minimal Qt Widgets program that shows one window and ends. Prints the median wall time and the
# largest peak resident set of each. Usage: benchmarks/startup/run.sh [build-dir] [runs]
set -euo pipefail

build=${1:-build}
runs=${2:-20}
app="$build/src/ui/fravelon"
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

# measure NAME COMMAND...: runs the command $runs times under /usr/bin/time.
measure() {
    local name=$1
    shift
    local times="$work/$name.times"
    : >"$times"
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -f '%e %M' -a -o "$times" "$@" >/dev/null 2>&1
    done
    sort -n "$times" | awk -v name="$name" -v runs="$runs" '
        { wall[NR] = $1; if ($2 > rss) rss = $2 }
        END { printf "%-22s median %.3f s  min %.3f s  peak RSS %d KiB  (%d runs)\n",
              name, wall[int((NR + 1) / 2)], wall[1], rss, runs }'
}

measure "minimal Qt window" "$minimal"
measure "command-line run" "$app" "$profile"
