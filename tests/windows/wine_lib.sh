# Runs the x86_64 installer exe under wine64 on a virtual X display in a fresh Wine prefix, for the
# tests that start it. Needs wine64 (never wine32: then wine picks the 32-bit loader), xvfb and
# xdotool. Brings the helpers of the end-to-end tests along.

. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

# in_xvfb <arguments...>: runs the calling script again with these arguments on a virtual X display,
# unless it already runs on one.
in_xvfb() {
    [ -n "${KESTRIN_WINE_IN_XVFB:-}" ] && return 0
    KESTRIN_WINE_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
}

# Debian's wine64 package has no /usr/bin/wine64, and the loader has to be told where it lives.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINELOADER=$wine64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# boot_prefix <output-dir>: a new Wine prefix in <output-dir>/wineprefix, booted; its server is shut
# down when the script ends.
boot_prefix() {
    export WINEPREFIX=$1/wineprefix
    rm -rf "$WINEPREFIX"
    trap '"$wineserver" -k 2>/dev/null' EXIT
    local start=$SECONDS
    "$wine64" wineboot -i >"$1/wineboot.log" 2>&1
    "$wineserver" -w
    echo "wine prefix ready in $((SECONDS - start))s"
}

# start_exe <exe> <log> [WINEDEBUG]: starts the exe in the background; pid is its process.
start_exe() {
    WINEDEBUG=${3:-$WINEDEBUG} "$wine64" "$1" >"$2" 2>&1 &
    pid=$!
}

# Output of a cmd.exe command, without the CRs of its line ends.
wine_cmd() {
    "$wine64" cmd /c "$@" 2>/dev/null | tr -d '\r'
}

# Prints the window id once it has stayed the same for a second: JUCE destroys and re-creates the
# window when it switches to the native title bar, so the first id found can go stale at once.
installer_window() {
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
