#!/usr/bin/env bash
# End to end: quorbs44 as a native Wayland client of Weston: it starts with WAYLAND_DISPLAY
# and no DISPLAY, draws rings, pauses and resumes on a right click, a left click opens the
# settings dialog, keys scroll the help, Escape closes them, and Escape ends it
# with 0; in --window mode F11 switches to full screen and back; --background, which
# needs the layer shell Weston lacks, says so and ends with 1.
#
# Weston runs on its X11 backend inside a private Xvfb, which gives it a seat (keyboard
# and pointer) and lets the test look, click and type through X.
#   tests/e2e/wayland.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools Xvfb weston xdotool xwininfo import compare convert
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_start 1024x768
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
socket=quorbs-e2e-$$
run_program "$E2E/weston-out.log" weston --backend=x11-backend.so --use-pixman --width=800 --height=600 \
  --socket="$socket" --idle-time=0 --no-config --log="$E2E/weston.log"
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start"
output=$(xwininfo -root -tree | awk '/Weston Compositor/ {print $1; exit}')
[ -n "$output" ] || fail "no Weston output window"

cp "$build/bin/Quorbs44.bit" .
"$maker" Quorbs44.sav freeze rainbow.pal || fail "could not write the settings file"

# Weston has no layer shell: --background says so in one line and ends with 1.
code=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" timeout 10 "$program" --background >bg.out 2>bg.err || code=$?
[ "$code" = 1 ] || fail "--background without a layer shell ended with $code, not 1"
[ "$(wc -l <bg.err)" = 1 ] && grep -q "no layer shell" bg.err || fail "--background without a layer shell said: $(cat bg.err)"

# Only Wayland can be had: without DISPLAY the X11 driver finds nothing, and SDL's
# display-less drivers are refused.
run_program q.log env -u DISPLAY WAYLAND_DISPLAY="$socket" "$program"
ppid=$PROGRAM_PID
sleep 3
kill -0 "$ppid" 2>/dev/null || fail "quorbs44 ended at start-up on Wayland"

# Weston's output window, not the whole X screen.
output_shot() { import -window "$output" "$E2E/$1.png" || fail "screenshot $1"; }
output_shot a; sleep 0.7; output_shot b
more_than "$(lit a)" 0.002 || fail "no rings on the Wayland output"
[ "$(differ a b)" != 0 ] || fail "nothing moved"

xdotool mousemove --window "$output" 400 300 click 3
sleep 0.7; output_shot c; sleep 0.8; output_shot d
[ "$(differ c d)" = 0 ] || fail "a right click did not pause"
xdotool click 3

# A left click opens the settings dialog; F1 the help over it, whose text Page Down
# scrolls; Escape closes each. (Weston's X11 backend moves its pointer by the X
# pointer's moves from 0,0 where it entered, so where a click lands is not known here:
# the wheel, which goes to the window under the pointer, is not tried.)
grey() { share_of "$1" 'rgb(192,192,192)'; }
xdotool click 1
sleep 1; output_shot s1
more_than "$(grey s1)" 0.2 || fail "a left click did not open the settings dialog (grey share $(grey s1))"
xdotool windowfocus "$output" 2>/dev/null
xdotool key F1
sleep 1; output_shot h1
xdotool key Next
sleep 1; output_shot h2
[ "$(differ h1 h2)" != 0 ] || fail "Page Down did not scroll the help text"
xdotool key Escape
sleep 0.5
xdotool key Escape
sleep 1; output_shot s2
more_than 0.01 "$(grey s2)" || fail "Escape did not close the settings dialog (grey share $(grey s2))"

xdotool key Escape
await_end "$ppid" || fail "Escape did not end quorbs44"
[ "$ENDED_CODE" = 0 ] || fail "quorbs44 ended with $ENDED_CODE"
# --window on Wayland: F11 makes it full screen (the output's top strip, Weston's panel
# before, turns black) and back.
blackTop() { convert "$E2E/$1.png" -crop 800x20+0+0 +repage -fill white +opaque black -format '%[fx:1-mean]' info:; }
run_program q.log env -u DISPLAY WAYLAND_DISPLAY="$socket" "$program" --window 640x480
ppid=$PROGRAM_PID
sleep 3
kill -0 "$ppid" 2>/dev/null || fail "quorbs44 --window ended at start-up on Wayland"
output_shot w1
xdotool mousemove --window "$output" 400 300 key F11
sleep 1.5; output_shot w2
xdotool key F11
sleep 1.5; output_shot w3
awk -v a="$(blackTop w1)" -v b="$(blackTop w2)" -v c="$(blackTop w3)" \
  'BEGIN { exit !(a < 0.5 && b > 0.9 && c < 0.5) }' ||
  fail "F11 did not switch to full screen and back (black top strip $(blackTop w1) $(blackTop w2) $(blackTop w3))"
kill -TERM "$ppid"; wait "$ppid"
untrack_process "$ppid"
echo "quorbs44 on Wayland end to end: ok"
