#!/usr/bin/env bash
# The --calc and --script modes through the real executable.
set -u
exe=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
utf16() { printf '\xff\xfe'; printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; }

mkdir -p "$tmp/suite/Halvorn" "$tmp/suite/Powder_Materials"
utf16 $'d1\t= 0.5\r\ndiz1\t= 0.55\r\nd2\t= 1\r\ndiz2\t= 1.08\r\n' > "$tmp/suite/Wire.txt"
utf16 $'mu_0\t= 125\r\n' > "$tmp/suite/Powder_Materials/125u Kool Mu Magnetics.txt"
utf16 $'core\t= D 26.9/14.7/11.2\r\nF\t= 0,47\r\nstek\t= 0\r\nus_Imin= 1\r\nprogram\t= Halvorn\r\n' > "$tmp/in.sav"

# --calc: one state object, no file written, status 0.
out=$("$exe" --calc "$tmp/in.sav" --program-folder "$tmp/suite/Halvorn"); status=$?
[ $status -eq 0 ] || fail "--calc status $status"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "--calc printed more than one line: $out"
grep -q '"1006":{"kind":"edit","text":"0.47"' <<<"$out" || fail "--calc: frequency field not 0.47: $out"
grep -q '"1014":{"kind":"edit","text":"1"' <<<"$out" || fail "--calc: ring count 0 not corrected: $out"
grep -q '"1016":{"kind":"edit","text":"[^"]*","enabled":true' <<<"$out" || fail "--calc: minimum current not enabled"
[ ! -e "$tmp/suite/Halvorn/Halvorn.ini" ] || fail "--calc wrote Halvorn.ini"
# Nor anything else: the folder (without a user catalogue) is byte for byte as it was.
mkdir -p "$tmp/suite/Bases_Cores"
utf16 $'[D 26.9/14.7/11.2]\r\nOD = 26.9\r\nID = 14.7\r\nH = 11.2\r\nAe = 65.4\r\nle = 63.5\r\n\r\n' > "$tmp/suite/Bases_Cores/PowderCores.txt"
listing() { (cd "$tmp/suite" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+ | awk '{print $1, $5, $NF}'; find . -type f -print0 | sort -z | xargs -0 md5sum); }
before=$(listing)
"$exe" --calc "$tmp/in.sav" --program-folder "$tmp/suite/Halvorn" >/dev/null 2>&1
[ "$(listing)" = "$before" ] || fail "--calc changed the suite folder: $(diff <(echo "$before") <(listing))"

# --calc of a file that holds none of Halvorn's keys: refused with a message, inputs kept.
utf16 $'Fconv\t= 50\r\nUmirror\t= 120\r\n' > "$tmp/other.sav"
out=$("$exe" --calc "$tmp/other.sav" --program-folder "$tmp/suite/Halvorn"); status=$?
[ $status -eq 0 ] || fail "--calc of a foreign file: status $status"
grep -qF "\"text\":\"Файл \\\"$tmp/other.sav\\\" не содержит исходных данных этой программы.\\nЗагрузка отменена.\"" <<<"$out" ||
    fail "--calc of a foreign file: no refusal: $out"
grep -q '"1006":{"kind":"edit","text":"100"' <<<"$out" || fail "--calc of a foreign file changed the inputs: $out"

# --calc with an unreadable file or without Wire.txt: status 2.
"$exe" --calc "$tmp/none.sav" --program-folder "$tmp/suite/Halvorn" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--calc of a missing file should give 2"
mkdir -p "$tmp/empty/Halvorn"
err=$("$exe" --calc "$tmp/in.sav" --program-folder "$tmp/empty/Halvorn" 2>&1 >/dev/null); status=$?
[ $status -eq 2 ] || fail "--calc without Wire.txt gave $status"
grep -q 'Wire.txt' <<<"$err" || fail "--calc without Wire.txt: reason not given: $err"

# --script: a missing Wire.txt prints the message, naming the data folder, and ends.
printf 'dump\n' > "$tmp/s.txt"
out=$("$exe" --script "$tmp/s.txt" --program-folder "$tmp/empty/Halvorn" 2>/dev/null); status=$?
[ $status -eq 2 ] || fail "--script without Wire.txt gave $status"
grep -qF "\"text\":\"В папке $tmp/empty/ отсутствует файл \\\"Wire.txt\\\".\\nДо свидания!\"" <<<"$out" ||
    fail "--script: Wire.txt message wrong: $out"
[ -e "$tmp/empty/Halvorn/Halvorn.ini" ] || fail "first start did not write Halvorn.ini"

# --script from the program folder as current directory; comments and quoting.
cat > "$tmp/s.txt" <<'SCRIPT'
# a comment
type 1007 "4,7 \"x\""   # trailing comment
click 1
dump
end
SCRIPT
out=$(cd "$tmp/suite/Halvorn" && "$exe" --script "$tmp/s.txt"); status=$?
[ $status -eq 0 ] || fail "--script status $status"
grep -qF '"1007":{"kind":"edit","text":"4.7 \"x\""' <<<"$out" || fail "--script: quoting: $out"

# A script that cannot be read: 2, as for --calc.
"$exe" --script "$tmp/none.txt" --program-folder "$tmp/suite/Halvorn" >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "--script of a missing file gave $status"
mkdir -p "$tmp/folder.txt"
"$exe" --script "$tmp/folder.txt" --program-folder "$tmp/suite/Halvorn" >/dev/null 2>&1; status=$?
[ $status -eq 2 ] || fail "--script of a folder gave $status"

# Mistakes: 65 with the line number; a bad option: 64.
printf 'dump\nclick 4242\n' > "$tmp/bad.txt"
err=$("$exe" --script "$tmp/bad.txt" --program-folder "$tmp/suite/Halvorn" 2>&1 >/dev/null); status=$?
[ $status -eq 65 ] || fail "unknown control gave $status"
grep -q 'line 2' <<<"$err" || fail "line number missing: $err"
"$exe" --frobnicate >/dev/null 2>&1
[ $? -eq 64 ] || fail "bad option should give 64"
# --windowed goes with --script only, --pace with --windowed and whole milliseconds.
for args in "--calc $tmp/s.txt --windowed" "--windowed" "--script $tmp/s.txt --pace 100" \
            "--script $tmp/s.txt --windowed --pace -1" "--script $tmp/s.txt --windowed --pace 1e3" \
            "--script $tmp/s.txt --windowed --pace"; do
    "$exe" $args >/dev/null 2>&1; status=$?
    [ $status -eq 64 ] || fail "'$args' gave $status, not 64"
done

[ $failures -eq 0 ] && echo "all headless mode checks passed"
exit $failures
