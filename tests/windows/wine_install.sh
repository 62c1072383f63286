#!/usr/bin/env bash
# The whole wizard under wine64 in a fresh Wine prefix, with the x86_64 exe, which proposes the
# folders the 32-bit exe proposes on 64-bit Windows: install every target and check each byte, the
# bundle's read-only attribute and the remembered folders; then start again and uninstall, which
# removes exactly the installed items and keeps the folders and the settings (the scenario of
# ../e2e/install_scenario.sh, which the Linux test runs too).
#
#   wine_install.sh <exe> <product-folder> <output-dir>
#
# Needs wine64 (never wine32: then wine picks the 32-bit loader), xvfb and xdotool.
set -u

usage="usage: wine_install.sh <exe> <product-folder> <output-dir>"
exe=$(realpath "${1:?$usage}")
sample=$(realpath "${2:?$usage}")
mkdir -p "${3:?$usage}"
out=$(realpath "$3")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

. "$here/wine_lib.sh"
. "$here/../e2e/install_scenario.sh"
in_xvfb "$exe" "$sample" "$out"
boot_prefix "$out"

drive_c=$WINEPREFIX/drive_c
x86="$drive_c/Program Files (x86)"
x64="$drive_c/Program Files"
settings="$drive_c/ProgramData/Zelvane/Kestrin/Kestrin.settings"
work=$out
# The folder page's screenshot stays with this run's logs.
KESTRIN_TEST_ARTEFACTS=$out
echo "wine: ProgramFiles=$(wine_cmd echo %ProgramFiles%) ProgramFiles(x86)=$(wine_cmd echo '%ProgramFiles(x86)%')" \
    "ProgramData=$(wine_cmd echo %ProgramData%)"
# The confirmation box's disk line is drawn by JUCE and cannot be read from outside the program, so
# the volume it should name is only recorded here, not checked.
echo "wine: vol c: says: $(wine_cmd vol c: | paste -sd' ')"

# The AAX row is only ticked when the Avid plug-in folder exists.
mkdir -p "$x64/Common Files/Avid/Audio/Plug-Ins"

# The Windows path of a file below the prefix's drive C.
native_path() {
    local relative=${1#"$drive_c"/}
    echo "C:\\${relative//\//\\}"
}

# Wine drops the read-only attribute of a folder (it keeps it only for files), so what the installer
# asked Windows for is taken from a relay trace of that one call in the install run.
"$wine64" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'SetFileAttributesW' /f >/dev/null 2>&1
"$wineserver" -w

open_folder_page() {
    local debug=$WINEDEBUG
    [ "$1" = install ] && debug=-all,+relay
    start_exe "$exe" "$out/$1.log" "$debug"
    agree "the installer"
    win=$(installer_window) || fail "the installer window went away after agreeing"
}

# The last attributes the installer set on the bundle, as the relay trace shows the call and its
# result: "Call KERNEL32.SetFileAttributesW(<ptr> L"C:\\...",00000011) ret=..." then "Ret ... retval=1".
check_read_only() {
    local traced call attributes
    echo "wine: attrib of the AAX bundle (Wine keeps no folder attributes): $(wine_cmd attrib "$(native_path "$1")")"
    traced=$(native_path "$1")
    traced=${traced//\\/\\\\}
    call=$(grep -A1 -F "SetFileAttributesW(" "$out/install.log" | grep -A1 -F "L\"$traced\"," | tail -n2)
    echo "wine: $(head -n1 <<<"$call" | sed 's/^[0-9a-f]*://')"
    attributes=$(sed -n '1s/.*",\([0-9a-f]*\)) ret=.*/\1/p' <<<"$call")
    [ -n "$attributes" ] || fail "the installer never set the AAX bundle's attributes"
    (( 0x$attributes & 0x1 )) || fail "the AAX bundle's last attributes (0x$attributes) lack read-only (0x1)"
    sed -n 2p <<<"$call" | grep -q 'SetFileAttributesW() retval=0*[1-9a-f]' ||
        fail "setting the AAX bundle read-only failed: $(sed -n 2p <<<"$call")"
}

install_scenario
