# Shared by the measurements of the app in a real window (idle_cpu.sh, soak.sh); sourced after
# setting `tool`, the name used in messages. Gives a scratch folder ($work), removed at exit
# with the measured app ($child, once set) and the private display; and open_display, which
# starts a private Xvfb display when DISPLAY is not set.
work=$(mktemp -d)
xvfb_pid=""
child=""

cleanup() {
    # The app is waited for, so that it has stopped writing to the scratch folder before that goes.
    if [ -n "$child" ] && kill "$child" 2>/dev/null; then wait "$child" 2>/dev/null || true; fi
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

open_display() {
    [ -z "${DISPLAY:-}" ] || return 0
    command -v Xvfb >/dev/null || { echo "$tool: no DISPLAY and no Xvfb (apt-get install xvfb)" >&2; exit 2; }
    local n display=""
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
    done
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
}
