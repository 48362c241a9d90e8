#!/usr/bin/env bash
# End to end: the X11 shared-memory presenter on a private Xvfb screen (which has MIT-SHM).
# (Its unit tests, which read the window back, start an Xvfb of their own in the unit
# run.) The real quorbs44, left to choose on Xvfb's software GL, takes it, keeps no GL
# (one thread, no GL driver mapped), logs the pixels it writes and sends, and what it
# shows after frames of changed pixels equals a full redraw.
#   tests/e2e/x11_presenter.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools Xvfb xdotool import compare xrefresh xdpyinfo
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_start 800x600
xdpyinfo -queryExtensions | grep -q MIT-SHM || { echo "SKIP: this Xvfb has no MIT-SHM"; exit "$SKIP_CODE"; }
E2E_FAIL_LOGS=("$E2E/*.log")

cp "$build/bin/Quorbs44.bit" .
"$maker" Quorbs44.sav freeze rainbow.pal || fail "could not write the settings file"
run_program "$E2E/quorbs44.log" env -u QUORBS_PRESENTER QUORBS_VERBOSE=1 QUORBS_PRESENT_LOG="$E2E/presents.log" "$program"
sleep 3
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "quorbs44 ended at start-up"
grep -q "presenter: x11 shared pixmap" "$E2E/quorbs44.log" || fail "the program did not choose the X11 presenter"

threads=$(ls "/proc/$PROGRAM_PID/task" | wc -l)
[ "$threads" = 1 ] || fail "quorbs44 runs $threads threads, not 1"
gl=$(grep -E '/lib(GL|GLX|GLdispatch|EGL|OpenGL)[._]|libgallium|libLLVM|_dri\.so' "/proc/$PROGRAM_PID/maps" | awk '{print $6}' | sort -u)
[ -z "$gl" ] || fail "GL is mapped into quorbs44: $gl"
# Each present logs its time, the pixels written and the pixels sent; a frame of rings
# sends something and far from the whole screen.
tail -n 1 "$E2E/presents.log" | awk '{ exit !(NF == 3 && $3 > 0 && $3 < 800 * 600) }' ||
  fail "the present log does not count what a frame sent: $(tail -n 1 "$E2E/presents.log")"

shot moving1; sleep 0.5; shot moving2
[ "$(differ moving1 moving2)" != 0 ] || fail "nothing moved"
xdotool mousemove 400 300 click 3
sleep 1; shot frozen
xrefresh; sleep 1; shot redrawn
[ "$(differ frozen redrawn)" = 0 ] || fail "the full redraw differs from the frame built of changed pixels ($(differ frozen redrawn) pixels)"
echo "x11 presenter: shows the composed scene, keeps no GL, a full redraw agrees"
