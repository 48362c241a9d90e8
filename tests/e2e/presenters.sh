#!/usr/bin/env bash
# End to end: both presenters of the real quorbs44 on a private Xvfb screen. For GL and
# for the direct window-surface path: the choice is the one asked for; what the screen
# shows after frames of changed tiles equals what a full redraw shows (xrefresh uncovers
# the whole screen, and the program sends everything again); frozen by a right click it
# presents nothing; a second right click resumes.
#   tests/e2e/presenters.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
for tool in Xvfb xdotool import compare xrefresh; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
[ -x "$program" ] && [ -x "$maker" ] || { echo "FAIL: $program or $maker is not built"; exit 1; }

folder=$(mktemp -d /tmp/quorbs-e2e-XXXXXX)
xpid=; ppid=
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  [ -n "$ppid" ] && stop "$ppid"
  [ -n "$xpid" ] && stop "$xpid"
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$folder/quorbs44.log" 2>/dev/null; exit 1; }

start_xvfb 800x600 "$folder" || exit 1
xpid=$XVFB_PID
cp "$build/bin/Quorbs44.bit" "$folder/"
"$maker" "$folder/Quorbs44.sav" freeze rainbow.pal || fail "could not write the settings file"
mkdir -m 700 "$folder/run"
export XDG_RUNTIME_DIR=$folder/run
cd "$folder" || fail "no folder"

shot() { import -window root "$folder/$1.png" || fail "screenshot $1"; }
differ() { compare -metric AE "$folder/$1.png" "$folder/$2.png" null: 2>&1 | cut -d' ' -f1; }
presents() { [ -f "$folder/presents.log" ] && wc -l <"$folder/presents.log" || echo 0; }

for presenter in gl cpu; do
  rm -f "$folder/presents.log"
  QUORBS_PRESENTER=$presenter QUORBS_VERBOSE=1 QUORBS_PRESENT_LOG=$folder/presents.log \
    "$program" >"$folder/quorbs44.log" 2>&1 & ppid=$!
  sleep 3
  kill -0 "$ppid" 2>/dev/null || fail "$presenter: quorbs44 ended at start-up"
  case $presenter in
    gl) want="presenter: gl (QUORBS_PRESENTER=gl)" ;;
    cpu) want="presenter: window surface (QUORBS_PRESENTER=cpu)" ;;
  esac
  grep -qF "$want" "$folder/quorbs44.log" || fail "$presenter: the log does not say '$want'"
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
  stop "$ppid"; ppid=
done
echo "presenters: gl and window surface agree with a full redraw, sleep while frozen"
