#!/usr/bin/env bash
# End to end: quorbs44's display options on the real X server. --monitor 0 and
# --all-monitors cover the screen with rings; --each-monitor's copy ends with its
# starter, and on a saver's window that is not there or lies on no monitor it says which;
# a display that is not there is a usage error naming the ones that are. (Xvfb cannot
# place two heads apart: with +xinerama
# both start at 0,0 and SDL sees one display; two heads side by side are tested on Xorg's
# dummy driver, x11_monitors.sh, and with a faked display list in the unit tests,
# TwoMonitorsTest.)
#   tests/e2e/monitors.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools Xvfb xwininfo import convert cc
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_start 1024x768
E2E_FAIL_LOGS=("$E2E/q.log")
cp "$build/bin/Quorbs44.bit" .
"$maker" Quorbs44.sav freeze rainbow.pal || fail "could not write the settings file"

for option in "--monitor 0" "--all-monitors"; do
  # shellcheck disable=SC2086
  run_program q.log "$program" $option
  sleep 2.5
  kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$option: ended at start-up"
  shot shot
  more_than "$(lit shot)" 0.002 || fail "$option: no rings"
  xwininfo -root -tree | grep -q "1024x768+0+0" || fail "$option: no window covers the screen ($(xwininfo -root -tree | tail -3))"
  stop_process "$PROGRAM_PID"; untrack_process "$PROGRAM_PID"
done

# --each-monitor's copy ends with the process that started it, even one killed with
# SIGKILL (which hands no signal on).
run_program q.log "$program" --each-monitor
starter=$PROGRAM_PID
sleep 2.5
copy=$(pgrep -P "$starter" | head -1)
[ -n "$copy" ] || fail "--each-monitor started no copy ($(cat q.log))"
kill -9 "$starter"; wait "$starter" 2>/dev/null; untrack_process "$starter"
track_process "$copy"
for _ in $(seq 30); do kill -0 "$copy" 2>/dev/null || break; sleep 0.1; done
kill -0 "$copy" 2>/dev/null && fail "--each-monitor: the copy still runs 3 s after its starter was killed"
untrack_process "$copy"

# A saver's window that is not there, or lies on no monitor: one line that says which.
cc -o plain_window "$here/lib/plain_window.c" -lX11 || fail "the test's window helper did not build"
./plain_window 200 100 3000 3000 >id &
track_process "$!"
for _ in $(seq 50); do [ -s id ] && break; sleep 0.1; done
off=$(head -1 id)
[ -n "$off" ] || fail "the test's window did not appear"
for window in "$off" 0x7ffffe; do
  XSCREENSAVER_WINDOW=$window timeout 20 "$program" -root --each-monitor >q.log 2>&1; code=$?
  [ "$code" = 1 ] || fail "-root --each-monitor on window $window ended with $code ($(cat q.log))"
  case $window in
    "$off") want="the window (200x100+3000+3000) lies on no monitor" ;;
    *) want="there is no window 0x7ffffe on this display" ;;
  esac
  grep -qF -- "--each-monitor: $want" q.log || fail "-root --each-monitor on window $window said: $(cat q.log)"
done

timeout 20 "$program" --monitor 1 >q.log 2>&1; code=$?
[ "$code" = 2 ] || fail "--monitor 1 on one display ended with $code"
grep -q "there is no display 1; the displays are 0 to 0" q.log || fail "--monitor 1: $(cat q.log)"
# A usage error like any other bad value: the line, then where to find the help.
[ "$(tail -n 1 q.log)" = "Try 'quorbs44 --help'." ] || fail "--monitor 1 does not point at the help: $(cat q.log)"
echo "quorbs44 monitors end to end: ok"
