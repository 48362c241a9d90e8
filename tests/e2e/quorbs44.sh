#!/usr/bin/env bash
# End to end: the real quorbs44 on a private Xvfb screen. Rings on the screen, colours
# moving, a right click freezing it (pause mode "Total freeze") so that it sleeps without
# waking until a second start, which ends with 0 while the first keeps running.
#   tests/e2e/quorbs44.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools Xvfb xdotool import compare convert
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_start 800x600
cp "$build/bin/Quorbs44.bit" .
"$maker" Quorbs44.sav freeze rainbow.pal || fail "could not write the settings file"
before=$(md5sum <Quorbs44.sav)

QUORBS_PRESENT_LOG="$E2E/presents" run_program first.log "$program"
ppid=$PROGRAM_PID
sleep 3
kill -0 "$ppid" 2>/dev/null || { cat first.log; fail "quorbs44 ended at start-up"; }

shot a; sleep 0.7; shot b
more_than "$(lit a)" 0.002 || fail "the screen is black (lit fraction $(lit a))"
[ "$(differ a b)" != 0 ] || fail "nothing moved between two screenshots"

xdotool mousemove 400 300 click 3
sleep 0.7; shot c; sleep 1; shot d
[ "$(differ c d)" = 0 ] || fail "the screen still changes after the freezing right click ($(differ c d) pixels)"
more_than "$(lit c)" 0.002 || fail "the frozen screen is black: the rings should stay"
# Frozen, the program sleeps: its main thread neither wakes (a wake is a voluntary
# context switch) nor presents.
wakes() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$ppid/status"; }
presents() { wc -l <"$E2E/presents"; }
w0=$(wakes); p0=$(presents); sleep 5; w1=$(wakes); p1=$(presents)
[ "$((w1 - w0))" -le 1 ] || fail "the frozen program woke $((w1 - w0)) times in 5 s"
[ "$p1" = "$p0" ] || fail "the frozen program presented $((p1 - p0)) frames in 5 s"
# A second start wakes the sleeping first one, which answers and is raised.
timeout 20 "$program" >second.log 2>&1; code=$?
[ "$code" = 0 ] || { cat second.log; fail "the second start ended with $code"; }
kill -0 "$ppid" 2>/dev/null || fail "the first instance ended when the second started"
[ "$(cat second.log)" = "quorbs44 is already running on this display; it has been raised" ] ||
  { cat second.log; fail "the second start did not say that it raised the first"; }
xdotool click 3
sleep 0.7; shot e; sleep 0.5; shot f
[ "$(differ e f)" != 0 ] || fail "a second right click did not resume"

[ "$(md5sum <Quorbs44.sav)" = "$before" ] || fail "the settings file was changed"

# One instance per display: on another display the program starts as a first instance.
first_display=$DISPLAY
mkdir other
start_xvfb 640x480 "$E2E/other" || exit 1
track_process "$XVFB_PID"
run_program other.log "$program"
export DISPLAY=$first_display
sleep 3
kill -0 "$PROGRAM_PID" 2>/dev/null || { cat other.log; fail "a start on another display did not run"; }
echo "quorbs44 end to end: ok"
