#!/usr/bin/env bash
# End to end: quorbs44 and o_merge on our own Wayland host under mutter (GNOME's
# compositor) headless, checked by the protocol: full screen asks for it and draws
# buffers of the size mutter configures, titled; --window keeps its least size and draws
# the size mutter gives; o_merge's window is of a fixed size; mutter offers no server-side
# decorations, so none are asked for; --background, which needs a layer shell, says so.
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
# o_merge: its buffers have the size it asked to be kept at.
read -r w h <<<"$(grep -Eo 'set_max_size\([0-9]+, [0-9]+\)' case.log | head -n 1 | tr -dc '0-9 ,' | tr ',' ' ')"
protocol_has case.log "set_min_size\($w, $h\)"
protocol_has case.log "create_buffer\(new id wl_buffer@[0-9]+, 0, $w, $h,"

# No layer shell here: --background says so in one line and ends with 1.
run_client bg.log "$build/bin/quorbs44" --background
await_end "$PROGRAM_PID" || fail "--background without a layer shell did not end"
[ "$ENDED_CODE" = 1 ] || fail "--background without a layer shell ended with $ENDED_CODE, not 1"
[ "$(wc -l <bg.log)" = 1 ] && grep -q "no layer shell" bg.log || fail "--background said: $(cat bg.log)"
echo "quorbs44 and o_merge on mutter end to end: ok"
