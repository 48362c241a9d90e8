#!/usr/bin/env bash
# End to end: quorbs44 --window on a private Xvfb screen. A 640 x 480 window with rings
# and the frame-rate readout, rings rebuilt for a bigger size when it is resized, Enter
# opening the settings dialog inside it, Escape closing the dialog and then the program
# with exit 0; --preset with an unknown name lists the stored names and ends with 2.
#   tests/e2e/window_mode.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools Xvfb xdotool xwininfo import convert
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_start 1024x768
E2E_FAIL_LOGS=("$E2E/q.log")
cp "$build/bin/Quorbs44.bit" "$build/bin/Quorbs44.hlp" .
"$maker" Quorbs44.sav freeze rainbow.pal || fail "could not write the settings file"

# The window's place and size: "x y width height".
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width/ {w=$2} /Height/ {h=$2} END {print x, y, w, h}'
}

run_program q.log "$program" --window 640x480 --fps
ppid=$PROGRAM_PID
for _ in $(seq 50); do id=$(xdotool search --name "Quorbits from Far-Away" 2>/dev/null | head -1); [ -n "$id" ] && break; sleep 0.1; done
[ -n "$id" ] || fail "no window named Quorbits from Far-Away"
sleep 1.5
read -r x y w h <<<"$(geometry "$id")"
[ "$w x $h" = "640 x 480" ] || fail "the window is $w x $h"
shot shot
crop shot "${w}x${h}+${x}+${y}" inside
more_than "$(lit inside)" 0.002 || fail "no rings in the window"
# The readout: white text in the top-left corner.
crop inside 80x16+0+0 corner
more_than "$(share_of corner white)" 0.02 || fail "no frame-rate readout in the corner"

# Resized: the window keeps the new size and the rings go on in it.
xdotool windowsize "$id" 1000 700
sleep 1.5
read -r x y w h <<<"$(geometry "$id")"
[ "$w x $h" = "1000 x 700" ] || fail "the window did not take the new size ($w x $h)"
shot big
crop big "${w}x${h}+${x}+${y}" big-inside
more_than "$(lit big-inside)" 0.002 || fail "no rings after the resize"

# Enter opens the settings dialog in the window; Escape closes it, a second one quits.
xdotool windowfocus "$id" 2>/dev/null
xdotool key Return
sleep 1.5
shot dialog
crop dialog "${w}x${h}+${x}+${y}" dialog-inside
# The dialog's grey weighed by its brightness (0.75): 0.05 is about 6.6 % of the window.
grey=$(convert "$E2E/dialog-inside.png" -fill black +opaque "#C0C0C0" -format '%[fx:mean]' info:)
more_than "$grey" 0.05 || fail "Enter opened no settings dialog (grey $grey)"
xdotool key Escape
sleep 0.7
kill -0 "$ppid" 2>/dev/null || fail "Escape in the dialog ended the program"
xdotool key Escape
await_end "$ppid" || fail "Escape did not quit"
[ "$ENDED_CODE" = 0 ] || fail "Escape ended the program with $ENDED_CODE"

timeout 20 "$program" --window --preset "No such setting" >q.log 2>&1; code=$?
[ "$code" = 2 ] || fail "an unknown preset ended with $code"
grep -q 'there is no setting "No such setting"; the stored settings are: "' q.log || fail "the unknown preset's message: $(cat q.log)"
echo "quorbs44 window mode end to end: ok"
