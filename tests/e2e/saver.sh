#!/usr/bin/env bash
# End to end: quorbs44 --saver under sway headless with two outputs of different sizes.
# It covers each output with a figure of its own, over the background and the windows;
# the pointer's entry and a move of a few pixels leave it be; a key (wtype), a click, a
# move of the pointer or --saver-stop end it with 0. A second --saver does nothing, an
# output added gets a figure and one taken away loses it (the others go on), swayidle
# starts and stops it by its timeout and resume, and a compositor that dies ends it with 1
# and one line.
#   tests/e2e/saver.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/sway.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools sway swaymsg grim jq wtype swayidle convert compare cc
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_folder
cd "$E2E" || fail "no folder $E2E"
start_sway 1280x800 1024x768
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
sway_program_files "$build"
build_wayland_pointer
sway_pointer move 300 200  # the pointer rests on HEADLESS-1, where the saver will appear

# Starts the saver and waits until a copy draws on each output: SAVER.
start_saver() {
  run_client saver.log "$program" --saver
  SAVER=$PROGRAM_PID
  for _ in $(seq 50); do [ "$(copies "$SAVER" | wc -w)" -ge "$1" ] && break; sleep 0.1; done
  [ "$(copies "$SAVER" | wc -w)" = "$1" ] || fail "not one copy per output: $(copies "$SAVER")"
  sleep 1.5
  kill -0 "$SAVER" 2>/dev/null || fail "the saver ended by itself as it came up ($(cat saver.log))"
}
saver_stop() { as_sway_user sh -c 'cd "$1" && shift && exec "$@"' sh "$PWD" "$program" --saver-stop; }

saver_stop || fail "--saver-stop with no saver running ended with $?"

# Over a window on each output (sway's background is grey, the window's figure has
# rings too): the saver's black with rings, on each output.
run_client window.log "$program" --monitor HEADLESS-2
window=$PROGRAM_PID
sleep 1.5
start_saver 2
for name in HEADLESS-1 HEADLESS-2; do
  output_shot "$name" "$name"
  more_than "$(share_of "$name" 'rgb(0,0,0)')" 0.5 || fail "the saver does not cover $name"
  more_than "$(lit "$name")" 0.01 || fail "no rings on $name"
done
# A second start does nothing and ends with 0.
run_client second.log "$program" --saver
await_end "$PROGRAM_PID" || fail "a second --saver did not end"
[ "$ENDED_CODE" = 0 ] || fail "a second --saver ended with $ENDED_CODE"
[ "$(copies "$SAVER" | wc -w)" = 2 ] || fail "a second --saver changed the copies: $(copies "$SAVER")"
# An output added gets its own figure.
as_sway_user swaymsg create_output >/dev/null || fail "could not add an output"
for _ in $(seq 50); do [ "$(copies "$SAVER" | wc -w)" = 3 ] && break; sleep 0.1; done
[ "$(copies "$SAVER" | wc -w)" = 3 ] || fail "no copy for the output added: $(copies "$SAVER")"
sleep 1.5
output_shot HEADLESS-3 added
more_than "$(lit added)" 0.01 || fail "no rings on the output added"
# A move of a few pixels is not the user back; the click is.
sway_pointer move 3 2
sleep 0.5
kill -0 "$SAVER" 2>/dev/null || fail "a move of a few pixels ended the saver"
sway_pointer click
await_end "$SAVER" || fail "a click did not end the saver"
[ "$ENDED_CODE" = 0 ] || fail "the saver ended with $ENDED_CODE after a click"
kill -0 "$window" 2>/dev/null || fail "the window under the saver ended with it"
kill -TERM "$window"

# The ways it ends, each with 0 and every copy gone: a key (wtype makes the seat's
# keyboard, then types), the pointer moved, --saver-stop. (sway 1.7 cannot take a
# headless output away: the third one stays.)
for case in "key|as_sway_user wtype -s 700 q" "motion|sway_pointer move 40 0" "stop|saver_stop"; do
  IFS='|' read -r what action <<<"$case"
  start_saver 3
  kids=$(copies "$SAVER")
  eval "$action" || fail "$what: could not act"
  await_end "$SAVER" || fail "$what did not end the saver"
  [ "$ENDED_CODE" = 0 ] || fail "the saver ended with $ENDED_CODE after $what"
  for kid in $kids; do ! kill -0 "$kid" 2>/dev/null || fail "$what: a copy ($kid) still runs"; done
  [ ! -s saver.log ] || fail "$what: the saver said something: $(head -n 3 saver.log)"
done

# swayidle drives it: the saver starts after the timeout, the user's move ends it (and the
# resume's --saver-stop finds none), and the next timeout starts it again.
sway_as
{ exec "${SWAY_AS[@]}" sh -c 'cd "$1" && exec swayidle -w timeout 2 "$2 --saver" resume "$2 --saver-stop"' \
    sh "$PWD" "$program" >swayidle.log 2>&1; } &
idle=$!
track_process "$idle"
idle_saver() {  # the saver swayidle started, once it has
  for _ in $(seq 50); do
    SAVER=$(pgrep -u "${SWAY_UID:-$(id -u)}" -f -x "$program --saver" | head -n 1)
    [ -n "$SAVER" ] && [ "$(copies "$SAVER" | wc -w)" = 3 ] && return 0
    sleep 0.1
  done
  return 1
}
for round in 1 2; do
  idle_saver || fail "swayidle did not start the saver (round $round): $(cat swayidle.log)"
  sleep 1
  sway_pointer move -40 0
  for _ in $(seq 30); do kill -0 "$SAVER" 2>/dev/null || break; sleep 0.1; done
  ! kill -0 "$SAVER" 2>/dev/null || fail "the move did not end swayidle's saver (round $round)"
done
kill -TERM "$idle"
wait "$idle" 2>/dev/null
untrack_process "$idle"

# An output taken away, in a sway nested in this one whose outputs are windows of it: its
# figure goes, the other one goes on, and a key still ends the saver.
start_nested_sway 2
# The outer pointer over the nested sway's window: the nested sway takes its pointer there
# now (a jump of its cursor that a saver started later would take for the user).
sway_pointer move 5 5
sleep 0.5
start_saver 2
outputs() { as_sway_user swaymsg -t get_outputs | jq -r '.[].name' | sort | tr '\n' ' '; }
outer_swaymsg "$(output_window WL-2) kill" >/dev/null || fail "could not close WL-2's window"
for _ in $(seq 30); do [ "$(outputs)" = "WL-1 " ] && break; sleep 0.1; done
[ "$(outputs)" = "WL-1 " ] || fail "WL-2 was not removed: the outputs are $(outputs)"
sleep 1
kill -0 "$SAVER" 2>/dev/null || fail "the saver ended when an output went ($(cat saver.log))"
output_shot WL-1 a; sleep 0.5; output_shot WL-1 b
more_than "$(lit b)" 0.01 || fail "no figure on WL-1 once WL-2 went"
[ "$(differ a b)" != 0 ] || fail "WL-1 stopped moving when WL-2 went"
as_sway_user wtype -s 700 q
await_end "$SAVER" || fail "a key did not end the saver once an output went"
[ "$ENDED_CODE" = 0 ] || fail "the saver ended with $ENDED_CODE after a key, once an output went"

# The compositor dies: the saver ends with 1, saying so in one line.
start_saver 1
kill -KILL "$NESTED_PID"
wait "$NESTED_PID" 2>/dev/null
untrack_process "$NESTED_PID"
await_end "$SAVER" || fail "the saver did not end when sway died"
[ "$ENDED_CODE" = 1 ] || fail "the saver ended with $ENDED_CODE when sway died"
[ "$(wc -l <saver.log)" = 1 ] || fail "not one line when sway died: $(cat saver.log)"
echo "quorbs44 --saver on sway headless end to end: ok"
