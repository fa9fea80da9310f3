#!/usr/bin/env bash
# Checks that the window and simulated-client tests do not depend on a fast machine: runs them
# several times in a row (default 5) while stress-ng keeps every core busy, and reports each run
# with the load average seen. stress-ng is needed only for this check, so ./test.sh does not
# install it; this script does, when it is missing.
#   scripts/busy-check.sh [runs]
# QUENLOW_STRESS_CPU sets stress-ng's worker count (default 0: one per core); more workers than
# cores give a higher load, e.g. 48 on 8 cores for a load of about 50.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
case "$runs" in '' | *[!0-9]* | 0) echo "usage: $0 [runs]" >&2; exit 2 ;; esac

./scripts/setup.sh
if ! dpkg -s stress-ng >/dev/null 2>&1; then
  echo "Installing: stress-ng"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends stress-ng
fi

build=${QUENLOW_BUILD_DIR:-build}
jobs=${QUENLOW_JOBS:-$(nproc)}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUENLOW_TESTS=ON -DQUENLOW_BENCH=ON >/dev/null
cmake --build "$build" -j"$jobs"
logs="$build/busy-check"
mkdir -p "$logs"

load() { cut -d' ' -f1 /proc/loadavg; }

# The time limit only guards against a stress-ng left behind.
stress-ng --cpu "${QUENLOW_STRESS_CPU:-0}" --timeout 4h --quiet &
stress=$!
sampler=""
stop()
{
  [ -n "$sampler" ] && kill "$sampler" 2>/dev/null
  kill "$stress" 2>/dev/null
  wait "$stress" 2>/dev/null
}
trap stop EXIT

# The load average follows in about a minute: the first run starts on a busy machine.
cores=$(nproc)
for _ in $(seq 36); do
  awk -v cores="$cores" '{ exit !($1 >= cores) }' /proc/loadavg && break
  sleep 5
done
echo "stress-ng (pid $stress, --cpu ${QUENLOW_STRESS_CPU:-0}) keeps $cores cores busy; load average now $(load)"
passed=0
lowest=""
highest=""
for run in $(seq "$runs"); do
  log="$logs/run-$run.log"
  samples="$logs/run-$run.load"
  # The 1-minute load average, every five seconds while the run lasts.
  (while :; do load; sleep 5; done) >"$samples" &
  sampler=$!
  begun=$SECONDS
  if ./scripts/display-tests.sh "$build" >"$log" 2>&1; then
    result="passed"
    passed=$((passed + 1))
  else
    result="FAILED"
  fi
  kill "$sampler" 2>/dev/null || true
  wait "$sampler" 2>/dev/null || true
  sampler=""
  load >>"$samples"
  least=$(sort -g "$samples" | head -n1)
  most=$(sort -g "$samples" | tail -n1)
  [ -z "$lowest" ] || [ "$(printf '%s\n%s\n' "$least" "$lowest" | sort -g | head -n1)" = "$least" ] && lowest=$least
  [ -z "$highest" ] || [ "$(printf '%s\n%s\n' "$most" "$highest" | sort -g | tail -n1)" = "$most" ] && highest=$most
  summary=$(grep -E "tests passed, .* tests failed" "$log" | tail -n1 || true)
  echo "run $run of $runs: $result in $((SECONDS - begun)) s, load average $least to $most; ${summary:-no ctest summary} (log: $log)"
  if [ "$result" = "FAILED" ]; then
    sed -n '/The following tests FAILED/,$p' "$log"
    grep -E "^\[  FAILED  \]|Failure$|^X Error" "$log" | sort -u | head -n 20 || true
  fi
done
echo "$passed of $runs runs passed with every core busy; 1-minute load average seen: $lowest to $highest"
[ "$passed" -eq "$runs" ]
