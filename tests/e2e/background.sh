#!/usr/bin/env bash
# End to end: quorbs44 --each-monitor --background under sway headless with two outputs
# of different sizes: a figure on each output's background, centred in it; an output
# disabled ends that figure's drawing without harm to the other; SIGTERM ends every copy,
# and the program, with 0.
#   tests/e2e/background.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/sway.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
require_tools sway swaymsg grim jq convert compare
[ -x "$program" ] && [ -x "$maker" ] || fail "$program or $maker is not built"

e2e_folder
cd "$E2E" || fail "no folder $E2E"
start_sway 1280x800 1024x768
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
cp "$build/bin/Quorbs44.bit" .
"$maker" Quorbs44.sav freeze rainbow.pal || fail "could not write the settings file"
[ -n "$SWAY_UID" ] && chown "$SWAY_UID:$SWAY_GID" Quorbs44.sav

# The bounding box of the lit pixels of a screenshot: "w h x y".
lit_box() { convert "$E2E/$1.png" -colorspace gray -threshold 1% -format '%@' info: | tr 'x+' '  '; }
# The copies of the program the parent started.
copies() { pgrep -P "$1" | tr '\n' ' '; }

run_client q.log "$program" --each-monitor --background
parent=$PROGRAM_PID
sleep 3
[ "$(copies "$parent" | wc -w)" = 2 ] || fail "not one copy per output: $(copies "$parent")"
for case in "HEADLESS-1 1280 800" "HEADLESS-2 1024 768"; do
  read -r name w h <<<"$case"
  output_shot "$name" "$name"
  # sway's own background is grey: the figure's black covers it.
  more_than "$(share_of "$name" 'rgb(0,0,0)')" 0.5 || fail "no background surface of ours on $name"
  more_than "$(lit "$name")" 0.01 || fail "no rings on $name"
  read -r bw bh bx by <<<"$(lit_box "$name")"
  awk -v c=$((bx + bw / 2)) -v d=$((by + bh / 2)) -v w="$w" -v h="$h" \
    'BEGIN { exit !(c > w * 0.4 && c < w * 0.6 && d > h * 0.4 && d < h * 0.6) }' ||
    fail "the rings are not centred on $name (lit box ${bw}x$bh+$bx+$by)"
done

as_sway_user swaymsg output HEADLESS-2 disable >/dev/null || fail "could not disable HEADLESS-2"
sleep 1
output_shot HEADLESS-1 after1; sleep 0.5; output_shot HEADLESS-1 after2
[ "$(differ after1 after2)" != 0 ] || fail "HEADLESS-1 stopped moving when HEADLESS-2 went"
[ "$(copies "$parent" | wc -w)" = 2 ] || fail "a copy ended when its output went: $(copies "$parent")"

kill -TERM "$parent"
await_end "$parent" || fail "SIGTERM did not end quorbs44 --each-monitor"
[ "$ENDED_CODE" = 0 ] || fail "quorbs44 --each-monitor --background ended with $ENDED_CODE after SIGTERM"
[ ! -s q.log ] || fail "quorbs44 said something: $(head -n 3 q.log)"
echo "quorbs44 --background on sway headless end to end: ok"
