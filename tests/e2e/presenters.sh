#!/usr/bin/env bash
# End to end: both presenters of the real quorbs44 on a private Xvfb screen. For GL and
# for the direct window-surface path: the choice is the one asked for; what the screen
# shows after frames of changed tiles equals what a full redraw shows (xrefresh uncovers
# the whole screen, and the program sends everything again); frozen by a right click it
# presents nothing; a second right click resumes.
#   tests/e2e/presenters.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools Xvfb xdotool import compare xrefresh
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_start 800x600
E2E_FAIL_LOGS=("$E2E/quorbs44.log")
cp "$build/bin/Quorbs44.bit" .
"$maker" Quorbs44.sav freeze rainbow.pal || fail "could not write the settings file"

presents() { [ -f "$E2E/presents.log" ] && wc -l <"$E2E/presents.log" || echo 0; }

for presenter in gl cpu; do
  rm -f "$E2E/presents.log"
  run_program "$E2E/quorbs44.log" env QUORBS_PRESENTER=$presenter QUORBS_VERBOSE=1 \
    QUORBS_PRESENT_LOG="$E2E/presents.log" "$program"
  sleep 3
  kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$presenter: quorbs44 ended at start-up"
  case $presenter in
    gl) want="presenter: gl (QUORBS_PRESENTER=gl)" ;;
    cpu) want="presenter: window surface (QUORBS_PRESENTER=cpu)" ;;
  esac
  grep -qF "$want" "$E2E/quorbs44.log" || fail "$presenter: the log does not say '$want'"
  shot moving1; sleep 0.5; shot moving2
  [ "$(differ moving1 moving2)" != 0 ] || fail "$presenter: nothing moved"

  xdotool mousemove 400 300 click 3
  sleep 1; shot frozen
  before=$(presents); sleep 2; after=$(presents)
  [ "$before" = "$after" ] || fail "$presenter: $((after - before)) presents while frozen"
  xrefresh; sleep 1; shot redrawn
  [ "$(presents)" -gt "$after" ] || fail "$presenter: uncovering the screen presented nothing"
  [ "$(differ frozen redrawn)" = 0 ] || fail "$presenter: the full redraw differs from the frame built of changed tiles ($(differ frozen redrawn) pixels)"

  xdotool click 3
  sleep 0.7; shot resumed1; sleep 0.5; shot resumed2
  [ "$(differ resumed1 resumed2)" != 0 ] || fail "$presenter: a second right click did not resume"
  stop_process "$PROGRAM_PID"; untrack_process "$PROGRAM_PID"
done
echo "presenters: gl and window surface agree with a full redraw, sleep while frozen"
