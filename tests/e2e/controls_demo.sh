#!/usr/bin/env bash
# Starts the controls demo on a private Xvfb screen, clicks its "Hide cursor" check box
# with xdotool and checks that the screen changed where the box is.
# Usage: controls_demo.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
build=${1:?build directory}
demo="$build/bin/controls_demo"
for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "skipping: $tool is not installed"; exit 0; }
done
[ -x "$demo" ] || { echo "no $demo"; exit 1; }

work=$(mktemp -d)
start_xvfb 1024x768 "$work" || exit 1
xpid=$XVFB_PID
disp=$DISPLAY
# The demo goes first, while its display still exists; then the display.
cleanup() {
  if [ -n "${dpid:-}" ]; then
    kill "$dpid" 2>/dev/null
    for _ in $(seq 25); do kill -0 "$dpid" 2>/dev/null || break; sleep 0.2; done
    kill -9 "$dpid" 2>/dev/null
  fi
  kill "$xpid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

DISPLAY=$disp QUORBS_BACKEND=sdl "$demo" >"$work/out.txt" 2>"$work/err.txt" & dpid=$!
for _ in $(seq 50); do grep -q '^check ' "$work/out.txt" 2>/dev/null && break; sleep 0.2; done
read -r _ x y < <(grep '^check ' "$work/out.txt") || { echo "demo printed no check box position"; cat "$work/err.txt"; exit 1; }
sleep 1
DISPLAY=$disp import -window root "$work/before.png"
DISPLAY=$disp xdotool mousemove "$x" "$y" click 1
sleep 1
DISPLAY=$disp import -window root "$work/after.png"
kill -0 "$dpid" 2>/dev/null || { echo "the demo ended early"; cat "$work/err.txt"; exit 1; }

# Pixels that differ in a small square round the check box.
region="24x24+$((x - 12))+$((y - 12))"
convert "$work/before.png" -crop "$region" +repage "$work/b.png"
convert "$work/after.png" -crop "$region" +repage "$work/a.png"
near=$(compare -metric AE "$work/b.png" "$work/a.png" null: 2>&1 | cut -d' ' -f1)
echo "pixels changed at the check box: $near"
[ "${near%%.*}" -gt 5 ] || { echo "the check box did not change"; exit 1; }
echo "ok"
