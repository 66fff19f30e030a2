#!/usr/bin/env bash
# The assembler's window on a virtual display (Xvfb), driven with xdotool and
# looked at with ImageMagick: a first start, an assembly of a source whose
# folder holds a blank, a source with errors, a cancelled run, and a command
# line run that opens no window although a display is there.
#
#   window_test.sh <tamselo> <fixture folder>
#
# Every wait polls with a bound, so a loaded machine only makes it slower.
set -euo pipefail

tamselo=$1
fixtures=$(cd "$2" && pwd)
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "window test: $tool is missing (scripts/setup installs it)"; exit 1; }
done

work=$(mktemp -d /tmp/vela-window-XXXXXX)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${VELA_KEEP_TEST_DIRS:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# Also from inside $(...): the message goes to standard error.
fail() {
  {
    echo "window test: $*"
    for f in out err; do
      [ -s "$work/$f" ] && { echo "--- tamselo std$f:"; cat "$work/$f"; }
    done
  } >&2
  exit 1
}

# Polls a command until it succeeds, for at most $1 seconds.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

# The settings file lives beside the program, so the program gets a folder of
# its own (a copy: the program folder is that of the real file), with the
# window's module.
mkdir -p "$work/bin" "$work/my src" "$work/cancel run"
cp "$tamselo" "$work/bin/tamselo"
cp "$(dirname "$tamselo")/tamselo_window.so" "$work/bin/"
cp "$fixtures/ok.asm" "$fixtures/bad.asm" "$work/my src/"
cp "$fixtures/long.asm" "$work/cancel run/"
ini="$work/bin/Korvan.INI"
# A sanitizer build reports what the font library keeps to the end.
export LSAN_OPTIONS="suppressions=$fixtures/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Xvfb chooses a free display and writes its number once it takes clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 30 grep -q '[0-9]' "$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$(tr -dc 0-9 <"$work/display")"

# Starts tamselo without arguments in folder $1.
start_window() {
  (cd "$1" && exec "$work/bin/tamselo" >"$work/out" 2>"$work/err") &
  app_pid=$!
}

# The id of the one visible window titled exactly $1.
window_id() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
has_window() {
  [ -n "$(window_id "$1")" ]
}
await_window() {
  wait_for 30 has_window "$1" || fail "no window \"$1\""
  window_id "$1"
}

# Waits for tamselo to end and checks its exit code.
await_exit() {
  local expected=$1 end=$((SECONDS + 30)) status=0
  while kill -0 "$app_pid" 2>/dev/null; do
    [ $SECONDS -lt $end ] || fail "tamselo did not end"
    sleep 0.05
  done
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq "$expected" ] || fail "exit code $status, expected $expected"
}

# Clicks at (x, y) in window $1.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Pixels of colour $3 in the gauge of progress window $1 ($2 names the shot).
gauge_pixels() {
  import -window "$1" "$work/$2.png" 2>/dev/null &&
    convert "$work/$2.png" -crop 185x22+10+52 +repage txt:- | grep -c "$3" || true
}
gauge_shows() {
  [ "$(gauge_pixels "$1" "$2" "$3")" -gt 1000 ]
}

main_title="Tamsel v5.37 - Veltrona Technology, Inc."
progress_title="Tamsel v5.37"
lime="#00FF00"
red="#FF0000"

# 1. With a display, a command line still runs as before: no window, so
# nothing waits for an OK.
(cd "$work/my src" && timeout 60 "$work/bin/tamselo" ok.asm >"$work/out" 2>"$work/err") ||
  fail "the command-line run failed or waited"
[ "$(cat "$work/out")" = "Assembly Successful.
Errors:           0
Warnings:         0 reported, 0 suppressed
Messages:         0 reported, 0 suppressed
Lines Assembled:  5" ] || fail "command-line output"
[ -f "$work/my src/ok.o" ] || fail "the command-line run wrote no object file"
rm -f "$work/my src/ok."{o,hex,lst,err}

# 2. A first start: the main window, centred, with a 600 by 400 client area.
start_window "$work"
main=$(await_window "$main_title")
geometry=$(xdotool getwindowgeometry "$main")
grep -q "Geometry: 600x400" <<<"$geometry" || fail "main window: $geometry"
grep -q "Position: 212,184" <<<"$geometry" || fail "main window not centred: $geometry"
import -window "$main" "$work/main.png"
colours=$(convert "$work/main.png" -format %k info:)
[ "$colours" -gt 8 ] || fail "the main window looks blank ($colours colours)"

# Typing the source path into the source field and pressing Enter assembles it.
click "$main" 250 36
xdotool type --delay 5 "$work/my src/ok.asm"
xdotool key Return
progress=$(await_window "$progress_title")
wait_for 30 grep -q "Assembly Successful." "$work/out" || fail "no \"Assembly Successful.\""
wait_for 30 gauge_shows "$progress" ok "$lime" || fail "the gauge is not lime"
click "$progress" 57 233 # OK
await_exit 0
for ext in o hex lst err; do
  [ -f "$work/my src/ok.$ext" ] || fail "no ok.$ext"
done
[ -f "$ini" ] || fail "no settings file"
keys=$(sed -n 's/^\([A-Za-z]*\)=.*/\1/p' "$ini" | tr '\n' ' ')
[ "$keys" = "SourceFile Radix WarningLevel HexOutput ErrorFile ListFile XrefFile ObjectFile CaseSensitive \
EnhancedMode MacroExpansion Processor TabSize ExtraOptions Top Left " ] || fail "settings keys: $keys"
grep -qxF "SourceFile=$work/my src/ok.asm"$'\r' "$ini" || fail "settings: $(cat "$ini")"

# 3. A source with errors, named by the settings file: a red gauge.
sed -i "s|^SourceFile=.*|SourceFile=$work/my src/bad.asm\r|" "$ini"
start_window "$work"
main=$(await_window "$main_title")
click "$main" 445 363 # Assemble
progress=$(await_window "$progress_title")
wait_for 30 grep -q "Errors Found." "$work/out" || fail "no \"Errors Found.\""
wait_for 30 gauge_shows "$progress" bad "$red" || fail "the gauge is not red"
click "$progress" 57 233
await_exit 1
[ ! -e "$work/my src/bad.o" ] || fail "an object file after errors"

# 4. Cancel stops a long run at the next line and leaves no work file.
sed -i "s|^SourceFile=.*|SourceFile=$work/cancel run/long.asm\r|" "$ini"
start_window "$work/cancel run"
main=$(await_window "$main_title")
click "$main" 445 363
progress=$(await_window "$progress_title")
click "$progress" 102 233 # Cancel
wait_for 30 grep -q "User Abort." "$work/out" || fail "no \"User Abort.\""
click "$progress" 57 233
await_exit 1
left=$(cd "$work/cancel run" && ls -A | sort | tr '\n' ' ')
[ "$left" = "long.asm long.err long.lst " ] || fail "files after the cancelled run: $left"
echo "window test: passed"
