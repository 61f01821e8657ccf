# Sourced by the window tests and benchmarks.

# make_scratch_folder sets `tmp` to a new folder. At exit the program (`pid`) and the X server
# (`xvfb`) are stopped and the server is waited for (a server still going down could otherwise
# take the socket of the next test's server on the same display with it), then the folder goes.
make_scratch_folder() {
    tmp=$(mktemp -d)
    trap remove_scratch_folder EXIT
}
remove_scratch_folder() {
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}

# start_xvfb FOLDER starts a private X server on a display it
# picks itself (never one another test or program already holds), sets DISPLAY and `xvfb`
# (its process id), and returns once the server answers. FOLDER receives the display number.
start_xvfb() {
    local numberFile=$1/xvfb-display
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 & xvfb=$!
    for _ in $(seq 200); do [ -s "$numberFile" ] && break; sleep 0.05; done
    [ -s "$numberFile" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
    export DISPLAY=:$(head -n1 "$numberFile")
    for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
}

# start_program FOLDER PROGRAM: starts ./PROGRAM (its id in `pid`, its start time in `start`)
# on a private server started here. Now and then GTK is refused a fresh server's display at once ("The window system could
# not be started."); that gets one new server and a second start, so that the test judges the
# program, not the X server.
start_program() {
    local folder=$1 program=$2 attempt
    for attempt in 1 2; do
        start_xvfb "$folder"
        start=$(date +%s%N)
        "./$program" 2>"$folder/program-stderr" & pid=$!
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            [ -n "$(xdotool search --onlyvisible --class "^$program\$" 2>/dev/null)" ] && break
            sleep 0.02
        done
        grep -q 'could not be started' "$folder/program-stderr" || break
        echo "the window system refused $program (attempt $attempt)"
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    done
    cat "$folder/program-stderr" >&2
}
