#!/usr/bin/env bash
# Starts the x86_64 installer exe under wine64 on a virtual X display, in a fresh Wine prefix: its
# window must appear and show the agreement page, and Cancel must end it with exit code 0.
#
#   wine_smoke.sh <exe> <output-dir>
#
# Needs wine64 (never wine32: then wine picks the 32-bit loader), xvfb, xdotool and imagemagick.
set -uo pipefail

exe=$(realpath "${1:?usage: wine_smoke.sh <exe> <output-dir>}")
mkdir -p "${2:?usage: wine_smoke.sh <exe> <output-dir>}"
out=$(realpath "$2")

. "$(dirname "$0")/wine_lib.sh"
in_xvfb "$exe" "$out"
boot_prefix "$out"

passed=0
failed=0
result() {
    if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    printf '%-4s %s\n' "$1" "$2"
}

start_exe "$exe" "$out/installer.log"

if ! window=$(installer_window); then
    result FAIL "no window titled Kestrin appeared"
    kill "$pid" 2>/dev/null
    echo "$passed passed, $failed failed"
    exit 1
fi
result ok "window $window appeared"

# A window that was never painted, or only filled with one colour, has a handful of colours at most.
sleep 3
window=$(xdotool search --onlyvisible --name '^Kestrin$' | tail -n1)
shot="$out/agreement.png"
import -window "$window" "$shot"
eval "$(xdotool getwindowgeometry --shell "$window")"
colours=$(convert "$shot" -format "%k" info:)
echo "     window ${WIDTH}x${HEIGHT}, $colours colours in $shot"
if [ "$colours" -ge 50 ]; then
    result ok "the agreement page is drawn"
else
    result FAIL "the window shows only $colours colours"
fi

# The Cancel button sits 200 px from the left and 50 px above the bottom of the 800x600 content,
# which the native title bar, if any, pushes down.
xdotool mousemove --window "$window" 200 $((HEIGHT - 50)) click 1
wait_for_exit "$pid" 10
code=$?
if [ $code -eq 0 ]; then
    result ok "Cancel ends the installer with exit code 0"
else
    result FAIL "after Cancel the installer ended with $code (124: still running, then killed)"
fi

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
