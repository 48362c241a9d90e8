#!/usr/bin/env bash
# End to end: quorbs44 --each-monitor on an X server with two monitors of different sizes
# side by side (two RandR outputs, as SDL counts displays): one full-screen window per
# monitor, each covering exactly its monitor, with a figure centred in it; SIGTERM ends
# every copy, and the program, with 0. With -root (XScreenSaver's screen-saver mode), the
# same on the root window, one copy per monitor drawing on its monitor's part, and on the
# saver's window given by $XSCREENSAVER_WINDOW: one copy per monitor the window is on
# (a preview inside one monitor gets one, its figure centred in the window). With
# --others black the other monitor's part is black. Under the real XScreenSaver (where
# it is installed), a hack per monitor, each with one copy.
#
# The server is Xorg with the dummy video driver (xserver-xorg-video-dummy), whose outputs
# DUMMY0 and DUMMY1 are given modes through xrandr. Xvfb has one output; Xwayland under
# sway or weston shows two, but their window managers put a full-screen X window on the
# focused (sway) or, depending on timing, the first (weston) output, not where the window
# asks to be. Xorg runs as a user where its set-user-id wrapper (xserver-xorg-legacy) is not
# installed; where it refuses a user, the script is skipped (not as root). The server shares
# the current virtual terminal and takes no input devices, so it never switches the
# console.
#   tests/e2e/x11_monitors.sh BUILD_DIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools Xorg xrandr xwininfo import convert cc
[ -f /usr/include/X11/Xlib.h ] || { echo "SKIP: the Xlib headers (libx11-dev) are not installed"; exit "$SKIP_CODE"; }
dummy=$(ls /usr/lib/xorg/modules/drivers/dummy_drv.so 2>/dev/null)
[ -n "$dummy" ] || { echo "SKIP: no dummy video driver for Xorg (xserver-xorg-video-dummy)"; exit "$SKIP_CODE"; }
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_folder
cd "$E2E" || fail "no folder $E2E"
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20

# Xorg on the dummy driver, a display number it picks itself (-displayfd), then DUMMY0 at
# 1280x800 and DUMMY1 at 1024x768 to its right.
cat >xorg.conf <<'EOF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2304 800
  EndSubSection
EndSection
EOF
if ! start_x_server "$E2E" "$E2E/xorg-out.log" Xorg -config "$E2E/xorg.conf" -logfile "$E2E/xorg.log" \
    -nolisten tcp -noreset -sharevts -novtswitch -keeptty; then
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: Xorg does not start as this user: $(tail -n 2 "$E2E/xorg-out.log")"; exit "$SKIP_CODE"; }
  fail "Xorg did not start: $(tail -n 5 "$E2E/xorg-out.log")"
fi
track_process "$X_SERVER_PID"
xrandr --newmode q1024x768 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync &&
  xrandr --addmode DUMMY1 q1024x768 &&
  xrandr --output DUMMY0 --mode 1280x800 --pos 0x0 --output DUMMY1 --mode q1024x768 --pos 1280x0 ||
  fail "could not set up two monitors"
two_monitors() { [ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ]; }
wait_until 10 two_monitors
[ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] || fail "not two monitors: $(xrandr --listmonitors)"

cp "$build/bin/Quorbs44.bit" .
"$maker" Quorbs44.sav freeze rainbow.pal || fail "could not write the settings file"
MONITORS=("1280x800+0+0" "1024x768+1280+0")
# The copies of the program the parent started.
# The geometries (WxH+X+Y) of the program's windows that are shown, sorted.
shown_windows() {
  local id
  for id in $(xwininfo -root -children | awk '/"quorbs44"/ {print $1}'); do
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
      /Width:/ {w = $NF} /Height:/ {h = $NF} /Map State: IsViewable/ {shown = 1}
      END { if (shown) print w "x" h "+" x "+" y }'
  done | sort
}
# A figure on each monitor, centred in it: $1 names the screenshots. PROBLEM says what is
# wrong when it is not so.
figures_shown() {
  local i size
  shot "$1"
  for i in 0 1; do
    crop "$1" "${MONITORS[i]}" "$1-$i"
    more_than "$(lit "$1-$i")" 0.01 || { PROBLEM="$1: no figure on monitor $i"; return 1; }
    size=${MONITORS[i]%%+*}
    centred "$1-$i" "${size%x*}" "${size#*x}" ||
      { PROBLEM="$1: the figure is not centred on monitor $i (lit box $LIT_BOX)"; return 1; }
  done
}
# The same, waited for: a copy on a loaded machine may take seconds to draw its first frame.
figure_on_each_monitor() { wait_until 30 figures_shown "$1" || fail "$PROBLEM"; }
# True when the parent $1 has $2 copies.
has_copies() { [ "$(copies "$1" | wc -w)" = "$2" ]; }
# SIGTERM to the parent ends the copies and the parent with 0.
end_with_sigterm() {
  local kids
  kids=$(copies "$1")
  kill -TERM "$1"
  await_end "$1" || fail "$2: SIGTERM did not end quorbs44"
  [ "$ENDED_CODE" = 0 ] || fail "$2: quorbs44 ended with $ENDED_CODE after SIGTERM"
  for pid in $kids; do kill -0 "$pid" 2>/dev/null && fail "$2: copy $pid outlived the parent"; done
  return 0
}

# Full screen: one window per monitor, exactly its rectangle.
run_program q.log "$program" --each-monitor
parent=$PROGRAM_PID
wait_until 30 has_copies "$parent" 2 || fail "not one copy per monitor: $(copies "$parent")"
windows_on_monitors() { [ "$(shown_windows | tr '\n' ' ')" = "1024x768+1280+0 1280x800+0+0 " ]; }
wait_until 30 windows_on_monitors || fail "the windows are '$(shown_windows | tr '\n' ' ')', not one on each monitor"
figure_on_each_monitor full
end_with_sigterm "$parent" "--each-monitor"

# The root window: one copy per monitor, no window of ours.
run_program root.log "$program" -root --each-monitor
parent=$PROGRAM_PID
wait_until 30 has_copies "$parent" 2 || fail "-root: not one copy per monitor: $(copies "$parent")"
figure_on_each_monitor root
[ -z "$(shown_windows)" ] || fail "-root: windows of its own: $(shown_windows | tr '\n' ' ')"
end_with_sigterm "$parent" "-root --each-monitor"
[ ! -s root.log ] || fail "-root --each-monitor said something: $(head -n 3 root.log)"

# --others black: the figure on the monitor asked for, the other monitor's part black
# (the root window still holds the figure drawn there before).
run_program black.log "$program" -root --monitor 1 --others black
parent=$PROGRAM_PID
black_beside_figure() {
  shot black
  crop black "${MONITORS[0]}" black-0; crop black "${MONITORS[1]}" black-1
  [ "$(lit black-0)" = 0 ] || { PROBLEM="--others black: monitor 0 is not black (lit $(lit black-0))"; return 1; }
  more_than "$(lit black-1)" 0.01 || { PROBLEM="--others black: no figure on monitor 1"; return 1; }
}
wait_until 30 black_beside_figure || fail "$PROBLEM"
end_with_sigterm "$parent" "-root --others black"

# As XScreenSaver starts a hack: its window in $XSCREENSAVER_WINDOW, with -root.
cc -o plain_window "$here/lib/plain_window.c" -lX11 || fail "the test's window helper did not build"
saver_window() {
  rm -f id  # not the last window's id, read before the new helper writes its own
  ./plain_window "$@" >id &
  track_process "$!"
  SAVER_PID=$!
  wait_until 20 test -s id
  SAVER_ID=$(head -1 id)
  [ -n "$SAVER_ID" ] || fail "the test's window did not appear"
}
saver_window 2304 800
run_program saver.log env XSCREENSAVER_WINDOW="$SAVER_ID" "$program" -root --each-monitor
parent=$PROGRAM_PID
wait_until 30 has_copies "$parent" 2 || fail "the saver's window: not one copy per monitor: $(copies "$parent")"
figure_on_each_monitor saver
end_with_sigterm "$parent" "the saver's window"
stop_process "$SAVER_PID"; untrack_process "$SAVER_PID"
# A preview inside the second monitor: one copy, the figure centred in the window.
saver_window 400 300 1400 200
run_program preview.log env XSCREENSAVER_WINDOW="$SAVER_ID" "$program" -root --each-monitor
parent=$PROGRAM_PID
figure_in_preview() {
  shot preview
  crop preview 400x300+1400+200 preview-in
  more_than "$(lit preview-in)" 0.01 || { PROBLEM="no figure in the preview"; return 1; }
  centred preview-in 400 300 || { PROBLEM="the figure is not centred in the preview (lit box $LIT_BOX)"; return 1; }
}
wait_until 30 figure_in_preview || fail "$PROBLEM"
[ "$(copies "$parent" | wc -w)" = 1 ] || fail "the preview: not one copy: $(copies "$parent")"
end_with_sigterm "$parent" "the preview"
# The real XScreenSaver daemon (it refuses root: as root, as a scratch user) makes a window and
# starts a hack on each monitor, here `quorbs44 -root --each-monitor`: each hack starts one
# copy, for the monitor its window covers. Deactivated, every hack and copy ends.
if command -v xscreensaver >/dev/null 2>&1 && command -v xscreensaver-command >/dev/null 2>&1; then
  scratch_user quorbs-saver
  chmod 755 "$E2E"
  mkdir home
  cp -r "$build/bin/quorbs44" "$build/bin/Quorbs44.bit" "$build/bin/PALETTE" Quorbs44.sav home/
  printf 'lock: False\nsplash: False\nfade: False\nunfade: False\nmode: one\nselected: 0\ntimeout: 0:30:00\nprograms: %s -root --each-monitor \\n\n' \
    "$E2E/home/quorbs44" >home/.xscreensaver
  [ -n "${AS_USER[*]}" ] && chown -R quorbs-saver: home
  { exec "${AS_USER[@]}" env HOME="$E2E/home" DISPLAY="$DISPLAY" PATH="$PATH" \
      sh -c 'cd "$HOME" && exec xscreensaver -no-splash -verbose' >xscreensaver.log 2>&1; } &
  daemon=$!
  track_process "$daemon"
  saver_command() { "${AS_USER[@]}" env HOME="$E2E/home" DISPLAY="$DISPLAY" xscreensaver-command "$@" >/dev/null 2>&1; }
  # The daemon takes a moment to start answering: on a loaded machine, seconds.
  wait_until 30 saver_command -activate || fail "xscreensaver-command -activate failed"
  hacks= kids=
  hacks_started() {
    gfx=$(pgrep -P "$daemon" -f xscreensaver-gfx | head -1)
    hacks=$([ -n "$gfx" ] && pgrep -P "$gfx" -x quorbs44 | tr '\n' ' ')
    kids=$(for hack in $hacks; do copies "$hack"; done)
    [ "$(echo "$hacks" | wc -w)" = 2 ] && [ "$(echo "$kids" | wc -w)" = 2 ]
  }
  wait_until 30 hacks_started
  [ "$(echo "$hacks" | wc -w)" = 2 ] || fail "XScreenSaver: not a hack per monitor: '$hacks'"
  for hack in $hacks; do
    [ "$(copies "$hack" | wc -w)" = 1 ] || fail "XScreenSaver: hack $hack has not one copy: $(copies "$hack")"
  done
  figure_on_each_monitor xscreensaver
  saver_command -deactivate || fail "xscreensaver-command -deactivate failed"
  all_ended() {
    running=$(for pid in $hacks $kids; do kill -0 "$pid" 2>/dev/null && echo "$pid"; done)
    [ -z "$running" ]
  }
  wait_until 15 all_ended || fail "XScreenSaver: $(echo $running) still run 15 s after -deactivate"
  saver_command -exit
fi
echo "quorbs44 --each-monitor and -root on two X11 monitors end to end: ok"
