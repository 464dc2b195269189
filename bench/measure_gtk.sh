#!/usr/bin/env bash
# Measures the GTK game under a private Xvfb: time until the window maps, peak memory, and at the frame delays 30,
# 10 and 1 ms the CPU and the frame periods on the table and in play; at 30 ms also while a run circles with an
# arrow held.
#
#   bench/measure_gtk.sh [path/to/tavrik]     (default: build/default/bin/tavrik)
#   MEASURE_SECONDS=10                        length of each CPU and frame-period measurement
#
# CPU is the game's own CPU time (all its threads, from /proc/<pid>/task/*/schedstat) over the wall time, as % of
# one core. Frame times come from the game itself: with TAVRIK_FRAME_LOG=<file> the GTK build appends one line
# "frame <monotonic µs>" per composed frame and "mapped <wall-clock µs>" when its window first appears. The load
# average before and after is printed, since other work on the machine moves the figures.
set -euo pipefail

cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/default/bin/tavrik}")
seconds=${MEASURE_SECONDS:-10}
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
    # Waits are generous (30 s): the script also runs among the tests, on machines busy with other work.
    for _ in $(seq 600); do
        listening "$number" && break 2
        kill -0 "${pids[-1]}" 2>/dev/null || break  # that display was taken after all: try another
        sleep 0.05
    done
done
listening "$number" || { echo "no X server could be started"; exit 1; }
export DISPLAY=":$number" XDG_CONFIG_HOME="$work/config"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 600); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done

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
    for _ in $(seq 600); do grep -q '^mapped' "$2" 2>/dev/null && break; sleep 0.05; done
    local mapped
    mapped=$(awk '/^mapped/ {print $2; exit}' "$2")
    [ -n "$mapped" ] || { echo "the window did not appear"; exit 1; }
    window=$(xdotool search --onlyvisible --name '^The Tavrik!$' | head -1)
    xdotool windowfocus --sync "$window"
    map_ms=$(awk -v a="$started" -v b="$mapped" 'BEGIN { printf "%.1f", (b - a) / 1000 }')
}

# Nanoseconds of CPU the game's threads have used so far.
cpu_ns() {
    if [ ! -e "/proc/$game_pid/stat" ]; then
        echo "the game ended early:" >&2
        cat "$work/game.log" >&2
        exit 1
    fi
    cat /proc/"$game_pid"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'
}

# Median and 99th percentile of the periods between the frames logged from the given line on.
frame_periods() {  # log, first line
    tail -n +"$2" "$1" | python3 -c '
import statistics, sys
t = [int(line.split()[1]) for line in sys.stdin if line.startswith("frame")]
d = sorted((b - a) / 1000 for a, b in zip(t, t[1:]))
print("periods median %6.2f ms, p99 %6.2f ms over %5d frames" % (statistics.median(d), d[int(len(d) * 0.99)], len(d)))'
}

# One measurement: CPU as % of a core and the frame periods. "table" leaves the game alone; "play" keeps a run
# going by starting a new one every second; "circle" holds the left arrow as well, so each run circles until it
# bites itself.
measure() {  # table|play|circle, log
    local first before after began ended end
    if [ "$1" != table ]; then xdotool key Return; fi
    if [ "$1" = circle ]; then xdotool keydown Left; fi
    sleep 0.5
    first=$(($(wc -l <"$2") + 1))
    before=$(cpu_ns)
    began=$(date +%s%N)
    end=$((SECONDS + seconds))
    while [ $SECONDS -lt $end ]; do
        sleep 1
        if [ "$1" != table ]; then xdotool key Return; fi
    done
    after=$(cpu_ns)
    ended=$(date +%s%N)
    if [ "$1" = circle ]; then xdotool keyup Left; fi
    awk -v t=$((after - before)) -v w=$((ended - began)) 'BEGIN { printf "CPU %5.2f %% of a core, ", 100 * t / w }'
    frame_periods "$2" "$first"
}

stop_game() {
    xdotool key Escape
    wait "$game_pid" || true
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for delay in 30 10 1; do
    log="$work/frames$delay.log"
    start_game "$delay" "$log"
    echo "delay $delay ms: window mapped after $map_ms ms"
    sleep 1
    echo "  on the table:     $(measure table "$log")"
    if [ "$delay" = 30 ]; then
        echo "  circling (Left):  $(measure circle "$log")"
    fi
    echo "  in play:          $(measure play "$log")"
    echo "  peak memory (VmHWM): $(awk '/VmHWM/ { print $2, $3 }' "/proc/$game_pid/status")"
    stop_game
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
