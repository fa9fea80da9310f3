#!/usr/bin/env bash
# Runs the window and simulated-client tests of a build folder (ctest label "display") inside one
# virtual display of their own, with a window manager, sound silenced. Its exit status is ctest's.
#   scripts/display-tests.sh [build folder] [command ...]   (default: build)
# With a command, that command runs in the build folder inside the display instead of the tests
# (its exit status is the script's), e.g. scripts/foreign-clients-check.sh, which starts game
# clients of its own in the display before it runs the tests.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
export ALSOFT_DRIVERS=null
# Generous: on a machine whose every core is busy the server and the manager start slowly.
patience=300

# The command inside creates this file first thing, so the watchdog below knows it has started.
started=$(mktemp -u "${TMPDIR:-/tmp}/quenlow-display-started.XXXXXX")

inside='
touch "$2"
deadline=$((SECONDS + $3))
# xvfb-run may have been nudged on (see below) before its server answers: wait until it does.
until xprop -root >/dev/null 2>&1; do
  if [ $SECONDS -ge $deadline ]; then echo "The virtual display never answered." >&2; exit 1; fi
  sleep 0.2
done
openbox >/dev/null 2>&1 &
wm=$!
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  if [ $SECONDS -ge $deadline ]; then echo "The window manager never started." >&2; kill "$wm"; exit 1; fi
  sleep 0.2
done
cd "$1" || exit 1
if [ $# -gt 3 ]; then
  shift 3
  "$@"
else
  ctest -L display --no-tests=error --output-on-failure
fi
rc=$?
kill "$wm" 2>/dev/null
exit $rc
'

# -noreset: the server must not restart (refusing connections) whenever its last client leaves.
shift || true
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash -c "$inside" _ "$build" "$started" "$patience" "$@" &
runner=$!

# Debian's xvfb-run traps SIGUSR1 with ":", starts the server and then `wait`s for the server's
# "ready" signal. On a busy machine that signal can come before the wait has begun; it is lost
# then, and xvfb-run waits forever. Until the command inside has started, this sends the signal
# again every two seconds once the server answers (the trap makes an extra one harmless; before
# the server runs, xvfb-run has not set the trap yet and must not get it).
nudge()
{
  while [ ! -e "$started" ] && kill -0 "$runner" 2>/dev/null; do
    sleep 2
    for stat in /proc/[0-9]*/stat; do
      read -r pid name _ parent _ 2>/dev/null <"$stat" || continue
      [ "$parent" = "$runner" ] && [ "$name" = "(Xvfb)" ] || continue
      arguments=$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline") || continue
      display=$(sed -n 's/^Xvfb \(:[0-9][0-9]*\) .*/\1/p' <<<"$arguments")
      authority=$(sed -n 's/.* -auth \([^ ]*\).*/\1/p' <<<"$arguments")
      [ -n "$display" ] || continue
      if XAUTHORITY=$authority xprop -display "$display" -root >/dev/null 2>&1 && [ ! -e "$started" ]; then
        kill -USR1 "$runner" 2>/dev/null
      fi
    done
  done
}
nudge &
watchdog=$!

status=0
wait "$runner" || status=$?
kill "$watchdog" 2>/dev/null
wait "$watchdog" 2>/dev/null
rm -f "$started"
exit $status
