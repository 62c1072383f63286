#!/usr/bin/env bash
# The real executables at start-up: the sample installer shows its window and ends with 0 when
# cancelled; an installer whose agreement is empty says so and ends with 2003.
set -u
here=$(dirname "$0")
. "$here/lib.sh"

sample=$1
empty_license=$2

"$sample" &
pid=$!
win=$(installer_window) || fail "the sample installer showed no window"
screenshot root startup-sample
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x600"
click_in "$win" 200 550     # "Cancel"
expect_exit $pid 0 "after Cancel the sample installer"
echo "sample installer: window 800x600, exit code 0 after Cancel"

"$empty_license" &
pid=$!
box=$(wait_for_window '^Something went wrong$') || fail "no start-up message box"
sleep 0.3
# The main window stays off the screen until it is built; no empty window waits beside the box.
if xdotool search --onlyvisible --name '^Kestrin$' >/dev/null 2>&1; then
    fail "a window named Kestrin shows while the start-up check's box is open"
fi
screenshot root startup-empty-license
eval "$(xdotool getwindowgeometry --shell "$box")"
# The single "OK" button spans the lower part of the box; a click at its bottom centre hits it.
click_in "$box" $((WIDTH / 2)) $((HEIGHT - 30))
expect_exit $pid 2003 "the installer with an empty agreement"
if xdotool search --name '^Kestrin$' >/dev/null 2>&1; then fail "a window is left behind"; fi
echo "empty agreement: message box answered, exit code $exit_code (2003)"
