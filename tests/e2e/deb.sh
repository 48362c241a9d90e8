#!/usr/bin/env bash
# End to end: the Debian package, without installing it on this machine (make test-deb
# does that). Builds it with make deb's script into a scratch folder, then:
#  - lintian --pedantic finds no error and no warning;
#  - it holds exactly the expected files (dpkg-deb -c), depends on the libraries it links
#    and on fonts-liberation2, and carries the project's version;
#  - unpacked (dpkg-deb -x), both launchers and the hack's link say the version, the
#    desktop entries and the AppStream metadata validate, and under Xvfb both programs
#    run from there with a window, the first start making the settings file in a fresh
#    data folder, and the hack draws into the root window and ends with 0 on SIGTERM.
# Takes about 1.5 to 2 minutes, most of it the package's build (4 compile jobs, JOBS).
#   deb.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
require_tools dpkg-buildpackage dh fakeroot lintian dpkg-deb Xvfb xdotool appstreamcli desktop-file-validate

e2e_start 800x600
E2E_FAIL_LOGS=("$E2E/*.log")
E2E_FAIL_TAIL=30
version=$(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"

# ---- Build and lintian ----------------------------------------------------------------
start=$(date +%s)
JOBS=${JOBS:-4} bash "$source_dir/scripts/make-deb" "$E2E/out" >"$E2E/build.log" 2>&1 || fail "make-deb failed"
echo "deb: package built in $(( $(date +%s) - start )) s"
deb=$(ls "$E2E"/out/quorbs44_"$version"_*.deb 2>/dev/null | head -1)
[ -f "$deb" ] || fail "no quorbs44_${version}_*.deb in $E2E/out: $(ls "$E2E/out")"
changes=$(ls "$E2E"/out/quorbs44_"$version"_*.changes | head -1)
lintian --pedantic --fail-on error,warning "$changes" >"$E2E/lintian.log" 2>&1 || fail "lintian found errors or warnings"
grep -E '^[EW]: ' "$E2E/lintian.log" && fail "lintian reported errors or warnings"
echo "deb: lintian --pedantic: $(grep -cE '^[A-Z]: ' "$E2E/lintian.log") remarks, none an error or warning"

# ---- Contents and control fields ------------------------------------------------------
expected() {
  printf '%s\n' usr/bin/quorbs44 usr/bin/o_merge usr/lib/quorbs44/quorbs44 usr/lib/quorbs44/o_merge \
    usr/lib/quorbs44/Quorbs44.hlp usr/share/quorbits/Quorbs44.bit \
    usr/libexec/xscreensaver/quorbs44 usr/share/xscreensaver/config/quorbs44.xml \
    usr/share/applications/org.quorbits.quorbs44.desktop usr/share/applications/org.quorbits.o_merge.desktop \
    usr/share/applications/screensavers/quorbs44.desktop \
    usr/share/metainfo/org.quorbits.quorbs44.metainfo.xml usr/share/metainfo/org.quorbits.o_merge.metainfo.xml \
    usr/share/man/man6/quorbs44.6.gz usr/share/man/man1/o_merge.1.gz \
    usr/share/doc/quorbs44/copyright usr/share/doc/quorbs44/changelog.gz usr/share/doc/quorbs44/changelog.Debian.gz
  (cd "$source_dir/resources" && ls PALETTE/*.pal) | sed 's|^|usr/lib/quorbs44/|'
  for icon in quorbs44 o_merge; do
    for size in 16 24 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"; done
  done
}
# Files and links only (folders follow from them), "./" and link targets cut.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort >"$E2E/contents.txt"
expected | sort >"$E2E/expected.txt"
diff "$E2E/expected.txt" "$E2E/contents.txt" >"$E2E/contents.diff" ||
  fail "the package's files differ from the expected ones (< expected, > in the package): $(cat "$E2E/contents.diff")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), project $version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-liberation2 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libx11-6 libc6; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
echo "deb: $(wc -l <"$E2E/contents.txt") files as expected, Depends: $depends"

# ---- Unpacked: versions, entries, metadata --------------------------------------------
root="$E2E/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
[ "$(readlink "$root/usr/libexec/xscreensaver/quorbs44")" = ../../bin/quorbs44 ] ||
  fail "the hack is not a link to the launcher: $(ls -l "$root/usr/libexec/xscreensaver/")"
export HOME="$E2E/home" XDG_DATA_HOME=
mkdir -p -m 0700 "$HOME"
for cmd in usr/bin/quorbs44 usr/bin/o_merge usr/libexec/xscreensaver/quorbs44; do
  out=$("$root/$cmd" --version 2>&1) || fail "$cmd --version failed: $out"
  grep -qF " $version" <<<"$out" || fail "$cmd --version says '$out', not $version"
done
for entry in "$root"/usr/share/applications/*.desktop "$root"/usr/share/applications/screensavers/*.desktop; do
  desktop-file-validate "$entry" >"$E2E/desktop.log" 2>&1 || fail "$entry does not validate"
done
for metainfo in "$root"/usr/share/metainfo/*.xml; do
  appstreamcli validate --pedantic --no-net "$metainfo" >"$E2E/appstream.log" 2>&1 || fail "$metainfo does not validate"
  grep -q '^[EWI]:' "$E2E/appstream.log" && fail "$metainfo: appstreamcli --pedantic has remarks"
done
zcat "$root/usr/share/man/man6/quorbs44.6.gz" | head -1 | grep -qF "Quorbits for Linux $version\"" ||
  fail "the man page does not carry version $version"

# ---- Unpacked: a short run of each program under Xvfb --------------------------------
data="$HOME/.local/share/quorbs44"
for p in quorbs44 o_merge; do
  run_program "$E2E/$p.log" "$root/usr/bin/$p"
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --pid "$PROGRAM_PID" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$p ended at its start"
    sleep 0.1
  done
  [ -n "$window" ] || fail "$p shows no window"
  sleep 1
  kill -0 "$PROGRAM_PID" 2>/dev/null || fail "$p ended within a second of its window"
  if [ "$p" = quorbs44 ]; then
    # The first start says "Making default file"; the file comes with OK on that box
    # (a program ended while the box is up makes none).
    xdotool windowfocus "$window" key Return 2>/dev/null
    wait_until 10 test -f "$data/Quorbs44.sav" || fail "the unpacked quorbs44 made no settings file in $data"
  fi
  stop_process "$PROGRAM_PID"
  untrack_process "$PROGRAM_PID"
done
run_program "$E2E/hack.log" "$root/usr/libexec/xscreensaver/quorbs44" -root
sleep 2
kill -0 "$PROGRAM_PID" 2>/dev/null || fail "the hack ended at its start"
kill -TERM "$PROGRAM_PID"
await_end "$PROGRAM_PID" || fail "the hack did not end on SIGTERM"
[ "$ENDED_CODE" = 0 ] || fail "the hack ended with $ENDED_CODE on SIGTERM"
echo "deb: both programs and the hack run from the unpacked package"
