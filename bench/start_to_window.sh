#!/usr/bin/env bash
# The time from a program's start to its first window on the screen, for every program of a
# built suite: each starts RUNS times (default 7) on one private X server, from a copy of the
# suite, and the median, the fastest and the slowest start are printed in milliseconds.
#   bench/start_to_window.sh build/suite [RUNS]
# The window counts once X reports it mapped (xdotool, polled every 5 ms); the program is then
# closed without its shut-down steps. Run it on a quiet machine.
set -u
suite=$(cd "${1:?usage: start_to_window.sh SUITE_FOLDER [RUNS]}" && pwd)
runs=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/smoke/xvfb.sh"
make_scratch_folder

cp -r "$suite" "$tmp/suite"
start_xvfb "$tmp"
printf '%-10s %8s %8s %8s\n' program median fastest slowest
for folder in "$tmp"/suite/*/; do
    program=$(basename "$folder")
    [ -x "$folder/$program" ] || continue
    times=()
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        (cd "$folder" && exec "./$program" >/dev/null 2>&1) & pid=$!
        shown=
        for _ in $(seq 2000); do
            if [ -n "$(xdotool search --onlyvisible --class "^$program\$" 2>/dev/null)" ]; then
                shown=$(( ($(date +%s%N) - start) / 1000000 ))
                break
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.005
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        pid=
        [ -n "$shown" ] || { echo "$program: no window appeared"; exit 1; }
        times+=("$shown")
    done
    sorted=($(printf '%s\n' "${times[@]}" | sort -n))
    printf '%-10s %8s %8s %8s\n' "$program" "${sorted[$(( ${#sorted[@]} / 2 ))]}" "${sorted[0]}" "${sorted[-1]}"
done
