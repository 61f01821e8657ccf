#!/usr/bin/env bash
# Dervola's --calc and --script modes through the real executable, on a copy of the built
# suite's shipped data: exit codes, one JSON line, the window's events, files written.
#   headless_modes_test.sh PATH/TO/Dervola SUITE_DIR
set -u
exe=$1 suite=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
utf16() { printf '\xff\xfe'; printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; }
field() { grep -o "\"$1\":{\"kind\":\"[a-z]*\",\"text\":\"[^\"]*\"" <<<"$2" | sed 's/.*"text":"//; s/"$//'; }

mkdir -p "$tmp/suite/Dervola"
cp -r "$suite/Wire.txt" "$suite/Powder_Materials" "$suite/Bases_Cores" "$tmp/suite/"
rm -f "$tmp/suite/Bases_Cores/UserPowderCores.txt"
prog="$tmp/suite/Dervola"

# --calc: one state object, the loaded file's core and inputs, nothing written.
utf16 $'core\t= T106\r\nmater\t= -26 MicroMetals\r\nstek\t= 0\r\nF\t= 66,0\r\nj\t= 9\r\nUimp\t= 26\r\nU1\t= 12\r\nU2\t= 5\r\nU3\t= 0\r\nU4\t= \r\nI1\t= 10\r\nI2\t= 10\r\nImin1\t= 0.4\r\nImin2\t= 0.4\r\nUd1\t= 0.8\r\nUd2\t= 0.6\r\nd11\t= 1.25\r\nd21\t= 1.25\r\ndouble2\t= 1\r\nprogram\t= Dervola\r\n' > "$tmp/in.sav"
out=$("$exe" --calc "$tmp/in.sav" --program-folder "$prog"); status=$?
[ $status -eq 0 ] || fail "--calc status $status"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "--calc printed more than one line"
[ "$(field 1034 "$out")" = "T106 26.9/14.5/11.1" ] || fail "--calc: core $(field 1034 "$out")"
[ "$(field 1153 "$out")" = "-26 MicroMetals Yellow-White" ] || fail "--calc: material $(field 1153 "$out")"
[ "$(field 1014 "$out")" = "1" ] || fail "--calc: ring count 0 not corrected"
[ "$(field 1006 "$out")" = "66.0" ] || fail "--calc: frequency field $(field 1006 "$out")"
[[ "$(field 1056 "$out")" =~ ^[0-9]+x2$ ]] || fail "--calc: bipolar output 2 turns $(field 1056 "$out")"
[ -z "$(field 1057 "$out")$(field 1058 "$out")" ] || fail "--calc: outputs 3 and 4 are not in use"
[ -n "$(field 1109 "$out")" ] || fail "--calc: no temperature rise"
[ ! -e "$prog/Dervola.ini" ] || fail "--calc wrote Dervola.ini"

"$exe" --calc "$tmp/none.sav" --program-folder "$prog" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--calc of a missing file should give 2"
mkdir -p "$tmp/empty/Dervola"
err=$("$exe" --calc "$tmp/in.sav" --program-folder "$tmp/empty/Dervola" 2>&1 >/dev/null); status=$?
[ $status -eq 2 ] || fail "--calc without Wire.txt gave $status"
grep -q 'Wire.txt' <<<"$err" || fail "--calc without Wire.txt: reason not given: $err"

# --script: the ring count limit, a bipolar box, saving through the save chooser.
cat > "$tmp/s.txt" <<'SCRIPT'
type 1014 5
dump
check 1025 1
dump
click 3
type 1001 "mine"
click 1
end
SCRIPT
out=$(cd "$prog" && "$exe" --script "$tmp/s.txt"); status=$?
[ $status -eq 0 ] || fail "--script status $status"
first=$(sed -n 1p <<<"$out") second=$(sed -n 2p <<<"$out")
[ "$(field 1014 "$first")" = "3" ] || fail "--script: ring count 5 left $(field 1014 "$first")"
[[ "$(field 1057 "$second")" =~ ^[0-9]+x2$ ]] || fail "--script: bipolar output 3 turns $(field 1057 "$second")"
[ "$(field 1057 "$first")" != "$(field 1057 "$second")" ] || fail "--script: the bipolar box did not recalculate"
[ -s "$prog/mine.sav" ] || fail "--script: mine.sav was not written"
tail -c +3 "$prog/mine.sav" | iconv -f UTF-16LE -t UTF-8 | grep -q $'^double3\t= 1\r$' || fail "mine.sav lacks double3 = 1"
tail -c +3 "$prog/mine.sav" | iconv -f UTF-16LE -t UTF-8 | grep -q $'^stek\t= 3\r$' || fail "mine.sav lacks stek = 3"

# --script: add a core, then load the saved file through the open chooser.
cat > "$tmp/s.txt" <<'SCRIPT'
check 1032 1
type 1034 "My ring 30/15/10"
type 1120 30
type 1021 15
type 1022 10
type 1028 70
type 1030 68
click 6
type 1014 1
check 1025 0
click 4
select 1000 mine.sav
click 1
dump
click 2
SCRIPT
out=$(cd "$prog" && "$exe" --script "$tmp/s.txt"); status=$?
[ $status -eq 0 ] || fail "--script (add, load) status $status"
out=$(sed -n 1p <<<"$out")  # the state before the exit
tail -c +1 "$tmp/suite/Bases_Cores/UserPowderCores.txt" | iconv -f UTF-16LE -t UTF-8 | grep -q '^\[My ring 30/15/10\]' ||
    fail "the added core is not in UserPowderCores.txt"
[ "$(field 1014 "$out")" = "3" ] || fail "load: ring count $(field 1014 "$out")"
[[ "$(field 1057 "$out")" =~ x2$ ]] || fail "load: bipolar output 3 not restored"
[ "$(field 1034 "$out")" = "T106 26.9/14.5/11.1" ] || fail "load: core $(field 1034 "$out")"
tail -c +3 "$prog/Dervola.ini" | iconv -f UTF-16LE -t UTF-8 | grep -q $'^core\t= T106 26.9/14.5/11.1\r$' ||
    fail "exit did not write the settings"

# Mistakes: 65 with the line number; a bad option: 64.
printf 'dump\ncheck 1001 2\n' > "$tmp/bad.txt"
err=$("$exe" --script "$tmp/bad.txt" --program-folder "$prog" 2>&1 >/dev/null); status=$?
[ $status -eq 65 ] || fail "a malformed line gave $status"
grep -q 'line 2' <<<"$err" || fail "line number missing: $err"
"$exe" --calc >/dev/null 2>&1
[ $? -eq 64 ] || fail "--calc without a file should give 64"

[ $failures -eq 0 ] && echo "all Dervola headless mode checks passed"
exit $failures
