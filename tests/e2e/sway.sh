#!/usr/bin/env bash
# End to end: quorbs44 as a native Wayland client of sway headless with two outputs of
# different sizes: full screen covers exactly its output (the first by default, the second
# with --monitor 1 or --monitor HEADLESS-2), with the rings centred in it; --window is a
# normal window, not full screen; keys work (Enter opens the settings, Escape closes them
# and then ends the program); SIGTERM ends it (with 128 + 15, as on X11).
#   tests/e2e/sway.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/sway.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools sway swaymsg grim jq convert cc
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_folder
cd "$E2E" || fail "no folder $E2E"
start_sway 1280x800 1024x768
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
build_wayland_keys
sway_program_files "$build"

# The window sway shows for a process: "x y w h fullscreen_mode", once it is mapped.
await_window() {
  local w
  for _ in $(seq 60); do
    w=$(sway_window_of "$1" | head -n 1)
    [ -n "$w" ] && [ "$(echo "$w" | cut -d' ' -f3)" != 0 ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# Full screen on the output asked for: sway's full-screen mode, exactly the output's
# rectangle, rings on it, and their centre near the output's centre.
for case in "HEADLESS-1 0 0 1280 800" "HEADLESS-2 1 1280 1024 768" "HEADLESS-2 HEADLESS-2 1280 1024 768"; do
  read -r name monitor x w h <<<"$case"
  run_client q.log "$program" --monitor "$monitor"
  pid=$PROGRAM_PID
  win=$(await_window "$pid") || fail "no window for --monitor $monitor"
  [ "$win" = "$x 0 $w $h 1" ] || fail "--monitor $monitor: the window is '$win', not full screen on $name ($x 0 $w $h 1)"
  sleep 1.5
  output_shot "$name" "m$monitor"
  more_than "$(lit "m$monitor")" 0.002 || fail "--monitor $monitor: no rings on $name"
  centred "m$monitor" "$w" "$h" || fail "--monitor $monitor: the rings are not centred on $name (lit box $LIT_BOX)"
  kill -TERM "$pid"
  await_end "$pid" || fail "SIGTERM did not end quorbs44"
  # Outside the screen-saver and background modes a signal's end is reported as such.
  [ "$ENDED_CODE" = 143 ] || fail "quorbs44 ended with $ENDED_CODE after SIGTERM"
done

# Keys, typed through a virtual keyboard (sway headless has no input devices): Enter
# opens the settings dialog, Escape closes it, and Escape again ends the program with 0.
run_client q.log "$program" --monitor HEADLESS-2
pid=$PROGRAM_PID
await_window "$pid" >/dev/null || fail "no window for the keys"
# sway keeps the focus on the first output, where it was.
as_sway_user swaymsg "[pid=$pid] focus" >/dev/null || fail "could not focus quorbs44"
sleep 1
grey() { share_of "$1" 'rgb(192,192,192)'; }
sway_keys 28
sleep 1; output_shot HEADLESS-2 k1
more_than "$(grey k1)" 0.02 || fail "Enter did not open the settings dialog (grey share $(grey k1))"
sway_keys 1
sleep 1; output_shot HEADLESS-2 k2
more_than 0.005 "$(grey k2)" || fail "Escape did not close the settings dialog (grey share $(grey k2))"
sway_keys 1
await_end "$pid" || fail "Escape did not end quorbs44"
[ "$ENDED_CODE" = 0 ] || fail "quorbs44 ended with $ENDED_CODE after Escape"

# A normal window: sway tiles it on the first output, with its title bar, not full screen.
run_client q.log "$program" --window 640x480
pid=$PROGRAM_PID
win=$(await_window "$pid") || fail "no window for --window"
[ "$(echo "$win" | cut -d' ' -f5)" = 0 ] || fail "--window is full screen ($win)"
kill -TERM "$pid"
await_end "$pid" || fail "SIGTERM did not end quorbs44 --window"
echo "quorbs44 on sway headless end to end: ok"
