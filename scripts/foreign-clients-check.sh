#!/usr/bin/env bash
# Checks that the tests pass while a player has the game open: runs the whole suite (plain tests,
# then the window and simulated-client tests) several times in a row (default 3) while eight
# game clients that the tests did not start run on the same machine and in the tests' display,
# four with a window and four without. Their characters are named Outsider_A to Outsider_H, a
# name no test gives its own clients. Reports each run; the clients are ended by pid at the end.
#   scripts/foreign-clients-check.sh [runs]
# QUENLOW_BUILD_DIR and QUENLOW_JOBS as for ./test.sh.
set -euo pipefail

# Inside the virtual display (see below), in the build folder: start the clients, run the suite.
if [ "${1:-}" = "--inside" ]; then
  runs=$2
  logs=$3
  sim=$(pwd)/sim/drakkar.exe
  work=$(mktemp -d "${TMPDIR:-/tmp}/quenlow-foreign-XXXXXX")
  pids=()
  fds=()
  stop()
  {
    for fd in "${fds[@]}"; do eval "exec $fd>&-"; done # a client ends when its input closes
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
  }
  trap stop EXIT
  letters=(A B C D E F G H)
  for i in "${!letters[@]}"; do
    options=()
    [ "$i" -ge 4 ] && options=(--no-window)
    mkfifo "$work/in$i"
    "$sim" "${options[@]}" <"$work/in$i" >"$work/out$i" 2>"$work/err$i" &
    pids+=("$!")
    exec {fd}>"$work/in$i"
    fds+=("$fd")
    printf '%s\n' "set name Outsider_${letters[$i]}" "set level 12" "set hitPoints 40" "set maxHitPoints 70" \
      "set energyPoints 20" "set maxEnergyPoints 30" "set experience 2500" >&"$fd"
  done
  # Every client has answered all seven commands once its output holds eight lines.
  for i in "${!pids[@]}"; do
    for _ in $(seq 100); do
      [ "$(grep -c . "$work/out$i" 2>/dev/null)" -ge 8 ] && break
      sleep 0.1
    done
    if ! head -n1 "$work/out$i" | grep -q '^ready ' || grep -qv '^ready \|^ok$' "$work/out$i"; then
      echo "foreign client $i did not start: $(cat "$work/out$i" "$work/err$i")" >&2
      exit 1
    fi
  done
  echo "foreign clients (pids ${pids[*]}): $(for i in "${!pids[@]}"; do sed -n 's/^ready .* window=\(0x[0-9a-f]*\)$/\1/p' "$work/out$i"; done | tr '\n' ' ')"
  passed=0
  for run in $(seq "$runs"); do
    log="$logs/run-$run.log"
    begun=$SECONDS
    result="passed"
    (env -u DISPLAY -u WAYLAND_DISPLAY ctest -L unit -j"${QUENLOW_JOBS:-$(nproc)}" --no-tests=error --output-on-failure \
      && ctest -L display --no-tests=error --output-on-failure) >"$log" 2>&1 || result="FAILED"
    for pid in "${pids[@]}"; do
      kill -0 "$pid" 2>/dev/null || { echo "foreign client $pid ended during run $run: the run counts for nothing" >&2; exit 1; }
    done
    [ "$result" = "passed" ] && passed=$((passed + 1))
    summary=$(grep -E "tests passed, .* tests failed" "$log" | tr '\n' ';' || true)
    echo "run $run of $runs: $result in $((SECONDS - begun)) s; ${summary:-no ctest summary} (log: $log)"
    if [ "$result" = "FAILED" ]; then
      sed -n '/The following tests FAILED/,/^$/p' "$log"
      grep -E "^\[  FAILED  \]|Failure$|Which is|^X Error" "$log" | sort -u | head -n 20 || true
    fi
  done
  echo "$passed of $runs runs passed with eight foreign game clients running"
  [ "$passed" -eq "$runs" ]
  exit
fi

cd "$(dirname "$0")/.."
runs=${1:-3}
case "$runs" in '' | *[!0-9]* | 0) echo "usage: $0 [runs]" >&2; exit 2 ;; esac
./scripts/setup.sh
build=${QUENLOW_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENLOW_TESTS=ON -DQUENLOW_BENCH=ON >/dev/null
cmake --build "$build" -j"${QUENLOW_JOBS:-$(nproc)}"
logs=$(cd "$build" && pwd)/foreign-clients-check
mkdir -p "$logs"
./scripts/display-tests.sh "$build" bash "$(pwd)/scripts/foreign-clients-check.sh" --inside "$runs" "$logs"
