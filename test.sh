#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: plain tests as they are, window and
# simulated-client tests inside one virtual display with a window manager, sound silenced.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
build=${QUENLOW_BUILD_DIR:-build}
jobs=${QUENLOW_JOBS:-$(nproc)}
# run.sh configures the same build folder without tests: turn them back on whatever ran before,
# so that every test program is built from the current sources before it runs.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENLOW_TESTS=ON -DQUENLOW_BENCH=ON >/dev/null
cmake --build "$build" -j"$jobs"

export ALSOFT_DRIVERS=null
status=0
# A run that finds no test is a failure, not a pass.
(cd "$build" && env -u DISPLAY -u WAYLAND_DISPLAY ctest -L unit -j"$jobs" --no-tests=error --output-on-failure) || status=1
# -noreset: the server must not restart (refusing connections) whenever its last client leaves.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
  cd "$1" && ctest -L display -j2 --no-tests=error --output-on-failure
  rc=$?
  kill "$wm" 2>/dev/null
  exit $rc
' _ "$build" || status=1
exit $status
