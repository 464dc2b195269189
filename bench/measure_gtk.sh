#!/usr/bin/env bash
# Measures the GTK game under a private Xvfb: time until the window maps, peak memory, and at the frame delays 30,
# 10 and 1 ms the CPU and the frame periods on the table and in play. "Held" is a run that goes on for the whole
# measurement while the left arrow is held, as a player holds it (no Return during it): at 30 ms with the X server's
# key repeat on (its default rate, as a desktop has it) and off, at 1 ms with it on. Beside them, in the same run,
# two floors the bench builds beside the game: a bare GTK window of the game's size woken at the frame delay
# (bench/gtk_floor_waking), and one that presents a changed 24 x 20 rectangle each frame as the backend presents
# (bench/gtk_floor_presenting). Each figure's ratio to its floor follows: the table's to the waking window's, the
# held run's to the presenting window's, and the held run's with key repeat on to the one with it off.
#
#   bench/measure_gtk.sh [GAME [FLOOR_FOLDER]]   (default: build/default/bin/tavrik; the floors beside the game)
#   MEASURE_SECONDS=10                            length of each CPU and frame-period measurement
#
# CPU is a process's own CPU time (all its threads, from /proc/<pid>/task/*/schedstat) over the wall time, as % of one
# core. Frame times come from the game itself: with TAVRIK_FRAME_LOG=<file> the GTK build appends one line "frame
# <monotonic µs>" per composed frame and "mapped <wall-clock µs>" when its window first appears, the frames' lines a few
# at a time (at a steady rate none waits longer than 50 ms). The floors keep the same log through the same code, so
# that its cost is on both sides of each ratio and their own pacing is printed beside the game's. A held run is
# checked to be still going at the measurement's end (its picture still changes); one that ended is measured again,
# and the line says so. The load average before and after is printed, since other work on the machine moves the
# figures.
set -euo pipefail

cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/default/bin/tavrik}")
floors=$(realpath "${2:-$(dirname "$game")}")
for floor in gtk_floor_waking gtk_floor_presenting; do
    [ -x "$floors/$floor" ] || { echo "no $floor in $floors: build the bench (cmake --build), or name its folder"; exit 1; }
done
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

# Nanoseconds of CPU the threads of a process have used so far.
cpu_ns() {  # pid
    if [ ! -e "/proc/$1/stat" ]; then
        echo "process $1 ended early:" >&2
        cat "$work/game.log" >&2
        exit 1
    fi
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'
}

# Median and 99th percentile of the periods between the frames logged from the given line on.
frame_periods() {  # log, first line
    tail -n +"$2" "$1" | python3 -c '
import statistics, sys
t = [int(line.split()[1]) for line in sys.stdin if line.startswith("frame")]
d = sorted((b - a) / 1000 for a, b in zip(t, t[1:]))
print("periods median %6.2f ms, p99 %6.2f ms over %5d frames" % (statistics.median(d), d[int(len(d) * 0.99)], len(d)))'
}

# One measurement window: sets `cpu` to the process's CPU as % of a core. "play" starts a new run every second.
measure_cpu() {  # pid, table|play|held|floor
    local before after began ended end
    before=$(cpu_ns "$1")
    began=$(date +%s%N)
    end=$((SECONDS + seconds))
    while [ $SECONDS -lt $end ]; do
        sleep 1
        if [ "$2" = play ]; then xdotool key Return; fi
    done
    after=$(cpu_ns "$1")
    ended=$(date +%s%N)
    cpu=$(awk -v t=$((after - before)) -v w=$((ended - began)) 'BEGIN { printf "%.4f", 100 * t / w }')
}

# The game's CPU and frame periods: sets `line` (and `cpu`). "held" is measured after held_run.py has started it.
measure() {  # table|play|held, log
    local first
    if [ "$1" = play ]; then xdotool key Return; fi
    sleep 0.5
    first=$(($(wc -l <"$2") + 1))
    measure_cpu "$game_pid" "$1"
    line=$(printf "CPU %5.2f %% of a core, %s" "$cpu" "$(frame_periods "$2" "$first")")
}

# A held run with key repeat on or off, measured again (three tries in all) when it had ended before the window
# did: a second meal makes the snake too long for its circle, and a late start can send it into a wall.
measure_held() {  # on|off, log, frame delay
    local tries going
    xset r "$1"
    for tries in 1 2 3; do
        python3 bench/held_run.py start "$3"
        measure held "$2"
        going=yes
        python3 bench/held_run.py goes-on "$window" || going=""
        xdotool keyup Left
        if [ -n "$going" ]; then
            [ "$tries" = 1 ] || line="$line (measured again: $((tries - 1)) run(s) ended early)"
            return
        fi
    done
    line="$line (NOT a held run: each of 3 runs ended before the window did)"
}

stop_game() {
    xdotool key Escape
    wait "$game_pid" || true
}

# A floor program at the game's size, keeping the game's frame log: sets `cpu` and `periods`.
measure_floor() {  # program, title, frame delay
    local log="$work/$1$3.log"
    TAVRIK_FRAME_LOG="$log" "$floors/$1" "$3" "$width" "$height" >>"$work/game.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    local shown
    shown=$(timeout 30 xdotool search --sync --onlyvisible --name "^$2\$" | head -1)
    [ -n "$shown" ] || { echo "the $2 window did not appear"; exit 1; }
    xdotool windowfocus --sync "$shown"
    sleep 1.5
    local first
    first=$(($(wc -l <"$log") + 1))
    measure_cpu "$pid" floor
    periods=$(frame_periods "$log" "$first")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

ratio() {  # figure, floor
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a (a floor of 0)" }'
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "key repeat when on: $(xset q | awk '/auto repeat delay/ { print "delay", $4, "ms, rate", $7, "a second" }')"
for delay in 30 10 1; do
    log="$work/frames$delay.log"
    start_game "$delay" "$log"
    read -r width height < <(xdotool getwindowgeometry --shell "$window" |
        awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w, h }')
    echo "delay $delay ms: window mapped after $map_ms ms"
    sleep 1
    measure table "$log"
    table=$cpu
    echo "  on the table:      $line"
    held_on="" held_off=""
    if [ "$delay" != 10 ]; then
        measure_held on "$log" "$delay"
        held_on=$cpu
        echo "  held, repeat on:   $line"
    fi
    if [ "$delay" = 30 ]; then
        measure_held off "$log" "$delay"
        held_off=$cpu
        xset r on
        echo "  held, repeat off:  $line"
    fi
    measure play "$log"
    echo "  in play:           $line"
    echo "  peak memory (VmHWM): $(awk '/VmHWM/ { print $2, $3 }' "/proc/$game_pid/status")"
    stop_game
    measure_floor gtk_floor_waking "Waking floor" "$delay"
    printf "  waking floor:      CPU %5.2f %% of a core, %s (a bare %dx%d window)\n" "$cpu" "$periods" "$width" \
        "$height"
    echo "  table / waking floor:                 $(ratio "$table" "$cpu")"
    if [ -n "$held_on" ]; then
        measure_floor gtk_floor_presenting "Presenting floor" "$delay"
        printf "  presenting floor:  CPU %5.2f %% of a core, %s (24x20 presented a frame)\n" "$cpu" "$periods"
        echo "  held (repeat on) / presenting floor:  $(ratio "$held_on" "$cpu")"
    fi
    if [ -n "$held_off" ]; then
        echo "  held, repeat on / repeat off:         $(ratio "$held_on" "$held_off")"
    fi
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
