#!/usr/bin/env bash
# End to end: what a newcomer meets first. In an empty folder quorbs44 shows "Making
# default file" before the file is there and makes it after OK; Escape then quits at
# once, the pointer left where it was (without a window manager, with openbox, and beside
# the XScreenSaver daemon once its start-up splash has gone, where they are installed).
# SIGTERM or Ctrl+C's SIGINT while the box is up end it with 128 + the signal and make
# no file: only an answer to the box does.
# o_merge with a missing file shows its error over its own window, not in a host window
# of the box's size. A -window-id that names no window, and a display the host cannot
# draw on, are one line each and exit 1.
#   tests/e2e/first_start.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
merge=$build/bin/o_merge
require_tools Xvfb xdotool xwininfo
[ -x "$program" ] && [ -x "$merge" ] || fail "$program or $merge is not built"

e2e_start 1024x768
E2E_FAIL_LOGS=("$E2E/*.log")
cp "$build/bin/Quorbs44.bit" .
# first_start HOW: the box, then the file on Enter, then Escape quits at once.
first_start() {
  rm -f Quorbs44.sav
  run_program q.log "$program"
  sleep 2
  kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$1: quorbs44 ended at start-up"
  [ ! -e Quorbs44.sav ] || fail "$1: the settings file was made while the box still said it would be"
  xdotool key Return
  sleep 1.5
  [ "$(stat -c %s Quorbs44.sav 2>/dev/null)" = 2644 ] || fail "$1: OK on the box made no default file"
  xdotool key Escape
  await_end "$PROGRAM_PID" || fail "$1: Escape after the first-start box did not quit"
  [ "$ENDED_CODE" = 0 ] || fail "$1: Escape ended quorbs44 with $ENDED_CODE"
}
first_start "without a window manager"

# The host window appears with the box, the main window only after it is answered. A
# background job ignores SIGINT unless given it back (env --default-signal), as a
# terminal's foreground program has it.
for signal in TERM INT; do
  rm -f Quorbs44.sav
  run_program q.log env --default-signal=INT "$program"
  timeout 10 xdotool search --sync --onlyvisible --pid "$PROGRAM_PID" >/dev/null ||
    fail "SIG$signal: no window of quorbs44 appeared"
  kill -"$signal" "$PROGRAM_PID"
  await_end "$PROGRAM_PID" || fail "SIG$signal while the first-start box was up did not end quorbs44"
  [ "$ENDED_CODE" = $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal ended quorbs44 with $ENDED_CODE"
  [ ! -e Quorbs44.sav ] || fail "SIG$signal while the first-start box was up made the default file"
done
if command -v openbox >/dev/null 2>&1; then
  openbox >wm.log 2>&1 &
  wm=$!
  track_process "$wm"
  sleep 1
  first_start "with a window manager"
  stop_process "$wm"; untrack_process "$wm"
fi

# Beside the XScreenSaver daemon, started with the display as a session starts it: the
# splash it shows at its start grabs the keyboard (over our window, raised again when
# covered) until a key, a click or its 5 s end it, so a key typed then is the daemon's
# and the box stays. A first start then looks as if Escape did nothing: the Enter ended
# the splash, the Escape ended the box, only the next key quits. Once the splash is gone
# every key is ours again; that, and not the daemon's own behaviour, is what must hold.
# The daemon's log (-verbose) says when it starts the splash's process and when that ends.
splash_started() { grep -q 'launched xscreensaver-auth --splash' saver.log; }
splash_ended() { grep -q 'xscreensaver-auth exited' saver.log; }
if command -v xscreensaver >/dev/null 2>&1 && command -v xhost >/dev/null 2>&1 && saver_user; then
  chmod 755 "$E2E"
  mkdir -p saver-home && chown "$SAVER_USER:" saver-home
  xhost "+si:localuser:$SAVER_USER" >/dev/null
  "${AS_USER[@]}" env HOME="$E2E/saver-home" DISPLAY="$DISPLAY" PATH="$PATH" xscreensaver -verbose >saver.log 2>&1 &
  saver=$!
  track_process "$saver"
  for _ in $(seq 100); do splash_started && break; sleep 0.1; done
  rm -f Quorbs44.sav
  run_program q.log "$program"
  sleep 2
  if splash_started && ! splash_ended; then
    xdotool key Return
    sleep 1.5
    [ ! -e Quorbs44.sav ] && echo "note: XScreenSaver's splash took the Enter typed while it was up; the box stayed"
  fi
  if splash_started; then
    for _ in $(seq 100); do splash_ended && break; sleep 0.1; done
    splash_ended || fail "XScreenSaver's splash was still up after 10 s"
  fi
  if [ ! -e Quorbs44.sav ]; then
    xdotool key Return
    sleep 1.5
  fi
  [ "$(stat -c %s Quorbs44.sav 2>/dev/null)" = 2644 ] || fail "beside XScreenSaver: OK on the box made no default file"
  xdotool key Escape
  await_end "$PROGRAM_PID" || fail "beside XScreenSaver: Escape after the first-start box did not quit"
  stop_process "$saver"; untrack_process "$saver"
fi

run_program m.log "$merge" Quorbs44.sav missing.sav
sleep 2
size() { xwininfo -root -children | awk '/"o_merge"/ { print $(NF-1); exit }' | cut -d+ -f1; }
box=$(size)
xdotool key Return
sleep 1
after=$(size)
[ "$box" = "$after" ] || fail "the host window changed from $box to $after after the box"
[ "${after%x*}" -gt 400 ] && [ "${after#*x}" -gt 250 ] || fail "o_merge's host window is $after: the error box's size"
stop_process "$PROGRAM_PID"; untrack_process "$PROGRAM_PID"

timeout 20 "$program" -window-id 0x12345678 >w.log 2>&1; code=$?
[ "$code" = 1 ] || fail "-window-id of no window ended with $code"
[ "$(cat w.log)" = "quorbs44: there is no window 0x12345678 on this display" ] || fail "-window-id of no window said: $(cat w.log)"
# A display the host cannot draw on (8 bits a pixel) is there: one line saying so, not
# that no display could be opened.
mkdir -p deep8
start_xvfb 640x480x8 "$E2E/deep8" || exit 1
track_process "$XVFB_PID"
timeout 20 "$program" >d8.log 2>&1; code=$?
[ "$code" = 1 ] || fail "an 8-bit display ended quorbs44 with $code"
[ "$(wc -l <d8.log)" = 1 ] && grep -q '^quorbs44: no window could be made on this display: ' d8.log ||
  fail "an 8-bit display: $(cat d8.log)"
echo "first start end to end: ok"
