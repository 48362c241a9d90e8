#!/usr/bin/env bash
# End to end: quorbs44 as a native Wayland client of Weston: it starts with WAYLAND_DISPLAY
# and no DISPLAY, draws rings, pauses and resumes on a right click, and Escape ends it
# with 0; in --window mode F11 switches to full screen and back.
#
# Weston runs on its X11 backend inside a private Xvfb, which gives it a seat (keyboard
# and pointer) and lets the test look and type through X. Weston's headless backend
# cannot be used: it offers no wl_seat, and SDL 2.26 crashes (SIGSEGV inside SDL_Init)
# on a compositor without one.
#   tests/e2e/wayland.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
for tool in Xvfb weston xdotool xwininfo import compare convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }  # ctest: skipped
done
[ -x "$program" ] && [ -x "$maker" ] || { echo "FAIL: $program or $maker is not built"; exit 1; }

folder=$(mktemp -d /tmp/quorbs-e2e-XXXXXX)
xpid=; wpid=; ppid=
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  for p in "$ppid" "$wpid" "$xpid"; do [ -n "$p" ] && stop "$p"; done
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$folder"/*.log; do echo "--- $f"; tail -20 "$f"; done; exit 1; }

start_xvfb 1024x768 "$folder" || exit 1
xpid=$XVFB_PID
mkdir -m 700 "$folder/run"
export XDG_RUNTIME_DIR=$folder/run
socket=quorbs-e2e-$$
weston --backend=x11-backend.so --use-pixman --width=800 --height=600 --socket="$socket" --idle-time=0 \
  --no-config --log="$folder/weston.log" >"$folder/weston-out.log" 2>&1 & wpid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start"
output=$(xwininfo -root -tree | awk '/Weston Compositor/ {print $1; exit}')
[ -n "$output" ] || fail "no Weston output window"

cp "$build/bin/Quorbs44.bit" "$folder/"
"$maker" "$folder/Quorbs44.sav" freeze rainbow.pal || fail "could not write the settings file"
cd "$folder" || fail "no folder"

# Only Wayland can be had: without DISPLAY the X11 driver finds nothing, and SDL's
# display-less drivers are refused.
env -u DISPLAY WAYLAND_DISPLAY="$socket" "$program" >q.log 2>&1 & ppid=$!
sleep 3
kill -0 "$ppid" 2>/dev/null || fail "quorbs44 ended at start-up on Wayland"

lit() { convert "$1" -colorspace gray -threshold 1% -format '%[fx:mean]' info:; }
differ() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
shot() { import -window "$output" "$1" || fail "screenshot $1"; }
shot a.png; sleep 0.7; shot b.png
awk -v m="$(lit a.png)" 'BEGIN { exit !(m > 0.002) }' || fail "no rings on the Wayland output"
[ "$(differ a.png b.png)" != 0 ] || fail "nothing moved"

xdotool mousemove --window "$output" 400 300 click 3
sleep 0.7; shot c.png; sleep 0.8; shot d.png
[ "$(differ c.png d.png)" = 0 ] || fail "a right click did not pause"
xdotool click 3

xdotool windowfocus "$output" 2>/dev/null
xdotool key Escape
for _ in $(seq 30); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ppid" 2>/dev/null && fail "Escape did not end quorbs44"
wait "$ppid"; code=$?; ppid=
[ "$code" = 0 ] || fail "quorbs44 ended with $code"
# --window on Wayland: F11 makes it full screen (the output's top strip, Weston's panel
# before, turns black) and back.
blackTop() { convert "$1" -crop 800x20+0+0 +repage -fill white +opaque black -format '%[fx:1-mean]' info:; }
env -u DISPLAY WAYLAND_DISPLAY="$socket" "$program" --window 640x480 >q.log 2>&1 & ppid=$!
sleep 3
kill -0 "$ppid" 2>/dev/null || fail "quorbs44 --window ended at start-up on Wayland"
shot w1.png
xdotool mousemove --window "$output" 400 300 key F11
sleep 1.5; shot w2.png
xdotool key F11
sleep 1.5; shot w3.png
awk -v a="$(blackTop w1.png)" -v b="$(blackTop w2.png)" -v c="$(blackTop w3.png)" \
  'BEGIN { exit !(a < 0.5 && b > 0.9 && c < 0.5) }' ||
  fail "F11 did not switch to full screen and back (black top strip $(blackTop w1.png) $(blackTop w2.png) $(blackTop w3.png))"
kill -TERM "$ppid"; wait "$ppid"; ppid=
echo "quorbs44 on Wayland end to end: ok"
