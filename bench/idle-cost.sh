#!/usr/bin/env bash
# The program's idle cost: under one virtual display, the program with 8 simulated clients and a
# bare SFML window of the same size at the same frame limit run side by side; after a warm-up
# each one's CPU time over the measured span is read from /proc/<pid>/stat and the ratio printed.
#
#   bench/idle-cost.sh [BUILD_DIR] [SECONDS]
#
# BUILD_DIR holds Quenlow, drakkar.exe, bench/BareWindow and Data/QuenlowData (targets Quenlow,
# drakkar_sim, quenlow_data, BareWindow); default: the build folder beside this script.
# SECONDS is the measured span (default 15). Goal: a ratio of at most 2.5. With IDLE_COST_LOG set
# to a file name, the program's output is kept there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
span="${2:-15}"
warmup=5
clients=8

if [[ "${IDLE_COST_INNER:-}" != 1 ]]; then
    for f in "$build/Quenlow" "$build/bench/BareWindow" "$build/Data/QuenlowData"; do
        [[ -e "$f" ]] || { echo "missing $f: build Quenlow, drakkar_sim, quenlow_data and BareWindow" >&2; exit 2; }
    done
    sim="$(find "$build" -name drakkar.exe -type f | head -n 1)"
    [[ -n "$sim" ]] || { echo "missing drakkar.exe under $build" >&2; exit 2; }
    export IDLE_COST_INNER=1 IDLE_COST_SIM="$sim" ALSOFT_DRIVERS=null
    exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$0" "$build" "$span"
fi

work="$(mktemp -d /tmp/quenlow-idle-XXXXXX)"
mkdir -p "$work/Data"
cp -r "$build/Data/QuenlowData" "$work/Data/"

pids=()
fds=()
cleanup() {
    for fd in "${fds[@]}"; do eval "exec $fd>&-"; done # a client ends when its input closes
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [[ -n "${IDLE_COST_LOG:-}" ]] && cp "$work/quenlow.log" "$IDLE_COST_LOG"
    rm -rf "$work"
}
trap cleanup EXIT

# Fields of /proc/<pid>/stat, counted from 1 as in proc(5); the name may hold blanks.
stat_field() {
    local stat rest
    stat="$(cat "/proc/$1/stat")"
    rest="${stat##*) }"
    read -r -a f <<<"$rest"
    echo "${f[$2 - 3]}"
}
# CPU time in clock ticks: user (field 14) + system (field 15).
ticks() { echo $(($(stat_field "$1" 14) + $(stat_field "$1" 15))); }
# The same for the process's first thread alone, which runs the program's own code; the rest is
# spent by threads the graphics driver starts (a software renderer fills pixels in its own).
main_ticks() { ticks "$1/task/$1"; }
# Minor page faults (field 10).
faults() { stat_field "$1" 10; }

names=(Ann Bob Cid Dora Eli Fay Gus Hal)
for ((i = 0; i < clients; i++)); do
    fifo="$work/client$i"
    mkfifo "$fifo"
    "$IDLE_COST_SIM" --no-helper <"$fifo" >/dev/null &
    pids+=("$!")
    exec {fd}>"$fifo"
    fds+=("$fd")
    {
        echo "set name ${names[$i]}_Player"
        echo "set level 10"
        echo "set hitPoints 30"
        echo "set maxHitPoints 60"
        echo "set energyPoints 10"
        echo "set maxEnergyPoints 40"
        echo "set experience 1600"
        echo "set classValue 1"
        echo "set age 2"
        for ((k = 0; k < 14; k++)); do echo "set skills $k 20"; echo "set skillsWithAdditions $k 22"; done
    } >&"$fd"
done

# Waits up to 5 s for a line starting with $2 in file $1.
wait_for_line() {
    for ((t = 0; t < 50; t++)); do
        grep -q "^$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Starts a window program and waits until its window exists. Under a virtual display the window
# library now and then waits forever, at full speed, for its new window to be mapped; such a
# start is ended and made again, so that it cannot stand for the cost of either program.
# start_window LOG READY-LINE COMMAND...; the pid is left in $started.
start_window() {
    local log="$1" ready="$2"
    shift 2
    for ((try = 0; try < 5; try++)); do
        (cd "$work" && exec "$@" >"$log" 2>&1) &
        started=$!
        wait_for_line "$log" "$ready" && return 0
        kill "$started" 2>/dev/null || true
        wait "$started" 2>/dev/null || true
    done
    echo "could not start $1: $(tail -n 3 "$log")" >&2
    exit 1
}

start_window "$work/bare.log" "at " "$build/bench/BareWindow" --width 502 --height 452 --frame-limit 40
bare=$started
pids+=("$bare")
# The first update step, after the window was made, finds the clients.
start_window "$work/quenlow.log" "New client found" "$build/Quenlow"
program=$started
pids+=("$program")

sleep "$warmup"
for pid in "$program" "$bare"; do
    kill -0 "$pid" 2>/dev/null || { echo "process $pid ended early; log:" >&2; cat "$work/quenlow.log" >&2; exit 1; }
done
found="$(grep -c '^New client found' "$work/quenlow.log" || true)"
p0=$(ticks "$program"); m0=$(main_ticks "$program"); b0=$(ticks "$bare"); pf0=$(faults "$program"); bf0=$(faults "$bare"); t0=$(date +%s.%N)
sleep "$span"
p1=$(ticks "$program"); m1=$(main_ticks "$program"); b1=$(ticks "$bare"); pf1=$(faults "$program"); bf1=$(faults "$bare"); t1=$(date +%s.%N)

hz=$(getconf CLK_TCK)
awk -v p=$((p1 - p0)) -v m=$((m1 - m0)) -v b=$((b1 - b0)) -v pf=$((pf1 - pf0)) -v bf=$((bf1 - bf0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" -v found="$found" \
    -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
    s = t1 - t0
    printf "clients found by the program: %d\n", found
    printf "program:     %.3f CPU-seconds per second, %.0f page faults per second\n", p / hz / s, pf / s
    printf "  of which its main thread %.3f, other threads %.3f\n", m / hz / s, (p - m) / hz / s
    printf "bare window: %.3f CPU-seconds per second, %.0f page faults per second\n", b / hz / s, bf / s
    printf "load average: %s\n", load
    if (b == 0) { print "ratio: bare window used no measurable CPU"; exit 1 }
    printf "ratio: %.2f\n", p / b
}'
