# Helpers for the end-to-end tests: a machine below a temporary folder, a real installer window driven
# under an X server (Xvfb) with xdotool, and its exit code.

# wait_for_window <name regex> [seconds]: prints the window id once a window of that name is mapped.
wait_for_window() {
    local name=$1 seconds=${2:-20} id
    for _ in $(seq $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window named '$name' appeared within ${seconds}s" >&2
    return 1
}

# click_in <window id> <x> <y>: a left click at a point of the window's client area.
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# wait_for_exit <pid> [seconds]: the process's exit code, or 124 after killing it when it hangs.
wait_for_exit() {
    local pid=$1 seconds=${2:-20}
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            return $?
        fi
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 124
}

# expect_exit <pid> <code> <what> [seconds]: waits for the process and fails unless it ended with
# <code>; exit_code is what it ended with. Windows hands the whole exit code to the caller, POSIX
# systems keep its low eight bits.
expect_exit() {
    local expected=$2
    [ "$(uname -s)" = Linux ] && expected=$(($2 % 256))
    exit_code=0
    wait_for_exit "$1" "${4:-20}" || exit_code=$?
    [ "$exit_code" -eq "$expected" ] || fail "$3 ended with $exit_code, not $expected"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# test_host <folder...>: a machine laid out below a new temporary folder, root, which holds these
# folders and is removed when the script ends; KESTRIN_TEST_HOST_ROOT hands it to the installer.
test_host() {
    root=$(mktemp -d)
    trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
    export KESTRIN_TEST_HOST_ROOT=$root
    local folder
    for folder in "$@"; do
        mkdir -p "$root/$folder"
    done
}

# installer_window: prints the id of the installer's window once it is there.
installer_window() {
    wait_for_window '^Kestrin$' && sleep 0.5
}

# agree <what>: answers the agreement page of the started installer with "I Agree" and waits for the
# folder page; win is the installer's window.
agree() {
    win=$(installer_window) || fail "$1 showed no window"
    click_in "$win" 600 550     # "I Agree"
    sleep 3                     # the fade, the rows' preparation and the uninstall plan
}

# screenshot <window id|root> <name>: keeps a picture of the window as <name>.png with the other
# tests' pictures, for a look after the run; no test fails for want of one.
screenshot() {
    local folder=${KESTRIN_TEST_ARTEFACTS:-$(pwd)/artefacts}
    mkdir -p "$folder"
    import -window "$1" "$folder/$2.png" 2>/dev/null || true
}

# press_default_button <box title regex>: waits for a message box and presses its default button
# (the first one) with Return, after a click that gives the box the keyboard focus.
press_default_button() {
    local box
    box=$(wait_for_window "$1" "${2:-30}") || return 1
    sleep 0.3
    click_in "$box" 20 20
    xdotool key Return
}
