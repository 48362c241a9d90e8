#!/usr/bin/env bash
# End to end: quorbs44 --record FILE.gif, with no display at all. The bad inputs as one
# table (exit code, the one line that names the problem, nothing left at FILE or beside
# it, a FILE already there kept); then a good recording on a terminal (progress bar, the
# last line says what was written) and off one (nothing said), whose file gifsicle and
# ImageMagick read without complaint; then the targets that are not a new or regular
# file (standard output, a FIFO, a link, device nodes made in the script's own folder),
# and a SIGKILL while it writes.
#   tests/e2e/record.sh BUILD_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/e2e.sh"
build=$(realpath "${1:?build folder}")
program=$build/bin/quorbs44
require_tools script timeout
[ -x "$program" ] || fail "$program is not built"
# The loop count is read with gifsicle, which the test set-up installs: without it the
# checks below would prove nothing, so its absence is a failure, not a skip.
command -v gifsicle >/dev/null || fail "gifsicle is not installed (bash scripts/setup test installs it)"
e2e_folder
cd "$E2E" || fail "no folder $E2E"
unset DISPLAY WAYLAND_DISPLAY  # it needs neither
chmod 755 "$E2E"
mkdir -m 777 work && cd work || fail "no work folder"
# A settings file made beforehand, so that no run has to say it made one.
timeout 60 "$program" --record warmup.gif --seconds 1 --size 64x64 2>/dev/null || fail "a first recording failed"
rm -f warmup.gif
[ -f Quorbs44.sav ] || fail "no settings file was made"
chmod 666 Quorbs44.sav
E2E_FAIL_LOGS=("$E2E/err")

# ---- Bad input: one line each ---------------------------------------------------------
#  name | what is prepared | the words after --record | exit code | what standard error says
cases=(
  "unknown preset|      |out.gif --preset Nonesuch                |2|there is no setting \"Nonesuch\"; the stored settings are: \"Preset 00\""
  "size too small|      |out.gif --size 63x480                    |2|--size: '63x480'"
  "size too big|        |out.gif --size 3841x2160                 |2|--size: '3841x2160'"
  "rate not exact|      |out.gif --rate 60                        |2|--rate: '60'"
  "no seconds|          |out.gif --seconds 0                      |2|--seconds: '0'"
  "too many seconds|    |out.gif --seconds 601                    |2|--seconds: '601'"
  "no such folder|      |nowhere/out.gif                          |1|cannot write nowhere/out.gif: No such file or directory"
  "FILE is a folder|    |afolder                                  |1|cannot write afolder: Is a directory"
  "read-only folder|ro  |ro/out.gif                               |1|cannot write ro/out.gif: "
  "read-only file|rofile|out.gif                                  |1|cannot write out.gif: Permission denied"
  "to a terminal|tty    |-                                        |1|cannot write standard output: it is a terminal"
  "escaped name|        |ESC[2J/out.gif                           |1|cannot write \x1b[2J/out.gif: No such file"
  "file-size limit|fsize|out.gif                                  |1|cannot write out.gif: File too large"
  "full disk|full       |full/out.gif                             |1|cannot write full/out.gif: No space left on device"
  "interrupted|int      |out.gif --seconds 600 --size 3840x2160   |130|stopped after "
)
mkdir afolder
run_case() {  # prepared, words...: runs the program as prepared; output in $E2E/err, code in $code
  local how=$1; shift
  code=0
  case $how in
    "") timeout 60 "$program" --record "$@" 2>"$E2E/err" || code=$? ;;
    fsize) (ulimit -f 16; exec timeout 60 "$program" --record "$@") 2>"$E2E/err" || code=$? ;;
    rofile)  # refused, for root too, and left as it was
      chmod 444 out.gif
      timeout 60 "$program" --record "$@" 2>"$E2E/err" || code=$?
      [ "$(stat -c %a out.gif)" = 444 ] || code="$code, and the mode became $(stat -c %a out.gif)"
      chmod 644 out.gif ;;
    tty)  # standard output a terminal: the GIF's bytes would only garble it
      script -qec "timeout 60 '$program' --record $*" /dev/null >"$E2E/err" 2>&1 </dev/null || code=$? ;;
    ro)
      mkdir -p ro && chmod 555 ro
      if [ "$(id -u)" -ne 0 ]; then
        timeout 60 "$program" --record "$@" 2>"$E2E/err" || code=$?
      else  # root writes anywhere: the write is tried as nobody, where nobody can run it
        local nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        if ! "${nobody[@]}" test -x "$program" 2>/dev/null; then code=skip; return; fi
        "${nobody[@]}" timeout 60 "$program" --record "$@" 2>"$E2E/err" || code=$?
      fi ;;
    full)
      mkdir -p full
      if ! unshare -rm true 2>/dev/null; then code=skip; return; fi
      # A 64 KiB disk of its own, in a mount namespace of this command only.
      unshare -rm sh -c 'mount -t tmpfs -o size=64k none full || exit 99; exec timeout 60 "$0" --record "$@"' \
        "$program" "$@" 2>"$E2E/err" || code=$?
      [ $code -eq 99 ] && code=skip ;;
    int)
      timeout 60 "$program" --record "$@" 2>"$E2E/err" &
      local pid=$!
      sleep 2
      kill -INT "$pid" 2>/dev/null
      wait "$pid" || code=$? ;;
  esac
}
for row in "${cases[@]}"; do
  IFS='|' read -r name how words want says <<<"$row"
  how=$(echo $how); want=$(echo $want)
  words=${words//ESC/$'\e'}  # a name with an escape byte in it
  echo "old" >out.gif  # a file already there is kept when the new one is not complete
  # shellcheck disable=SC2086  # the words are split on purpose
  run_case "$how" $words
  if [ "$code" = skip ]; then echo "  $name: skipped (no mount namespace, or nobody cannot run the program)"; continue; fi
  [ "$code" = "$want" ] || fail "$name: exit code $code, wants $want: $(cat "$E2E/err")"
  grep -qF -- "$says" "$E2E/err" || fail "$name: standard error does not say '$says': $(cat "$E2E/err")"
  if [ "$want" = 1 ] || [ "$want" = 130 ]; then
    [ "$(grep -c . "$E2E/err")" -eq 1 ] || fail "$name: more than one line: $(cat "$E2E/err")"
  fi
  ! grep -q $'\e' "$E2E/err" || fail "$name: an escape byte reached standard error"
  [ "$(cat out.gif)" = old ] || fail "$name: the file already there was changed"
  left=$(find . ro full -name 'out.gif?*' 2>/dev/null; ls ro/out.gif full/out.gif 2>/dev/null)
  [ -z "$left" ] || fail "$name: left behind: $left"
  echo "  $name: ok"
done
rm -f out.gif

# ---- A good recording -----------------------------------------------------------------
# On a terminal: the bar while it runs, then one line on what was written.
script -qec "'$program' --record good.gif --preset 'Preset 00' --seed 3 --seconds 1 --size 200x150" \
  /dev/null >"$E2E/tty" 2>&1 </dev/null || fail "the recording on a terminal failed: $(cat "$E2E/tty")"
bytes=$(stat -c %s good.gif)
grep -q ' 50/50 frames ' "$E2E/tty" || fail "no progress bar on the terminal: $(cat "$E2E/tty")"
last=$(tr '\r' '\n' <"$E2E/tty" | grep . | tail -n 1 | sed 's/\x1b\[K//g; s/[[:space:]]*$//')
[ "$last" = "quorbs44: wrote good.gif: 50 frames, 1.00 s, $bytes bytes" ] || fail "the last line is '$last'"
# Off a terminal: nothing at all, and the same bytes for the same command.
echo "old" >again.gif
timeout 60 "$program" --record again.gif --preset 'Preset 00' --seed 3 --seconds 1 --size 200x150 2>"$E2E/err" ||
  fail "the recording off a terminal failed"
[ ! -s "$E2E/err" ] || fail "off a terminal it said: $(cat "$E2E/err")"
cmp -s good.gif again.gif || fail "the same command wrote other bytes"
gifsicle --info good.gif >"$E2E/info" 2>&1 || fail "gifsicle cannot read it: $(cat "$E2E/info")"
grep -q '50 images' "$E2E/info" && grep -q 'loop forever' "$E2E/info" && grep -q 'logical screen 200x150' "$E2E/info" ||
  fail "gifsicle reads: $(head -5 "$E2E/info")"
if command -v identify >/dev/null; then
  [ "$(identify good.gif 2>&1 | grep -c 'GIF .* 200x150+')" -eq 50 ] || fail "identify reads: $(identify good.gif 2>&1 | head -3)"
fi

# ---- What is not a new or regular file ---------------------------------------------------
same=(--preset 'Preset 00' --seed 3 --seconds 1 --size 200x150)
# Standard output and a FIFO get the same bytes, straight through; the FIFO stays one.
timeout 60 "$program" --record - "${same[@]}" 2>"$E2E/err" | cat >piped.gif
cmp -s good.gif piped.gif || fail "--record - wrote other bytes than to a file: $(cat "$E2E/err")"
mkfifo fifo.gif
cat fifo.gif >from-fifo.gif &
reader=$!
timeout 60 "$program" --record fifo.gif "${same[@]}" 2>"$E2E/err" || fail "the recording into a FIFO failed: $(cat "$E2E/err")"
wait "$reader"
[ -p fifo.gif ] || fail "the FIFO is not a FIFO any more"
cmp -s good.gif from-fifo.gif || fail "the FIFO's reader got other bytes than a file"
if command -v gifsicle >/dev/null; then
  gifsicle --info from-fifo.gif >"$E2E/info" 2>&1 && grep -q '50 images' "$E2E/info" ||
    fail "gifsicle reads what came through the FIFO as: $(head -5 "$E2E/info")"
fi
# A link is followed and stays a link; a file already there keeps its mode.
mkdir real && echo old >real/target.gif && chmod 600 real/target.gif && ln -s real/target.gif link.gif
timeout 60 "$program" --record link.gif "${same[@]}" 2>"$E2E/err" || fail "the recording through a link failed: $(cat "$E2E/err")"
[ -L link.gif ] || fail "the link was replaced"
cmp -s good.gif real/target.gif || fail "the file the link points at was not written"
[ "$(stat -c %a real/target.gif)" = 600 ] || fail "the file written lost its mode: $(stat -c %a real/target.gif)"
# Device nodes of this folder's own (the machine's are never touched): the null device
# takes it all, the full one is reported, and both stay the devices they were.
mkdir devices
if mknod devices/null c 1 3 2>/dev/null && mknod devices/full c 1 7 2>/dev/null; then
  timeout 60 "$program" --record devices/null "${same[@]}" 2>"$E2E/err" ||
    fail "the recording into a null device failed: $(cat "$E2E/err")"
  code=0
  timeout 60 "$program" --record devices/full "${same[@]}" 2>"$E2E/err" || code=$?
  [ "$code" = 1 ] && [ "$(cat "$E2E/err")" = "quorbs44: cannot write devices/full: No space left on device" ] ||
    fail "a full device: exit code $code: $(cat "$E2E/err")"
  [ "$(stat -c %F:%t:%T devices/null devices/full)" = "$(printf 'character special file:1:3\ncharacter special file:1:7')" ] ||
    fail "a device is not the device it was: $(stat -c %F:%t:%T devices/null devices/full)"
  [ "$(ls devices)" = "$(printf 'full\nnull')" ] || fail "beside the devices: $(ls devices)"
  echo "  device nodes: ok"
else
  echo "  device nodes: skipped (mknod is not allowed here)"
fi
# SIGKILL while it writes leaves no temporary: it has no name until it is complete (on a
# file system with O_TMPFILE; elsewhere it is named beside FILE).
"$program" --record killed.gif --seconds 600 --size 3840x2160 2>/dev/null &
pid=$!
track_process "$pid"
kind=  # what its descriptor for the GIF names: "#INODE (deleted)" when it has no name
for _ in $(seq 300); do
  kind=$(find /proc/$pid/fd \( -lname "$PWD/#*" -o -lname "$PWD/killed.gif*" \) -printf '%l\n' 2>/dev/null | head -n 1)
  [ -n "$kind" ] && break
  sleep 0.1
done
kill -9 "$pid"
wait "$pid" 2>/dev/null
untrack_process "$pid"
case $kind in
  "") fail "the recording did not open its file" ;;
  "$PWD/#"*)
    left=$(find . -maxdepth 1 -name 'killed.gif*')
    [ -z "$left" ] || fail "SIGKILL left behind: $left"
    echo "  SIGKILL while writing: nothing left behind" ;;
  *) echo "  SIGKILL: this file system has no unnamed files; the temporary was $kind"; rm -f killed.gif.* ;;
esac

# Started by the launcher, which moves into the data folder: a relative FILE is the caller's.
mkdir -p caller
QUORBS_CALLER_FOLDER=$PWD/caller timeout 60 "$program" --record caller.gif --seconds 1 --size 64x64 2>/dev/null ||
  fail "a recording for a caller elsewhere failed"
[ -f caller/caller.gif ] && [ ! -e caller.gif ] || fail "a relative FILE did not go to \$QUORBS_CALLER_FOLDER"
timeout 60 "$program" --record once.gif --seconds 1 --size 64x64 --no-loop 2>/dev/null || fail "--no-loop failed"
gifsicle --info once.gif >"$E2E/info" 2>&1 || fail "gifsicle cannot read the --no-loop file: $(cat "$E2E/info")"
grep -q 'loop' "$E2E/info" && fail "--no-loop still loops"
echo "record: all checks passed"
