#!/usr/bin/env bash
# End to end: quorbs44 --each-monitor --background under sway headless with two outputs
# of different sizes: a figure on each output's background, centred in it, and on an
# output added later; SIGTERM ends
# every copy, and the program, with 0. A background covered by a full-screen window
# presents nothing until it is uncovered; it follows its output's new size. --others
# black leaves the other output black. When sway goes, one line and exit 1.
#   tests/e2e/background.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/sway.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools sway swaymsg grim jq convert compare identify
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_folder
cd "$E2E" || fail "no folder $E2E"
start_sway 1280x800 1024x768
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
sway_program_files "$build"


run_client q.log "$program" --each-monitor --background
parent=$PROGRAM_PID
sleep 3
[ "$(copies "$parent" | wc -w)" = 2 ] || fail "not one copy per output: $(copies "$parent")"
for case in "HEADLESS-1 1280 800" "HEADLESS-2 1024 768"; do
  read -r name w h <<<"$case"
  output_shot "$name" "$name"
  # sway's own background is grey: the figure's black covers it.
  more_than "$(share_of "$name" 'rgb(0,0,0)')" 0.5 || fail "no background surface of ours on $name"
  more_than "$(lit "$name")" 0.01 || fail "no rings on $name"
  centred "$name" "$w" "$h" || fail "the rings are not centred on $name (lit box $LIT_BOX)"
done

# An output added gets a copy of its own.
as_sway_user swaymsg create_output >/dev/null || fail "could not add an output"
sleep 3
[ "$(copies "$parent" | wc -w)" = 3 ] || fail "no copy for the output added: $(copies "$parent")"
output_shot HEADLESS-3 added
more_than "$(lit added)" 0.01 || fail "no rings on the output added"
kill -TERM "$parent"
await_end "$parent" || fail "SIGTERM did not end quorbs44 --each-monitor"
[ "$ENDED_CODE" = 0 ] || fail "quorbs44 --each-monitor --background ended with $ENDED_CODE after SIGTERM"
[ ! -s q.log ] || fail "quorbs44 said something: $(head -n 3 q.log)"

# No frame nobody sees: a full-screen window over the background means no frame callbacks
# for it, and no presents, until the window goes. (sway 1.7 cannot disable a headless
# output: its commit fails, so the hidden output is a covered one here.)
presents() { wc -l <"$E2E/presents.log" 2>/dev/null || echo 0; }
run_client bg.log env QUORBS_PRESENT_LOG="$E2E/presents.log" "$program" --background --monitor HEADLESS-2
bg=$PROGRAM_PID
sleep 2
more_than "$(presents)" 20 || fail "the background presented only $(presents) frames in 2 s"
run_client cover.log "$program" --monitor HEADLESS-2
cover=$PROGRAM_PID
sleep 2
before=$(presents); sleep 2; after=$(presents)
[ $((after - before)) -le 1 ] || fail "the covered background presented $((after - before)) frames in 2 s"
kill -TERM "$cover"; await_end "$cover" || fail "the cover did not end"
sleep 1
before=$(presents); sleep 1; after=$(presents)
[ $((after - before)) -ge 10 ] || fail "the background uncovered presented only $((after - before)) frames in 1 s"
output_shot HEADLESS-2 uncovered
more_than "$(lit uncovered)" 0.01 || fail "no rings on HEADLESS-2 once uncovered"
# The output changes size: the background follows, the figure centred in the new size.
as_sway_user swaymsg output HEADLESS-2 resolution 800x600 >/dev/null || fail "could not resize HEADLESS-2"
sleep 2
output_shot HEADLESS-2 resized
[ "$(identify -format '%wx%h' "$E2E/resized.png")" = 800x600 ] || fail "HEADLESS-2 did not become 800x600"
more_than "$(share_of resized 'rgb(0,0,0)')" 0.5 || fail "no background of ours on the resized output"
centred resized 800 600 || fail "the rings are not centred on the resized output (lit box $LIT_BOX)"
# Scale 2: the surface keeps the output's pixels (800x600), drawn at buffer scale 2.
as_sway_user swaymsg output HEADLESS-2 scale 2 >/dev/null || fail "could not scale HEADLESS-2"
sleep 2
output_shot HEADLESS-2 scaled
[ "$(identify -format '%wx%h' "$E2E/scaled.png")" = 800x600 ] || fail "HEADLESS-2 at scale 2 is not 800x600 pixels"
more_than "$(share_of scaled 'rgb(0,0,0)')" 0.5 || fail "no background of ours on the scaled output"
read -r bw bh bx by <<<"$(lit_box scaled)"
awk -v c=$((bx + bw / 2)) -v d=$((by + bh / 2)) -v w="$bw" 'BEGIN { exit !(c > 320 && c < 480 && d > 240 && d < 360 && w > 400) }' ||
  fail "the figure is not drawn at the output's pixels at scale 2 (lit box ${bw}x$bh+$bx+$by)"
kill -TERM "$bg"
await_end "$bg" || fail "SIGTERM did not end quorbs44 --background"
[ "$ENDED_CODE" = 0 ] || fail "quorbs44 --background ended with $ENDED_CODE after SIGTERM"
# --others black: the figure on the monitor asked for, the other one black.
run_client ob.log "$program" --background --monitor HEADLESS-2 --others black
ob=$PROGRAM_PID
sleep 3
output_shot HEADLESS-1 o1; output_shot HEADLESS-2 o2
more_than "$(share_of o1 'rgb(0,0,0)')" 0.999 || fail "--others black: HEADLESS-1 is not black"
more_than "$(lit o2)" 0.01 || fail "--others black: no rings on HEADLESS-2"
kill -TERM "$ob"
await_end "$ob" || fail "SIGTERM did not end quorbs44 --others black"
[ "$ENDED_CODE" = 0 ] || fail "quorbs44 --others black ended with $ENDED_CODE after SIGTERM"
# The compositor goes: one line, and the end with 1, no spin.
rm -f "$E2E/lost.presents"
run_client lost.log env QUORBS_PRESENT_LOG="$E2E/lost.presents" "$program" --background
lost=$PROGRAM_PID
for _ in $(seq 100); do [ -s "$E2E/lost.presents" ] && break; sleep 0.05; done
[ -s "$E2E/lost.presents" ] || fail "the background presented nothing before sway went"
kill -TERM "$SWAY_PID"
await_end "$lost" || fail "quorbs44 --background did not end when sway went"
[ "$ENDED_CODE" = 1 ] || fail "quorbs44 --background ended with $ENDED_CODE when sway went"
[ "$(wc -l <lost.log)" = 1 ] || fail "quorbs44 --background said, when sway went: $(cat lost.log)"
echo "quorbs44 --background on sway headless end to end: ok"
