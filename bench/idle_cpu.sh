#!/usr/bin/env bash
# Whole-process CPU time of the window app left open and still, against the smallest SDL
# program that blocks in SDL_WaitEvent (bench/idle_sdl_loop.c, compiled here with cc).
#
#   bench/idle_cpu.sh BUILD/sorvane [SECONDS] [-- APP OPTIONS...]
#
# Each program is started in a window (under a private Xvfb display when DISPLAY is not set),
# given SETTLE seconds (default 5) to start up and finish its opening animations, then its
# time on the CPU over SECONDS (default 10) is read from /proc (schedstat, in nanoseconds), all
# threads included, together with how often its threads were woken (voluntary context
# switches).
set -euo pipefail

app=${1:?usage: idle_cpu.sh SORVANE_BINARY [SECONDS] [-- APP OPTIONS...]}
shift
seconds=10
if [ $# -gt 0 ] && [ "$1" != "--" ]; then seconds=$1; shift; fi
[ "${1:-}" = "--" ] && shift
app_options=("$@")
settle=${SETTLE:-5}
here=$(cd "$(dirname "$0")" && pwd)
tool=idle_cpu
source "$(dirname "$0")/window_session.bash"
open_display
# No sound card is needed to measure a still screen; a machine with one may override this.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cc -O2 "$here/idle_sdl_loop.c" $(pkg-config --cflags --libs sdl2) -o "$work/idle_sdl_loop"

cpu_ns() {  # time on the CPU of all threads of a process
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d\n", n }'
}
wakeups() {  # voluntary context switches of all its threads
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# measure NAME COMMAND...: prints "NAME cpu_microseconds wakeups"
measure() {
    local name=$1
    shift
    "$@" >"$work/$name.log" 2>&1 &
    child=$!
    sleep "$settle"
    kill -0 "$child" 2>/dev/null || { echo "idle_cpu: $name exited early:" >&2; cat "$work/$name.log" >&2; exit 1; }
    local cpu0 wake0 cpu1 wake1
    cpu0=$(cpu_ns "$child"); wake0=$(wakeups "$child")
    sleep "$seconds"
    cpu1=$(cpu_ns "$child"); wake1=$(wakeups "$child")
    kill -TERM "$child" 2>/dev/null || true
    wait "$child" 2>/dev/null || true
    child=""
    echo "$name $(( (cpu1 - cpu0) / 1000 )) $(( wake1 - wake0 ))"
}

data=$work/data
mkdir -p "$data"
app_result=$(measure sorvane "$app" --data-dir "$data" "${app_options[@]}")
base_result=$(measure idle_sdl_loop "$work/idle_sdl_loop")

printf '%-16s %14s %10s %14s\n' program "cpu ms/${seconds}s" "% of core" "wakeups/${seconds}s"
for result in "$app_result" "$base_result"; do
    read -r name us wakes <<<"$result"
    awk -v n="$name" -v us="$us" -v s="$seconds" -v w="$wakes" \
        'BEGIN { printf "%-16s %14.2f %10.3f %14d\n", n, us / 1000, us / (s * 10000), w }'
done
