#!/usr/bin/env bash
# End to end: the programs end in order when their host goes or when they are told to
# terminate. Each check runs a program on an Xvfb screen of its own while it animates or
# shows a message box, then ends that screen under it (the program must end with a
# failure code, not spin on the dead connection) or sends it a termination signal (it
# must end with 128 + the signal), or both at once as at a logout; each way within two
# seconds.
#   tests/e2e/program_end.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
require_tools Xvfb
for p in palette_demo quorbs44 o_merge; do
  [ -x "$build/bin/$p" ] || fail "$build/bin/$p is not built"
done

e2e_folder
top=$E2E
xpid=; ppid=
status=0
fail() { echo "FAIL: $*"; status=1; }

# Starts an Xvfb that picks a free display itself (no race with other servers) and sets
# DISPLAY to it; a fresh folder with a private runtime folder becomes the current one.
start_screen() {
  local folder=$top/$1
  mkdir -p "$folder/run" && chmod 700 "$folder/run"
  cd "$folder" || exit 1
  start_xvfb 800x600 "$folder" || exit 1
  xpid=$XVFB_PID
  track_process "$xpid"
  export XDG_RUNTIME_DIR=$folder/run
}

# Waits up to two seconds for the program to end; sets `code` to its exit code, or to
# "running".
wait_two_seconds() {
  for _ in $(seq 20); do kill -0 "$ppid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$ppid" 2>/dev/null; then code=running; return; fi
  wait "$ppid"; code=$?
}

# name, the signal sent first ("" for none) and the seconds from it to the server's end,
# then the program and its arguments; the program starts in the current folder. It must
# end within two seconds of its screen's end, not with 0 (with 128 + the signal or the
# display-lost failure), and not spin on the dead connection.
check_end() {
  local name=$1 signal=$2 gap=$3; shift 3
  run_program log env --default-signal=TERM "$@"; ppid=$PROGRAM_PID
  sleep 2
  kill -0 "$ppid" 2>/dev/null || { fail "$name ended before its screen went ($(cat log))"; ppid=; return; }
  if [ -n "$signal" ]; then kill -s "$signal" "$ppid"; sleep "$gap"; fi
  kill "$xpid"; wait "$xpid" 2>/dev/null; xpid=
  wait_two_seconds
  local how="after losing its display"
  [ -n "$signal" ] && how="at a logout (its server ending $gap s after SIG$signal)"
  case "$code" in
    running) fail "$name still runs two seconds $how"; kill -9 "$ppid" ;;
    0) fail "$name ended with 0 $how" ;;
    *) echo "$name: ended with $code $how" ;;
  esac
  ppid=
}
check_loss() { local name=$1; shift; check_end "$name" "" 0 "$@"; }

start_screen demo
check_loss "palette_demo" "$build/bin/palette_demo" --seconds 30

start_screen box   # no Quorbs44.bit here: the program shows a message box and waits
check_loss "quorbs44 with a message box" "$build/bin/quorbs44"

start_screen rings
cp "$build/bin/Quorbs44.bit" .
check_loss "quorbs44 animating" "$build/bin/quorbs44"

# name, the signal, then the program and its arguments. The program starts with the
# signal at its default: a background job of a script comes with SIGINT ignored, and an
# ignored signal stays ignored (as under nohup, checked below).
check_signal() {
  local name=$1 signal=$2; shift 2
  run_program log env --default-signal="$signal" "$@"; ppid=$PROGRAM_PID
  sleep 2
  kill -0 "$ppid" 2>/dev/null || { fail "$name ended before the signal ($(cat log))"; ppid=; return; }
  kill -s "$signal" "$ppid"
  wait_two_seconds
  local want=$((128 + $(kill -l "$signal")))
  case "$code" in
    running) fail "$name still runs two seconds after SIG$signal"; kill -9 "$ppid" ;;
    "$want") echo "$name: ended with $code after SIG$signal" ;;
    *) fail "$name ended with $code after SIG$signal, not $want ($(cat log))" ;;
  esac
  ppid=
  kill "$xpid"; wait "$xpid" 2>/dev/null; xpid=
}

# At a logout the signal and the server's end come together: the program must still end.
check_logout() {
  local name=$1; shift
  for gap in 0 0.01 0.05; do
    start_screen "logout-$gap"
    cp "$build/bin/Quorbs44.bit" .
    check_end "$name" TERM "$gap" "$@"
  done
}
check_logout "quorbs44 animating" "$build/bin/quorbs44"
check_logout "o_merge" "$build/bin/o_merge"

start_screen box-term   # the "Could not find Quorbs44.bit" box, then the next ones
check_signal "quorbs44 with a message box" TERM "$build/bin/quorbs44"

start_screen rings-int
cp "$build/bin/Quorbs44.bit" .
check_signal "quorbs44 animating" INT "$build/bin/quorbs44"

start_screen merge-hup
check_signal "o_merge" HUP "$build/bin/o_merge"

# Started as nohup starts it (SIGHUP ignored), a hang-up does not end the program; a
# SIGTERM still does.
start_screen merge-nohup
run_program log env --ignore-signal=HUP --default-signal=TERM "$build/bin/o_merge"; ppid=$PROGRAM_PID
sleep 2
kill -s HUP "$ppid" 2>/dev/null
sleep 1
if ! kill -0 "$ppid" 2>/dev/null; then
  fail "o_merge under nohup ended on SIGHUP ($(cat log))"
  ppid=
else
  echo "o_merge under nohup: SIGHUP ignored"
  kill -s TERM "$ppid"
  wait_two_seconds
  [ "$code" = $((128 + 15)) ] || fail "o_merge under nohup ended with $code after SIGTERM, not 143"
  [ "$code" = running ] && kill -9 "$ppid"
  ppid=
fi
kill "$xpid"; wait "$xpid" 2>/dev/null; xpid=

[ $status = 0 ] && echo "program end, end to end: ok"
exit $status
