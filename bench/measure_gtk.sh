#!/usr/bin/env bash
# Measures the GTK game under a private Xvfb: time until the window maps, CPU on the table and in play, frame
# periods at the frame delays 30 and 1, and peak memory.
#
#   bench/measure_gtk.sh [path/to/tavrik]     (default: build/default/bin/tavrik)
#   MEASURE_SECONDS=20                        length of each CPU and frame-period measurement
#
# Frame times come from the game itself: with TAVRIK_FRAME_LOG=<file> the GTK build appends one line
# "frame <monotonic µs>" per composed frame and "mapped <wall-clock µs>" when its window first appears.
set -euo pipefail

cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/default/bin/tavrik}")
seconds=${MEASURE_SECONDS:-20}
work=$(mktemp -d)
pids=()

cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian package xvfb)"; exit 1; }
# A display is free when it has no lock file and no server elsewhere holds its abstract socket (clients would try
# that one first).
listening() { grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix; }
for _ in $(seq 20); do
    number=$((100 + RANDOM % 900))
    if [ -e "/tmp/.X$number-lock" ] || listening "$number"; then continue; fi
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 200); do listening "$number" && break 2; sleep 0.05; done
done
listening "$number" || { echo "no X server could be started"; exit 1; }
export DISPLAY=":$number" XDG_CONFIG_HOME="$work/config"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done

# High table scores, so that no run stops in the name dialog.
write_store() {
    mkdir -p "$XDG_CONFIG_HOME/tavrik"
    {
        echo "[Tavrik]"
        echo "Speed=$1"
        for i in 0 1 2 3 4 5 6 7 8 9; do echo "Name$i=Bench"; echo "Score$i=100000"; done
    } >"$XDG_CONFIG_HOME/tavrik/settings.ini"
}

game_pid=""
start_game() {  # frame delay, log file
    write_store "$1"
    local started
    started=$(($(date +%s%N) / 1000))
    TAVRIK_FRAME_LOG="$2" "$game" >>"$work/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    for _ in $(seq 100); do grep -q '^mapped' "$2" 2>/dev/null && break; sleep 0.05; done
    local mapped
    mapped=$(awk '/^mapped/ {print $2; exit}' "$2")
    [ -n "$mapped" ] || { echo "the window did not appear"; exit 1; }
    window=$(xdotool search --onlyvisible --name '^The Tavrik!$' | head -1)
    xdotool windowfocus --sync "$window"
    map_ms=$(awk -v a="$started" -v b="$mapped" 'BEGIN { printf "%.1f", (b - a) / 1000 }')
}

cpu_ticks() {
    if [ ! -e "/proc/$game_pid/stat" ]; then
        echo "the game ended early:" >&2
        cat "$work/game.log" >&2
        exit 1
    fi
    awk '{ print $14 + $15 }' "/proc/$game_pid/stat"
}

# CPU as % of one core over the measurement; "play" keeps a run going by starting a new one every second.
measure_cpu() {  # table|play
    local before after end
    before=$(cpu_ticks)
    end=$((SECONDS + seconds))
    while [ $SECONDS -lt $end ]; do
        if [ "$1" = play ]; then xdotool key Return; fi
        sleep 1
    done
    after=$(cpu_ticks)
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

# Median and 99th percentile of the periods between frames logged after the given line.
frame_periods() {  # log, first line
    tail -n +"$2" "$1" | python3 -c '
import statistics, sys
t = [int(line.split()[1]) for line in sys.stdin if line.startswith("frame")]
d = sorted((b - a) / 1000 for a, b in zip(t, t[1:]))
print("median %.2f ms, p99 %.2f ms over %d frames" % (statistics.median(d), d[int(len(d) * 0.99)], len(d)))'
}

stop_game() {
    xdotool key Escape
    wait "$game_pid" || true
}

start_game 30 "$work/frames30.log"
echo "window mapped after:         $map_ms ms"
sleep 1
table_start=$(wc -l <"$work/frames30.log")
echo "CPU on the table (30 ms):    $(measure_cpu table) % of a core"
echo "memory on the table (VmHWM): $(awk '/VmHWM/ { print $2, $3 }' "/proc/$game_pid/status")"
echo "frame periods on the table:  $(frame_periods "$work/frames30.log" "$table_start")"
xdotool key Return
play_start=$(wc -l <"$work/frames30.log")
echo "CPU in play (30 ms):         $(measure_cpu play) % of a core"
echo "frame periods in play (30):  $(frame_periods "$work/frames30.log" "$play_start")"
echo "peak memory (VmHWM):         $(awk '/VmHWM/ { print $2, $3 }' "/proc/$game_pid/status")"
stop_game

start_game 1 "$work/frames1.log"
xdotool key Return
play_start=$(wc -l <"$work/frames1.log")
echo "CPU in play (1 ms):          $(measure_cpu play) % of a core"
echo "frame periods in play (1):   $(frame_periods "$work/frames1.log" "$play_start")"
stop_game
