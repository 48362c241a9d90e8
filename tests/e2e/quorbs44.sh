#!/usr/bin/env bash
# End to end: the real quorbs44 on a private Xvfb screen. Rings on the screen, colours
# moving, a right click freezing it (pause mode "Total freeze"), and a second start that
# ends with 0 while the first keeps running.
#   tests/e2e/quorbs44.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
[ -x "$program" ] && [ -x "$maker" ] || { echo "FAIL: $program or $maker is not built"; exit 1; }

folder=$(mktemp -d /tmp/quorbs-e2e-XXXXXX)
xpid=; ppid=; xpid2=; ppid2=
# Ends a process we started: politely, then for good when it does not go within 3 s.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  [ -n "$ppid" ] && stop "$ppid"
  [ -n "$ppid2" ] && stop "$ppid2"
  [ -n "$xpid" ] && stop "$xpid"
  [ -n "$xpid2" ] && stop "$xpid2"
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_xvfb 800x600 "$folder" || exit 1
xpid=$XVFB_PID

cp "$build/bin/Quorbs44.bit" "$folder/"
"$maker" "$folder/Quorbs44.sav" freeze rainbow.pal || fail "could not write the settings file"
mkdir -m 700 "$folder/run"
export XDG_RUNTIME_DIR=$folder/run
before=$(md5sum <"$folder/Quorbs44.sav")

cd "$folder" || fail "no folder"
"$program" >"$folder/first.log" 2>&1 & ppid=$!
sleep 3
kill -0 "$ppid" 2>/dev/null || { cat "$folder/first.log"; fail "quorbs44 ended at start-up"; }

shot() { import -window root "$folder/$1.png" || fail "screenshot $1"; }
lit() { convert "$folder/$1.png" -colorspace gray -threshold 1% -format '%[fx:mean]' info:; }
differ() { compare -metric AE "$folder/$1.png" "$folder/$2.png" null: 2>&1 | cut -d' ' -f1; }

shot a; sleep 0.7; shot b
awk -v m="$(lit a)" 'BEGIN { exit !(m > 0.002) }' || fail "the screen is black (lit fraction $(lit a))"
[ "$(differ a b)" != 0 ] || fail "nothing moved between two screenshots"

xdotool mousemove 400 300 click 3
sleep 0.7; shot c; sleep 1; shot d
[ "$(differ c d)" = 0 ] || fail "the screen still changes after the freezing right click ($(differ c d) pixels)"
xdotool click 3
sleep 0.7; shot e; sleep 0.5; shot f
[ "$(differ e f)" != 0 ] || fail "a second right click did not resume"

timeout 20 "$program" >"$folder/second.log" 2>&1; code=$?
[ "$code" = 0 ] || { cat "$folder/second.log"; fail "the second start ended with $code"; }
kill -0 "$ppid" 2>/dev/null || fail "the first instance ended when the second started"
[ "$(cat "$folder/second.log")" = "quorbs44 is already running on this display; it has been raised" ] ||
  { cat "$folder/second.log"; fail "the second start did not say that it raised the first"; }
[ "$(md5sum <"$folder/Quorbs44.sav")" = "$before" ] || fail "the settings file was changed"

# One instance per display: on another display the program starts as a first instance.
mkdir "$folder/other"
first_display=$DISPLAY
start_xvfb 640x480 "$folder/other" || exit 1
xpid2=$XVFB_PID
"$program" >"$folder/other.log" 2>&1 & ppid2=$!
export DISPLAY=$first_display
sleep 3
kill -0 "$ppid2" 2>/dev/null || { cat "$folder/other.log"; fail "a start on another display did not run"; }
echo "quorbs44 end to end: ok"
