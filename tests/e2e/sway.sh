#!/usr/bin/env bash
# End to end: quorbs44 and o_merge on our own Wayland host, under sway headless with two
# outputs of different sizes, the second at scale 2 (DISPLAY unset: only Wayland there).
# Full screen covers exactly its output (the first, the second by number or by name),
# titled, in buffers of the output's device pixels at its scale, rings centred; nothing
# is presented while its workspace is hidden; keys work (Enter opens the settings, Escape
# closes them, then ends the program with 0); --window is a normal window, which F11 makes
# full screen and back; the monitor
# options are done (--each-monitor, --others black) or said in one line (--all-monitors,
# --monitor with --window); o_merge's window floats, titled; SIGTERM ends with 128 + 15;
# when sway goes, one line and exit 1.
#   tests/e2e/sway.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/sway.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
merge=$build/bin/o_merge
maker=$build/bin/quorbs_make_settings
require_tools sway swaymsg grim jq convert identify cc
[ -x "$program" ] && [ -x "$maker" ] && [ -x "$merge" ] || fail "$program, $merge or $maker is not built"

e2e_folder
cd "$E2E" || fail "no folder $E2E"
start_sway 1280x800 2048x1536:2
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
build_wayland_keys
sway_program_files "$build"
[ -z "$SWAY_UID" ] || chown "$SWAY_UID:$SWAY_GID" .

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
# The title and app id sway has for the window of a process.
window_names() {
  as_sway_user swaymsg -t get_tree | jq -r --argjson pid "$1" '.. | objects | select(.pid? == $pid) | "\(.name)|\(.app_id)"'
}
end_with_sigterm() {
  kill -TERM "$1"
  await_end "$1" || fail "SIGTERM did not end $2"
  # Outside the screen-saver and background modes a signal's end is reported as such.
  [ "$ENDED_CODE" = 143 ] || fail "$2 ended with $ENDED_CODE after SIGTERM"
}

# Full screen on the output asked for: sway's full-screen mode on exactly the output's
# rectangle (in sway's units), the title, buffers of the output's pixels at its whole
# scale (by the protocol), rings centred in the screenshot of that output.
for case in "HEADLESS-1 0 0 1280 800 1280x800 1" "HEADLESS-2 1 1280 1024 768 2048x1536 2" \
  "HEADLESS-2 HEADLESS-2 1280 1024 768 2048x1536 2"; do
  read -r name monitor x w h pixels scale <<<"$case"
  run_client q.log env WAYLAND_DEBUG=1 "$program" --monitor "$monitor"
  pid=$PROGRAM_PID
  win=$(await_window "$pid") || fail "no window for --monitor $monitor"
  [ "$win" = "$x 0 $w $h 1" ] || fail "--monitor $monitor: the window is '$win', not full screen on $name ($x 0 $w $h 1)"
  [ "$(window_names "$pid")" = "Quorbits from Far-Away|org.quorbits.quorbs44" ] ||
    fail "--monitor $monitor: the window is called '$(window_names "$pid")'"
  sleep 1.5
  output_shot "$name" "m$monitor"
  [ "$(identify -format '%wx%h' "$E2E/m$monitor.png")" = "$pixels" ] || fail "$name is not $pixels pixels"
  more_than "$(lit "m$monitor")" 0.002 || fail "--monitor $monitor: no rings on $name"
  centred "m$monitor" "${pixels%x*}" "${pixels#*x}" || fail "--monitor $monitor: the rings are not centred on $name (lit box $LIT_BOX)"
  grep -q "create_buffer(new id wl_buffer@[0-9]*, 0, ${pixels%x*}, ${pixels#*x}," q.log ||
    fail "--monitor $monitor: no buffer of $pixels pixels"
  grep -q "set_buffer_scale($scale)" q.log || fail "--monitor $monitor: the buffers are not drawn at scale $scale"
  end_with_sigterm "$pid" "quorbs44 --monitor $monitor"
done

# No frame nobody sees: on a workspace not shown, a full-screen window gets no frame
# callbacks, and presents nothing until its workspace is shown again.
run_client hidden.log env QUORBS_PRESENT_LOG="$E2E/presents.log" "$program" --monitor 0
pid=$PROGRAM_PID
await_window "$pid" >/dev/null || fail "no window to hide"
sleep 1
more_than "$(presents_over presents.log 1)" 20 || fail "the full-screen window presents too little while seen"
as_sway_user swaymsg "[pid=$pid] move container to workspace 9" >/dev/null || fail "could not move the window away"
sleep 0.5
hidden=$(presents_over presents.log 2)
[ "$hidden" -le 1 ] || fail "the hidden window presented $hidden frames in 2 s"
as_sway_user swaymsg workspace 9 >/dev/null
sleep 0.5
more_than "$(presents_over presents.log 1)" 20 || fail "the window shown again presents too little"
as_sway_user swaymsg workspace 1 >/dev/null
end_with_sigterm "$pid" "quorbs44 hidden"

# Keys, typed through a virtual keyboard (sway headless has no input devices), on the
# scale-2 output, where the dialogs are drawn at twice their size: Enter opens the
# settings dialog, Escape closes it, and Escape again ends the program with 0.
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
# The dialog is drawn at twice its size: its grey is 4 times the share at scale 1 (0.27 of 1024x768).
more_than "$(grey k1)" 0.2 || fail "the settings dialog is not drawn at scale 2 (grey share $(grey k1))"
sway_keys 1
sleep 1; output_shot HEADLESS-2 k2
more_than 0.005 "$(grey k2)" || fail "Escape did not close the settings dialog (grey share $(grey k2))"
sway_keys 1
await_end "$pid" || fail "Escape did not end quorbs44"
[ "$ENDED_CODE" = 0 ] || fail "quorbs44 ended with $ENDED_CODE after Escape"

# The monitor options a Wayland window cannot follow: one line on standard error each,
# and the program runs on (--all-monitors full screen on one output, --window where
# sway puts it).
for case in "--all-monitors|cannot span outputs|1" "--window --monitor 1|the compositor places|0"; do
  IFS='|' read -r args said full <<<"$case"
  # shellcheck disable=SC2086
  run_client said.log "$program" $args
  pid=$PROGRAM_PID
  win=$(await_window "$pid") || fail "no window for $args"
  [ "$(echo "$win" | cut -d' ' -f5)" = "$full" ] || fail "$args: the window is '$win'"
  [ "$(wc -l <said.log)" = 1 ] && grep -q "$said" said.log || fail "$args said: $(cat said.log)"
  # sway draws the decorations: no libdecor plugin is loaded (SDL links libdecor itself).
  ! grep -q libdecor/plugins "/proc/$pid/maps" || fail "$args: a libdecor plugin is loaded under sway"
  end_with_sigterm "$pid" "quorbs44 $args"
done

# --each-monitor: one copy per output, each full screen on its own; --others black: the
# figure on the output asked for, black on the other.
run_client each.log "$program" --each-monitor
parent=$PROGRAM_PID
sleep 3
kids=$(copies "$parent")
[ "$(echo "$kids" | wc -w)" = 2 ] || fail "--each-monitor: not one copy per output: $kids"
places=$(for kid in $kids; do sway_window_of "$kid"; done | sort | tr '\n' ';')
[ "$places" = "0 0 1280 800 1;1280 0 1024 768 1;" ] || fail "--each-monitor: the copies' windows are $places"
output_shot HEADLESS-1 e1; output_shot HEADLESS-2 e2
more_than "$(lit e1)" 0.002 && more_than "$(lit e2)" 0.002 || fail "--each-monitor: not rings on both outputs"
kill -TERM "$parent"
await_end "$parent" || fail "SIGTERM did not end quorbs44 --each-monitor"
run_client ob.log "$program" --monitor HEADLESS-2 --others black
parent=$PROGRAM_PID
sleep 3
output_shot HEADLESS-1 o1; output_shot HEADLESS-2 o2
more_than "$(share_of o1 'rgb(0,0,0)')" 0.999 || fail "--others black: HEADLESS-1 is not black"
more_than "$(lit o2)" 0.002 || fail "--others black: no rings on HEADLESS-2"
kill -TERM "$parent"
await_end "$parent" || fail "SIGTERM did not end quorbs44 --others black"

# A normal window: sway tiles it, with its title bar, not full screen.
run_client q.log "$program" --window 640x480
pid=$PROGRAM_PID
win=$(await_window "$pid") || fail "no window for --window"
[ "$(echo "$win" | cut -d' ' -f5)" = 0 ] || fail "--window is full screen ($win)"
[ "$(window_names "$pid")" = "Quorbits from Far-Away|org.quorbits.quorbs44" ] ||
  fail "--window is called '$(window_names "$pid")'"
# F11 makes it full screen on its output, and again a window of the size it had.
as_sway_user swaymsg "[pid=$pid] focus" >/dev/null || fail "could not focus quorbs44 --window"
sleep 0.5
sway_keys 87
full=$(sway_window_of "$pid")
[ "$(echo "$full" | cut -d' ' -f5)" = 1 ] || fail "F11 did not make the window full screen ($full)"
sway_keys 87
back=$(sway_window_of "$pid")
[ "$back" = "$win" ] || fail "F11 again did not give back the window ($back, not $win)"
end_with_sigterm "$pid" "quorbs44 --window"

# o_merge: a window of its dialog's size, which sway floats, titled with its caption.
run_client merge.log "$merge"
pid=$PROGRAM_PID
await_window "$pid" >/dev/null || fail "no window for o_merge"
[ "$(window_names "$pid")" = "Orvo Merge V1.0|org.quorbits.o_merge" ] || fail "o_merge's window is called '$(window_names "$pid")'"
floating=$(as_sway_user swaymsg -t get_tree | jq -r --argjson pid "$pid" '.. | objects | select(.pid? == $pid) | .type')
[ "$floating" = floating_con ] || fail "o_merge's window does not float ($floating)"
sleep 1
# On the output that has the focus, whichever it is.
output_shot HEADLESS-1 merge1; output_shot HEADLESS-2 merge2
more_than "$(grey merge1)" 0.05 || more_than "$(grey merge2)" 0.05 ||
  fail "o_merge's window is not drawn (grey shares $(grey merge1) $(grey merge2))"
kill -TERM "$pid"
await_end "$pid" || fail "SIGTERM did not end o_merge"
# The compositor goes: one line, and the end with 1, no spin.
run_client lost.log "$program" --monitor 0
pid=$PROGRAM_PID
await_window "$pid" >/dev/null || fail "no window before sway goes"
kill -TERM "$SWAY_PID"
await_end "$pid" || fail "quorbs44 did not end when sway went"
[ "$ENDED_CODE" = 1 ] || fail "quorbs44 ended with $ENDED_CODE when sway went"
[ "$(wc -l <lost.log)" = 1 ] || fail "quorbs44 said, when sway went: $(cat lost.log)"
echo "quorbs44 and o_merge on sway headless end to end: ok"
