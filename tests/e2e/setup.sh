#!/usr/bin/env bash
# scripts/setup as people without root meet it, and what each purpose installs. Runs the
# script with stand-ins for id, dpkg-query, sudo and apt-get (in a folder of this test, on
# a PATH that has nothing else but grep and env), so nothing is installed.
#   setup.sh BUILD_DIR
set -u
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
setup="$source_dir/scripts/setup"
bash_bin=$(command -v bash)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "setup: FAIL: $*"; status=1; }

# ---- What each purpose needs ---------------------------------------------------------
list() { bash "$setup" --list "$1" | tr '\n' ' '; }
has() { case " $1 " in *" $2 "*) return 0 ;; esac; return 1; }
for p in run install test bench fuzz; do
  [ -n "$(list $p)" ] || fail "no packages listed for $p"
done
for p in run install; do
  for extra in libgtest-dev libbenchmark-dev xvfb xdotool imagemagick clang libclang-rt-14-dev appstream; do
    has "$(list $p)" $extra && fail "$p installs $extra, which only tests, benchmarks or fuzzing need"
  done
  for need in cmake libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libgif-dev libgif7 fonts-dejavu-core; do
    has "$(list $p)" $need || fail "$p lacks $need"
  done
done
has "$(list install)" libpng-dev || fail "install lacks libpng-dev (the icons)"
for need in libgtest-dev libgmock-dev xvfb xdotool x11-xserver-utils imagemagick desktop-file-utils appstream weston libpng-dev gifsicle xscreensaver fonts-urw-base35; do
  has "$(list test)" $need || fail "test lacks $need"
done
for need in libbenchmark-dev gifsicle imagemagick; do
  has "$(list bench)" $need || fail "bench lacks $need"
done
has "$(list fuzz)" clang || fail "fuzz lacks clang"
bash "$setup" nonsense >/dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown purpose is not a usage error"

# ---- As a user, with stand-ins -------------------------------------------------------
bin=$work/bin
mkdir -p "$bin"
for tool in grep env; do ln -s "$(command -v $tool)" "$bin/$tool"; done
cat >"$bin/id" <<'STUB'
#!/bin/sh
# TEST STAND-IN: an ordinary user.
echo 1000
STUB
cat >"$bin/dpkg-query" <<'STUB'
#!/bin/sh
# TEST STAND-IN: cmake and pkg-config are installed, nothing else.
for last; do :; done
case "$last" in cmake|pkg-config) printf 'install ok installed' ;; *) exit 1 ;; esac
STUB
cat >"$bin/apt-get" <<'STUB'
#!/bin/sh
# TEST STAND-IN: records what it was asked.
echo "$*" >>"$APT_LOG"
STUB
chmod +x "$bin"/id "$bin"/dpkg-query "$bin"/apt-get
export APT_LOG=$work/apt.log

run_setup() {  # purpose; the output goes to $work/out, the exit code is returned
  rm -f "$APT_LOG"
  PATH=$bin "$bash_bin" "$setup" "$1" >"$work/out" 2>&1 </dev/null
}
expected_line() {  # the packages of a purpose less cmake and pkg-config
  local want=()
  for p in $(list "$1"); do case $p in cmake|pkg-config) ;; *) want+=("$p") ;; esac; done
  echo "apt-get install -y --no-install-recommends ${want[*]}"
}

# Without sudo, and with a sudo that refuses: the exact line to run as root, exit 1.
for how in missing refuses; do
  rm -f "$bin/sudo"
  if [ $how = refuses ]; then
    printf '#!/bin/sh\n# TEST STAND-IN: a sudo that refuses.\nexit 1\n' >"$bin/sudo"
    chmod +x "$bin/sudo"
  fi
  run_setup run; code=$?
  [ $code -eq 1 ] || fail "sudo $how: exit code $code, wants 1"
  grep -qF "$(expected_line run)" "$work/out" || fail "sudo $how: no exact apt-get line: $(cat "$work/out")"
  grep -q "sudo" "$work/out" || fail "sudo $how: the message does not say why: $(cat "$work/out")"
  [ ! -e "$APT_LOG" ] || fail "sudo $how: apt-get ran"
done

# With a sudo that works: only the missing packages of the purpose are installed.
printf '#!/bin/sh\n# TEST STAND-IN: a sudo that runs what it is given.\n[ "$1" = -v ] && exit 0\nexec "$@"\n' >"$bin/sudo"
chmod +x "$bin/sudo"
run_setup test; code=$?
[ $code -eq 0 ] || fail "with sudo: exit code $code: $(cat "$work/out")"
grep -qx -- "-q -o DPkg::Lock::Timeout=300 update" "$APT_LOG" 2>/dev/null || fail "with sudo: no apt-get update: $(cat "$APT_LOG" 2>/dev/null)"
grep -qxF -- "-q -o DPkg::Lock::Timeout=300 install -y --no-install-recommends $(expected_line test | sed 's/^apt-get install -y --no-install-recommends //')" "$APT_LOG" 2>/dev/null ||
  fail "with sudo: not the missing packages: $(cat "$APT_LOG" 2>/dev/null)"

[ $status -eq 0 ] && echo "setup: all checks passed"
exit $status
