#!/usr/bin/env bash
# End to end: quorbs44 as a screen-saver hack. A plain X window made by the test (as a
# saver or its preview makes one, taking its own keys and buttons) is handed over with
# -window-id: rings appear inside it in the palette's colours and nowhere else, follow
# its resize, keys do nothing, a normal start runs beside it, and SIGTERM ends it with 0
# within a second. $XSCREENSAVER_WINDOW is taken the same way. When the window goes
# away the hack ends with 0.
#   tests/e2e/screensaver.sh BUILD_DIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools Xvfb xdotool import convert cc
[ -f /usr/include/X11/Xlib.h ] || { echo "SKIP: the Xlib headers (libx11-dev) are not installed"; exit "$SKIP_CODE"; }
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_start 800x600
E2E_FAIL_LOGS=("$E2E/*.log")
cc -o "$E2E/plain_window" "$here/lib/plain_window.c" -lX11 || fail "the test's window helper did not build"
cp "$build/bin/Quorbs44.bit" .
"$maker" Quorbs44.sav freeze rainbow.pal || fail "could not write the settings file"

"$E2E/plain_window" 320 240 >"$E2E/id" &
hpid=$!
track_process "$hpid"
for _ in $(seq 50); do [ -s "$E2E/id" ] && break; sleep 0.1; done
id=$(head -1 "$E2E/id")
[ -n "$id" ] || fail "the test's window did not appear"

# The palette's colours as ImageMagick writes them (#RRGGBB), black beside them.
{ tail -n +2 "$build/bin/PALETTE/rainbow.pal" | awk '{ printf "#%02X%02X%02X\n", $1, $2, $3 }'; echo "#000000"; } |
  LC_ALL=C sort -u >"$E2E/palette"
colours() { convert "$E2E/$1.png" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | LC_ALL=C sort -u; }

run_program "$E2E/saver.log" "$program" -window-id "$id"
ppid=$PROGRAM_PID
sleep 2.5
kill -0 "$ppid" 2>/dev/null || fail "the hack ended at start-up"
shot root
crop root 320x240+0+0 inside
convert "$E2E/root.png" -fill black -draw "rectangle 0,0 319,239" "$E2E/outside.png"
more_than "$(lit inside)" 0.01 || fail "no rings in the window (lit $(lit inside))"
awk -v m="$(lit outside)" 'BEGIN { exit !(m == 0) }' || fail "drawing outside the window"
strange=$(colours inside | LC_ALL=C comm -23 - "$E2E/palette" | wc -l)
[ "$strange" = 0 ] || fail "$strange colours in the window are not the palette's: $(colours inside | LC_ALL=C comm -23 - "$E2E/palette" | head -5 | tr '\n' ' ')"

# Keys and clicks belong to the saver: Escape or a click must not end or pause the hack.
xdotool mousemove 100 100 click 1 key Escape key Return
sleep 0.5
kill -0 "$ppid" 2>/dev/null || fail "a key or a click ended the hack"

# The saver's window grows: the hack follows it.
xdotool windowsize "$id" 480 360
sleep 1.5
shot grown
crop grown 160x360+320+0 new-part
more_than "$(lit new-part)" 0.001 || fail "nothing drawn in the grown part of the window"

# A normal start runs beside the hack: the hack is not an instance of the program.
run_program "$E2E/normal.log" "$program" --window 640x480
npid=$PROGRAM_PID
sleep 2
kill -0 "$npid" 2>/dev/null || fail "a normal start beside the hack ended"
grep -q "already running" "$E2E/normal.log" && fail "the normal start took the hack for itself"
stop_process "$npid"; untrack_process "$npid"

start=$(date +%s%N)
kill -TERM "$ppid"
wait "$ppid"; code=$?
untrack_process "$ppid"
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" = 0 ] || fail "SIGTERM ended the hack with $code"
[ "$took" -lt 1000 ] || fail "SIGTERM took $took ms"

# The same window through $XSCREENSAVER_WINDOW and -root, as XScreenSaver starts a hack.
run_program "$E2E/env.log" env XSCREENSAVER_WINDOW="$id" "$program" -root
ppid=$PROGRAM_PID
sleep 2
kill -0 "$ppid" 2>/dev/null || fail "the hack ended at start-up with XSCREENSAVER_WINDOW"
shot env
crop env 480x360+0+0 env-inside
more_than "$(lit env-inside)" 0.01 || fail "no rings through XSCREENSAVER_WINDOW"
kill -TERM "$ppid"; wait "$ppid"; code=$?
untrack_process "$ppid"
[ "$code" = 0 ] || fail "SIGTERM ended the hack with $code"
# The saver's window goes away under the hack (its owner ended): the hack ends by itself
# with 0, instead of Xlib ending it for the lost window or drawing on forever.
run_program "$E2E/gone.log" "$program" -window-id "$id"
ppid=$PROGRAM_PID
sleep 2
kill -0 "$ppid" 2>/dev/null || fail "the hack ended at start-up"
stop_process "$hpid"; untrack_process "$hpid"
await_end "$ppid" || fail "the hack kept running when its window went away"
[ "$ENDED_CODE" = 0 ] || fail "the hack ended with $ENDED_CODE when its window went away"
echo "quorbs44 screen-saver mode end to end: ok"
