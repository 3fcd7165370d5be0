#!/usr/bin/env bash
# Resident memory of the window app under random input for a long while.
#
#   bench/soak.sh BUILD/sorvane [SECONDS] [-- APP OPTIONS...]
#
# The app is started in a real window (under a private Xvfb display when DISPLAY is not set)
# and, after SETTLE seconds (default 5) of start-up, fed random mixed input through xdotool
# for SECONDS (default 600): clicks and double clicks anywhere in the window, presses held up
# to two seconds, drags, wheel turns, pointer moves, window resizes and the occasional
# screenshot key. Its
# resident set size (VmRSS) is sampled every SAMPLE seconds (default 5). Printed at the end:
# the RSS after the first minute of input (start), the RSS at the end, and end / start. A
# session that stays flat ends within a few per cent of its start. As the RSS also follows what
# the random input has on the screen at the moment, the lowest and highest sample after the
# first minute and the least-squares trend of those samples (MB per hour) are printed too: a
# growing session has a trend well above zero whatever moment it ends on.
#
# SEED (default 1) makes a run repeatable; SOAK_LOG=FILE keeps every sample ("seconds rss_kb").
# Links that the app opens go to a stand-in xdg-open that only counts them, so no browser
# starts. Exits 1 when the app ends before its time is up.
set -euo pipefail

app=${1:?usage: soak.sh SORVANE_BINARY [SECONDS] [-- APP OPTIONS...]}
shift
seconds=600
if [ $# -gt 0 ] && [ "$1" != "--" ]; then seconds=$1; shift; fi
[ "${1:-}" = "--" ] && shift
app_options=("$@")
settle=${SETTLE:-5}
sample_every=${SAMPLE:-5}
first_minute=60
RANDOM=${SEED:-1}
tool=soak
source "$(dirname "$0")/window_session.bash"
command -v xdotool >/dev/null || { echo "soak: needs xdotool (apt-get install xdotool)" >&2; exit 2; }
open_display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

mkdir -p "$work/bin" "$work/data" "$work/run"
printf '#!/bin/sh\necho "$1" >>"%s/opened-urls"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

app=$(realpath "$app")
(cd "$work/run" && exec "$app" --data-dir "$work/data" "${app_options[@]}") >"$work/app.log" 2>&1 &
child=$!
sleep "$settle"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$child/status" 2>/dev/null; }
alive() { kill -0 "$child" 2>/dev/null; }
fail_early() {
    echo "soak: the app ended after $1 s of input:" >&2
    tail -n 40 "$work/app.log" >&2
    exit 1
}

window=$(xdotool search --sync --onlyvisible --pid "$child" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail_early 0
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
xdotool windowactivate "$window" 2>/dev/null || true

point() { echo "$((X + RANDOM % WIDTH)) $((Y + RANDOM % HEIGHT))"; }
pause() { sleep "0.$(printf '%03d' $((RANDOM % ${1:-300})))"; }

# One random action; most are taps, as a user's are.
act() {
    local kind=$((RANDOM % 100))
    if ((kind < 45)); then
        xdotool mousemove $(point) click 1
    elif ((kind < 55)); then
        xdotool mousemove $(point) click --repeat 2 --delay 80 1
    elif ((kind < 65)); then
        xdotool mousemove $(point) mousedown 1
        sleep "$((RANDOM % 2)).$((RANDOM % 10))"
        xdotool mouseup 1
    elif ((kind < 80)); then
        xdotool mousemove $(point) mousedown 1
        for _ in 1 2 3 4 5 6; do xdotool mousemove $(point); pause 60; done
        xdotool mouseup 1
    elif ((kind < 88)); then
        xdotool mousemove $(point) click --repeat $((1 + RANDOM % 4)) $((4 + RANDOM % 2))
    elif ((kind < 97)); then
        xdotool mousemove $(point)
    elif ((kind < 98)); then
        xdotool windowsize "$window" $((320 + RANDOM % 900)) $((400 + RANDOM % 600))
        eval "$(xdotool getwindowgeometry --shell "$window")"
    else
        xdotool key --window "$window" s
    fi
}

start_rss=""
samples=0
failures=0
began=$SECONDS
next_sample=0
while :; do
    elapsed=$((SECONDS - began))
    ((elapsed < seconds)) || break
    alive || fail_early "$elapsed"
    if ((elapsed >= next_sample)); then
        rss=$(rss_kb)
        echo "$elapsed $rss" >>"$work/samples"
        [ -n "${SOAK_LOG:-}" ] && echo "$elapsed $rss" >>"$SOAK_LOG"
        if [ -z "$start_rss" ] && ((elapsed >= first_minute)); then start_rss=$rss; fi
        next_sample=$((next_sample + sample_every))
        samples=$((samples + 1))
    fi
    # Input that stops reaching the window (its display gone) would measure an idle app.
    if act >/dev/null 2>&1; then failures=0; else failures=$((failures + 1)); fi
    ((failures < 50)) || { echo "soak: input no longer reaches the window after $elapsed s" >&2; exit 1; }
    pause
done
alive || fail_early "$seconds"
end_rss=$(rss_kb)
[ -n "$start_rss" ] || start_rss=$end_rss  # a run shorter than a minute has no later start
# No link opened leaves no file (and with pipefail a failed cat would end the script here).
opened=0
[ -f "$work/opened-urls" ] && opened=$(wc -l <"$work/opened-urls")
awk -v s="$start_rss" -v e="$end_rss" -v t="$seconds" -v n="$samples" -v u="$opened" -v from="$first_minute" '
$1 >= from { k++; x += $1; y += $2; xx += $1 * $1; xy += $1 * $2; if (k == 1 || $2 < lo) lo = $2; if ($2 > hi) hi = $2 }
END {
    printf "soak: %d s of random input, %d samples, %d links opened\n", t, n, u
    printf "start RSS (after the first minute) %.1f MB\n", s / 1024
    printf "end RSS                            %.1f MB\n", e / 1024
    printf "end / start                        %.3f\n", e / s
    if (k > 1 && k * xx != x * x) {
        printf "after the first minute             %.1f to %.1f MB\n", lo / 1024, hi / 1024
        printf "trend                              %+.1f MB per hour\n", (k * xy - x * y) / (k * xx - x * x) * 3600 / 1024
    }
}' "$work/samples"
