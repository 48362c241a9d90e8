#!/usr/bin/env bash
# End to end: the settings dialog and the about box of the real quorbs44 on a private
# 1280 x 800 Xvfb screen. A left click opens the dialog; "Dotted lines" is chosen and
# saved under a new name (typed, Enter, No: a new entry); OK applies it, so the rings are
# drawn dotted and the settings file holds one more entry with the dotted style. Then the
# About button: its picture moves between two screenshots and its readout shows a rate.
# Every screenshot is checked for the dialog it must show. The dialogs are centred on the
# screen; where their controls are comes from dialog_places, which lays them out with the
# same fonts, so the clicks land whatever font the machine has.
#   tests/e2e/settings_dialog.sh BUILD_DIR [SHOT_FOLDER]
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
E2E_KEEP=${2:-}
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
places=$build/bin/dialog_places
require_tools Xvfb xdotool import compare convert
for p in "$program" "$maker" "$places"; do [ -x "$p" ] || fail "$p is not built"; done

screen=1280x800
e2e_start "$screen"
cp "$build/bin/Quorbs44.bit" .
"$maker" Quorbs44.sav mouse rainbow.pal || fail "could not write the settings file"
size_before=$(stat -c %s Quorbs44.sav)

# place TEMPLATE ID: "X Y" of the control's centre; box TEMPLATE ID: its WxH+X+Y, with
# `inset` pixels left out on each side.
place() { "$places" "$screen" "$1" "$2" | awk '{ print $2, $3 }'; }
box() {
  "$places" "$screen" "$1" "$2" |
    awk -v i="${3:-0}" '{ printf "%dx%d+%d+%d", $6 - $4 - 2 * i, $7 - $5 - 2 * i, $4 + i, $5 + i }'
}
# shellcheck disable=SC2046
click_on() { xdotool mousemove $(place "$1" "$2") click 1; sleep "${3:-0.7}"; }
grey="rgb(192,192,192)" navy="rgb(0,0,128)"
# shows SHOT TEMPLATE NAME BEFORE: the shot shows that dialog: in its area a fifth or more
# is the grey face and a fiftieth or more the navy caption bar, and the area differs from
# the shot before it opened.
shows() {
  local shot=$1 template=$2 name=$3 before=$4
  crop "$shot" "$(box "$template" 0)" "${shot}_area"
  crop "$before" "$(box "$template" 0)" "${shot}_before"
  more_than "$(share_of "${shot}_area" "$grey")" 0.2 || fail "$shot: no $name on the screen (too little grey face)"
  more_than "$(share_of "${shot}_area" "$navy")" 0.02 || fail "$shot: no $name on the screen (no caption bar)"
  [ "$(differ "${shot}_area" "${shot}_before")" != 0 ] || fail "$shot: the $name did not appear"
}
# Mean brightness of the rings over three shots.
rings() { local sum=0 m; for i in 1 2 3; do shot "$1$i"; m=$(lit "$1$i"); sum=$(awk -v a="$sum" -v b="$m" 'BEGIN{print a+b}'); sleep 0.3; done; echo "$sum"; }

run_program quorbs44.log "$program"
sleep 3
kill -0 "$PROGRAM_PID" 2>/dev/null || { cat quorbs44.log; fail "quorbs44 ended at start-up"; }

solid=$(rings solid)
more_than "$solid" 0.003 || fail "no rings on the screen (lit $solid)"

xdotool mousemove 400 300 click 1; sleep 1     # the settings dialog
shot dialog
shows dialog dlg_settings "settings dialog" solid3
click_on dlg_settings 1511                      # Dotted lines
click_on dlg_settings 1601 1                    # Save settings
shot save
shows save dlg_load_save "load/save dialog" dialog
crop save "$(box dlg_load_save 1009 2)" name_field
more_than "$(share_of name_field "rgb(255,255,255)")" 0.3 || fail "save: the name field is not there"
click_on dlg_load_save 1009                     # into the name field
xdotool key End; for _ in $(seq 32); do xdotool key BackSpace; done
xdotool type --delay 30 "Dotted test"
xdotool key Return; sleep 1
shot rename
shows rename dlg_rename "rename question" save
click_on dlg_rename 7 1                         # No: a new entry
shot back
# Back in the settings dialog, the two dialogs over it gone: the dialog's area looks as it
# did before Save (the dotted choice and the new name aside), and not as with them.
crop back "$(box dlg_settings 0 0)" back_area
crop dialog "$(box dlg_settings 0 0)" dialog_area
crop rename "$(box dlg_settings 0 0)" rename_area
changed=$(differ back_area dialog_area)
covered=$(differ back_area rename_area)
[ "$changed" -lt "$covered" ] || fail "back: the settings dialog did not come back ($changed pixels from it, $covered from the rename question)"
more_than "$(share_of back_area "$grey")" 0.2 || fail "back: no settings dialog on the screen"
click_on dlg_settings 1 1.5                     # OK
dotted=$(rings dotted)
awk -v s="$solid" -v d="$dotted" 'BEGIN { exit !(d < 0.75 * s && d > 0) }' ||
  fail "the rings are not dotted after OK (lit $solid before, $dotted after)"

size_after=$(stat -c %s Quorbs44.sav)
[ "$size_after" -eq $((size_before + 330)) ] || fail "the settings file went from $size_before to $size_after bytes"
count=$(od -An -tu2 -N2 Quorbs44.sav | tr -d ' ')
[ "$count" -eq $(((size_before - 4) / 330 + 1)) ] || fail "the settings file counts $count entries"
last=$((size_after - 330))
name=$(dd if=Quorbs44.sav bs=1 skip="$last" count=11 2>/dev/null)
[ "$name" = "Dotted test" ] || fail "the new entry is named '$name'"
style=$(od -An -tu2 -j $((last + 32 + 242)) -N6 Quorbs44.sav | tr -s ' ')
[ "$style" = " 0 1 0" ] || fail "the new entry's draw style words are$style, not 0 1 0"

xdotool mousemove 400 300 click 1; sleep 1     # the settings dialog again
shot dialog2
shows dialog2 dlg_settings "settings dialog" dotted3
click_on dlg_settings 1602 1.5                  # About
shot about1; sleep 0.5; shot about2
shows about1 dlg_about "about box" dialog2
crop about1 "$(box dlg_about 1000 0)" picture1
crop about2 "$(box dlg_about 1000 0)" picture2
[ "$(differ picture1 picture2)" != 0 ] || fail "the about picture does not move"
more_than "$(lit picture1)" 0.003 || fail "the about picture is black"
# The readout's glyphs, counted as runs of inked columns: a rate below 100 with its one
# decimal ("59.7", "  7.3") has three or four; the resource's "00.00" and a rate of 100
# or more have five. Under load the first rate may come late, and a fast machine shows
# five glyphs too: so the readout passes once it shows three or four glyphs, or once it
# has changed between two looks (a live rate moves), within a few seconds.
readout=$(box dlg_about 1001 0)
glyphs_of() {
  convert "$E2E/$1.png" -colorspace gray -threshold 50% -negate -scale "${readout%%x*}x1!" \
    -compress none pgm:- | tail -n +4 | tr -s ' \n' '\n' | grep -v '^$' |
    awk '{ ink = $1 > 0; if (ink && !was) runs++; was = ink } END { print runs + 0 }'
}
crop about2 "$readout" readout0
live=""
for look in $(seq 1 12); do
  sleep 0.5
  shot about3; crop about3 "$readout" readout
  glyphs=$(glyphs_of readout)
  if [ "$glyphs" -ge 3 ] && [ "$glyphs" -le 4 ]; then live="a rate of $glyphs glyphs"; break; fi
  if [ "$(differ readout0 readout)" != 0 ] && [ "$glyphs" -ge 3 ]; then live="a changing rate"; break; fi
done
[ -n "$live" ] || fail "the readout shows $glyphs glyphs and does not change: no rate"
echo "settings dialog and about box: ok (lit $solid solid, $dotted dotted; readout shows $live)"
