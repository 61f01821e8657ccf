#!/usr/bin/env bash
# Screenshots of choosers right after they open, for a person to look at: the save chooser of
# Halvorn, Korvane and Zentora and Ostrina's comment file chooser, each run from a copy of the
# built suite by a windowed script slowed down (--pace) so that the chooser stays up.
# Usage: chooser_screenshots.sh SUITE_DIR SHOTS_DIR  (DISPLAY set, a window manager running)
set -u
suite=$1 shots=$2
mkdir -p "$shots"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for run in "Halvorn 3 save" "Korvane 3 save" "Zentora 3 save" "Ostrina 5 comment"; do
    set -- $run
    program=$1 button=$2 chooser=$3
    rm -rf "$scratch/suite" && mkdir -p "$scratch/suite/$program"
    cp -r "$suite"/Wire.txt "$suite"/Powder_Materials "$suite"/Ferrites_Materials "$suite"/Bases_Cores "$scratch/suite/"
    cp "$suite/$program"/*.txt "$scratch/suite/$program/"
    printf 'click %s\ndump\nclick 2\n' "$button" > "$scratch/script.txt"
    "$suite/$program/$program" --script "$scratch/script.txt" --program-folder "$scratch/suite/$program" \
        --windowed --pace 1500 > "$scratch/out" 2>&1 &
    for _ in $(seq 200); do grep -q '"dialog":"CSave' "$scratch/out" && break; sleep 0.05; done
    sleep 0.3
    import -window root "$shots/$program-$chooser-chooser.png" && echo "screenshot: $shots/$program-$chooser-chooser.png"
    wait
done
