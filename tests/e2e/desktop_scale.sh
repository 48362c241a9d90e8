#!/usr/bin/env bash
# End to end: both programs on a 2560 x 1440 Xvfb screen whose desktop asks for scale 2
# through the X resource Xft.dpi: 192, as a laptop of that size is set up.
#  - o_merge's window is about twice as large as with QUORBS_SCALE=1 (which comes first).
#  - quorbs44's settings dialog (left click) is about twice as large as with QUORBS_SCALE=1.
#  - its about box shows the sphere frame with every frame pixel as a 2 x 2 block.
#   tests/e2e/desktop_scale.sh BUILD_DIR [SHOT_FOLDER]    (keeps the screenshots there)
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
build=$(realpath "${1:?build folder}")
keep=${2:-}
bin=$build/bin
for tool in Xvfb xdotool xrdb import convert compare; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup test installs it)"; exit 1; }
done
for p in quorbs44 o_merge quorbs_make_settings make_settings_file; do
  [ -x "$bin/$p" ] || { echo "FAIL: $bin/$p is not built"; exit 1; }
done

folder=$(mktemp -d /tmp/quorbs-e2e-XXXXXX)
xpid=; pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$folder"/*.png "$keep"/ 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# -noreset: the resources stay when the last program leaves, as on a desktop.
start_xvfb 2560x1440 "$folder" -noreset || exit 1
xpid=$XVFB_PID
printf 'Xft.dpi:\t192\n' | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"
[ "$(xrdb -query | grep -c 'Xft.dpi:.*192')" = 1 ] || fail "Xft.dpi is not 192: $(xrdb -query)"
mkdir -m 700 "$folder/run"
export XDG_RUNTIME_DIR=$folder/run
cd "$folder" || fail "no folder"

shot() { import -window root "$folder/$1.png" || fail "screenshot $1"; }
# Width, height, left and top of the light grey face of the dialogs in a screenshot.
face() { convert "$folder/$1.png" -fill black +opaque '#C0C0C0' -trim -format '%w %h %X %Y' info:; }
ratio_ok() { awk -v a="$1" -v b="$2" 'BEGIN { r = a / b; exit !(r > 1.8 && r < 2.4) }'; }

# ---- o_merge at scale 1 and by the desktop's scale ----------------------------------
"$bin/make_settings_file" "$folder/src.sav" 3 "src " >/dev/null
merge_width() {  # environment settings...
  env "$@" "$bin/o_merge" >"$folder/o_merge.log" 2>&1 &
  local pid=$! win=""
  for _ in $(seq 100); do
    win=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { kill "$pid"; wait "$pid" 2>/dev/null; fail "o_merge showed no window ($(cat "$folder/o_merge.log"))"; }
  sleep 0.7
  eval "$(xdotool getwindowgeometry --shell "$win")"
  kill "$pid"; wait "$pid" 2>/dev/null
  echo "$WIDTH $HEIGHT"
}
read -r w1 h1 <<<"$(merge_width QUORBS_SCALE=1)"
read -r w2 h2 <<<"$(merge_width)"
ratio_ok "$w2" "$w1" && ratio_ok "$h2" "$h1" ||
  fail "o_merge is ${w2}x${h2} by the desktop's scale and ${w1}x${h1} at scale 1: not twice as large"

# ---- quorbs44: the settings dialog and the about box ---------------------------------
cp "$bin/Quorbs44.bit" "$folder/"
"$bin/quorbs_make_settings" "$folder/Quorbs44.sav" mouse rainbow.pal || fail "could not write the settings file"
open_settings() {  # screenshot name, environment settings...: starts quorbs44, left-clicks
  local name=$1; shift
  env "$@" "$bin/quorbs44" >"$folder/quorbs44.log" 2>&1 & pids=($!)
  sleep 3
  kill -0 "${pids[0]}" 2>/dev/null || { cat "$folder/quorbs44.log"; fail "quorbs44 ended at start-up"; }
  xdotool mousemove 800 600 click 1; sleep 1.5
  shot "$name"
}
open_settings settings_scale1 QUORBS_SCALE=1
read -r sw sh _ _ <<<"$(face settings_scale1)"
kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null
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
  convert "$folder/about_2560x1440_dpi192.png" -crop "420x330+$((1069 + ox))+$((500 + oy))" +repage "$folder/piece.png"
  convert "$folder/piece.png" -sample 50% -sample 200% "$folder/blocks.png"
  [ "$(compare -metric AE "$folder/piece.png" "$folder/blocks.png" null: 2>&1 | cut -d' ' -f1)" = 0 ] && blocks=yes && break
done
lit=$(convert "$folder/piece.png" -colorspace gray -threshold 1% -format '%[fx:mean]' info:)
awk -v m="$lit" 'BEGIN { exit !(m > 0.003) }' || fail "the about picture is black where the sphere should be"
[ $blocks = yes ] || fail "the about frame is not shown at twice its size (its pixels are not 2 x 2 blocks)"
rm -f "$folder/piece.png" "$folder/blocks.png"
echo "desktop scale: ok (o_merge ${w1}x${h1} -> ${w2}x${h2}, settings dialog ${dw}x${dh}, about frame doubled)"
