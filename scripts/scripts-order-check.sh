#!/usr/bin/env bash
# Checks that ./test.sh builds and runs the current tests whatever ran before it in the same clone:
#   1. a fresh clone: ./run.sh, then ./test.sh must run tests (not "No tests were found");
#   2. a fresh clone: ./test.sh, ./run.sh, then a test that fails is added and ./test.sh must
#      build and run it (not the test programs built before run.sh).
# run.sh is run without a display: it builds and starts the program, which says it has no display
# and exits 1, so the check needs no window.
#   scripts/scripts-order-check.sh     (clones this repository's committed HEAD; takes minutes)
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quenlow-order-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "scripts-order-check: $*" >&2; exit 1; }

fresh_clone()
{
    rm -rf "$work/clone"
    git clone -q "$repo" "$work/clone" || fail "could not clone $repo"
}

run_program()
{
    local rc
    (cd "$work/clone" && env -u DISPLAY -u WAYLAND_DISPLAY ./run.sh) >"$work/run.out" 2>&1
    rc=$?
    if [ $rc -ne 1 ] || ! grep -q "No X display could be opened" "$work/run.out"; then
        cat "$work/run.out" >&2
        fail "run.sh did not build and start the program (status $rc)"
    fi
}

# Runs ./test.sh; its status goes to the caller, its output to $work/test.out.
run_tests()
{
    (cd "$work/clone" && ./test.sh) >"$work/test.out" 2>&1
}

# The number of test programs ctest ran, over both of test.sh's ctest runs.
tests_ran()
{
    sed -n 's/.*tests passed, [0-9]* tests* failed out of \([0-9]*\).*/\1/p' "$work/test.out" |
        awk '{ n += $1 } END { print n + 0 }'
}

echo "1. run.sh, then test.sh"
fresh_clone
run_program
if ! run_tests; then
    tail -n 40 "$work/test.out" >&2
    fail "test.sh failed after run.sh"
fi
count=$(tests_ran)
[ "$count" -gt 0 ] || fail "test.sh after run.sh ran no test"
echo "   test.sh ran $count test programs"

echo "2. test.sh, run.sh, a new failing test, then test.sh"
fresh_clone
run_tests || { tail -n 40 "$work/test.out" >&2; fail "test.sh failed in a fresh clone"; }
run_program
# A unit test added after run.sh: test.sh must rebuild its program and report the failure.
target=$(cd "$work/clone" && git ls-files 'tests/lockers/*Test.cpp' | head -n 1)
[ -n "$target" ] || fail "no unit test source to add a case to"
printf '\nTEST(ScriptsOrderCheck, AddedAfterRunSh) { FAIL() << "added after run.sh"; }\n' \
    >>"$work/clone/$target"
if run_tests; then
    fail "test.sh passed although a failing test was added: it ran stale test programs"
fi
grep -q "added after run.sh" "$work/test.out" ||
    { tail -n 40 "$work/test.out" >&2; fail "test.sh failed, but not on the added test"; }
echo "   test.sh rebuilt the tests and reported the added failing one"
echo "scripts-order-check: both orders build and run the current tests"
