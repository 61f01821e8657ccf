#!/usr/bin/env bash
# Runs backend_parity_test.py on private Xvfb servers with a window manager (openbox), as a
# person's desktop has one: windows are activated and focused the way users see them. The
# programs are shared between two servers that run at once (each window waits on the window
# system far more than it computes). With SHOTS_DIR, then takes the screenshots of
# chooser_screenshots.sh there.
# Usage: backend_parity.sh SUITE_DIR [SHOTS_DIR]
set -u
suite=$1 shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
command -v openbox >/dev/null || { echo "FAIL: openbox is not installed"; exit 1; }
tmp=$(mktemp -d)
servers=()
cleanup() {
    [ ${#servers[@]} -gt 0 ] && kill "${servers[@]}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

# start_desktop NAME: a server on a display it picks itself, with openbox; prints the display.
start_desktop() {
    local numberFile=$tmp/$1-display
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    servers+=($!)
    for _ in $(seq 200); do [ -s "$numberFile" ] && break; sleep 0.05; done
    [ -s "$numberFile" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    local display=:$(head -n1 "$numberFile")
    DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
    servers+=($!)
    for _ in $(seq 100); do
        DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
        sleep 0.05
    done
    echo "$display"
}

first=$(start_desktop first) second=$(start_desktop second)
DISPLAY=$first python3 "$here/backend_parity_test.py" "$suite" Halvorn Korvane Brisolt Quendra Tamvelo \
    >"$tmp/first.log" 2>&1 & one=$!
DISPLAY=$second python3 "$here/backend_parity_test.py" "$suite" Ostrina Dervola Ulmatra Fenwyra Sorbelle Zentora \
    >"$tmp/second.log" 2>&1 & two=$!
wait $one; status=$?
wait $two || status=1
cat "$tmp/first.log" "$tmp/second.log"
[ $status -eq 0 ] || exit 1
[ -z "$shots" ] || DISPLAY=$first "$here/chooser_screenshots.sh" "$suite" "$shots"
