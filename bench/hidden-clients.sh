#!/usr/bin/env bash
# What clients with hidden or minimised game windows cost the update step, beside clients with
# shown ones: bench/HiddenClientsBench (8 simulated clients, their windows shown, withdrawn or
# minimised after they were found, minimised from the start, and helpers only) on a virtual
# display of its own with a window manager (openbox, which frames every window and alone can
# minimise one) that also holds 300 extra windows (100 top-level windows with 2 children each,
# from bench/ManyWindows, framed too). The benchmark's last lines give each case's cost as a
# multiple of the shown one (goal for the withdrawn and minimised cases: at most 1.5).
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
for tool in Xvfb xdpyinfo openbox xprop; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh" >&2; exit 2; }
done

xvfb="" wm="" windows="" work="$(mktemp -d /tmp/quenlow-hidden-XXXXXX)"
cleanup() {
    [[ -n "$windows" ]] && kill "$windows" 2>/dev/null
    [[ -n "$wm" ]] && kill "$wm" 2>/dev/null
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, started directly and waited for by asking it. Numbers whose lock or
# socket exists belong to someone else.
for ((n = 400; n < 600; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for ((t = 0; t < 100; t++)); do
        xdpyinfo -display ":$n" >/dev/null 2>&1 && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    xdpyinfo -display ":$n" >/dev/null 2>&1 && break
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
done
[[ -n "$xvfb" ]] || { echo "could not start a virtual display" >&2; exit 1; }
export DISPLAY=":$n"

# The manager, waited for until it announces itself.
openbox >/dev/null 2>&1 &
wm=$!
for ((t = 0; t < 300; t++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || { echo "openbox did not start" >&2; exit 1; }

"$build/bench/ManyWindows" --top 100 --children 2 >"$work/windows.out" &
windows=$!
for ((t = 0; t < 100; t++)); do
    grep -q '^ready' "$work/windows.out" 2>/dev/null && break
    sleep 0.1
done
grep -q '^ready 300$' "$work/windows.out" || { echo "the extra windows did not appear" >&2; exit 1; }
# The manager frames them as it takes their map requests, in order: each simulated client is
# ready only once the manager has mapped its window, so after every extra window was framed.

"$build/bench/HiddenClientsBench" "$@"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
