#!/usr/bin/env bash
# One search of the whole window tree beside the window-by-window walk it replaced
# (bench/WindowSearchBench), on a virtual display of its own holding 300 extra windows (100
# top-level windows with 2 children each, from bench/ManyWindows): first without a window
# manager, then with openbox, which frames every top-level window in a frame of many windows.
#
#   bench/window-search.sh [BUILD_DIR] [BENCHMARK OPTIONS...]
#
# BUILD_DIR holds bench/WindowSearchBench and bench/ManyWindows; default: the build folder beside
# this script. Options after it go to the benchmark.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
shift || true
for f in "$build/bench/WindowSearchBench" "$build/bench/ManyWindows"; do
    [[ -x "$f" ]] || { echo "missing $f: build WindowSearchBench and ManyWindows" >&2; exit 2; }
done
source "$here/own-display.sh"
need_tools openbox xprop # for the second half, before the first
start_own_display
start_many_windows "$build" 100 2

echo "== without a window manager"
"$build/bench/WindowSearchBench" "$@"

start_openbox
# The manager takes the windows that were there before it, framing each; it lists them once done.
framed=0
for ((t = 0; t < 300; t++)); do
    framed=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*' | wc -l)
    ((framed >= 100)) && break
    sleep 0.1
done
((framed >= 100)) || { echo "openbox did not frame the extra windows" >&2; exit 1; }
echo "== under openbox"
"$build/bench/WindowSearchBench" "$@"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
