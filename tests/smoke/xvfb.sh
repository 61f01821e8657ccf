# Sourced by the window tests: start_xvfb FOLDER starts a private X server on a display it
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
