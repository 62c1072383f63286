#!/usr/bin/env bash
# The real executables at start-up: the sample installer shows its window and ends with 0 when
# cancelled; an installer whose agreement is empty says so and ends with 2003.
set -u
here=$(dirname "$0")
. "$here/lib.sh"

sample=$1
empty_license=$2
artefacts=${KESTRIN_TEST_ARTEFACTS:-$(pwd)/artefacts}
mkdir -p "$artefacts"

"$sample" &
pid=$!
win=$(wait_for_window '^Kestrin$') || fail "the sample installer showed no window"
sleep 0.5
import -window root "$artefacts/startup-sample.png" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x600"
click_in "$win" 200 550     # "Cancel"
wait_for_exit $pid
code=$?
[ $code -eq 0 ] || fail "the sample installer ended with $code after Cancel"
echo "sample installer: window 800x600, exit code 0 after Cancel"

"$empty_license" &
pid=$!
box=$(wait_for_window '^Something went wrong$') || fail "no start-up message box"
sleep 0.3
# The main window stays off the screen until it is built; no empty window waits beside the box.
if xdotool search --onlyvisible --name '^Kestrin$' >/dev/null 2>&1; then
    fail "a window named Kestrin shows while the start-up check's box is open"
fi
import -window root "$artefacts/startup-empty-license.png" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$box")"
# The single "OK" button spans the lower part of the box; a click at its bottom centre hits it.
click_in "$box" $((WIDTH / 2)) $((HEIGHT - 30))
wait_for_exit $pid
code=$?
# Windows hands the whole exit code to the caller; POSIX systems keep its low eight bits.
expected=2003
[ "$(uname -s)" = Linux ] && expected=$((2003 % 256))
[ $code -eq $expected ] || fail "the installer with an empty agreement ended with $code, not $expected"
if xdotool search --name '^Kestrin$' >/dev/null 2>&1; then fail "a window is left behind"; fi
echo "empty agreement: message box answered, exit code $code (2003)"
