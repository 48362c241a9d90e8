#!/usr/bin/env bash
# End to end: the real o_merge under Xvfb. Two settings files are made in a temporary
# folder; the source and the destination are chosen through the file dialog (click the
# button, type the name, Enter), entry 3 is selected, Copy and OK are clicked, and the
# destination must then hold that entry byte for byte with its count raised by one, and
# its earlier entries exactly as they were. Then, without a window manager and with
# openbox where it is installed, the tool is started with both files on its command line:
# the wheel scrolls the left list, a click selects a row and Copy must copy that entry.
#
#   bash tests/e2e/o_merge.sh build
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(cd "${1:?usage: o_merge.sh BUILD_DIR}" && pwd)
bin=$build/bin
require_tools Xvfb xdotool xwininfo xprop od cmp
[ -x "$bin/o_merge" ] || fail "$bin/o_merge is not built"

e2e_start 1280x800
"$bin/make_settings_file" src.sav 6 "src " || fail "could not write src.sav"
"$bin/make_settings_file" dst.sav 8 "dst " || fail "could not write dst.sav"
cp src.sav src.before; cp dst.sav dst.before

# Finds the tool's window (started with its output in LOG) and takes its place: X, Y,
# WIDTH, HEIGHT.
find_window() {
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name "Orvo Merge V1.0" 2>/dev/null | head -1) && [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "the tool's window did not appear ($(cat "$1"))"
  sleep 0.5
  # xwininfo, not xdotool's geometry: under a reparenting window manager that counts the
  # frame twice.
  local info
  info=$(xwininfo -id "$win")
  X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  WIDTH=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  HEIGHT=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
}
run_program o_merge.log "$bin/o_merge"
app=$PROGRAM_PID
find_window o_merge.log

# The host window is the dialog's client area: 306 x 210 dialog units.
at() { awk -v x="$1" -v y="$2" -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" \
  'BEGIN { printf "%d %d", X + x * W / 306, Y + y * H / 210 }'; }
click() { # dialog-unit point
  # shellcheck disable=SC2046
  xdotool mousemove $(at "$1" "$2") click 1
  sleep 0.6
}
choose() { # button centre, file name
  click "$1" "$2"
  # The name field opens with the pattern selected, so typing replaces it; clearing it
  # first, as a careful user might, must work too.
  xdotool key End
  xdotool key --repeat 12 --delay 20 BackSpace
  xdotool type --delay 40 "$3"
  xdotool key Return
  sleep 0.8
}

choose 62 27 src.sav      # "Select source settings file"
choose 244 27 dst.sav     # "Select destination settings file"
click 78 43               # the first name on the left
xdotool key Down Down Down  # down to entry 3
sleep 0.4
click 154 27              # "Copy"

# A second start raises the first, says so and ends with 0.
second=0
timeout 20 "$bin/o_merge" >second.log 2>&1 || second=$?
[ "$second" -eq 0 ] || fail "the second start ended with $second ($(cat second.log))"
[ "$(cat second.log)" = "o_merge is already running on this display; it has been raised" ] ||
  fail "the second start said: $(cat second.log)"
click 154 190             # OK ends the tool

# ended LOG: the tool ($app) ends after OK with 0.
ended() {
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then fail "the tool did not end after OK"; fi
  status=0; wait "$app" || status=$?
  untrack_process "$app"
  [ "$status" -eq 0 ] || fail "o_merge ended with $status ($(cat "$1"))"
}
ended o_merge.log

word() { od -An -tu2 -j "$2" -N 2 "$1" | tr -d ' '; }
[ "$(word dst.sav 0)" = 9 ] || fail "destination count is $(word dst.sav 0), not 9"
[ "$(word dst.sav 2)" = 1056 ] || fail "destination version changed"
[ "$(stat -c %s dst.sav)" = $((4 + 9 * 330)) ] || fail "destination is $(stat -c %s dst.sav) bytes"
# The destination's earlier eight entries stay exactly as they were, byte for byte; the
# source is not touched at all.
cmp <(tail -c +5 dst.before) <(head -c $((4 + 8 * 330)) dst.sav | tail -c +5) ||
  fail "the destination's earlier entries changed"
cmp src.before src.sav || fail "the source file changed"
cmp <(tail -c +995 src.sav | head -c 330) <(tail -c +2645 dst.sav) || fail "the copied entry differs"

# clicked_with_files HOW: started as `o_merge SRC DEST` with a source of 40 settings, two
# notches of the wheel down over the left list scroll it by six, a click on its third
# row then selects entry 8, and Copy appends that entry to the destination.
"$bin/make_settings_file" long.sav 40 "long " || fail "could not write long.sav"
clicked_with_files() {
  cp dst.before d2.sav
  run_program start.log "$bin/o_merge" long.sav d2.sav
  app=$PROGRAM_PID
  find_window start.log
  click 226 45              # the first name on the right
  # shellcheck disable=SC2046
  xdotool mousemove $(at 78 100) click 5 click 5
  sleep 0.4
  click 78 61               # the third row on the left (a row is 8 dialog units)
  click 154 27              # "Copy"
  # Nothing selected: Copy says so in a box and writes nothing.
  [ "$(word d2.sav 0)" = 9 ] || fail "$1: after a click and Copy the destination holds $(word d2.sav 0) entries, not 9"
  click 154 190             # OK
  ended start.log
  copied() { cmp -s <(tail -c +$((4 + $1 * 330 + 1)) long.sav | head -c 330) <(tail -c +2645 d2.sav); }
  if ! copied 8; then
    copied 2 && fail "$1: entry 2 was copied, not 8: the wheel did not scroll the list"
    fail "$1: the entry copied is not the one clicked"
  fi
}
clicked_with_files "without a window manager"
if start_openbox wm.log; then
  clicked_with_files "with openbox"
  stop_openbox
fi
echo "PASS: entry 3 copied, the earlier entries unchanged; with the files on the command line the wheel scrolls and clicks select"
