#!/usr/bin/env bash
# Starts a program's window under Xvfb from a copy of the built suite with no settings
# file, takes a screenshot, presses Esc and checks that the settings file was written.
# Prints the time from start to the first window.
set -u
program=$1 suite=$2 shots=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/xvfb.sh"
make_scratch_folder

for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
cp -r "$suite" "$tmp/suite"
rm -f "$tmp/suite/$program/"*.ini
# The settings file of each program (Zentora keeps the name of its forebear).
ini=$program.ini
[ "$program" = Zentora ] && ini=MalvikIT.ini

cd "$tmp/suite/$program"
start_program "$tmp" "$program"
window=
for _ in $(seq 800); do
    window=$(xdotool search --onlyvisible --class "^$program\$" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.025
done
[ -n "$window" ] || { echo "FAIL: no window of $program appeared"; exit 1; }
echo "start to window: $(( ($(date +%s%N) - start) / 1000000 )) ms"

sleep 1
# The first calculation may have a message (a desired diameter that the shipped wire table
# lacks): answer each box, so that the window itself is seen and closed.
for _ in $(seq 10); do
    box=
    for w in $(xdotool search --onlyvisible --class "^$program\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "Внимание!" ] && box=$w
    done
    [ -z "$box" ] && break
    echo "answered a start-up message"
    xdotool windowfocus "$box" 2>/dev/null; sleep 0.2; xdotool key Return; sleep 0.5
done
if [ -n "$shots" ] && command -v import >/dev/null; then
    mkdir -p "$shots" && import -window root "$shots/$program.png" && echo "screenshot: $shots/$program.png"
fi
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window" 2>/dev/null
xdotool key --window "$window" Escape
for _ in $(seq 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$pid" 2>/dev/null; then echo "FAIL: $program did not close on Esc"; exit 1; fi
wait "$pid"; pid=
[ -s "$ini" ] || { echo "FAIL: $ini was not written"; exit 1; }
head -c 2 "$ini" | od -An -tx1 | grep -q 'ff fe' || { echo "FAIL: $ini has no BOM"; exit 1; }
# The settings hold the defaults; only fields the first calculation rewrites (listed in
# the defaults file's comment line) may differ.
defaults="$here/$program.defaults"
if [ -f "$defaults" ]; then
    skip=$(sed -n 's/^# rewritten: //p' "$defaults")
    written=$(tail -c +3 "$ini" | iconv -f UTF-16LE -t UTF-8 | grep -Ev "^(${skip:-^})[[:space:]]*=")
    expected=$(grep -v '^#' "$defaults" | grep -Ev "^(${skip:-^})[[:space:]]*=")
    [ "$written" = "$expected" ] || { echo "FAIL: $ini does not hold the defaults:"; echo "$written"; exit 1; }
fi
echo "$program opened, closed on Esc and wrote $ini"
