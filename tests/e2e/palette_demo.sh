#!/usr/bin/env bash
# End to end on a real X server (Xvfb): the palette demo shows the 236 animated palette
# entries as columns and rotates the palette. Two screenshots must show every column in
# exactly the colour its index holds after some rotation (the indices stayed), and the
# rotation must have moved between them (the colours moved). Runs the GL presenter and the
# CPU fallback, checks that a second start raises the first and ends, then closes the demo
# with Alt+F4.
#   palette_demo.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?usage: palette_demo.sh BUILD_DIR}")
demo=$build/bin/palette_demo
require_tools Xvfb import convert xdotool
[ -x "$demo" ] || fail "palette_demo: $demo is not built"

# The demo runs one instance per user and runtime folder: the private runtime folder keeps
# it from meeting a demo of another test run (which it would raise, and end at once).
e2e_start 640x480
work=$E2E

# Prints the rotation a screenshot shows, or fails: column x (row 10) must be
# ((x + shift) mod 236, 255 - that, 128) for one shift, over two whole periods.
rotation_of() {
  convert "$1" -crop 472x1+0+10 txt:- | awk -F'[(),]' '
    /^#/ { next }
    { x = $1; r = $3; g = $4; b = $5
      if (NR == 2) shift = r
      want = (x + shift) % 236
      if (r != want || g != 255 - want || b != 128) { if (bad++ < 5) print "pixel " x ": " r "," g "," b " wants red " want > "/dev/stderr" }
      n++ }
    END { if (bad || n != 472) exit 1; print shift }'
}

status=0
for presenter in gl cpu; do
  QUORBS_PRESENTER=$presenter run_program "$work/demo.log" "$demo" --seconds 60
  dpid=$PROGRAM_PID
  # The first frame may come late on a loaded machine: wait for the demo to say it runs,
  # then for a screenshot that shows the columns (up to 10 s), not a fixed time.
  for _ in $(seq 100); do grep -q "^palette_demo: [0-9]" "$work/demo.log" 2>/dev/null && break; sleep 0.1; done
  a=""
  for _ in $(seq 20); do
    import -window root "$work/a.png" || { echo "palette_demo: screenshot failed"; exit 1; }
    a=$(rotation_of "$work/a.png" 2>"$work/a.err") && break
    a=""; sleep 0.5
  done
  [ -n "$a" ] || { echo "palette_demo [$presenter]: the screen never showed the columns"; cat "$work/a.err"; status=1; }
  sleep 0.7
  import -window root "$work/b.png" || { echo "palette_demo: screenshot failed"; exit 1; }
  b=$(rotation_of "$work/b.png") || { echo "palette_demo [$presenter]: second screenshot shows wrong colours"; status=1; }
  echo "palette_demo [$presenter]: rotation ${a:-?} then ${b:-?}"
  if [ "$presenter" = gl ] && grep -q "drawing on the CPU" "$work/demo.log"; then
    echo "palette_demo [gl]: note: no GL context here, the CPU presenter stood in"
  fi
  if [ -n "${a:-}" ] && [ "${a:-}" = "${b:-}" ]; then echo "palette_demo [$presenter]: the colours did not move"; status=1; fi

  # A second start raises the running demo and ends at once with 0.
  if [ "$presenter" = gl ]; then
    second=$(timeout 10 "$demo" --seconds 30 2>&1); code=$?
    case "$second" in
      *"raised the running demo"*) [ "$code" -eq 0 ] || { echo "palette_demo: second start ended with $code"; status=1; } ;;
      *) echo "palette_demo: second start did not raise the first: $second (exit $code)"; status=1 ;;
    esac
    kill -0 "$dpid" 2>/dev/null || { echo "palette_demo: the first demo did not survive the second start"; status=1; }
  fi

  # Alt+F4 reaches the program as a close of its main window; it ends with 0.
  xdotool mousemove 100 100 key alt+F4
  for _ in $(seq 50); do kill -0 "$dpid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$dpid" 2>/dev/null; then
    echo "palette_demo [$presenter]: Alt+F4 did not end the demo"; status=1
  else
    wait "$dpid"; code=$?
    untrack_process "$dpid"
    [ "$code" -eq 0 ] || { echo "palette_demo [$presenter]: ended with $code"; cat "$work/demo.log"; status=1; }
  fi
  dpid=""
done
exit $status
