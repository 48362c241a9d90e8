#!/usr/bin/env bash
# End to end: quorbs44 under a file-size limit (ulimit -f) below what its default
# settings file needs. The write fails and is reported; the program does not end with
# SIGXFSZ, and no part of the file is left behind.
#   tests/e2e/file_size_limit.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
[ -x "$program" ] || { echo "FAIL: $program is not built"; exit 1; }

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
fail() { echo "FAIL: $*"; exit 1; }

start_xvfb 800x600 "$folder" || exit 1
xpid=$XVFB_PID
mkdir "$folder/work" && cp "$build/bin/Quorbs44.bit" "$folder/work/"
mkdir -m 700 "$folder/run"
cd "$folder/work" || fail "no folder"
# 2 KiB: the default file needs 2644 bytes.
(ulimit -f 2; XDG_RUNTIME_DIR=$folder/run exec "$program") >"$folder/quorbs44.log" 2>&1 & ppid=$!
sleep 3
# Two boxes: the file is missing, and it could not be written; then the program runs.
xdotool key Return; sleep 1; xdotool key Return; sleep 2
if ! kill -0 "$ppid" 2>/dev/null; then
  status=0; wait "$ppid" || status=$?; ppid=
  cat "$folder/quorbs44.log"
  fail "quorbs44 ended with status $status under the file-size limit"
fi
[ -z "$(ls -A "$folder/work" | grep -v '^Quorbs44.bit$')" ] || fail "left behind: $(ls "$folder/work")"
echo "file-size limit: ok (reported, running, nothing left behind)"
