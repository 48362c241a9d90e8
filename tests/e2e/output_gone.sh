#!/usr/bin/env bash
# End to end: outputs that go away or stop being shown, under a sway whose outputs can do
# both: a sway on the wayland backend inside sway headless, each of its outputs (WL-1,
# WL-2) a window of the outer one. (sway 1.7 headless cannot disable an output or turn it
# off: `output X disable` and `output X dpms off` answer success, and the commit fails;
# it has no `unplug`.)
# - --each-monitor --background: a figure on each output; closing WL-2's window removes
#   that output: its copy stops drawing and waits, without a word and without ending, the
#   other output goes on; SIGTERM ends everything with 0.
# - --background on an output that is hidden (its window moved to a workspace the outer
#   sway does not show): no presents in 5 s; shown again, it draws again.
# - --background on an output that is removed: no presents in 5 s, and it still runs.
#   tests/e2e/output_gone.sh BUILD_DIR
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
start_sway 2400x900
start_nested_sway 2
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=20
sway_program_files "$build"

outputs() { as_sway_user swaymsg -t get_outputs | jq -r '.[].name' | sort | tr '\n' ' '; }

run_client q.log "$program" --each-monitor --background
parent=$PROGRAM_PID
sleep 3
[ "$(copies "$parent" | wc -w)" = 2 ] || fail "not one copy per output: $(copies "$parent")"
for name in WL-1 WL-2; do
  output_shot "$name" "$name"
  more_than "$(lit "$name")" 0.01 || fail "no figure on $name"
done
outer_swaymsg "$(output_window WL-2) kill" >/dev/null || fail "could not close WL-2's window"
for _ in $(seq 30); do [ "$(outputs)" = "WL-1 " ] && break; sleep 0.1; done
[ "$(outputs)" = "WL-1 " ] || fail "WL-2 was not removed: the outputs are $(outputs)"
sleep 1
[ "$(copies "$parent" | wc -w)" = 2 ] || fail "a copy ended when its output went: $(copies "$parent")"
output_shot WL-1 a; sleep 0.5; output_shot WL-1 b
[ "$(differ a b)" != 0 ] || fail "WL-1 stopped moving when WL-2 went"
kill -TERM "$parent"
await_end "$parent" || fail "SIGTERM did not end quorbs44 --each-monitor"
[ "$ENDED_CODE" = 0 ] || fail "quorbs44 --each-monitor --background ended with $ENDED_CODE after SIGTERM"
[ ! -s q.log ] || fail "quorbs44 said something: $(head -n 3 q.log)"

# A hidden output: its window on workspace 2 of the outer sway, which shows workspace 1.
run_client hidden.log env QUORBS_PRESENT_LOG="$E2E/hidden.presents" "$program" --background --monitor WL-1
hidden=$PROGRAM_PID
sleep 2
n=$(wc -l <hidden.presents 2>/dev/null || echo 0); [ "$n" -gt 20 ] || fail "the background presented only $n frames in 2 s"
outer_swaymsg "$(output_window WL-1) move container to workspace 2" >/dev/null || fail "could not hide WL-1"
sleep 1
n=$(presents_over hidden.presents 5)
[ "$n" -le 1 ] || fail "the hidden output's background presented $n frames in 5 s"
outer_swaymsg "$(output_window WL-1) move container to workspace 1" >/dev/null || fail "could not show WL-1 again"
sleep 1
n=$(presents_over hidden.presents 1)
[ "$n" -ge 10 ] || fail "the background shown again presented only $n frames in 1 s"

# A removed output: its background stops presenting and waits for it.
run_client gone.log env QUORBS_PRESENT_LOG="$E2E/gone.presents" "$program" --background --monitor WL-1
gone=$PROGRAM_PID
stop_process "$hidden"; untrack_process "$hidden"
sleep 2
n=$(wc -l <gone.presents 2>/dev/null || echo 0); [ "$n" -gt 20 ] || fail "the background presented only $n frames in 2 s"
outer_swaymsg "$(output_window WL-1) kill" >/dev/null || fail "could not close WL-1's window"
sleep 1
n=$(presents_over gone.presents 5)
[ "$n" -le 1 ] || fail "the background of a removed output presented $n frames in 5 s"
kill -0 "$gone" 2>/dev/null || fail "the background ended when its output went"
kill -TERM "$gone"
await_end "$gone" || fail "SIGTERM did not end quorbs44 --background"
[ "$ENDED_CODE" = 0 ] || fail "quorbs44 --background ended with $ENDED_CODE after SIGTERM"
[ ! -s gone.log ] || fail "quorbs44 said something: $(head -n 3 gone.log)"
echo "quorbs44 on outputs that go away or are hidden end to end: ok"
