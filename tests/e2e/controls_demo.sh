#!/usr/bin/env bash
# Starts the controls demo on a private Xvfb screen, clicks its "Rub out" check box with
# xdotool and checks that a check mark appeared inside the box: dark pixels in the middle
# of the white square where there were none (a focus rectangle, which goes round the
# text, does not count).
# Usage: controls_demo.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build directory}")
demo="$build/bin/controls_demo"
require_tools Xvfb xdotool import convert
[ -x "$demo" ] || fail "no $demo"

e2e_start 1024x768
QUORBS_BACKEND=sdl run_program demo.log "$demo"
for _ in $(seq 50); do grep -q '^check ' demo.log 2>/dev/null && break; sleep 0.2; done
read -r _ x y < <(grep '^check ' demo.log) || { cat demo.log; fail "demo printed no check box position"; }
sleep 1
shot before
xdotool mousemove "$x" "$y" click 1
sleep 1
shot after
kill -0 "$PROGRAM_PID" 2>/dev/null || { cat demo.log; fail "the demo ended early"; }

# Dark pixels in the middle of the box, before and after the click.
dark() { crop "$1" "7x7+$((x - 3))+$((y - 3))" "$1_box"; convert "$E2E/$1_box.png" -colorspace gray -threshold 50% -negate -format '%[fx:int(mean * w * h + 0.5)]' info:; }
before=$(dark before); after=$(dark after)
echo "dark pixels in the check box: $before before the click, $after after"
more_than "$(share_of before_box "rgb(255,255,255)")" 0.8 || fail "no empty white check box at $x,$y before the click"
[ "$before" -le 1 ] || fail "the check box was marked before the click"
[ "$after" -ge 5 ] || fail "no check mark in the box after the click"
echo "ok"
