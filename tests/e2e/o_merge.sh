#!/usr/bin/env bash
# End to end: the real o_merge under Xvfb. Two settings files are made in a temporary
# folder; the source and the destination are chosen through the file dialog (click the
# button, type the name, Enter), entry 3 is selected, Copy and OK are clicked, and the
# destination must then hold that entry byte for byte with its count raised by one, and
# its earlier entries exactly as they were.
#
#   bash tests/e2e/o_merge.sh build
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(cd "${1:?usage: o_merge.sh BUILD_DIR}" && pwd)
bin=$build/bin
require_tools Xvfb xdotool od cmp
[ -x "$bin/o_merge" ] || fail "$bin/o_merge is not built"

e2e_start 1280x800
"$bin/make_settings_file" src.sav 6 "src " || fail "could not write src.sav"
"$bin/make_settings_file" dst.sav 8 "dst " || fail "could not write dst.sav"
cp src.sav src.before; cp dst.sav dst.before

run_program o_merge.log "$bin/o_merge"
app=$PROGRAM_PID
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name "Orvo Merge V1.0" 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "the tool's window did not appear ($(cat o_merge.log))"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y, WIDTH, HEIGHT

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

for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "the tool did not end after OK"; fi
status=0; wait "$app" || status=$?
untrack_process "$app"
[ "$status" -eq 0 ] || fail "o_merge ended with $status ($(cat o_merge.log))"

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
echo "PASS: entry 3 copied, the earlier entries unchanged"
