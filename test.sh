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
# The window and simulated-client tests, in a virtual display of their own.
./scripts/display-tests.sh "$build" || status=1
exit $status
