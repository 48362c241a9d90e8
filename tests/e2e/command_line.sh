#!/usr/bin/env bash
# End to end: the programs' command lines. --help and --version on standard output with
# exit 0, usage errors on standard error with exit 2, and no display at all (or only
# SDL's off-screen or dummy driver) a clear error with exit 1 instead of an unseen run.
#   tests/e2e/command_line.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
e2e_folder
cd "$E2E" || fail "no folder $E2E"

# expect CODE STREAM TEXT -- COMMAND...: the exit code and a text in stdout or stderr.
expect() {
  local code=$1 stream=$2 text=$3
  shift 4
  timeout 20 "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" = "$code" ] || fail "$* ended with $got, not $code ($(head -c 300 err.txt))"
  grep -qF -- "$text" "$stream.txt" || fail "$* did not write '$text' on $stream ($(head -c 300 "$stream.txt"))"
  if [ "$stream" = out ]; then [ ! -s err.txt ] || fail "$* wrote on stderr: $(head -c 300 err.txt)"; fi
}

for program in quorbs44 o_merge; do
  p=$build/bin/$program
  [ -x "$p" ] || fail "$p is not built"
  expect 0 out "Usage: $program" -- "$p" --help
  expect 0 out "$program (Quorbits for Linux)" -- "$p" --version
  expect 2 err "unknown option '--frobnicate'" -- "$p" --frobnicate
  # A usage error is its line and where to find the help, not the whole usage.
  expect 2 err "unknown option '-z'" -- "$p" -z
  [ "$(cat err.txt)" = "$program: unknown option '-z'"$'\n'"Try '$program --help'." ] ||
    fail "$program -z wrote: $(head -c 300 err.txt)"
  expect 2 err "unexpected argument 'extra'" -- "$p" --version extra
done
q=$build/bin/quorbs44
expect 2 err "--window: '12x9'" -- "$q" --window 12x9
expect 2 err "--monitor: '2nd'" -- "$q" --monitor 2nd
expect 2 err "--max-fps: '0'" -- "$q" --max-fps 0
expect 2 err "-window-id: 'nowhere'" -- "$q" -window-id nowhere
expect 2 err "option '--fps' takes no value" -- "$q" --fps=3
expect 2 err "option '-root' takes no value" -- "$q" -root=1
# An argument reaches the terminal with its control bytes escaped.
expect 2 err "--monitor: '\\x1b[2J'" -- "$q" --monitor $'\e[2J'
! grep -q $'\e' err.txt || fail "an escape byte of an argument reached the terminal"
expect 2 err "--line-width: '0'" -- "$q" --line-width 0
expect 2 err "unexpected argument 'extra'" -- "$q" extra
expect 2 err "a destination file must follow" -- "$build/bin/o_merge" only-one.sav

# Nothing to show on: exit 1 and our one line on stderr, with nothing before it (not even
# the Wayland library's complaint of a missing runtime folder), no settings file made, no
# socket left.
nodisplay="no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)"
cp "$build/bin/Quorbs44.bit" .
# no_display PROGRAM ENV-ARGUMENTS...: PROGRAM run without a display in that environment.
no_display() {
  local program=$1
  shift
  expect 1 err "$nodisplay" -- env -u DISPLAY -u WAYLAND_DISPLAY "$@" "$build/bin/$program"
  [ "$(cat err.txt)" = "$program: $nodisplay" ] || fail "$program ($*) wrote more than its one line: $(head -c 300 err.txt)"
}
for program in quorbs44 o_merge; do
  no_display $program -u SDL_VIDEODRIVER
  no_display $program -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR
done
no_display quorbs44 SDL_VIDEODRIVER=offscreen
no_display quorbs44 SDL_VIDEODRIVER=dummy
# The Wayland saver with no Wayland: its one line, exit 1; --saver-stop finds none, exit 0.
expect 1 err "quorbs44: --saver: no Wayland compositor" -- env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET "$q" --saver
[ "$(wc -l <err.txt)" = 1 ] || fail "--saver without Wayland wrote more than its one line: $(head -c 300 err.txt)"
timeout 20 env -u WAYLAND_DISPLAY "$q" --saver-stop >out.txt 2>&1 || fail "--saver-stop with none running ended with $?"
[ ! -s out.txt ] || fail "--saver-stop with none running said something: $(head -c 300 out.txt)"
expect 2 err "--saver covers every output" -- "$q" --saver --monitor 1
[ -z "$(ls run)" ] || fail "a failed start left $(ls run) in the runtime folder"
[ ! -e Quorbs44.sav ] || fail "a start without a display made a settings file"
echo "command lines end to end: ok"
