#!/usr/bin/env bash
# End to end: both programs on a 2560 x 1440 Xvfb screen whose desktop asks for scale 2
# through the X resource Xft.dpi: 192, as a laptop of that size is set up.
#  - o_merge's window is about twice as large as with QUORBS_SCALE=1 (which comes first).
#  - quorbs44's settings dialog (left click) is about twice as large as with QUORBS_SCALE=1.
#  - its about box shows the sphere frame with every frame pixel as a 2 x 2 block.
#   tests/e2e/desktop_scale.sh BUILD_DIR [SHOT_FOLDER]    (keeps the screenshots there)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
E2E_KEEP=${2:-${E2E_KEEP:-}}
bin=$build/bin
require_tools Xvfb xdotool xrdb import convert compare
for p in quorbs44 o_merge quorbs_make_settings make_settings_file; do
  [ -x "$bin/$p" ] || fail "$bin/$p is not built"
done

# The server keeps its resources when the last program leaves (start_xvfb does not let
# it reset), as on a desktop.
e2e_folder
start_xvfb 2560x1440 "$E2E" || exit 1
track_process "$XVFB_PID"
cd "$E2E" || fail "no folder $E2E"
printf 'Xft.dpi:\t192\n' | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"
[ "$(xrdb -query | grep -c 'Xft.dpi:.*192')" = 1 ] || fail "Xft.dpi is not 192: $(xrdb -query)"

# Width, height, left and top of the light grey face of the dialogs in a screenshot.
face() { convert "$E2E/$1.png" -fill black +opaque '#C0C0C0' -trim -format '%w %h %X %Y' info:; }
ratio_ok() { awk -v a="$1" -v b="$2" 'BEGIN { r = a / b; exit !(r > 1.8 && r < 2.4) }'; }

# ---- o_merge at scale 1 and by the desktop's scale ----------------------------------
"$bin/make_settings_file" "$E2E/src.sav" 3 "src " >/dev/null
merge_size() {  # environment settings...: o_merge's window size in $WIDTH, $HEIGHT
  run_program "$E2E/o_merge.log" env "$@" "$bin/o_merge"
  local win=""
  for _ in $(seq 100); do
    win=$(xdotool search --pid "$PROGRAM_PID" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "o_merge showed no window ($(cat "$E2E/o_merge.log"))"
  # The host window may be made again once it is placed: measure the one there now.
  sleep 1
  win=$(xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null | tail -1)
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$win" 2>/dev/null) || fail "o_merge's window went away"
  eval "$geometry"
  stop_process "$PROGRAM_PID"; untrack_process "$PROGRAM_PID"
}
merge_size QUORBS_SCALE=1; w1=$WIDTH h1=$HEIGHT
merge_size; w2=$WIDTH h2=$HEIGHT
ratio_ok "$w2" "$w1" && ratio_ok "$h2" "$h1" ||
  fail "o_merge is ${w2}x${h2} by the desktop's scale and ${w1}x${h1} at scale 1: not twice as large"

# ---- quorbs44: the settings dialog and the about box ---------------------------------
cp "$bin/Quorbs44.bit" "$E2E/"
"$bin/quorbs_make_settings" "$E2E/Quorbs44.sav" mouse rainbow.pal || fail "could not write the settings file"
open_settings() {  # screenshot name, environment settings...: starts quorbs44, left-clicks
  local name=$1; shift
  run_program "$E2E/quorbs44.log" env "$@" "$bin/quorbs44"
  sleep 3
  kill -0 "$PROGRAM_PID" 2>/dev/null || { cat "$E2E/quorbs44.log"; fail "quorbs44 ended at start-up"; }
  xdotool mousemove 800 600 click 1; sleep 1.5
  shot "$name"
}
open_settings settings_scale1 QUORBS_SCALE=1
read -r sw sh _ _ <<<"$(face settings_scale1)"
stop_process "$PROGRAM_PID"; untrack_process "$PROGRAM_PID"
open_settings settings_2560x1440_dpi192
read -r dw dh dx dy <<<"$(face settings_2560x1440_dpi192)"
ratio_ok "$dw" "$sw" && ratio_ok "$dh" "$sh" ||
  fail "the settings dialog is ${dw}x${dh} by the desktop's scale and ${sw}x${sh} at scale 1: not twice as large"

# The About button lies at the same place of the dialog at every scale.
ax=$(awk -v w="$dw" -v x="$dx" 'BEGIN { printf "%d", x + 0.589 * w }')
ay=$(awk -v h="$dh" -v y="$dy" 'BEGIN { printf "%d", y + 0.872 * h }')
xdotool mousemove "$ax" "$ay" click 1; sleep 2
shot about_2560x1440_dpi192
# Most of the picture area (the about box is centred; its picture lies just above the
# middle of the screen, 478 x 370 at this scale): each frame pixel must be a 2 x 2 block,
# at one of four alignments.
blocks=no
for off in "0 0" "1 0" "0 1" "1 1"; do
  read -r ox oy <<<"$off"
  convert "$E2E/about_2560x1440_dpi192.png" -crop "420x330+$((1069 + ox))+$((500 + oy))" +repage "$E2E/piece.png"
  convert "$E2E/piece.png" -sample 50% -sample 200% "$E2E/blocks.png"
  [ "$(differ piece blocks)" = 0 ] && blocks=yes && break
done
more_than "$(lit piece)" 0.003 || fail "the about picture is black where the sphere should be"
[ $blocks = yes ] || fail "the about frame is not shown at twice its size (its pixels are not 2 x 2 blocks)"
rm -f "$E2E/piece.png" "$E2E/blocks.png"
echo "desktop scale: ok (o_merge ${w1}x${h1} -> ${w2}x${h2}, settings dialog ${dw}x${dh}, about frame doubled)"
