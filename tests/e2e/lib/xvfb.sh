# Sourced by the end-to-end scripts. Starts a private Xvfb on a display that Xvfb picks
# itself and names once it accepts connections (-displayfd): choosing a number by looking
# for lock files races with other test runs starting a server at the same moment. The
# server does not reset when its last client leaves (-noreset): a client connecting while
# it resets can be turned away, and scripts whose clients come and go one after another
# would fail now and then (the X11 presenter's unit tests, which open a display per test,
# start their server with the same options).
#   start_xvfb WIDTHxHEIGHT[xDEPTH] FOLDER [XVFB_OPTION...]   exports DISPLAY, sets XVFB_PID; 1 when it fails
start_xvfb() {
  local size=$1 folder=$2 screen=$1x24
  shift 2
  [[ $size == *x*x* ]] && screen=$size  # WxHxDEPTH: another depth than 24
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.05; done
  if [ ! -s "$folder/display" ]; then
    echo "FAIL: Xvfb did not start"; cat "$folder/xvfb.log"
    return 1
  fi
  export DISPLAY=:$(head -1 "$folder/display")
}
