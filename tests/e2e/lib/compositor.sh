# Sourced by the end-to-end scripts that run the programs under a Wayland compositor other
# than sway (after e2e.sh and sway.sh, whose user, runtime folder and run_client it shares):
# the compositor runs in a D-Bus session of its own as the scratch user, and the programs
# are checked by the protocol (WAYLAND_DEBUG=1), where no screenshot can be had.
#
#   e2e_folder; start_compositor qmut mutter --wayland --headless --virtual-monitor 1280x800 --wayland-display=qmut
#   protocol_run q.log 2 "$bin/quorbs44"           # runs it for 2 s with WAYLAND_DEBUG=1
#   protocol_has q.log 'set_fullscreen\(nil\)'     # or fail
#   protocol_cases "$bin" <<<'quorbs44|20|set_fullscreen\(nil\)'   # a table of such cases
#
# The compositor's own id is written by the shell that becomes it, so it is stopped by
# that id when the script ends, and its D-Bus session with it.

# Starts COMMAND... as the scratch user in a D-Bus session of its own and waits for its
# socket SOCKET: SWAY_WAYLAND is then SOCKET, for run_client.
start_compositor() {
  local socket=$1; shift
  require_tools dbus-run-session
  compositor_user compositor-run
  SWAY_WAYLAND= SWAY_SOCK=
  sway_as
  { exec "${SWAY_AS[@]}" dbus-run-session -- sh -c 'echo $$ >"$0" && exec "$@"' "$SWAY_RUNTIME/compositor.pid" "$@" \
      >"$E2E/compositor.log" 2>&1; } &
  track_process "$!"
  trap 'stop_compositor; e2e_cleanup' EXIT
  for _ in $(seq 200); do [ -S "$SWAY_RUNTIME/$socket" ] && break; sleep 0.05; done
  [ -S "$SWAY_RUNTIME/$socket" ] || fail "the compositor did not start: $(tail -n 5 "$E2E/compositor.log")"
  SWAY_WAYLAND=$socket
}

# Ends the compositor and waits (3 s at most) for it to go, so that its D-Bus session ends
# its bus daemon before the cleanup stops what is left.
stop_compositor() {
  local pid
  pid=$(cat "$SWAY_RUNTIME/compositor.pid" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  for _ in $(seq 20); do [ -z "$(jobs -rp)" ] && break; sleep 0.1; done
}

# Runs a client for SECONDS with WAYLAND_DEBUG=1, its output in LOG, then ends it with
# SIGTERM, which it must take as an end (not crash on).
protocol_run() {
  local log=$1 seconds=$2; shift 2
  run_client "$log" env WAYLAND_DEBUG=1 "$@"
  sleep "$seconds"
  kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$* ended early: $(grep -v '^\[' "$log" | head -n 3)"
  kill -TERM "$PROGRAM_PID"
  await_end "$PROGRAM_PID" || fail "SIGTERM did not end $*"
  # 143 for SIGTERM's end, 0 where it is the normal end (a background); a crash is neither.
  [ "$ENDED_CODE" = 143 ] || [ "$ENDED_CODE" = 0 ] || fail "$* ended with $ENDED_CODE after SIGTERM"
}

# Runs the cases of a table on standard input, one a line: the program (in BIN) and its
# arguments, the least commits in 2 s, then the extended regular expressions its protocol
# log must match, split by ';'. NOT, when given, must match no line of any case's log.
#   protocol_cases "$build/bin" 'zxdg_decoration' <<'CASES' ... CASES
protocol_cases() {
  local bin=$1 not=${2:-} args least expected line lines
  while IFS='|' read -r args least expected; do
    [ -n "$args" ] || continue
    # shellcheck disable=SC2086
    protocol_run case.log 2 "$bin/"$args
    IFS=';' read -ra lines <<<"$expected"
    for line in "${lines[@]}"; do protocol_has case.log "$line"; done
    [ -z "$not" ] || ! grep -Eq "$not" case.log || fail "$args: its log matches '$not'"
    [ "$(commits case.log)" -ge "$least" ] || fail "$args: only $(commits case.log) commits in 2 s"
  done
}

# Fails unless the log has a line matching the extended regular expression.
protocol_has() { grep -Eq "$2" "$1" || fail "$1 has no line matching '$2'"; }
# The number of commits of a surface in the log.
commits() { grep -c 'wl_surface@[0-9]*\.commit()' "$1"; }
