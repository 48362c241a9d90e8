#!/usr/bin/env bash
# End to end: quorbs44 and o_merge on our own Wayland host under mutter (GNOME's
# compositor) headless, checked by the protocol: full screen asks for it and draws
# buffers of the size mutter configures, titled; --window keeps its least size and draws
# the size mutter gives; o_merge's window is of a fixed size; mutter offers no server-side
# decorations, so none are asked for and the windows get libdecor's frame (full screen
# none), or none without its plugin; --background and --saver, which need a layer shell, say so.
#   tests/e2e/mutter.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/sway.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/compositor.sh"
build=$(realpath "${1:?build folder}")
require_tools mutter
e2e_folder
cd "$E2E" || fail "no folder $E2E"
start_compositor qmut mutter --wayland --headless --virtual-monitor 1280x800 --wayland-display=qmut
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
sway_program_files "$build"

# Each case: the program and its arguments, the least commits in 2 s (the rings draw every
# frame, o_merge only what changes), then the lines its protocol log must have; mutter
# offers no decorations, and none are asked for.
protocol_cases "$build/bin" 'zxdg_decoration_manager_v1@' <<'CASES'
quorbs44|20|set_title\("Quorbits from Far-Away"\);set_app_id\("org.quorbits.quorbs44"\);set_fullscreen\(nil\);configure\(1280, 800,;create_buffer\(new id wl_buffer@[0-9]+, 0, 1280, 800,
quorbs44 --window 640x480|20|set_min_size\(640, 480\);create_buffer\(new id wl_buffer@[0-9]+, 0, 640, 480,
o_merge|1|set_title\("Orvo Merge V1.0"\);set_app_id\("org.quorbits.o_merge"\);set_max_size\([0-9]+, [0-9]+\)
CASES
# o_merge: its buffers have the size it asked to be kept at, in libdecor's frame.
read -r w h <<<"$(grep -Eo 'set_max_size\([0-9]+, [0-9]+\)' case.log | head -n 1 | tr -dc '0-9 ,' | tr ',' ' ')"
protocol_has case.log "create_buffer\(new id wl_buffer@[0-9]+, 0, $w, $h,"

# The surface that shows the WxH content buffer in LOG.
content_surface() {
  local buffer
  buffer=$(grep -Eo "create_buffer\(new id wl_buffer@[0-9]+, 0, $2, $3," "$1" | head -n 1 | grep -Eo 'wl_buffer@[0-9]+')
  [ -n "$buffer" ] || fail "$1: no buffer of $2x$3"
  grep -Eo "wl_surface@[0-9]+\.attach\($buffer," "$1" | head -n 1 | grep -Eo '^wl_surface@[0-9]+'
}
# A frame of libdecor's around the content (a WxH buffer) in LOG: subsurfaces of the
# content's surface, and a title bar as wide as the content above it.
decorated() {
  local log=$1 w=$2 h=$3 surface
  surface=$(content_surface "$log" "$w" "$h")
  protocol_has "$log" "get_subsurface\(new id wl_subsurface@[0-9]+, wl_surface@[0-9]+, $surface\)"
  protocol_has "$log" "create_buffer\(new id wl_buffer@[0-9]+, 0, $w, [0-9]+,"
  protocol_has "$log" "wl_subsurface@[0-9]+\.set_position\(0, -[1-9][0-9]*\)"
}
decorated case.log "$w" "$h"
# The window's least size holds the title bar too.
bar=$(grep -Eo 'set_position\(0, -[0-9]+\)' case.log | head -n 1 | sed 's/.*-\([0-9]*\))/\1/')
protocol_has case.log "set_min_size\($w, $((h + bar))\)"

# The window's frame holds the size asked for; full screen has none; without libdecor's
# plugin the window goes undecorated and nothing is said.
protocol_run window.log 2 "$build/bin/quorbs44" --window 640x480
decorated window.log 640 480
protocol_run full.log 2 "$build/bin/quorbs44"
! grep -q get_subsurface full.log || fail "full screen has a decoration: $(grep -m 1 get_subsurface full.log)"
mkdir -m 755 "$E2E/no-plugins"
protocol_run bare.log 2 env LIBDECOR_PLUGIN_DIR="$E2E/no-plugins" "$build/bin/o_merge"
! grep -q get_subsurface bare.log || fail "o_merge without libdecor's plugin has subsurfaces"
protocol_has bare.log "create_buffer\(new id wl_buffer@[0-9]+, 0, $w, $h,"
! grep -qv '^\[' bare.log || fail "o_merge without libdecor's plugin said: $(grep -v '^\[' bare.log | head -n 3)"

# Alt+F4, typed through mutter's remote-desktop service (mutter has no virtual keyboard),
# closes the window: through libdecor's frame, the program ends with 0 and says nothing.
require_tools cc pkg-config
pkg-config --exists gio-2.0 || { echo "SKIP: no gio-2.0 to build mutter_keys"; exit "$SKIP_CODE"; }
# shellcheck disable=SC2046  # pkg-config's flags are words
cc -o "$E2E/mutter_keys" "$(dirname "${BASH_SOURCE[0]}")/lib/mutter_keys.c" $(pkg-config --cflags --libs gio-2.0) ||
  fail "could not build mutter_keys"
bus=$(tr '\0' '\n' <"/proc/$(cat "$SWAY_RUNTIME/compositor.pid")/environ" | grep '^DBUS_SESSION_BUS_ADDRESS=')
for args in "o_merge" "quorbs44 --window 640x480"; do
  # shellcheck disable=SC2086
  run_client close.log env WAYLAND_DEBUG=1 "$build/bin/"$args
  # Mapped and active (a configure with a state), so that mutter's Alt+F4 goes to it.
  active='xdg_toplevel@[0-9]+\.configure\([0-9]+, [0-9]+, array\[[1-9]'
  for _ in $(seq 100); do grep -Eq "$active" close.log && break; sleep 0.05; done
  protocol_has close.log "$active"
  grep -q 'libdecor/plugins' "/proc/$PROGRAM_PID/maps" || fail "$args: no libdecor plugin loaded under mutter"
  as_sway_user env "$bus" "$E2E/mutter_keys" 0xffe9 0xffc1 || fail "could not type Alt+F4 into mutter"
  await_end "$PROGRAM_PID" || fail "Alt+F4 did not end $args"
  [ "$ENDED_CODE" = 0 ] || fail "$args ended with $ENDED_CODE on close: $(grep -v '^\[' close.log | head -n 3)"
  protocol_has close.log 'xdg_toplevel@[0-9]+\.close\(\)'
  ! grep -qv '^\[' close.log || fail "$args said on close: $(grep -v '^\[' close.log | head -n 3)"
done

# No layer shell here: --background says so in one line and ends with 1.
run_client bg.log "$build/bin/quorbs44" --background
await_end "$PROGRAM_PID" || fail "--background without a layer shell did not end"
[ "$ENDED_CODE" = 1 ] || fail "--background without a layer shell ended with $ENDED_CODE, not 1"
[ "$(wc -l <bg.log)" = 1 ] && grep -q "no layer shell" bg.log || fail "--background said: $(cat bg.log)"
# Nor for --saver.
run_client saver.log "$build/bin/quorbs44" --saver
await_end "$PROGRAM_PID" || fail "--saver without a layer shell did not end"
[ "$ENDED_CODE" = 1 ] || fail "--saver without a layer shell ended with $ENDED_CODE, not 1"
[ "$(wc -l <saver.log)" = 1 ] && grep -q "no layer shell" saver.log || fail "--saver said: $(cat saver.log)"
echo "quorbs44 and o_merge on mutter end to end: ok"
