#!/usr/bin/env bash
# End to end: quorbs44 under a file-size limit (ulimit -f) below what its default
# settings file needs. The write fails and is reported; the program does not end with
# SIGXFSZ, and no part of the file is left behind.
#   tests/e2e/file_size_limit.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
require_tools Xvfb xdotool
[ -x "$program" ] || fail "$program is not built"

e2e_start 800x600
mkdir work && cp "$build/bin/Quorbs44.bit" work/
cd work || fail "no folder"
# 2 KiB: the default file needs 2644 bytes.
run_program "$E2E/quorbs44.log" bash -c 'ulimit -f 2; exec "$0"' "$program"
sleep 3
# Two boxes: the file is missing, and it could not be written; then the program runs.
xdotool key Return; sleep 1; xdotool key Return; sleep 2
if ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
  status=0; wait "$PROGRAM_PID" || status=$?
  untrack_process "$PROGRAM_PID"
  cat "$E2E/quorbs44.log"
  fail "quorbs44 ended with status $status under the file-size limit"
fi
[ -z "$(ls -A | grep -v '^Quorbs44.bit$')" ] || fail "left behind: $(ls)"
echo "file-size limit: ok (reported, running, nothing left behind)"
