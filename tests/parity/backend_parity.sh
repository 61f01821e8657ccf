#!/usr/bin/env bash
# Runs backend_parity_test.py on a private Xvfb with a window manager (openbox), as a person's
# desktop has one: windows are activated and focused the way users see them.
set -u
suite=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../smoke/xvfb.sh"
make_scratch_folder
command -v openbox >/dev/null || { echo "FAIL: openbox is not installed"; exit 1; }
start_xvfb "$tmp"
openbox --sm-disable >/dev/null 2>&1 & pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
python3 "$here/backend_parity_test.py" "$suite" "$@"
