#!/usr/bin/env bash
# End to end: quorbs44's display options on the real X server. --monitor 0 and
# --all-monitors cover the screen with rings; a display that is not there is a usage
# error naming the ones that are. (Xvfb cannot place two heads apart: with +xinerama
# both start at 0,0 and SDL sees one display, so two heads side by side are tested with
# a faked display list in the unit tests, TwoMonitorsTest.)
#   tests/e2e/monitors.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
maker=$build/bin/quorbs_make_settings
for tool in Xvfb xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }  # ctest: skipped
done
[ -x "$program" ] && [ -x "$maker" ] || { echo "FAIL: $program or $maker is not built"; exit 1; }

folder=$(mktemp -d /tmp/quorbs-e2e-XXXXXX)
xpid=; ppid=
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}
cleanup() {
  [ -n "$ppid" ] && stop "$ppid"
  [ -n "$xpid" ] && stop "$xpid"
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$folder"/q.log 2>/dev/null; exit 1; }

start_xvfb 1024x768 "$folder" || exit 1
xpid=$XVFB_PID
cp "$build/bin/Quorbs44.bit" "$folder/"
"$maker" "$folder/Quorbs44.sav" freeze rainbow.pal || fail "could not write the settings file"
mkdir -m 700 "$folder/run"
export XDG_RUNTIME_DIR=$folder/run
cd "$folder" || fail "no folder"

lit() { convert "$1" -colorspace gray -threshold 1% -format '%[fx:mean]' info:; }
for option in "--monitor 0" "--all-monitors"; do
  # shellcheck disable=SC2086
  "$program" $option >q.log 2>&1 & ppid=$!
  sleep 2.5
  kill -0 "$ppid" 2>/dev/null || fail "$option: ended at start-up"
  import -window root shot.png || fail "screenshot"
  awk -v m="$(lit shot.png)" 'BEGIN { exit !(m > 0.002) }' || fail "$option: no rings"
  xwininfo -root -tree | grep -q "1024x768+0+0" || fail "$option: no window covers the screen ($(xwininfo -root -tree | tail -3))"
  stop "$ppid"; ppid=
done

timeout 20 "$program" --monitor 1 >q.log 2>&1; code=$?
[ "$code" = 2 ] || fail "--monitor 1 on one display ended with $code"
grep -q "there is no display 1; the displays are 0 to 0" q.log || fail "--monitor 1: $(cat q.log)"
echo "quorbs44 monitors end to end: ok"
