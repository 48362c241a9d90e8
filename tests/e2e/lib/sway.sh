# Sourced by the end-to-end scripts that run quorbs44 under sway headless (after e2e.sh):
# a sway of its own with headless outputs of the given sizes, a pixman renderer and no
# input devices, and helpers to run clients and swaymsg in it and to screenshot one output.
#
#   e2e_folder; start_sway 1280x800 1024x768     # outputs HEADLESS-1, HEADLESS-2 side by side
#   as_sway_user swaymsg output HEADLESS-2 disable
#   run_client q.log "$bin/quorbs44" --monitor 1  # in the background, $PROGRAM_PID
#   output_shot HEADLESS-1 a                      # $E2E/a.png, that output's pixels only
#   build_wayland_pointer; sway_pointer move 40 0 # a pointer for the seat, moved 40 pixels
#   start_nested_sway 2                           # a sway inside it, outputs WL-1, WL-2, each
#                                                 # a window of the first (outer_swaymsg)
#   outer_swaymsg "$(output_window WL-2) kill"    # WL-2 goes
#
# sway refuses to run as root: as root, sway and its clients run as the scratch user
# quorbs-e2e (made when missing, with no home and no login), with a runtime folder of
# their own; where that user cannot be had the script is skipped.
E2E_SWAY_USER=quorbs-e2e
E2E_SWAY_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The command line that runs a command as the user sway runs as, with sway's runtime
# folder and sockets: SWAY_AS.
sway_as() {
  SWAY_AS=(env -i PATH=/usr/bin:/bin:/usr/sbin HOME="$E2E" XDG_RUNTIME_DIR="$SWAY_RUNTIME"
           WAYLAND_DISPLAY="${SWAY_WAYLAND:-}" SWAYSOCK="${SWAY_SOCK:-}" LANG=C.UTF-8)
  [ -n "${SWAY_UID:-}" ] && SWAY_AS=(setpriv --reuid="$SWAY_UID" --regid="$SWAY_GID" --clear-groups "${SWAY_AS[@]}")
  return 0
}
as_sway_user() { sway_as; "${SWAY_AS[@]}" "$@"; }

# The scratch user for root, made when missing; SWAY_UID and SWAY_GID, or a skip.
sway_scratch_user() {
  make_scratch_user "$E2E_SWAY_USER" || { echo "SKIP: no user to run sway as (useradd)"; exit "$SKIP_CODE"; }
  SWAY_UID=$(id -u "$E2E_SWAY_USER")
  SWAY_GID=$(id -g "$E2E_SWAY_USER")
  command -v setpriv >/dev/null 2>&1 || { echo "SKIP: running as root, and no setpriv"; exit "$SKIP_CODE"; }
}

# The user a compositor and its clients run as (the scratch user, for root; else ours),
# $E2E theirs too, and their runtime folder $E2E/NAME: SWAY_UID, SWAY_GID, SWAY_RUNTIME.
compositor_user() {
  SWAY_UID= SWAY_GID=
  [ "$(id -u)" -eq 0 ] && sway_scratch_user
  # The programs write their settings file in the current folder, $E2E.
  chmod 755 "$E2E"
  [ -n "$SWAY_UID" ] && chown "$SWAY_UID:$SWAY_GID" "$E2E"
  SWAY_RUNTIME=$E2E/$1
  mkdir -m 700 "$SWAY_RUNTIME"
  [ -n "$SWAY_UID" ] && chown "$SWAY_UID:$SWAY_GID" "$SWAY_RUNTIME"
  return 0
}

# Starts sway with one headless output per size (WxH, or WxH:S for scale S), placed left to
# right, and waits for its Wayland socket: SWAY_PID, SWAY_WAYLAND, SWAY_SOCK, SWAY_RUNTIME.
start_sway() {
  require_tools sway swaymsg grim
  compositor_user sway-run
  local config=$E2E/sway.config x=0 i=1 size scale
  # No Xwayland unless a script asks for it (SWAY_XWAYLAND=1): even started lazily, it takes
  # an X display number by its lock file first, which an X server of another test choosing
  # its number at that moment (-displayfd) finds taken.
  if [ "${SWAY_XWAYLAND:-0}" = 1 ]; then : >"$config"; else echo "xwayland disable" >"$config"; fi
  for size in "$@"; do
    scale=1
    [[ $size == *:* ]] && scale=${size#*:} size=${size%:*}
    echo "output HEADLESS-$i resolution $size scale $scale position $x 0" >>"$config"
    x=$((x + ${size%x*} / scale))
    i=$((i + 1))
  done
  # The IPC socket's path is given: sway takes $SWAYSOCK as it is, and an empty one binds
  # a name shared by every sway of the machine (an abstract socket), so a second test run
  # at the same time would find the first one's sway.
  SWAY_WAYLAND= SWAY_SOCK=$SWAY_RUNTIME/sway-ipc.sock
  sway_as
  { exec "${SWAY_AS[@]}" WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=$# WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
      sway -c "$config" >"$E2E/sway.log" 2>&1; } &
  SWAY_PID=$!
  track_process "$SWAY_PID"
  for _ in $(seq 100); do
    [ -S "$SWAY_SOCK" ] && [ -S "$SWAY_RUNTIME/wayland-1" ] && break
    sleep 0.05
  done
  [ -S "$SWAY_RUNTIME/wayland-1" ] || fail "sway did not start: $(tail -n 5 "$E2E/sway.log")"
  SWAY_WAYLAND=wayland-1
  # The outputs take their sizes from the config a moment after the socket appears.
  for _ in $(seq 50); do
    [ "$(as_sway_user swaymsg -t get_outputs | grep -c '"current_mode"')" -ge $# ] && break
    sleep 0.05
  done
}

# Starts a second sway on the wayland backend, a client of the running one, with N outputs
# (WL-1 ...), each a window of the first sway, whose sizes that sway gives; waits until
# they are there. From then on SWAY_WAYLAND and SWAY_SOCK (so run_client, as_sway_user,
# output_shot) are the inner sway's; outer_swaymsg talks to the first. Closing an output's
# window removes the output; moving it to a workspace not shown hides it.
start_nested_sway() {
  OUTER_WAYLAND=$SWAY_WAYLAND OUTER_SOCK=$SWAY_SOCK
  : >"$E2E/nested.config"
  chmod 644 "$E2E/nested.config"
  SWAY_SOCK=$SWAY_RUNTIME/nested-ipc.sock
  sway_as
  { exec "${SWAY_AS[@]}" WLR_BACKENDS=wayland WLR_WL_OUTPUTS="$1" WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
      sway -c "$E2E/nested.config" >"$E2E/nested-sway.log" 2>&1; } &
  NESTED_PID=$!
  track_process "$NESTED_PID"
  for _ in $(seq 100); do [ -S "$SWAY_SOCK" ] && [ -S "$SWAY_RUNTIME/wayland-2" ] && break; sleep 0.05; done
  [ -S "$SWAY_SOCK" ] || fail "the nested sway did not start: $(tail -n 5 "$E2E/nested-sway.log")"
  SWAY_WAYLAND=wayland-2
  for _ in $(seq 50); do
    [ "$(as_sway_user swaymsg -t get_outputs | grep -c '"current_mode"')" -ge "$1" ] && break
    sleep 0.05
  done
}
outer_swaymsg() { SWAY_WAYLAND=$OUTER_WAYLAND SWAY_SOCK=$OUTER_SOCK as_sway_user swaymsg "$@"; }
# The criteria of the outer sway's window showing the nested one's output NAME.
output_window() { echo "[title=\"wlroots - $1\"]"; }

# The about picture and a settings file (the default preset, frozen when paused, the
# rainbow palette) from BUILD in the current folder, the settings readable by sway's user.
sway_program_files() {
  cp "$1/bin/Quorbs44.bit" . || fail "no $1/bin/Quorbs44.bit"
  "$1/bin/quorbs_make_settings" Quorbs44.sav freeze rainbow.pal >/dev/null || fail "could not write the settings file"
  [ -z "$SWAY_UID" ] || chown "$SWAY_UID:$SWAY_GID" Quorbs44.sav
}

# Starts a client of sway in the background (only Wayland to be had: no DISPLAY) in the
# current folder, with its output in the log; PROGRAM_PID is the client's own id.
run_client() {
  local log=$1; shift
  sway_as
  { exec "${SWAY_AS[@]}" sh -c 'cd "$1" && shift && exec "$@"' sh "$PWD" "$@" >"$log" 2>&1; } &
  PROGRAM_PID=$!
  track_process "$PROGRAM_PID"
}

# Builds the key typist (wayland_keys.c) and starts it, before the programs that are to
# get its keys; skips the script when it cannot be built here.
build_wayland_keys() {
  build_test_client wayland_keys virtual-keyboard-unstable-v1 wayland-client xkbcommon
  mkfifo "$E2E/keys"
  sway_as
  { exec "${SWAY_AS[@]}" "$E2E/wayland_keys" <"$E2E/keys" >"$E2E/keys.log" 2>&1; } &
  track_process "$!"
  exec 7>"$E2E/keys"  # held open: the typist ends when the script does
  sleep 0.3
}
# Types evdev key codes into sway (1 Escape, 28 Enter, 60 F2, 87 F11).
sway_keys() { echo "$@" >&7 || fail "could not type $*"; sleep 0.5; }

# Builds $E2E/NAME from lib/NAME.c and the protocol lib/PROTOCOL.xml, with the pkg-config
# packages given; skips the script when it cannot be built here.
build_test_client() {
  local name=$1 protocol=$2; shift 2
  require_tools cc wayland-scanner pkg-config
  local xml=$E2E_SWAY_LIB/$protocol.xml
  pkg-config --exists "$@" || { echo "SKIP: no $* to build $name"; exit "$SKIP_CODE"; }
  wayland-scanner client-header "$xml" "$E2E/$protocol-client-protocol.h" &&
    wayland-scanner private-code "$xml" "$E2E/$protocol-protocol.c" &&
    cc -o "$E2E/$name" -I"$E2E" -I"$E2E_SWAY_LIB" "$E2E_SWAY_LIB/$name.c" "$E2E/$protocol-protocol.c" \
      $(pkg-config --cflags --libs "$@") || fail "could not build $name"
}

# Builds the pointer (wayland_pointer.c) and starts it, so that the seat has a pointer from
# then on; sway_pointer "move DX DY" or "click" then works it, and returns once done.
build_wayland_pointer() {
  build_test_client wayland_pointer virtual-pointer-unstable-v1 wayland-client
  mkfifo "$E2E/pointer.in" "$E2E/pointer.out"
  sway_as
  { exec "${SWAY_AS[@]}" "$E2E/wayland_pointer" <"$E2E/pointer.in" >"$E2E/pointer.out" 2>"$E2E/pointer.log"; } &
  track_process "$!"
  exec 8>"$E2E/pointer.in" 9<"$E2E/pointer.out"  # held open: the pointer ends when the script does
}
sway_pointer() {
  echo "$*" >&8 || fail "could not send '$*' to the pointer"
  local answer
  read -r -t 5 answer <&9 && [ "$answer" = done ] || fail "the pointer did not do '$*': $(cat "$E2E/pointer.log")"
}

# A screenshot of one output, $E2E/name.png.
output_shot() {
  rm -f "$E2E/$2.png"
  as_sway_user grim -o "$1" - >"$E2E/$2.png" || fail "screenshot of $1"
}

# The rectangle sway gives the windows of the program with this process id, "x y w h
# fullscreen_mode", one line per window.
sway_window_of() {
  as_sway_user swaymsg -t get_tree |
    jq -r --argjson pid "$1" '.. | objects | select(.pid? == $pid) | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height) \(.fullscreen_mode)"'
}
