#!/usr/bin/env bash
# Two copies of Korvane started in one program folder at the same time: each remembers its
# inputs after every calculation. Neither may report a failed write, and the settings file
# left behind is whole: one copy's write, key for key, never a mix or a torn file. (Which
# values it holds depends on the race: a copy that starts after the other wrote its
# settings starts from them.)
set -u
exe=$1
data=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A suite folder of the shipped data, so that nothing is written into the sources.
for folder in alone-a alone-b shared; do
    mkdir -p "$tmp/$folder"
    cp -r "$data/." "$tmp/$folder/"
    mkdir -p "$tmp/$folder/Korvane"
done

clicks=300
script() {  # script FREQUENCY: type the frequency, calculate many times, exit
    printf 'type 1005 %s\n' "$1"
    for ((k = 0; k < clicks; k++)); do printf 'click 1\n'; done
    printf 'dump\nclick 2\n'
}
script 61 > "$tmp/a.txt"
script 62 > "$tmp/b.txt"

# What each copy leaves behind on its own.
"$exe" --script "$tmp/a.txt" --program-folder "$tmp/alone-a/Korvane" > "$tmp/alone-a.out" 2>&1 || fail "copy A alone: status $?"
"$exe" --script "$tmp/b.txt" --program-folder "$tmp/alone-b/Korvane" > "$tmp/alone-b.out" 2>&1 || fail "copy B alone: status $?"
cmp -s "$tmp/alone-a/Korvane/Korvane.ini" "$tmp/alone-b/Korvane/Korvane.ini" && fail "the two copies write the same file"

# Both at once in one folder.
"$exe" --script "$tmp/a.txt" --program-folder "$tmp/shared/Korvane" > "$tmp/a.out" 2>&1 &
pid_a=$!
"$exe" --script "$tmp/b.txt" --program-folder "$tmp/shared/Korvane" > "$tmp/b.out" 2>&1 &
pid_b=$!
wait $pid_a || fail "copy A: status $?"
wait $pid_b || fail "copy B: status $?"

for copy in a b; do
    if grep -q 'Не удалось' "$tmp/$copy.out"; then
        fail "copy $copy reported $(grep -o 'Не удалось[^"]*' "$tmp/$copy.out" | wc -l) failures"
    fi
    grep -q '"dialog":"CKorvaneDlg"' "$tmp/$copy.out" || fail "copy $copy did not run: $(head -c 300 "$tmp/$copy.out")"
done
ini="$tmp/shared/Korvane/Korvane.ini"
keys() { head -c 2 "$1" | od -An -tx1 | tr -d ' \n'; tail -c +3 "$1" | iconv -f UTF-16LE -t UTF-8 | cut -f1; }
[ "$(keys "$ini")" = "$(keys "$tmp/alone-a/Korvane/Korvane.ini")" ] ||
    fail "the settings file is not whole: $(od -c "$ini" | head -5)"
grep -q $'^Fconv\t= 6[12]\r$' <(tail -c +3 "$ini" | iconv -f UTF-16LE -t UTF-8) || fail "the settings file holds neither frequency"
left=$(ls -A "$tmp/shared/Korvane")
[ "$left" = "Korvane.ini" ] || fail "files left in the program folder: $left"

# The file left behind reads back: a third start shows the frequency of one of the copies.
printf 'dump\nend\n' > "$tmp/c.txt"
out=$("$exe" --script "$tmp/c.txt" --program-folder "$tmp/shared/Korvane" 2>&1)
grep -Eq '"1005":\{"kind":"edit","text":"6[12]"' <<<"$out" || fail "the settings did not read back: $(head -c 300 <<<"$out")"

[ $failures -eq 0 ] && echo "two copies wrote their settings without a failure"
exit $failures
