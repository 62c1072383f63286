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

if [ -z "${WINE_SMOKE_IN_XVFB:-}" ]; then
    WINE_SMOKE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$exe" "$out"
fi

# Debian's wine64 package has no /usr/bin/wine64, and the loader has to be told where it lives.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINELOADER=$wine64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX=$out/wineprefix
rm -rf "$WINEPREFIX"
trap '"$wineserver" -k 2>/dev/null' EXIT

start=$SECONDS
"$wine64" wineboot -i >"$out/wineboot.log" 2>&1
"$wineserver" -w
echo "wine prefix ready in $((SECONDS - start))s"

# Prints the window id once it has stayed the same for a second: JUCE destroys and re-creates the
# window when it switches to the native title bar, so the first id found can go stale at once.
find_window() {
    local id last= stable=0
    for _ in $(seq 1 240); do
        id=$(xdotool search --onlyvisible --name '^Kestrin$' 2>/dev/null | tail -n1)
        if [ -n "$id" ] && [ "$id" = "$last" ]; then
            stable=$((stable + 1))
            [ $stable -ge 4 ] && { echo "$id"; return 0; }
        else
            stable=0
        fi
        last=$id
        sleep 0.25
    done
    return 1
}

passed=0
failed=0
result() {
    if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    printf '%-4s %s\n' "$1" "$2"
}

"$wine64" "$exe" >"$out/installer.log" 2>&1 &
pid=$!

if ! window=$(find_window); then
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
code=124
for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        code=$?
        break
    fi
    sleep 0.1
done
if [ $code -eq 0 ]; then
    result ok "Cancel ends the installer with exit code 0"
else
    result FAIL "after Cancel the installer ended with $code (124: still running)"
fi

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
