#!/usr/bin/env bash
# End to end: quorbs44 under the real XScreenSaver daemon (Debian's xscreensaver) on a
# private Xvfb. Each round activates the saver, waits for xscreensaver-gfx to start the
# hack, holds it for a while (cycling through 0 s to 1 s, so the stop also lands while
# the hack is still starting) and deactivates it; the hack must end within 0.2 s of the
# SIGTERM it gets (it logs both moments with QUORBS_VERBOSE=1), or die at once when the
# signal comes before it catches signals. Every other round starts before the last gfx
# has finished its unfade, so the daemon replaces that gfx (--emergency), as when a user
# comes back at once. The time from -deactivate to the hack's end is printed too: it
# includes gfx's own delay, which is not the hack's. The daemon refuses to run as root:
# as root the rounds run as a scratch user (made with useradd when missing).
#   [HACK_ARGS=...] tests/e2e/xscreensaver.sh BUILD_DIR [ROUNDS]
# 3 rounds by default; 50 for the figure in docs/windows.md. HACK_ARGS is added to the
# hack's command line in the daemon's settings, as the hack description's options are.
# E2E_KEEP=folder keeps the daemon's log and the rounds' log there.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
rounds=${2:-3}
require_tools Xvfb xscreensaver xscreensaver-command pgrep
[ -x "$build/bin/quorbs44" ] || fail "$build/bin/quorbs44 is not built"

e2e_folder
chmod 755 "$E2E"
# The hack and its data are copied in: the build folder may not be readable by the user.
mkdir -p "$E2E/home"
cp -r "$build/bin/quorbs44" "$build/bin/Quorbs44.bit" "$build/bin/PALETTE" "$here/lib/xvfb.sh" "$E2E/home/"
E2E_FAIL_LOGS=("$E2E/home/saver.log")
E2E_FAIL_TAIL=40

saver_user || { echo "SKIP: running as root without a scratch user (useradd, setpriv)"; exit "$SKIP_CODE"; }
chown -R "$SAVER_USER:" "$E2E/home"

# The rounds, as the user: a fresh Xvfb, the daemon with one hack, and the rounds.
cat >"$E2E/rounds.sh" <<'ROUNDS'
set -u
cd "$HOME" || exit 1
source ./xvfb.sh
start_xvfb 640x480 "$HOME" || exit 1
xvfb=$XVFB_PID
export QUORBS_VERBOSE=1
printf 'lock: False\nsplash: False\nmode: one\nselected: 0\ntimeout: 0:30:00\nprograms: %s -root %s \\n\n' \
  "$HOME/quorbs44" "$HACK_ARGS" >.xscreensaver
xscreensaver -no-splash -verbose >saver.log 2>&1 &
daemon=$!
sleep 1
holds=(0 0.05 0.3 1)
for round in $(seq "$ROUNDS"); do
  xscreensaver-command -activate >/dev/null 2>&1
  hack=
  for _ in $(seq 500); do  # gfx fades the screen out for 3 s first
    gfx=$(pgrep -u "$(id -u)" -P "$daemon" -f xscreensaver-gfx | head -1)
    [ -n "$gfx" ] && hack=$(pgrep -P "$gfx" -x quorbs44 | head -1)
    [ -n "$hack" ] && break
    sleep 0.02
  done
  [ -n "$hack" ] || { echo "round $round: the hack did not start within 10 s"; continue; }
  sleep "${holds[$(( (round - 1) % ${#holds[@]} ))]}"
  asked=$(date +%s%N)
  xscreensaver-command -deactivate >/dev/null 2>&1
  for _ in $(seq 1000); do kill -0 "$hack" 2>/dev/null || break; sleep 0.01; done
  kill -0 "$hack" 2>/dev/null && echo "round $round: hack $hack still runs 10 s after -deactivate"
  echo "round $round: hack $hack ended $(( ($(date +%s%N) - asked) / 1000000 )) ms after -deactivate"
  if [ $((round % 2)) = 1 ]; then
    for _ in $(seq 200); do kill -0 "$gfx" 2>/dev/null || break; sleep 0.05; done
  else
    sleep 0.3
  fi
done
xscreensaver-command -exit >/dev/null 2>&1
sleep 0.5
kill $daemon $xvfb 2>/dev/null
wait
ROUNDS
timeout 600 "${AS_USER[@]}" env HOME="$E2E/home" ROUNDS="$rounds" HACK_ARGS="${HACK_ARGS:-}" PATH="$PATH" \
  bash "$E2E/rounds.sh" >"$E2E/rounds.log" 2>&1
cat "$E2E/rounds.log"

# Each started hack: its stop as the hack logged it, or gfx saw it die of the signal.
log=$E2E/home/saver.log
started=$(grep -c '^round .*: hack [0-9]' "$E2E/rounds.log")
[ "$started" -ge 1 ] || fail "the daemon started no hack: $(tail -5 "$log")"
if [ -n "${E2E_KEEP:-}" ]; then mkdir -p "$E2E_KEEP" && cp "$log" "$E2E/rounds.log" "$E2E_KEEP/"; fi
grep -q 'still runs' "$E2E/rounds.log" && fail "$(grep 'still runs' "$E2E/rounds.log" | head -3)"
# A round whose hack the daemon did not start in time is the daemon's; it is only noted.
unstarted=$(grep -c 'did not start' "$E2E/rounds.log")
timed=$(grep -o 'quorbs44: signal at .*(\([0-9.]*\) s)' "$log" | grep -o '([0-9.]* s)' | tr -d '(s )')
killed=$(grep -c 'child pid [0-9]* (.*quorbs44) terminated with signal 15' "$log")
slow=$(printf '%s\n' $timed | awk '$1 >= 0.2' | wc -l)
worst=$(printf '%s\n' $timed | sort -n | tail -1)
after=$(grep -o 'ended [0-9]* ms after' "$E2E/rounds.log" | awk '{ print $2 }' | sort -n | tail -1)
echo "xscreensaver: $started rounds ($unstarted more without a hack); $(printf '%s\n' $timed | grep -c .) stops timed by the hack (worst ${worst:-none} s after its SIGTERM), $killed before it caught signals; slowest end after -deactivate ${after:-none} ms"
[ "$slow" = 0 ] || fail "$slow stops took 0.2 s or more after the SIGTERM"
[ $(( $(printf '%s\n' $timed | grep -c .) + killed )) -ge "$started" ] || fail "some hack stops were neither timed nor seen"
echo "quorbs44 under XScreenSaver end to end: ok"
