#!/usr/bin/env bash
# Termination signals take the same road as the window's close button: while a box merely waits for
# an answer the installer quits at once (exit code 0, nothing installed); while a run changes files
# an open recovery dialog stays open, the run ends as the user decides, and the quit follows.
set -u
here=$(dirname "$0")
. "$here/lib.sh"

installer=$1

test_host "Program Files (x86)" "Program Files/Common Files"

start_and_agree() {
    "$installer" &
    pid=$!
    agree "the installer"
}

# SIGTERM while the confirmation box waits: the quit goes out at once.
start_and_agree
click_in "$win" 600 550         # "Install Now!"
wait_for_window '^Please confirm the installation settings:$' >/dev/null || fail "no confirmation box"
kill -TERM $pid
expect_exit $pid 0 "on SIGTERM while the confirmation box waited the installer" 10
[ -z "$(find "$root" -name 'Lumatrace.*')" ] || fail "something was installed after SIGTERM"
echo "SIGTERM while a box waits: exit code 0 at once, nothing installed"

# A file where the 64-bit VST3 folder must go makes the run ask what to do about it.
touch "$root/Program Files/Common Files/VST3"
start_and_agree
click_in "$win" 600 550
press_default_button '^Please confirm the installation settings:$' || fail "no confirmation box"
dialog=$(wait_for_window '^An error has occurred$' 30) || fail "no recovery dialog for the blocked folder"

for signal in INT TERM; do
    kill -$signal $pid
    sleep 1
    kill -0 $pid 2>/dev/null || fail "SIGTERM/SIGINT during a run ended the installer"
    xdotool search --onlyvisible --name '^An error has occurred$' >/dev/null 2>&1 ||
        fail "SIG$signal answered the open recovery dialog"
done

# Escape answers the dialog with its last button, "Cancel Installation".
click_in "$dialog" 20 20
xdotool key Escape
press_default_button '^Installation canceled!$' || fail "no end box after Cancel Installation"
expect_exit $pid 0 "the cancelled run" 10
echo "SIGINT and SIGTERM during a run: the recovery dialog stayed open, the quit followed the run's end"
