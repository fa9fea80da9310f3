#!/usr/bin/env bash
# Installs what is missing, builds in Release, prepares Data/ and starts the program from it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
build=${QUENLOW_BUILD_DIR:-build}
# Only the program is built; test.sh turns the tests back on in the same folder.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENLOW_TESTS=OFF -DQUENLOW_BENCH=OFF >/dev/null
cmake --build "$build" -j"${QUENLOW_JOBS:-$(nproc)}" --target Quenlow quenlow_data
# The player's own files (Lockers.db, Config.cfg, item pictures) stay; only our art is refreshed.
mkdir -p Data/QuenlowData/Items
cp -f "$build"/Data/QuenlowData/*.* Data/QuenlowData/
exec "$build"/Quenlow "$@"
