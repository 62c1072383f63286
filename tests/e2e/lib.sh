# Helpers for driving a real installer window under an X server (Xvfb) with xdotool.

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

fail() {
    echo "FAIL: $*" >&2
    exit 1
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
