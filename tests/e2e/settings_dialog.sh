#!/usr/bin/env bash
# End to end: the settings dialog and the about box of the real quorbs44 on a private
# 1280 x 800 Xvfb screen. A left click opens the dialog; "Dotted lines" is chosen and
# saved under a new name (typed, Enter, No: a new entry); OK applies it, so the rings are
# drawn dotted and the settings file holds one more entry with the dotted style. Then the
# About button: its picture moves between two screenshots and its readout shows a rate.
# The dialogs are centred on the screen, so their controls sit at fixed places on it.
#   tests/e2e/settings_dialog.sh BUILD_DIR [SHOT_FOLDER]
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
build=$(realpath "${1:?build folder}")
keep=${2:-}
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
for tool in Xvfb xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
[ -x "$program" ] && [ -x "$maker" ] || { echo "FAIL: $program or $maker is not built"; exit 1; }

folder=$(mktemp -d /tmp/quorbs-e2e-XXXXXX)
xpid=; ppid=
cleanup() {
  [ -n "$ppid" ] && kill "$ppid" 2>/dev/null && wait "$ppid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$folder"/*.png "$keep"/ 2>/dev/null
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_xvfb 1280x800 "$folder" || exit 1
xpid=$XVFB_PID
display=$DISPLAY

cp "$build/bin/Quorbs44.bit" "$folder/"
"$maker" "$folder/Quorbs44.sav" mouse rainbow.pal || fail "could not write the settings file"
mkdir -m 700 "$folder/run"
export XDG_RUNTIME_DIR=$folder/run
size_before=$(stat -c %s "$folder/Quorbs44.sav")

cd "$folder" || fail "no folder"
"$program" >"$folder/quorbs44.log" 2>&1 & ppid=$!
sleep 3
kill -0 "$ppid" 2>/dev/null || { cat "$folder/quorbs44.log"; fail "quorbs44 ended at start-up"; }

shot() { import -window root "$folder/$1.png" || fail "screenshot $1"; }
crop() { convert "$folder/$1.png" -crop "$2" +repage "$folder/$3.png"; }
lit() { convert "$folder/$1.png" -colorspace gray -threshold 1% -format '%[fx:mean]' info:; }
differ() { compare -metric AE "$folder/$1.png" "$folder/$2.png" null: 2>&1 | cut -d' ' -f1; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.7}"; }
# Mean brightness of the solid-line rings over three shots.
rings() { local sum=0 m; for i in 1 2 3; do shot "$1$i"; m=$(lit "$1$i"); sum=$(awk -v a="$sum" -v b="$m" 'BEGIN{print a+b}'); sleep 0.3; done; echo "$sum"; }

solid=$(rings solid)
awk -v m="$solid" 'BEGIN { exit !(m > 0.003) }' || fail "no rings on the screen (lit $solid)"

click 400 300 1                               # the settings dialog
shot dialog
crop dialog 566x460+357+170 dialog_area
[ "$(differ solid3 dialog)" != 0 ] || fail "the left click showed no dialog"
click 762 521                                 # Dotted lines
click 599 606 1                               # Save settings
shot save
click 640 249                                 # into the name field
xdotool key End; for _ in $(seq 32); do xdotool key BackSpace; done
xdotool type --delay 30 "Dotted test"
xdotool key Return; sleep 1
shot rename
click 641 469 1                               # No: a new entry
shot back
click 585 377 1.5                             # OK
dotted=$(rings dotted)
awk -v s="$solid" -v d="$dotted" 'BEGIN { exit !(d < 0.75 * s && d > 0) }' ||
  fail "the rings are not dotted after OK (lit $solid before, $dotted after)"

size_after=$(stat -c %s "$folder/Quorbs44.sav")
[ "$size_after" -eq $((size_before + 330)) ] || fail "the settings file went from $size_before to $size_after bytes"
count=$(od -An -tu2 -N2 "$folder/Quorbs44.sav" | tr -d ' ')
[ "$count" -eq $(((size_before - 4) / 330 + 1)) ] || fail "the settings file counts $count entries"
last=$((size_after - 330))
name=$(dd if="$folder/Quorbs44.sav" bs=1 skip="$last" count=11 2>/dev/null)
[ "$name" = "Dotted test" ] || fail "the new entry is named '$name'"
style=$(od -An -tu2 -j $((last + 32 + 242)) -N6 "$folder/Quorbs44.sav" | tr -s ' ')
[ "$style" = " 0 1 0" ] || fail "the new entry's draw style words are$style, not 0 1 0"

click 400 300 1                               # the settings dialog again
click 691 572 1.5                             # About
shot about1; sleep 0.5; shot about2
crop about1 220x194+530+274 picture1
crop about2 220x194+530+274 picture2
[ "$(differ picture1 picture2)" != 0 ] || fail "the about picture does not move"
awk -v m="$(lit picture1)" 'BEGIN { exit !(m > 0.003) }' || fail "the about picture is black"
# The readout's glyphs, counted as runs of inked columns: a rate below 100 with its one
# decimal ("59.7", "  7.3") has three or four; the resource's "00.00" and a rate of 100
# or more have five. Under load the first rate may come late, and a fast machine shows
# five glyphs too: so the readout passes once it shows three or four glyphs, or once it
# has changed between two looks (a live rate moves), within a few seconds.
glyphs_of() {
  convert "$folder/$1.png" -colorspace gray -threshold 50% -negate -scale 46x1! \
    -compress none pgm:- | tail -n +4 | tr -s ' \n' '\n' | grep -v '^$' |
    awk '{ ink = $1 > 0; if (ink && !was) runs++; was = ink } END { print runs + 0 }'
}
crop about2 46x12+725+557 readout0
live=""
for look in $(seq 1 12); do
  sleep 0.5
  shot about3; crop about3 46x12+725+557 readout
  glyphs=$(glyphs_of readout)
  if [ "$glyphs" -ge 3 ] && [ "$glyphs" -le 4 ]; then live="a rate of $glyphs glyphs"; break; fi
  if [ "$(differ readout0 readout)" != 0 ] && [ "$glyphs" -ge 3 ]; then live="a changing rate"; break; fi
done
[ -n "$live" ] || fail "the readout shows $glyphs glyphs and does not change: no rate"
echo "settings dialog and about box: ok (lit $solid solid, $dotted dotted; readout shows $live)"
