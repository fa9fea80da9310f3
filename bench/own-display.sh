# Sourced by the benchmark scripts that need a virtual display of their own: functions that start
# the display, the window manager and the extra windows, each waited for by asking the server,
# and an exit trap that ends what they started (a script with an exit trap of its own calls
# own_display_cleanup from it). Needs Xvfb and xdpyinfo, and openbox and xprop for the manager.

own_xvfb="" own_wm="" own_windows="" own_work="$(mktemp -d /tmp/quenlow-display-XXXXXX)"
own_display_cleanup() {
    [[ -n "$own_windows" ]] && kill "$own_windows" 2>/dev/null
    [[ -n "$own_wm" ]] && kill "$own_wm" 2>/dev/null
    [[ -n "$own_xvfb" ]] && kill "$own_xvfb" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$own_work"
}
trap own_display_cleanup EXIT

# Exits unless every tool named is installed.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh" >&2; exit 2; }
    done
}

# A display of our own, started directly (xvfb-run can miss its server's ready signal) and
# exported as DISPLAY, on one of 200 numbers from FIRST (default 400; scripts that may run at the
# same time look in ranges of their own). Numbers whose lock or socket exists belong to someone
# else. start_own_display [FIRST]
start_own_display() {
    local first="${1:-400}" n t
    need_tools Xvfb xdpyinfo
    for ((n = first; n < first + 200; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        Xvfb ":$n" -screen 0 1920x1080x24 -noreset -nolisten tcp >/dev/null 2>&1 &
        own_xvfb=$!
        for ((t = 0; t < 100; t++)); do
            xdpyinfo -display ":$n" >/dev/null 2>&1 && break
            kill -0 "$own_xvfb" 2>/dev/null || break
            sleep 0.1
        done
        xdpyinfo -display ":$n" >/dev/null 2>&1 && break
        kill "$own_xvfb" 2>/dev/null || true
        wait "$own_xvfb" 2>/dev/null || true
        own_xvfb=""
    done
    [[ -n "$own_xvfb" ]] || { echo "could not start a virtual display" >&2; exit 1; }
    export DISPLAY=":$n"
}

# The manager (openbox, which frames every window), waited for until it announces itself.
start_openbox() {
    local t
    need_tools openbox xprop
    openbox >/dev/null 2>&1 &
    own_wm=$!
    for ((t = 0; t < 300; t++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        kill -0 "$own_wm" 2>/dev/null || break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || { echo "openbox did not start" >&2; exit 1; }
}

# TOP top-level windows with CHILDREN children each (bench/ManyWindows in BUILD_DIR/bench),
# waited for until the server has made and mapped them all.
start_many_windows() {
    local build="$1" top="$2" children="$3" t
    "$build/bench/ManyWindows" --top "$top" --children "$children" >"$own_work/windows.out" &
    own_windows=$!
    for ((t = 0; t < 100; t++)); do
        grep -q '^ready' "$own_work/windows.out" 2>/dev/null && break
        sleep 0.1
    done
    grep -q "^ready $((top * (1 + children)))\$" "$own_work/windows.out" || { echo "the extra windows did not appear" >&2; exit 1; }
}
