# Sourced by the end-to-end scripts. Starts a private X server on a display number that the
# server picks itself and names once it accepts connections (-displayfd): choosing a number
# by looking for lock files races with other test runs starting a server at the same moment.
# -displayfd still loses one race: a server that binds a free socket can find the number's
# lock file just made by another kind of server (wlroots makes the lock file first, then the
# sockets), and gives up. So a server that ends before naming its display is started again.
# Xvfb does not reset when its last client leaves (-noreset): a client connecting while it
# resets can be turned away, and scripts whose clients come and go one after another (the
# X11 presenter's unit tests, which open a display per test, start their server with the same
# options) would fail now and then.
#   start_x_server FOLDER LOG COMMAND...   COMMAND gets -displayfd 3; exports DISPLAY, sets
#                                          X_SERVER_PID; 1 when it does not start
#   start_xvfb WIDTHxHEIGHT[xDEPTH] FOLDER [XVFB_OPTION...]   the same for Xvfb; XVFB_PID
start_x_server() {
  local folder=$1 log=$2 attempt
  shift 2
  for attempt in 1 2 3 4 5; do
    : >"$folder/display"
    "$@" -displayfd 3 3>"$folder/display" </dev/null >"$log" 2>&1 &
    X_SERVER_PID=$!
    # Up to 20 s: on a loaded two-core machine a server can take seconds to start.
    for _ in $(seq 400); do
      [ -s "$folder/display" ] && break
      kill -0 "$X_SERVER_PID" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$folder/display" ]; then
      export DISPLAY=:$(head -1 "$folder/display")
      return 0
    fi
    kill "$X_SERVER_PID" 2>/dev/null
    wait "$X_SERVER_PID" 2>/dev/null
    # Only a lost race for a display number is worth another try.
    grep -q "already active\|Cannot establish any listening sockets\|Failed to find a socket" "$log" || break
  done
  return 1
}

start_xvfb() {
  local size=$1 folder=$2 screen=$1x24
  shift 2
  [[ $size == *x*x* ]] && screen=$size  # WxHxDEPTH: another depth than 24
  if ! start_x_server "$folder" "$folder/xvfb.log" Xvfb -screen 0 "$screen" -nolisten tcp -noreset "$@"; then
    echo "FAIL: Xvfb did not start"; cat "$folder/xvfb.log"
    return 1
  fi
  XVFB_PID=$X_SERVER_PID
}
