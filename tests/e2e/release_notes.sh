#!/usr/bin/env bash
# End to end: the release notes (CHANGELOG.md) read by cmake/InstallReleaseNotes.cmake, in
# a scratch tree with a version of its own:
#  - a newest heading that is not the project's version fails, naming both;
#  - two releases become AppStream <release> entries, newest first, with & < > escaped
#    and continued items joined, and a debian/changelog that dpkg-parsechangelog reads
#    with both versions, their dates and the maintainer of debian/control.
#   release_notes.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
require_tools cmake dpkg-parsechangelog
e2e_folder
module="$source_dir/cmake/InstallReleaseNotes.cmake"
tree="$E2E/tree"
mkdir -p "$tree/debian"
echo 'project(Scratch VERSION 9.10 LANGUAGES CXX)' >"$tree/CMakeLists.txt"
printf 'Source: scratch\nMaintainer: A Tester <tester@quorbits.org>\n' >"$tree/debian/control"

cat >"$tree/CHANGELOG.md" <<'NOTES'
# Changes

## 9.9 (2026-01-31)

- An older release.
NOTES
cmake -DSOURCE_DIR="$tree" -DOUTPUT="$tree/debian/changelog" -P "$module" >"$E2E/old.log" 2>&1 &&
  fail "release notes without the project's version 9.10 were taken"
grep -q "9.9" "$E2E/old.log" && grep -q "9.10" "$E2E/old.log" || fail "the message names not both versions: $(cat "$E2E/old.log")"

cat >"$tree/CHANGELOG.md" <<'NOTES'
# Changes

## 9.10 (2024-02-29)

- Rings & dialogs: <fast>
  and continued here.
- A second note.

## 9.9 (2026-01-31)

- An older release.
NOTES
cmake -DSOURCE_DIR="$tree" -DOUTPUT="$tree/debian/changelog" -P "$module" >"$E2E/new.log" 2>&1 ||
  fail "debian/changelog was not written: $(cat "$E2E/new.log")"
[ "$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)" = 9.10 ] || fail "debian/changelog's newest version is not 9.10"
[ "$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Date)" = "Thu, 29 Feb 2024 00:00:00 +0000" ] ||
  fail "debian/changelog's date is $(dpkg-parsechangelog -l "$tree/debian/changelog" -S Date)"
[ "$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Maintainer)" = "A Tester <tester@quorbits.org>" ] ||
  fail "debian/changelog's maintainer is not debian/control's"
dpkg-parsechangelog -l "$tree/debian/changelog" --all --format rfc822 | grep '^Version:' | tr '\n' ' ' |
  grep -qx 'Version: 9.10 Version: 9.9 ' ||
  fail "debian/changelog does not hold both releases: $(cat "$tree/debian/changelog")"

cat >"$E2E/xml.cmake" <<SCRIPT
include("$module")
quorbs_release_notes("$tree/CHANGELOG.md" 9.10)
file(WRITE "$E2E/releases.xml" "\${QUORBS_RELEASES_XML}")
SCRIPT
cmake -P "$E2E/xml.cmake" >"$E2E/xml.log" 2>&1 || fail "no AppStream releases: $(cat "$E2E/xml.log")"
grep -o '<release version="[^"]*" date="[^"]*"' "$E2E/releases.xml" | tr '\n' ' ' |
  grep -qxF '<release version="9.10" date="2024-02-29" <release version="9.9" date="2026-01-31" ' ||
  fail "the releases are not both there, newest first: $(cat "$E2E/releases.xml")"
grep -qF '<li>Rings &amp; dialogs: &lt;fast&gt; and continued here.</li>' "$E2E/releases.xml" ||
  fail "a note is not escaped and joined: $(cat "$E2E/releases.xml")"
echo "release_notes: the version check, the AppStream releases and debian/changelog hold"
