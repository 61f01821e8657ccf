#!/usr/bin/env bash
# Korvane's --calc mode through the real executable, on a copy of the shipped data: the
# loaded inputs shown (core, material, supply, reflected voltage, gap or AL), one JSON line,
# nothing written; a file of another program refused, the inputs kept.
#   headless_modes_test.sh PATH/TO/Korvane SUITE_DIR
set -u
exe=$1 suite=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
utf16() { printf '\xff\xfe'; printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; }
field() { grep -o "\"$1\":{\"kind\":\"[a-z]*\",\"text\":\"[^\"]*\"" <<<"$2" | sed 's/.*"text":"//; s/"$//'; }
enabled() { grep -o "\"$1\":{[^}]*}" <<<"$2" | grep -o '"enabled":[a-z]*' | cut -d: -f2; }
checked() { grep -o "\"$1\":{[^}]*}" <<<"$2" | grep -o '"checked":[0-9]' | cut -d: -f2; }

mkdir -p "$tmp/suite/Korvane"
cp -r "$suite/Wire.txt" "$suite/Ferrites_Materials" "$suite/Bases_Cores" "$tmp/suite/"
rm -f "$tmp/suite/Bases_Cores/User"*  # what earlier runs of the built suite added
prog="$tmp/suite/Korvane"
secondaries=$'U21\t= 12\r\nI21\t= 2\r\nUd21\t= 0.8\r\nd21\t= 0.5\r\nU22\t= 14\r\nI22\t= 0,02\r\nUd22\t= 0.8\r\nd22\t= 0.2\r\n'

# Each case: the saved file (written as Korvane's, naming it), then the expected texts of core, material, frequency, reflected
# voltage (and whether it can be typed), the AC supply radio, and the gap or AL field.
calc_case() {  # NAME FILE CORE MATERIAL F UR UR_ENABLED AC GAP
    local name=$1 out status
    utf16 "$2"$'program\t= Korvane\r\n' > "$tmp/$name.sav"
    out=$("$exe" --calc "$tmp/$name.sav" --program-folder "$prog"); status=$?
    [ $status -eq 0 ] || { fail "$name: --calc status $status"; return; }
    [ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "$name: --calc printed more than one line"
    [ "$(field 1055 "$out")" = "$3" ] || fail "$name: core $(field 1055 "$out")"
    [ "$(field 1056 "$out")" = "$4" ] || fail "$name: material $(field 1056 "$out")"
    [ "$(field 1005 "$out")" = "$5" ] || fail "$name: frequency $(field 1005 "$out")"
    [ "$(field 1006 "$out")" = "$6" ] || fail "$name: reflected voltage $(field 1006 "$out")"
    [ "$(enabled 1006 "$out")" = "$7" ] || fail "$name: reflected voltage enabled $(enabled 1006 "$out")"
    [ "$(checked 1004 "$out")" = "$8" ] || fail "$name: AC supply $(checked 1004 "$out")"
    [ "$(field 1042 "$out")" = "$9" ] || fail "$name: gap or AL $(field 1042 "$out")"
    grep -q '"messages":\[\]' <<<"$out" || fail "$name: unexpected messages: $out"
}

calc_case dc $'core\t= E 25/13/7\r\nmater\t= 3C90 Ferroxcube\r\nzazor\t= 0.25\r\nyes_al\t= 0\r\nUmin\t= 200\r\nUnom\t= 290\r\nUmax\t= 350\r\nsetevoe\t= 0\r\nFconv\t= 100\r\nUmirror\t= 124\r\nAuto\t= 0\r\nUtrmax\t= 600\r\nj\t= 5\r\nRds\t= 3\r\nUnas\t= 1\r\nrds\t= 1\r\nIccm\t= 0\r\nUthres\t= 1\r\nd11\t= 0.3\r\nyes_d\t= 0\r\n'"$secondaries" \
    "E 25/13/7" "3C90 Ferroxcube" 100 124 true 0 0.25
calc_case mains_auto $'core\t= ETD 29/16/10\r\nmater\t= 3C95 Ferroxcube\r\nzazor\t= 0.4\r\nyes_al\t= 0\r\nUmin\t= 85\r\nUnom\t= 220\r\nUmax\t= 265\r\nsetevoe\t= 1\r\nFconv\t= 65\r\nUmirror\t= 100\r\nAuto\t= 1\r\nUtrmax\t= 650\r\nj\t= 6\r\nRds\t= 1,2\r\nUnas\t= 1\r\nrds\t= 1\r\nIccm\t= 0.3\r\nUthres\t= 1\r\nd11\t= 0.4\r\nyes_d\t= 1\r\n'"$secondaries" \
    "ETD 29/16/10" "3C95 Ferroxcube" 65 103 false 1 0.4  # automatic: 0.9 · 85 V · 1.35
calc_case al_saturation $'core\t= E 25/13/11\r\nmater\t= N87 Epcos\r\nzazor\t= 160\r\nyes_al\t= 1\r\nUmin\t= 36\r\nUnom\t= 48\r\nUmax\t= 60\r\nsetevoe\t= 0\r\nFconv\t= 150\r\nUmirror\t= 30\r\nAuto\t= 0\r\nUtrmax\t= 100\r\nj\t= 5\r\nRds\t= 0.1\r\nUnas\t= 0.5\r\nrds\t= 0\r\nIccm\t= 0\r\nUthres\t= 1\r\nd11\t= 0.3\r\nyes_d\t= 0\r\nU21\t= 5\r\nI21\t= 3\r\nUd21\t= 0.5\r\nd21\t= 0.8\r\n' \
    "E 25/13/11" "N87 Epcos" 150 30 true 0 160
[ ! -e "$prog/Korvane.ini" ] || fail "--calc wrote Korvane.ini"
[ -z "$(ls "$tmp/suite/Bases_Cores" | grep -i user)" ] || fail "--calc wrote a user catalogue"

# A file of another program: refused with a message naming it, the defaults kept.
utf16 $'F\t= 0,47\r\nstek\t= 0\r\nus_Imin= 1\r\n' > "$tmp/other.sav"
out=$("$exe" --calc "$tmp/other.sav" --program-folder "$prog"); status=$?
[ $status -eq 0 ] || fail "--calc of a foreign file: status $status"
grep -qF "\"text\":\"Файл \\\"$tmp/other.sav\\\" не содержит исходных данных этой программы.\\nЗагрузка отменена.\"" <<<"$out" ||
    fail "--calc of a foreign file: no refusal: $out"
[ "$(field 1005 "$out")" = 100 ] || fail "--calc of a foreign file changed the frequency: $(field 1005 "$out")"

[ $failures -eq 0 ] && echo "Korvane headless modes: all passed"
exit $((failures > 0))
