#!/usr/bin/env bash
# Runs backend_parity_test.py on a private Xvfb with a window manager (openbox), as a person's
# desktop has one: windows are activated and focused the way users see them. With SHOTS_DIR,
# then takes the screenshots of chooser_screenshots.sh there.
# Usage: backend_parity.sh SUITE_DIR [SHOTS_DIR]
set -u
suite=$1 shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../smoke/xvfb.sh"
make_scratch_folder
command -v openbox >/dev/null || { echo "FAIL: openbox is not installed"; exit 1; }
start_xvfb "$tmp"
openbox --sm-disable >/dev/null 2>&1 & pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
python3 "$here/backend_parity_test.py" "$suite" || exit 1
[ -z "$shots" ] || "$here/chooser_screenshots.sh" "$suite" "$shots"
