#!/usr/bin/env bash
# End to end: quorbs44 --saver on the compositors of KDE Plasma and GNOME, each on one
# virtual 1280x800 output, run as a normal user, checked by the protocol (WAYLAND_DEBUG=1).
# - KWin (kwin_wayland --virtual) offers the layer shell: one overlay surface anchored to
#   every edge, exclusive zone -1, the keyboard taken, configured to the output's size and
#   drawn in buffers of that size, frame after frame; a second --saver does nothing;
#   --saver-stop ends it with 0.
# - mutter (--headless) has no layer shell: one line that says so, exit 1.
# KWin's binary carries a file capability that a normal user's exec refuses: a plain copy
# of it runs.
#   tests/e2e/saver_kwin_mutter.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/sway.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools kwin_wayland mutter dbus-run-session
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_folder
cd "$E2E" || fail "no folder $E2E"
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
compositor_user run-user
sway_program_files "$build"
cp /usr/bin/kwin_wayland "$E2E/kwin_wayland" && chmod 755 "$E2E/kwin_wayland" || fail "could not copy kwin_wayland"

# Starts a compositor (its command, with SOCKET for its Wayland socket's name) in a D-Bus
# session of its own and waits for the socket: SWAY_WAYLAND is then its.
start_compositor() {
  local log=$1 socket=$2; shift 2
  SWAY_WAYLAND=
  sway_as
  { exec "${SWAY_AS[@]}" dbus-run-session -- "$@" >"$E2E/$log" 2>&1; } &
  COMPOSITOR_PID=$!
  track_process "$COMPOSITOR_PID"
  for _ in $(seq 200); do [ -S "$SWAY_RUNTIME/$socket" ] && break; sleep 0.1; done
  [ -S "$SWAY_RUNTIME/$socket" ] || fail "$log: the compositor did not start: $(tail -n 5 "$E2E/$log")"
  SWAY_WAYLAND=$socket
}
stop_compositor() { stop_process "$COMPOSITOR_PID"; untrack_process "$COMPOSITOR_PID"; }

# KWin: the saver's surface, by the protocol.
start_compositor kwin.log kw-1 "$E2E/kwin_wayland" --virtual --width 1280 --height 800 --socket kw-1 --no-lockscreen
run_client saver.log env WAYLAND_DEBUG=1 "$program" --saver
saver=$PROGRAM_PID
commits() { grep -c -- '-> wl_surface@[0-9]*\.commit()' saver.log; }
for _ in $(seq 100); do [ "$(commits)" -ge 30 ] && break; sleep 0.1; done
[ "$(commits)" -ge 30 ] || fail "KWin: the saver committed only $(commits) frames"
for want in 'zwlr_layer_shell_v1@[0-9]*\.get_layer_surface\(new id zwlr_layer_surface_v1@[0-9]*, wl_surface@[0-9]*, wl_output@[0-9]*, 3,' \
            'zwlr_layer_surface_v1@[0-9]*\.set_anchor\(15\)' \
            'zwlr_layer_surface_v1@[0-9]*\.set_exclusive_zone\(-1\)' \
            'zwlr_layer_surface_v1@[0-9]*\.set_keyboard_interactivity\(1\)' \
            'zwlr_layer_surface_v1@[0-9]*\.configure\([0-9]*, 1280, 800\)' \
            'create_buffer\(new id wl_buffer@[0-9]*, 0, 1280, 800, 5120, 1\)'; do
  grep -Eq -- "$want" saver.log || fail "KWin: the saver's protocol has no $want"
done
run_client second.log "$program" --saver
await_end "$PROGRAM_PID" || fail "KWin: a second --saver did not end"
[ "$ENDED_CODE" = 0 ] || fail "KWin: a second --saver ended with $ENDED_CODE"
kill -0 "$saver" 2>/dev/null || fail "KWin: the second --saver ended the first"
run_client stop.log "$program" --saver-stop
await_end "$PROGRAM_PID" || fail "KWin: --saver-stop did not end"
[ "$ENDED_CODE" = 0 ] || fail "KWin: --saver-stop ended with $ENDED_CODE"
await_end "$saver" || fail "KWin: --saver-stop did not end the saver"
[ "$ENDED_CODE" = 0 ] || fail "KWin: the saver ended with $ENDED_CODE after --saver-stop"
stop_compositor

# mutter: no layer shell, one line, exit 1.
start_compositor mutter.log mutter-1 mutter --wayland --headless --virtual-monitor 1280x800 --wayland-display=mutter-1
run_client saver.log "$program" --saver
await_end "$PROGRAM_PID" || fail "mutter: the saver did not end"
[ "$ENDED_CODE" = 1 ] || fail "mutter: the saver ended with $ENDED_CODE, not 1"
[ "$(wc -l <saver.log)" = 1 ] && grep -q "no layer shell" saver.log || fail "mutter: not one line about the layer shell: $(cat saver.log)"
stop_compositor
echo "quorbs44 --saver on KWin and mutter end to end: ok"
