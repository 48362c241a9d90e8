#!/usr/bin/env bash
# End to end: debian/control's Build-Depends and the build packages scripts/setup installs
# (scripts/setup --build-depends) are the same set, so a library added to one cannot be
# forgotten in the other; debhelper-compat is the package build's own.
#   build_depends.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

# The field with its continuation lines, one package per line, versions and comments cut.
control=$(awk '/^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
               on && /^[ \t]/ { print; next }
               on { exit }' "$source_dir/debian/control" |
  tr ',' '\n' | sed 's/(.*)//; s/\[.*\]//; s/^[ \t]*//; s/[ \t]*$//' | grep -v '^$' |
  grep -vx 'debhelper-compat' | sort)
setup=$(bash "$source_dir/scripts/setup" --build-depends | sort)
[ -n "$control" ] || fail "no Build-Depends in debian/control"
[ -n "$setup" ] || fail "scripts/setup --build-depends lists nothing"
only_control=$(comm -23 <(echo "$control") <(echo "$setup") | tr '\n' ' ')
only_setup=$(comm -13 <(echo "$control") <(echo "$setup") | tr '\n' ' ')
[ -z "$only_setup" ] || fail "scripts/setup installs build packages debian/control's Build-Depends lacks: $only_setup"
[ -z "$only_control" ] || fail "debian/control's Build-Depends has packages scripts/setup does not install: $only_control"
echo "build_depends: debian/control and scripts/setup agree ($(echo "$setup" | wc -l) packages)"
