#!/usr/bin/env bash
# What clients with hidden or minimised game windows cost the update step, beside clients with
# shown ones: bench/HiddenClientsBench (8 simulated clients, their windows shown, withdrawn or
# minimised after they were found, minimised from the start, and helpers only) on a virtual
# display of its own with a window manager (openbox, which frames every window and alone can
# minimise one) that also holds 300 extra windows (100 top-level windows with 2 children each,
# from bench/ManyWindows, framed too). The benchmark's last lines give each case's cost as a
# multiple of the shown one (goal for the minimised cases: at most 1.5; clients whose windows are
# all hidden are searched for every 2 s, and their lines tell what that costs).
#
# The benchmark looks every client up by the pid of a client it started itself, and checks that
# each lookup found that client's own window, so other programs named drakkar.exe on the machine
# (other test runs) cannot count; the display is its own, so no other program's windows can.
#
#   bench/hidden-clients.sh [BUILD_DIR] [BENCHMARK OPTIONS...]
#
# BUILD_DIR holds bench/HiddenClientsBench and bench/ManyWindows (targets HiddenClientsBench and
# ManyWindows); default: the build folder beside this script. Options after it go to the
# benchmark (e.g. --benchmark_min_time=2).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
shift || true
for f in "$build/bench/HiddenClientsBench" "$build/bench/ManyWindows"; do
    [[ -x "$f" ]] || { echo "missing $f: build HiddenClientsBench and ManyWindows" >&2; exit 2; }
done
source "$here/own-display.sh"
start_own_display
start_openbox
start_many_windows "$build" 100 2
# The manager frames them as it takes their map requests, in order: each simulated client is
# ready only once the manager has mapped its window, so after every extra window was framed.

"$build/bench/HiddenClientsBench" "$@"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
