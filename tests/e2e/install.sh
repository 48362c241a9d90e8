#!/usr/bin/env bash
# End to end: the install as a person meets it.
#  1. The launcher, with a stand-in program (made here, in the test's own folder, and never
#     installed): it makes the data folder (private), gives it the about picture once, starts
#     the program there from any folder and through a link, and passes the arguments and the
#     exit code through.
#  2. The real install into a temporary prefix (with a space in it), as make install does it:
#     stripped programs, data, launchers, desktop entries (desktop-file-validate), AppStream
#     metadata (appstreamcli validate), compressed icons of every size for both programs, the
#     large ones drawn rather than enlarged, manual pages, refreshed caches; both launchers
#     started under Xvfb from another folder with a temporary HOME and XDG_DATA_HOME: the data
#     folder appears with the about picture, and each program runs with a window of its own.
#  3. make uninstall's script from the manifest kept under the prefix, without the build's
#     own: exactly the installed files go, with every folder the install made; the data
#     folder stays.
#  4. An install and uninstall under ~/.local leave the user's data folder there as it
#     was (also for an older install's manifest), and take the links made by hand with
#     them (to the hack description in XScreenSaver's folder, to the launcher in the hack
#     folder).
#  5. The hack description's choices are options the program takes; the man page and the
#     README name the data folder, the first start, the hack description and --fullscreen.
# Both programs are expected; a missing one fails the test.
#   install.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(cd "${1:?usage: install.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
expected_programs=(quorbs44 o_merge)

require_tools Xvfb xdotool desktop-file-validate appstreamcli identify readelf

work=$(mktemp -d)
manifest="$build/install_manifest.txt"
xpid=""; pids=()
# Ends a program this test started: asked first (SIGTERM), then made to (SIGKILL).
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    echo "install: note: process $1 ($2) did not end on SIGTERM within 3 s; killed"
    kill -KILL "$1" 2>/dev/null
  fi
  wait "$1" 2>/dev/null
  return 0
}
cleanup() {
  for pid in "${pids[@]}"; do stop "$pid" "left running"; done
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  # The build's own manifest (of a real install, perhaps) is put back as it was.
  if [ -f "$work/manifest.saved" ]; then mv -f "$work/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
[ -f "$manifest" ] && cp -p "$manifest" "$work/manifest.saved"
trap cleanup EXIT

status=0
fail() { echo "install: FAIL: $*"; status=1; }
mode_of() { stat -c %a "$1"; }

# ---- 1. The launcher with a stand-in program (test only) ------------------------------
stand=$work/standin
mkdir -p "$stand/bin" "$stand/lib/quorbs44" "$stand/share/quorbits" "$work/elsewhere" "$work/links"
sed 's/@PROGRAM@/standin/g' "$source_dir/packaging/launcher.sh.in" >"$stand/bin/standin"
chmod +x "$stand/bin/standin"
cat >"$stand/lib/quorbs44/standin" <<'EOF'
#!/bin/sh
# TEST STAND-IN: records where it runs and what it was given, then ends with code 7.
pwd >"$STANDIN_LOG"
for a in "$@"; do printf '[%s]\n' "$a" >>"$STANDIN_LOG"; done
exit 7
EOF
chmod +x "$stand/lib/quorbs44/standin"
printf 'picture' >"$stand/share/quorbits/Quorbs44.bit"
ln -s "$stand/bin/standin" "$work/links/standin"
export STANDIN_LOG=$work/standin.log

# Cases: how XDG_DATA_HOME is set, and where the data folder must then be.
check_standin() {  # name, expected data folder, env settings...
  local name=$1 data=$2; shift 2
  rm -f "$STANDIN_LOG"
  (cd "$work/elsewhere" && env "$@" "$work/links/standin" "two words" "" '$HOME*') </dev/null
  local code=$?
  [ "$code" -eq 7 ] || fail "launcher [$name]: exit code $code, the program's was 7"
  [ -d "$data" ] || { fail "launcher [$name]: no data folder $data"; return; }
  [ "$(mode_of "$data")" = 700 ] || fail "launcher [$name]: data folder mode $(mode_of "$data"), wants 700"
  [ "$(cat "$data/Quorbs44.bit" 2>/dev/null)" = picture ] || fail "launcher [$name]: about picture not copied"
  printf '%s\n[two words]\n[]\n[$HOME*]\n' "$data" | cmp -s - "$STANDIN_LOG" ||
    fail "launcher [$name]: program ran elsewhere or got other arguments: $(tr '\n' ' ' <"$STANDIN_LOG" 2>/dev/null)"
}
check_standin xdg "$work/xdg/quorbs44" HOME="$work/home" XDG_DATA_HOME="$work/xdg"
check_standin home "$work/home/.local/share/quorbs44" HOME="$work/home" XDG_DATA_HOME=
check_standin relative-xdg "$work/home/.local/share/quorbs44" HOME="$work/home" XDG_DATA_HOME=relative/path
[ ! -e "$work/elsewhere/relative" ] || fail "launcher: a relative XDG_DATA_HOME was used"
# A picture the user already has is kept.
printf 'mine' >"$work/xdg/quorbs44/Quorbs44.bit"
(cd "$work/elsewhere" && HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$stand/bin/standin") </dev/null
[ "$(cat "$work/xdg/quorbs44/Quorbs44.bit")" = mine ] || fail "launcher: overwrote the user's about picture"
rm -rf "$stand" "$work/links" "$work/xdg" "$work/home"
echo "install: launcher checks done with a stand-in program"

# ---- 2. The real install -------------------------------------------------------------
prefix="$work/pre fix"
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }
installed=()
for p in "${expected_programs[@]}"; do
  if [ -x "$build/bin/$p" ]; then installed+=("$p"); else fail "$p is not built in $build, so it cannot be installed or started"; fi
done

lib="$prefix/lib/quorbs44"
for f in "$lib/Quorbs44.hlp" "$prefix/share/quorbits/Quorbs44.bit"; do [ -f "$f" ] || fail "missing $f"; done
ls "$lib/PALETTE/"*.pal >/dev/null 2>&1 || fail "no palette files in $lib/PALETTE"
cmp -s "$source_dir/resources/Quorbs44.bit" "$prefix/share/quorbits/Quorbs44.bit" || fail "about picture differs"
for icon in quorbs44 o_merge; do
  for size in 16 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ "$(identify -format '%wx%h %m' "$png" 2>/dev/null)" = "${size}x${size} PNG" ] || fail "icon $png is not a ${size}x${size} PNG"
  done
  big="$prefix/share/icons/hicolor/256x256/apps/$icon.png"
  # Stored uncompressed, 256 x 256 RGBA is 256 KiB; the drawing compresses far below that.
  [ "$(stat -c %s "$big" 2>/dev/null || echo 0)" -lt 65536 ] || fail "icon $big is not compressed ($(stat -c %s "$big") bytes)"
  # Smooth edges need colours between the rings' own; an enlarged 32 x 32 picture has only those.
  colours=$(identify -format '%k' "$big" 2>/dev/null || echo 0)
  [ "$colours" -gt 24 ] || fail "icon $big has $colours colours: enlarged, not drawn for its size"
done
cmp -s "$prefix/share/icons/hicolor/256x256/apps/quorbs44.png" "$prefix/share/icons/hicolor/256x256/apps/o_merge.png" &&
  fail "o_merge has the same icon as quorbs44"
if command -v gtk-update-icon-cache >/dev/null 2>&1; then
  [ -f "$prefix/share/icons/hicolor/icon-theme.cache" ] || fail "the icon cache was not refreshed"
fi
version=$(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
for page in quorbs44.6:man6 o_merge.1:man1; do
  installed_page="$prefix/share/man/${page##*:}/${page%%:*}"
  cmp -s "$build/packaging/man/${page%%:*}" "$installed_page" || fail "manual page ${page%%:*} not installed"
  head -1 "$installed_page" | grep -qF "Quorbits for Linux $version\"" || fail "manual page ${page%%:*} does not name version $version"
done
cmp -s "$source_dir/packaging/xscreensaver/quorbs44.xml" "$prefix/share/xscreensaver/config/quorbs44.xml" ||
  fail "screen-saver settings page not installed"
saver_entry="$prefix/share/applications/screensavers/quorbs44.desktop"
cmp -s "$source_dir/packaging/screensavers/quorbs44.desktop" "$saver_entry" || fail "mate-screensaver's entry not installed"
desktop-file-validate "$saver_entry" || fail "$saver_entry does not validate"
for p in "${installed[@]}"; do
  [ -x "$lib/$p" ] || fail "$lib/$p missing"
  readelf -S "$lib/$p" 2>/dev/null | grep -q '\.debug_info' && fail "$lib/$p is not stripped"
  id=org.quorbits.$p
  metainfo="$prefix/share/metainfo/$id.metainfo.xml"
  if [ -f "$metainfo" ]; then
    appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; fail "$metainfo does not validate"; }
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$metainfo does not name $id.desktop"
    grep -qF "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release $version"
  else
    fail "AppStream metadata $metainfo missing"
  fi
  [ -x "$prefix/bin/$p" ] || fail "launcher $prefix/bin/$p missing"
  entry="$prefix/share/applications/$id.desktop"
  if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "$entry does not validate"
    grep -qxF "Exec=\"$prefix/bin/$p\"" "$entry" || fail "$entry does not start $prefix/bin/$p: $(grep '^Exec' "$entry")"
  else
    fail "desktop entry $entry missing"
  fi
done

# Both launchers under Xvfb, from another folder, with a fresh HOME and data folder.
start_xvfb 800x600 "$work" || exit 1
xpid=$XVFB_PID
display=$DISPLAY
export HOME="$work/home" XDG_DATA_HOME="$work/xdg" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 0700 "$HOME" "$XDG_RUNTIME_DIR"
data="$XDG_DATA_HOME/quorbs44"

declare -A pid_of
for p in "${installed[@]}"; do
  (cd "$work/elsewhere" && exec "$prefix/bin/$p") >"$work/$p.log" 2>&1 </dev/null &
  pid_of[$p]=$!; pids+=($!)
done
for p in "${installed[@]}"; do
  pid=${pid_of[$p]} window=""
  for _ in $(seq 60); do
    window=$(xdotool search --pid "$pid" 2>/dev/null | head -1)
    [ -n "$window" ] || window=$(xdotool search --classname "^$p\$" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    fail "$p ended within moments of its start"; sed 's/^/    /' "$work/$p.log"
  elif [ -z "$window" ]; then
    fail "$p runs but shows no window"
  else
    echo "install: $p runs with window $window"
  fi
done
if [ ${#installed[@]} -gt 0 ]; then
  [ -d "$data" ] && [ "$(mode_of "$data")" = 700 ] || fail "data folder $data not made (or not private)"
  cmp -s "$source_dir/resources/Quorbs44.bit" "$data/Quorbs44.bit" || fail "about picture not in $data"
  if [ -n "${pid_of[quorbs44]:-}" ]; then
    # The first start says "Making default file"; the file comes with OK on that box.
    main=$(xdotool search --classname '^quorbs44$' 2>/dev/null | tail -1)
    [ -n "$main" ] && xdotool windowfocus "$main" key Return 2>/dev/null
    for _ in $(seq 30); do [ -f "$data/Quorbs44.sav" ] && break; sleep 0.1; done
    [ -f "$data/Quorbs44.sav" ] || fail "the main program made no settings file in $data"
  fi
  ls "$work/elsewhere" | grep -q . && fail "a program wrote into the folder it was started from: $(ls "$work/elsewhere")"
fi
for p in "${installed[@]}"; do stop "${pid_of[$p]}" "$p"; done
pids=()

# ---- 3. Uninstall --------------------------------------------------------------------
# From the manifest under the prefix, with the build's own out of the way (as after make clean).
kept="$prefix/share/quorbits/install_manifest.txt"
[ -f "$kept" ] || fail "no manifest kept at $kept"
grep -qxF "$lib/quorbs44" "$kept" 2>/dev/null || fail "the kept manifest does not list $lib/quorbs44"
cp "$kept" "$work/manifest.installed"
rm -f "$manifest"
bash "$source_dir/scripts/uninstall" "$kept" >"$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log"; fail "uninstall failed"; }
while IFS= read -r f; do [ -e "$f" ] && fail "uninstall left $f"; done <"$work/manifest.installed"
left=$(find "$prefix" -mindepth 1)
[ -z "$left" ] || fail "uninstall left under the prefix: $left"
# A folder that was there before the install stays, even when it is empty (with the
# desktop's cache of it, which the refresh keeps up to date).
mkdir -p "$work/second/share/applications"
cmake --install "$build" --prefix "$work/second" --strip >"$work/install2.log" 2>&1 || fail "second install failed"
# A manifest that names a file outside its prefix: that file stays, and uninstall says so.
printf 'keep' >"$work/outside"
echo "$work/outside" >>"$work/second/share/quorbits/install_manifest.txt"
bash "$source_dir/scripts/uninstall" "$work/second/share/quorbits/install_manifest.txt" >"$work/uninstall2.log" 2>&1 &&
  fail "uninstall succeeded although its manifest named a file outside its prefix"
[ -f "$work/outside" ] || fail "uninstall removed $work/outside, which lies outside its prefix"
grep -q "outside" "$work/uninstall2.log" || fail "uninstall did not say why it left $work/outside"
remaining=$(cd "$work/second" && find . -mindepth 1 ! -name mimeinfo.cache | sort | tr '\n' ' ')
[ "$remaining" = "./share ./share/applications " ] ||
  fail "uninstall removed a folder it did not make, or left one: $remaining"
if [ ${#installed[@]} -gt 0 ]; then
  [ -f "$data/Quorbs44.bit" ] || fail "uninstall touched the data folder $data"
fi

# ---- 4. An install under ~/.local, beside the user's own data folder ------------------
# The launchers keep the user's settings in ~/.local/share/quorbs44: an install and an
# uninstall under ~/.local write nothing there, change nothing and leave its mode alone;
# an older install's manifest that lists a file there has it left alone too. A link in
# XScreenSaver's folder to the removed hack description goes with it.
# Installed before the first start, the data folder is not made by the install (the
# launcher makes it, private to the user).
HOME="$work/fresh" XDG_DATA_HOME='' cmake --install "$build" --prefix "$work/fresh/.local" >"$work/install-fresh.log" 2>&1 ||
  { cat "$work/install-fresh.log"; fail "install under a fresh ~/.local failed"; }
[ -e "$work/fresh/.local/share/quorbs44" ] && fail "the install under ~/.local made the user's data folder (mode $(mode_of "$work/fresh/.local/share/quorbs44"))"
user="$work/user"
local_prefix="$user/.local"
own="$local_prefix/share/quorbs44"
mkdir -p -m 0700 "$own"
printf 'my settings' >"$own/Quorbs44.sav"
printf 'my picture' >"$own/Quorbs44.bit"
chmod 0600 "$own/Quorbs44.sav"
listing() { (cd "$own" && find . -printf '%p %m %s\n' | sort && cat Quorbs44.sav Quorbs44.bit); }
before=$(listing)
HOME="$user" XDG_DATA_HOME='' cmake --install "$build" --prefix "$local_prefix" --strip >"$work/install3.log" 2>&1 ||
  { cat "$work/install3.log"; fail "install under ~/.local failed"; }
[ "$(listing)" = "$before" ] || fail "the install under ~/.local changed the user's data folder: $(listing | tr '\n' ' ')"
mkdir -p "$work/xss" "$work/hacks"
ln -s "$local_prefix/share/xscreensaver/config/quorbs44.xml" "$work/xss/quorbs44.xml"
ln -s "$local_prefix/bin/quorbs44" "$work/hacks/quorbs44"
ln -s /elsewhere/quorbs44.xml "$work/xss-other"
HOME="$user" XDG_DATA_HOME='' XSCREENSAVER_CONFIG="$work/xss" XSCREENSAVER_HACKS="$work/hacks" bash "$source_dir/scripts/uninstall" \
  "$local_prefix/share/quorbits/install_manifest.txt" >"$work/uninstall3.log" 2>&1 || { cat "$work/uninstall3.log"; fail "uninstall under ~/.local failed"; }
[ "$(listing)" = "$before" ] || fail "the uninstall under ~/.local changed the user's data folder: $(listing | tr '\n' ' ')"
[ -L "$work/xss/quorbs44.xml" ] && fail "uninstall left the link to the removed hack description dangling"
[ -L "$work/hacks/quorbs44" ] && fail "uninstall left the hack link to the removed launcher dangling"
[ -L "$work/xss-other" ] || fail "uninstall removed a link that was not its own"
# An older install kept its manifest in the user's data folder and listed files there.
printf '%s\n' "$own/Quorbs44.bit" "$own/install_manifest.txt" >"$own/install_manifest.txt"
before=$(listing)
HOME="$user" XDG_DATA_HOME='' bash "$source_dir/scripts/uninstall" "$own/install_manifest.txt" >"$work/uninstall4.log" 2>&1
[ "$(listing)" = "$before" ] || fail "uninstall of an older manifest removed files of the user's data folder: $(cat "$work/uninstall4.log")"

# ---- 5. The hack description and the docs ---------------------------------------------
# Every choice of the hack description reaches the program as options it takes: the free
# setting name, the line width at both ends of its range, the frame rate.
xml="$source_dir/packaging/xscreensaver/quorbs44.xml"
grep -q '<string id="preset"[^>]*arg="--preset %"' "$xml" || fail "the hack description offers no free setting name"
width=$(grep -A1 '<number id="linewidth"' "$xml" | tr '\n' ' ')
case "$width" in *'arg="--line-width %"'*'low="1" high="16"'*) ;; *) fail "the hack description offers no line width 1 to 16: $width" ;; esac
for args in "--preset|Preset 03|--line-width|1|--fps" "--preset|My own: name|--line-width|16"; do
  IFS='|' read -r -a words <<<"$args"
  "$build/bin/quorbs44" -root "${words[@]}" --version >/dev/null 2>"$work/hack.err" ||
    fail "quorbs44 refuses the hack description's options ${words[*]}: $(cat "$work/hack.err")"
done
# The first start, the data folder, the hack description's real place and --fullscreen
# are where a user looks for them.
man_page="$build/packaging/man/quorbs44.6"
files_section=$(sed -n '/^\.SH FILES/,/^\.SH /p' "$man_page")
for words in 'local/share/quorbs44' 'share/xscreensaver/config/quorbs44.xml' 'XDG_DATA_HOME'; do
  grep -qF "$words" <<<"$files_section" || fail "the man page's FILES section does not name $words"
done
grep -q 'message box' "$man_page" || fail "the man page does not say that the first start shows a box"
grep -qE '^quorbs44 --fullscreen ' "$source_dir/README.md" || fail "the README's command list lacks --fullscreen"
grep -qF 'local/share/xscreensaver/config/quorbs44.xml' "$source_dir/README.md" ||
  fail "the README does not give the XScreenSaver link for an install under ~/.local"

[ $status -eq 0 ] && echo "install: all checks passed (${installed[*]})"
exit $status
