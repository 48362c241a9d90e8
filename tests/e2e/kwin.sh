#!/usr/bin/env bash
# End to end: quorbs44 and o_merge on our own Wayland host under KWin (KDE's compositor),
# virtual, at a fractional scale of 1.5, checked by the protocol: full screen draws
# buffers of the output's device pixels (1920x1200) shown at its size in KWin's units
# through the viewporter; --window asks for server-side decorations, which KWin offers;
# o_merge keeps its size; --background is a layer surface of the output's size, drawn
# at its device pixels through the viewporter as full screen is. No case draws 2560x1600
# buffers (the fractional scale rounded up to 2). --saver covers the output on the
# overlay layer; a second one does nothing and --saver-stop ends it.
#   tests/e2e/kwin.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/sway.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/compositor.sh"
build=$(realpath "${1:?build folder}")
require_tools kwin_wayland
e2e_folder
cd "$E2E" || fail "no folder $E2E"
# The binary carries a file capability that a normal user's exec refuses; a plain copy,
# of the same name (its Qt platform plugin looks for it), runs.
mkdir -m 755 "$E2E/kwin-bin"
cp "$(command -v kwin_wayland)" "$E2E/kwin-bin/kwin_wayland" || fail "could not copy kwin_wayland"
start_compositor qkwin "$E2E/kwin-bin/kwin_wayland" --virtual --width 1280 --height 800 --scale 1.5 --socket qkwin \
  --no-lockscreen
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
sway_program_files "$build"

# Each case: the program and its arguments, the least commits in 2 s, then the lines its
# protocol log must have.
protocol_cases "$build/bin" 'create_buffer\(new id wl_buffer@[0-9]+, 0, 2560, 1600,' <<'CASES'
quorbs44|20|set_title\("Quorbits from Far-Away"\);set_fullscreen\(nil\);preferred_scale\(180\);create_buffer\(new id wl_buffer@[0-9]+, 0, 1920, 1200,;set_buffer_scale\(1\);set_destination\(1280, 800\)
quorbs44 --window 640x480|20|set_min_size\(640, 480\);zxdg_toplevel_decoration_v1@[0-9]+\.set_mode\(2\);zxdg_toplevel_decoration_v1@[0-9]+\.configure\(2\);create_buffer\(new id wl_buffer@[0-9]+, 0, 960, 720,;set_destination\(640, 480\)
o_merge|1|set_title\("Orvo Merge V1.0"\);set_max_size\([0-9]+, [0-9]+\)
quorbs44 --background|20|get_layer_surface;zwlr_layer_surface_v1@[0-9]+\.configure\([0-9]+, 1280, 800\);preferred_scale\(180\);create_buffer\(new id wl_buffer@[0-9]+, 0, 1920, 1200,;set_buffer_scale\(1\);set_destination\(1280, 800\)
CASES
# KWin draws the windows' decorations: no libdecor plugin is loaded (SDL links libdecor itself).
for args in "o_merge" "quorbs44 --window 640x480"; do
  # shellcheck disable=SC2086
  run_client maps.log env WAYLAND_DEBUG=1 "$build/bin/"$args
  for _ in $(seq 100); do grep -q 'wl_surface@[0-9]*\.attach' maps.log && break; sleep 0.05; done
  protocol_has maps.log 'wl_surface@[0-9]*\.attach'
  ! grep -q libdecor/plugins "/proc/$PROGRAM_PID/maps" || fail "$args: a libdecor plugin is loaded under KWin"
  kill -TERM "$PROGRAM_PID"
  await_end "$PROGRAM_PID" || fail "SIGTERM did not end $args"
done

# --saver: an overlay surface anchored to every edge, exclusive zone -1, the keyboard
# taken, drawn frame after frame at the output's device pixels; a second --saver does
# nothing; --saver-stop ends it with 0.
run_client saver.log env WAYLAND_DEBUG=1 "$build/bin/quorbs44" --saver
saver=$PROGRAM_PID
enough_commits() { [ "$(commits saver.log)" -ge 30 ]; }
wait_until 20 enough_commits || fail "the saver committed only $(commits saver.log) frames"
for want in 'zwlr_layer_shell_v1@[0-9]*\.get_layer_surface\(new id zwlr_layer_surface_v1@[0-9]*, wl_surface@[0-9]*, wl_output@[0-9]*, 3,' \
            'zwlr_layer_surface_v1@[0-9]*\.set_anchor\(15\)' \
            'zwlr_layer_surface_v1@[0-9]*\.set_exclusive_zone\(-1\)' \
            'zwlr_layer_surface_v1@[0-9]*\.set_keyboard_interactivity\(1\)' \
            'zwlr_layer_surface_v1@[0-9]*\.configure\([0-9]*, 1280, 800\)' \
            'create_buffer\(new id wl_buffer@[0-9]*, 0, 1920, 1200,' 'set_destination\(1280, 800\)'; do
  protocol_has saver.log "$want"
done
run_client second.log "$build/bin/quorbs44" --saver
await_end "$PROGRAM_PID" || fail "a second --saver did not end"
[ "$ENDED_CODE" = 0 ] || fail "a second --saver ended with $ENDED_CODE"
kill -0 "$saver" 2>/dev/null || fail "the second --saver ended the first"
run_client stop.log "$build/bin/quorbs44" --saver-stop
await_end "$PROGRAM_PID" || fail "--saver-stop did not end"
[ "$ENDED_CODE" = 0 ] || fail "--saver-stop ended with $ENDED_CODE"
await_end "$saver" || fail "--saver-stop did not end the saver"
[ "$ENDED_CODE" = 0 ] || fail "the saver ended with $ENDED_CODE after --saver-stop"
echo "quorbs44 and o_merge on KWin end to end: ok"
