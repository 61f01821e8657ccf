#!/usr/bin/env bash
# A message of the first calculation (here: a settings file whose inductance, or for
# Zentora whose frequency, is empty)
# must appear over the program's main window, never on an empty desktop.
set -u
program=$1 suite=$2
. "$(dirname "$0")/xvfb.sh"
make_scratch_folder

cp -r "$suite" "$tmp/suite"
cd "$tmp/suite/$program"
# Zentora's first calculation (after its start-up timer) refuses an empty frequency.
if [ "$program" = Zentora ]; then
    printf 'F\t= \r\n' | iconv -f UTF-8 -t UTF-16LE > MalvikIT.ini
else
    printf 'L\t= \r\n' | iconv -f UTF-8 -t UTF-16LE > "$program.ini"
fi

start_program "$tmp" "$program"
# The visible windows of the program by name, once the message box is among them.
names=
for _ in $(seq 800); do
    names=$(for w in $(xdotool search --onlyvisible --class "^$program\$" 2>/dev/null); do xdotool getwindowname "$w"; done)
    grep -qx 'Внимание!' <<<"$names" && break
    sleep 0.025
done
grep -qx 'Внимание!' <<<"$names" || { echo "FAIL: no start-up message appeared"; exit 1; }
grep -q "^$program - " <<<"$names" || { echo "FAIL: the start-up message shows before the main window"; exit 1; }
echo "the start-up message of $program shows over its main window"
