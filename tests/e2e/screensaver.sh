#!/usr/bin/env bash
# End to end: quorbs44 as a screen-saver hack. A plain X window made by the test (as a
# saver or its preview makes one, taking its own keys and buttons) is handed over with
# -window-id: rings appear inside it in the palette's colours and nowhere else, follow
# its resize, keys do nothing, a normal start runs beside it, and SIGTERM ends it with 0
# within a second. $XSCREENSAVER_WINDOW is taken the same way. When the window goes
# away the hack ends with 0.
#   tests/e2e/screensaver.sh BUILD_DIR
set -u
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib/xvfb.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
for tool in Xvfb xdotool import convert cc; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }  # ctest: skipped
done
[ -f /usr/include/X11/Xlib.h ] || { echo "skipped: the Xlib headers (libx11-dev) are not installed"; exit 77; }  # ctest: skipped
[ -x "$program" ] && [ -x "$maker" ] || { echo "FAIL: $program or $maker is not built"; exit 1; }

folder=$(mktemp -d /tmp/quorbs-e2e-XXXXXX)
xpid=; hpid=; ppid=; npid=
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  for p in "$npid" "$ppid" "$hpid" "$xpid"; do [ -n "$p" ] && stop "$p"; done
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$folder"/*.log; do echo "--- $f"; cat "$f"; done; exit 1; }

cc -o "$folder/plain_window" "$here/lib/plain_window.c" -lX11 || fail "the test's window helper did not build"
start_xvfb 800x600 "$folder" || exit 1
xpid=$XVFB_PID
cp "$build/bin/Quorbs44.bit" "$folder/"
"$maker" "$folder/Quorbs44.sav" freeze rainbow.pal || fail "could not write the settings file"
mkdir -m 700 "$folder/run"
export XDG_RUNTIME_DIR=$folder/run
cd "$folder" || fail "no folder"

"$folder/plain_window" 320 240 >"$folder/id" & hpid=$!
for _ in $(seq 50); do [ -s "$folder/id" ] && break; sleep 0.1; done
id=$(head -1 "$folder/id")
[ -n "$id" ] || fail "the test's window did not appear"

# The palette's colours as ImageMagick writes them (#RRGGBB), black beside them.
{ tail -n +2 "$build/bin/PALETTE/rainbow.pal" | awk '{ printf "#%02X%02X%02X\n", $1, $2, $3 }'; echo "#000000"; } |
  LC_ALL=C sort -u >"$folder/palette"
colours() { convert "$1" -unique-colors -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | LC_ALL=C sort -u; }
lit() { convert "$1" -colorspace gray -threshold 1% -format '%[fx:mean]' info:; }

"$program" -window-id "$id" >"$folder/saver.log" 2>&1 & ppid=$!
sleep 2.5
kill -0 "$ppid" 2>/dev/null || fail "the hack ended at start-up"
import -window root "$folder/root.png" || fail "screenshot"
convert "$folder/root.png" -crop 320x240+0+0 +repage "$folder/inside.png"
convert "$folder/root.png" -fill black -draw "rectangle 0,0 319,239" "$folder/outside.png"
awk -v m="$(lit "$folder/inside.png")" 'BEGIN { exit !(m > 0.01) }' || fail "no rings in the window (lit $(lit "$folder/inside.png"))"
awk -v m="$(lit "$folder/outside.png")" 'BEGIN { exit !(m == 0) }' || fail "drawing outside the window"
strange=$(colours "$folder/inside.png" | LC_ALL=C comm -23 - "$folder/palette" | wc -l)
[ "$strange" = 0 ] || fail "$strange colours in the window are not the palette's: $(colours "$folder/inside.png" | LC_ALL=C comm -23 - "$folder/palette" | head -5 | tr '\n' ' ')"

# Keys and clicks belong to the saver: Escape or a click must not end or pause the hack.
xdotool mousemove 100 100 click 1 key Escape key Return
sleep 0.5
kill -0 "$ppid" 2>/dev/null || fail "a key or a click ended the hack"

# The saver's window grows: the hack follows it.
xdotool windowsize "$id" 480 360
sleep 1.5
import -window root "$folder/grown.png" || fail "screenshot"
convert "$folder/grown.png" -crop 160x360+320+0 +repage "$folder/new-part.png"
awk -v m="$(lit "$folder/new-part.png")" 'BEGIN { exit !(m > 0.001) }' || fail "nothing drawn in the grown part of the window"

# A normal start runs beside the hack: the hack is not an instance of the program.
"$program" --window 640x480 >"$folder/normal.log" 2>&1 & npid=$!
sleep 2
kill -0 "$npid" 2>/dev/null || fail "a normal start beside the hack ended"
grep -q "already running" "$folder/normal.log" && fail "the normal start took the hack for itself"
stop "$npid"; npid=

start=$(date +%s%N)
kill -TERM "$ppid"
wait "$ppid"; code=$?; ppid=
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" = 0 ] || fail "SIGTERM ended the hack with $code"
[ "$took" -lt 1000 ] || fail "SIGTERM took $took ms"

# The same window through $XSCREENSAVER_WINDOW and -root, as XScreenSaver starts a hack.
XSCREENSAVER_WINDOW=$id "$program" -root >"$folder/env.log" 2>&1 & ppid=$!
sleep 2
kill -0 "$ppid" 2>/dev/null || fail "the hack ended at start-up with XSCREENSAVER_WINDOW"
import -window root "$folder/env.png" || fail "screenshot"
convert "$folder/env.png" -crop 480x360+0+0 +repage "$folder/env-inside.png"
awk -v m="$(lit "$folder/env-inside.png")" 'BEGIN { exit !(m > 0.01) }' || fail "no rings through XSCREENSAVER_WINDOW"
kill -TERM "$ppid"; wait "$ppid"; code=$?; ppid=
[ "$code" = 0 ] || fail "SIGTERM ended the hack with $code"
# The saver's window goes away under the hack (its owner ended): the hack ends by itself
# with 0, instead of Xlib ending it for the lost window or drawing on forever.
"$program" -window-id "$id" >"$folder/gone.log" 2>&1 & ppid=$!
sleep 2
kill -0 "$ppid" 2>/dev/null || fail "the hack ended at start-up"
stop "$hpid"; hpid=
for _ in $(seq 30); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ppid" 2>/dev/null && fail "the hack kept running when its window went away"
wait "$ppid"; code=$?; ppid=
[ "$code" = 0 ] || fail "the hack ended with $code when its window went away"
echo "quorbs44 screen-saver mode end to end: ok"
