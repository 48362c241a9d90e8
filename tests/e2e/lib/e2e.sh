# Sourced by the end-to-end scripts: what they share to start, stop and clean up, and the
# checks they make on screenshots. Sources xvfb.sh (start_xvfb).
#
#   source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
#   require_tools Xvfb xdotool import   # a missing one: exit $SKIP_CODE, reported as skipped
#   e2e_start 1280x800                  # $E2E: fresh folder, current; Xvfb on DISPLAY;
#                                       # private XDG_RUNTIME_DIR; all undone at exit
#   e2e_folder                          # the folder alone, for scripts that start their own
#                                       # screens (start_xvfb, then track_process $XVFB_PID)
#   run_program log "$bin/quorbs44"     # in the background, $PROGRAM_PID; stopped at exit
#   start_openbox wm.log && ..; stop_openbox  # a window manager, where it is installed
#   await_end "$PROGRAM_PID" || fail .. # it ends by itself within 3 s; its code $ENDED_CODE
#   wait_until 20 some_check || fail .. # polls a check until it holds, at most 20 s
#   shot name; crop name WxH+X+Y part   # screenshots and parts of them, $E2E/name.png
#   [ "$(differ a b)" != 0 ]            # pixels that differ between two pictures
#   centred name 1280 800 || fail ..    # the lit pixels' box is centred in a WxH picture
#   scratch_user quorbs-saver           # as root: AS_USER runs a command as that user
#   fail "what went wrong"              # FAIL: ..., exit 1
#   E2E_FAIL_LOGS=("$E2E/*.log")        # logs fail shows after its message (patterns, expanded
#   E2E_FAIL_TAIL=20                    # when it fails); only their last lines when set
# E2E_KEEP=folder keeps the screenshots there when the script ends.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# ctest reports a script that ends with this code as skipped (SKIP_RETURN_CODE).
SKIP_CODE=77

# Logs shown by fail, as patterns expanded when it fails: a log may not be there yet.
E2E_FAIL_LOGS=()
E2E_FAIL_TAIL=
fail() {
  echo "FAIL: $*"
  local pattern log
  for pattern in "${E2E_FAIL_LOGS[@]}"; do
    for log in $pattern; do
      [ -f "$log" ] || continue
      echo "--- $log"
      if [ -n "$E2E_FAIL_TAIL" ]; then tail -n "$E2E_FAIL_TAIL" "$log"; else cat "$log"; fi
    done
  done
  exit 1
}

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit "$SKIP_CODE"; }
  done
}

# Makes the scratch user NAME (no home, no login) where it is missing; 1 when it cannot.
# Another script may make it at the same moment.
make_scratch_user() {
  id "$1" >/dev/null 2>&1 && return 0
  command -v useradd >/dev/null 2>&1 || return 1
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$1" 2>/dev/null ||
    id "$1" >/dev/null 2>&1
}

# For programs that refuse to run as root (XScreenSaver): as root, the scratch user NAME
# and AS_USER, the words that run a command as that user with a clean environment
# (SCRATCH_USER names who runs them); 1 when that cannot be had. Not as root, AS_USER is
# empty: commands run as the caller.
try_scratch_user() {
  AS_USER=()
  SCRATCH_USER=$(id -un)
  [ "$(id -u)" = 0 ] || return 0
  SCRATCH_USER=$1
  make_scratch_user "$1" && command -v setpriv >/dev/null 2>&1 || return 1
  AS_USER=(setpriv --reuid="$1" --regid="$1" --init-groups --reset-env --)
}
# The same, with a skip when the user cannot be had.
scratch_user() {
  try_scratch_user "$1" || { echo "SKIP: running as root without a scratch user $1 (useradd, setpriv)"; exit "$SKIP_CODE"; }
}

# Ends a process this script started: asked first (SIGTERM), made to (SIGKILL) after 3 s.
# An id that is no longer a child of this script (it ended, and the id may have been given
# to another process since) is left alone. Safe under set -e, like everything here.
stop_process() {
  [ "$(ps -o ppid= -p "$1" 2>/dev/null | tr -d ' ')" = "$$" ] || { wait "$1" 2>/dev/null || true; return 0; }
  kill "$1" 2>/dev/null || { wait "$1" 2>/dev/null || true; return 0; }
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# The XScreenSaver scripts' scratch user, quorbs-saver (SAVER_USER, AS_USER as above); 1
# when it cannot be had.
saver_user() {
  try_scratch_user quorbs-saver || return 1
  SAVER_USER=$SCRATCH_USER
}

# Processes to stop at exit, last started first (programs before their Xvfb).
E2E_PIDS=()
track_process() { E2E_PIDS+=("$1"); }
# Forgets a process that has ended (or was waited for) so cleanup leaves its id alone.
untrack_process() {
  local kept=() pid
  for pid in "${E2E_PIDS[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  E2E_PIDS=("${kept[@]}")
}

e2e_cleanup() {
  local i
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do stop_process "${E2E_PIDS[i]}"; done
  if [ -n "${E2E_KEEP:-}" ] && [ -n "${E2E:-}" ]; then
    mkdir -p "$E2E_KEEP" && cp "$E2E"/*.png "$E2E_KEEP"/ 2>/dev/null || true
  fi
  if [ -n "${E2E:-}" ]; then cd / && rm -rf "$E2E"; fi
}

# A fresh folder $E2E with a private runtime folder; it goes, and every process tracked
# is stopped, when the script ends.
e2e_folder() {
  E2E=$(mktemp -d /tmp/quorbs-e2e-XXXXXX)
  trap e2e_cleanup EXIT
  mkdir -m 700 "$E2E/run"
  export XDG_RUNTIME_DIR=$E2E/run
}

# e2e_folder, made the current folder, with an Xvfb screen of the given size on DISPLAY.
e2e_start() {
  e2e_folder
  start_xvfb "$1" "$E2E" || exit 1
  track_process "$XVFB_PID"
  cd "$E2E" || fail "no folder $E2E"
}

# Starts a program in the background with its output in the log; PROGRAM_PID.
run_program() {
  local log=$1; shift
  "$@" >"$log" 2>&1 &
  PROGRAM_PID=$!
  track_process "$PROGRAM_PID"
}

# The processes a program started (its copies, for --each-monitor), on one line.
copies() { pgrep -P "$1" | tr '\n' ' '; }

# The presents a present log (QUORBS_PRESENT_LOG, one line each) gains over the next
# SECONDS seconds.
presents_over() {
  local before after
  before=$(wc -l <"$1" 2>/dev/null || echo 0)
  sleep "$2"
  after=$(wc -l <"$1" 2>/dev/null || echo 0)
  echo $((after - before))
}

# Starts openbox on DISPLAY (its output in LOG) and waits until it manages the screen:
# WM_PID, tracked. 1 when openbox is not installed; a failure when it never takes the
# screen.
start_openbox() {
  command -v openbox >/dev/null 2>&1 || return 1
  openbox >"$1" 2>&1 &
  WM_PID=$!
  track_process "$WM_PID"
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  fail "openbox did not take the screen ($(cat "$1"))"
}
stop_openbox() { stop_process "$WM_PID"; untrack_process "$WM_PID"; }

# Waits up to 3 s for a process to end by itself: then its exit code is in ENDED_CODE and
# it is forgotten; 1 when it still runs (it stays tracked and is stopped at exit).
await_end() {
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && return 1
  ENDED_CODE=0
  wait "$1" || ENDED_CODE=$?
  untrack_process "$1"
}

# Runs a command every 0.2 s until it succeeds, for at most SECONDS; 1 when it never did.
# For conditions that take a while on a loaded machine: wait for them, not for a time.
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.2
  done
}

shot() { import -window root "$E2E/$1.png" || fail "screenshot $1"; }
crop() { convert "$E2E/$1.png" -crop "$2" +repage "$E2E/$3.png"; }
# The fraction of pixels that are not black.
lit() { convert "$E2E/$1.png" -colorspace gray -threshold 1% -format '%[fx:mean]' info:; }
# The bounding box of the lit pixels: "w h x y".
lit_box() { convert "$E2E/$1.png" -colorspace gray -threshold 1% -format '%@' info: | tr 'x+' '  '; }
# True when the lit pixels' box has its centre in the middle fifth of a WIDTH x HEIGHT
# picture; LIT_BOX holds the box (for the message).
centred() {
  local bw bh bx by
  read -r bw bh bx by <<<"$(lit_box "$1")"
  LIT_BOX="${bw}x$bh+$bx+$by"
  awk -v c=$((bx + bw / 2)) -v d=$((by + bh / 2)) -v w="$2" -v h="$3" \
    'BEGIN { exit !(c > w * 0.4 && c < w * 0.6 && d > h * 0.4 && d < h * 0.6) }'
}
differ() { compare -metric AE "$E2E/$1.png" "$E2E/$2.png" null: 2>&1 | cut -d' ' -f1; }
# The fraction of pixels of exactly this colour, e.g. "rgb(192,192,192)".
share_of() { convert "$E2E/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:mean]' info:; }
# True when a > b, for the fractions above.
more_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
