#!/usr/bin/env bash
# End to end: quorbs44 under Debian's mate-screensaver, as a normal user, on a private
# Xvfb. mate-screensaver lists the entries of applications/screensavers/ (theme
# "screensavers-NAME") and runs only hacks that lie in its hack folders, so the test gives
# it our hack at /usr/libexec/xscreensaver/quorbs44, the path the packaged entry names,
# inside a mount namespace of its own (a folder holding only our hack is mounted over that
# one there); the machine's folder is not touched. Each case writes one entry, chooses
# the theme with gsettings, starts `mate-screensaver --no-daemon` in a fresh D-Bus session
# and activates it with mate-screensaver-command:
#   - the entry as shipped: the saver starts the hack, which draws the figure on the
#     screen, and ends it when the saver is deactivated;
#   - the same entry naming the same program at another path (as a build tree would be):
#     the saver finds the theme but has no command for it, and starts nothing.
# Skipped only where mate-screensaver is not installed. E2E_KEEP=folder keeps the
# screenshots and the saver's logs.
#   mate_screensaver.sh BUILD_DIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/e2e.sh"
source_dir=$(cd "$here/../.." && pwd)
build=$(realpath "${1:?build folder}")
require_tools mate-screensaver mate-screensaver-command dbus-run-session gsettings Xvfb import convert unshare
[ -x "$build/bin/quorbs44" ] || fail "$build/bin/quorbs44 is not built"
hack_folder=/usr/libexec/xscreensaver
[ -d "$hack_folder" ] || fail "there is no $hack_folder to mount the hack over (package xscreensaver)"

e2e_folder
chmod 755 "$E2E"
# The hack and its data are copied in: the build folder may not be readable by the user.
mkdir -p "$E2E/hacks" "$E2E/home"
cp -r "$build/bin/quorbs44" "$build/bin/Quorbs44.bit" "$build/bin/PALETTE" "$E2E/hacks/"
cp "$here/lib/xvfb.sh" "$E2E/home/"
chmod -R a+rX "$E2E/hacks"
shipped="$source_dir/packaging/screensavers/quorbs44.desktop"
E2E_FAIL_LOGS=("$E2E/home/*.log")
E2E_FAIL_TAIL=25

# case | the entry's program | what the saver does with it
cases=(
  "shipped|$hack_folder/quorbs44|draws"
  "build tree|$E2E/hacks/quorbs44|starts nothing"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name program _ <<<"$row"
  sed "s|$hack_folder/quorbs44|$program|g" "$shipped" >"$E2E/home/${name// /-}.desktop"
done

# The cases, as the user, in the namespace where the hack folder holds our hack.
cat >"$E2E/cases.sh" <<'CASES'
set -u
cd "$HOME" || exit 1
source ./xvfb.sh
start_xvfb 640x480 "$HOME" || exit 1
xvfb=$XVFB_PID
export XDG_DATA_DIRS=$HOME/share:/usr/share
for name in $CASES; do
  mkdir -p share/applications/screensavers
  cp "$name.desktop" share/applications/screensavers/quorbs44.desktop
  NAME=$name dbus-run-session -- bash -c '
    log=$NAME-saver.log
    lit() { convert "$1" -colorspace gray -threshold 1% -format "%[fx:mean]" info:; }
    gsettings set org.mate.screensaver themes "[\"screensavers-quorbs44\"]"
    gsettings set org.mate.screensaver mode single
    gsettings set org.mate.screensaver lock-enabled false
    mate-screensaver --no-daemon --debug >"$log" 2>&1 &
    saver=$!
    for _ in $(seq 100); do mate-screensaver-command --query >/dev/null 2>&1 && break; sleep 0.1; done
    mate-screensaver-command --activate >/dev/null
    for _ in $(seq 100); do grep -q "starting job" "$log" && break; sleep 0.1; done
    hack=
    for _ in $(seq 50); do
      hack=$(pgrep -P $saver -f quorbs44 | head -1)
      [ -n "$hack" ] || grep -q "No command set for job" "$log" && break
      sleep 0.1
    done
    grep -q "Could not find information for theme" "$log" && echo "$NAME: theme not found"
    echo "$NAME: command $(sed -n "s/.*Setting command for job: //p" "$log" | head -1)"
    if [ -n "$hack" ]; then
      for _ in $(seq 50); do
        import -window root "$NAME.png"
        awk -v f="$(lit "$NAME.png")" "BEGIN { exit !(f > 0.01) }" && break
        sleep 0.2
      done
      echo "$NAME: hack $hack, lit $(lit "$NAME.png")"
      mate-screensaver-command --deactivate >/dev/null
      for _ in $(seq 50); do kill -0 $hack 2>/dev/null || break; sleep 0.1; done
      kill -0 $hack 2>/dev/null && echo "$NAME: the hack still runs 5 s after --deactivate"
    else
      import -window root "$NAME.png"
      echo "$NAME: no hack"
    fi
    kill $saver; wait $saver 2>/dev/null
  '
done
kill $xvfb; wait $xvfb 2>/dev/null
CASES

names=()
for row in "${cases[@]}"; do IFS='|' read -r name _ <<<"$row"; names+=("${name// /-}"); done
if [ "$(id -u)" = 0 ]; then
  saver_user || { echo "SKIP: running as root without a scratch user (useradd, setpriv)"; exit "$SKIP_CODE"; }
  chown -R "$SAVER_USER:" "$E2E/home"
  # The mount is root's, in a namespace of its own; the saver runs as the user.
  run=(unshare -m bash -c 'mount --bind "$0" "$1" && shift && exec "$@"' "$E2E/hacks" "$hack_folder" "${AS_USER[@]}")
else
  run=(unshare -r -m bash -c 'mount --bind "$0" "$1" && shift && exec "$@"' "$E2E/hacks" "$hack_folder")
fi
timeout 240 "${run[@]}" env HOME="$E2E/home" CASES="${names[*]}" PATH="$PATH" bash "$E2E/cases.sh" \
  >"$E2E/cases.log" 2>&1 || { cat "$E2E/cases.log"; fail "the cases did not run through"; }
cp "$E2E"/home/*.png "$E2E/" 2>/dev/null
if [ -n "${E2E_KEEP:-}" ]; then mkdir -p "$E2E_KEEP" && cp "$E2E"/home/*.log "$E2E/cases.log" "$E2E_KEEP/"; fi
grep -E '^[a-z-]+: ' "$E2E/cases.log"

for row in "${cases[@]}"; do
  IFS='|' read -r name program expect <<<"$row"
  key=${name// /-}
  grep -q "^$key: theme not found" "$E2E/cases.log" && fail "$name: the saver did not find the theme screensavers-quorbs44"
  case "$expect" in
    draws)
      grep -q "^$key: command '$program -root'\$" "$E2E/cases.log" || fail "$name: the saver has no command for the entry"
      grep -q "^$key: hack " "$E2E/cases.log" || fail "$name: the saver started no hack"
      more_than "$(lit "$key")" 0.01 || fail "$name: the hack drew nothing on the screen"
      grep -q "^$key: the hack still runs" "$E2E/cases.log" && fail "$name: the hack did not end when the saver was deactivated"
      ;;
    "starts nothing")
      grep -q "^$key: command 'NULL'" "$E2E/cases.log" || fail "$name: the saver has a command for a program outside its hack folders"
      grep -q "^$key: no hack" "$E2E/cases.log" || fail "$name: the saver started a hack"
      ;;
  esac
done
echo "quorbs44 under mate-screensaver end to end: ok"
