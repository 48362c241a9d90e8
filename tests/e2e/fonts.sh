#!/usr/bin/env bash
# End to end: the look with three faces of different metrics, each alone (a private
# fontconfig file that lists one folder holding that face's regular and bold files):
# Liberation Sans (the face the layouts were made with), DejaVu Sans and Nimbus Sans.
# With each, the text and dialog suites pass (letters whole and evenly spaced, controls
# laid out from the face's cell), a stand-in face is named in one line, and with
# Liberation Sans the settings dialog has the size its layout was checked at. With
# SHOT_FOLDER, the settings dialog and o_merge end-to-end scripts run with each face
# too and keep their screenshots in SHOT_FOLDER/FACE.
#   tests/e2e/fonts.sh BUILD_DIR [SHOT_FOLDER]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
shots=${2:-}
require_tools fc-match
for p in quorbs_tests dialog_places; do [ -x "$build/bin/$p" ] || fail "$build/bin/$p is not built"; done
e2e_folder
E2E_FAIL_TAIL=30

# files FAMILY: the family's regular and bold files, as the machine's fontconfig has them.
files() {
  local style
  for style in "" ":bold"; do
    fc-match -f '%{family}\t%{file}\n' "$1$style" | awk -F'\t' -v f="$1" 'index($1, f) == 1 { print $2 }'
  done
}
tested=0
for family in "Liberation Sans" "DejaVu Sans" "Nimbus Sans"; do
  name=${family// /}
  files=$(files "$family")
  if [ -z "$files" ]; then echo "note: $family is not installed; not tried"; continue; fi
  mkdir -p "$E2E/$name"
  for f in $files; do ln -s "$f" "$E2E/$name/"; done
  cat >"$E2E/$name.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$E2E/$name</dir><cachedir>$E2E/cache</cachedir></fontconfig>
CONF
  export FONTCONFIG_FILE=$E2E/$name.conf
  log=$E2E/$name.log
  E2E_FAIL_LOGS=("$E2E/$name*.log")
  "$build/bin/quorbs_tests" --gtest_brief=1 \
    --gtest_filter='FontLook.*:Text.*:TextLayout.*:DialogLayout.*:DialogTest.*:StaticTest.*:ButtonTest.*:MergeWindow.*:SettingsDialogTest.*' \
    >"$log" 2>&1 || fail "the text and dialog tests failed with $family alone"
  if [ "$family" = "Liberation Sans" ]; then
    grep -q "Liberation Sans is not installed" "$log" && fail "a stand-in was named although Liberation Sans is there"
    size=$("$build/bin/dialog_places" 1280x800 dlg_settings 0 | awk '{ print $6 - $4, $7 - $5 }')
    [ "$size" = "571 466" ] || fail "the settings dialog is $size with Liberation Sans, not 571 466"
  else
    grep -q "Liberation Sans is not installed; $family stands in" "$log" ||
      fail "no line names $family as the stand-in"
  fi
  if [ -n "$shots" ]; then
    mkdir -p "$shots/$name"
    bash "$here/settings_dialog.sh" "$build" "$shots/$name" >"$E2E/$name-settings.log" 2>&1 ||
      fail "the settings dialog script failed with $family alone"
    E2E_KEEP=$shots/$name/o_merge bash "$here/o_merge.sh" "$build" >"$E2E/$name-merge.log" 2>&1 ||
      fail "the o_merge script failed with $family alone"
  fi
  unset FONTCONFIG_FILE
  echo "$family alone: ok"
  tested=$((tested + 1))
done
[ "$tested" -gt 0 ] || { echo "SKIP: none of the three faces is installed"; exit "$SKIP_CODE"; }
echo "fonts end to end: ok ($tested faces)"
