#!/usr/bin/env bash
# The whole wizard under wine64 in a fresh Wine prefix, with the x86_64 exe, which proposes the
# folders the 32-bit exe proposes on 64-bit Windows: install every target and check each byte, the
# bundle's read-only attribute and the remembered folders; then start again and uninstall, which
# removes exactly the installed items and keeps the folders and the settings.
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
in_xvfb "$exe" "$sample" "$out"
boot_prefix "$out"

drive_c=$WINEPREFIX/drive_c
x86="$drive_c/Program Files (x86)"
x64="$drive_c/Program Files"
echo "wine: ProgramFiles=$(wine_cmd echo %ProgramFiles%) ProgramFiles(x86)=$(wine_cmd echo '%ProgramFiles(x86)%')" \
    "ProgramData=$(wine_cmd echo %ProgramData%)"
# The confirmation box's disk line is drawn by JUCE and cannot be read from outside the program, so
# the volume it should name is only recorded here, not checked.
echo "wine: vol c: says: $(wine_cmd vol c: | paste -sd' ')"

# The AAX row is only ticked when the Avid plug-in folder exists.
mkdir -p "$x64/Common Files/Avid/Audio/Plug-Ins"

declare -A installed=(
    ["$x86/VSTPlugins/Zelvane/Lumatrace.dll"]="VST 32bit/Lumatrace.dll"
    ["$x64/VSTPlugins/Zelvane/Lumatrace.dll"]="VST 64bit/Lumatrace.dll"
    ["$x86/Common Files/VST3/Zelvane/Lumatrace.vst3"]="VST3 32bit/Lumatrace.vst3"
    ["$x64/Common Files/VST3/Zelvane/Lumatrace.vst3"]="VST3 64bit/Lumatrace.vst3"
    ["$x64/Common Files/Avid/Audio/Plug-Ins/Zelvane/Lumatrace.aaxplugin"]="AAX/Lumatrace.aaxplugin"
)
declare -A key_of=(
    ["VST 32bit/Lumatrace.dll"]=VST_32
    ["VST 64bit/Lumatrace.dll"]=VST_64
    ["VST3 32bit/Lumatrace.vst3"]=VST3_32
    ["VST3 64bit/Lumatrace.vst3"]=VST3_64
    ["AAX/Lumatrace.aaxplugin"]=AAX_64
)
settings="$drive_c/ProgramData/Zelvane/Kestrin/Kestrin.settings"
aax="$x64/Common Files/Avid/Audio/Plug-Ins/Zelvane/Lumatrace.aaxplugin"

# The Windows path of a file below the prefix's drive C.
windows_path() {
    local relative=${1#"$drive_c"/}
    echo "C:\\${relative//\//\\}"
}

# start_and_agree <log> [WINEDEBUG]
start_and_agree() {
    start_exe "$exe" "$1" "${2:-}"
    agree "the installer"
    win=$(installer_window) || fail "the installer window went away after agreeing"
}

# Wine drops the read-only attribute of a folder (it keeps it only for files), so what the installer
# asked Windows for is taken from a relay trace of that one call.
"$wine64" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'SetFileAttributesW' /f >/dev/null 2>&1
"$wineserver" -w

# Install.
start=$SECONDS
start_and_agree "$out/install.log" -all,+relay
import -window "$win" "$out/install-folder-page.png" 2>/dev/null || true
click_in "$win" 600 550         # "Install Now!"
press_default_button '^Please confirm the installation settings:$' || fail "no confirmation box"
press_default_button '^Installation has finished!$' 60 || fail "no end box after installing"
wait_for_exit $pid 30
code=$?
echo "wine: the install run ended with exit code $code after $((SECONDS - start))s"
[ $code -eq 0 ] || fail "the install run ended with $code"

for item in "${!installed[@]}"; do
    diff -r -x .gitkeep "$sample/${installed[$item]}" "$item" >/dev/null ||
        fail "$(windows_path "$item") does not hold the payload's ${installed[$item]}"
done
[ -d "$aax/Contents/Resources" ] || fail "the bundle's empty folder was not created"

# The last attributes the installer set on the bundle, as the relay trace shows the call and its
# result: "Call KERNEL32.SetFileAttributesW(<ptr> L"C:\\...",00000011) ret=..." then "Ret ... retval=1".
echo "wine: attrib of the AAX bundle (Wine keeps no folder attributes): $(wine_cmd attrib "$(windows_path "$aax")")"
traced=$(windows_path "$aax")
traced=${traced//\\/\\\\}
call=$(grep -A1 -F "SetFileAttributesW(" "$out/install.log" | grep -A1 -F "L\"$traced\"," | tail -n2)
echo "wine: $(head -n1 <<<"$call" | sed 's/^[0-9a-f]*://')"
attributes=$(sed -n '1s/.*",\([0-9a-f]*\)) ret=.*/\1/p' <<<"$call")
[ -n "$attributes" ] || fail "the installer never set the AAX bundle's attributes"
(( 0x$attributes & 0x1 )) || fail "the AAX bundle's last attributes (0x$attributes) lack read-only (0x1)"
sed -n 2p <<<"$call" | grep -q 'SetFileAttributesW() retval=0*[1-9a-f]' ||
    fail "setting the AAX bundle read-only failed: $(sed -n 2p <<<"$call")"

[ -f "$settings" ] || fail "no settings file"
for item in "${!installed[@]}"; do
    key=${key_of[${installed[$item]}]}
    folder=$(windows_path "$(dirname "$item")")
    for name in "InstallLocation_Lumatrace_$key" "InstallLocation_$key"; do
        grep -qF "name=\"$name\" val=\"$folder\"" "$settings" ||
            fail "the settings lack $name=\"$folder\": $(grep -F "\"$name\"" "$settings")"
    done
done
echo "install: every target holds the payload's bytes, the bundle set read-only, both keys per target stored"

# Uninstall: "Uninstall" is enabled now that the targets exist.
cp "$settings" "$out/settings-before"
start=$SECONDS
start_and_agree "$out/uninstall.log"
click_in "$win" 745 90          # "Uninstall"
press_default_button '^Uninstalling: $' || fail "no uninstall confirmation (was Uninstall enabled?)"
press_default_button '^Uninstallation has finished!$' 60 || fail "no end box after uninstalling"
wait_for_exit $pid 30
code=$?
echo "wine: the uninstall run ended with exit code $code after $((SECONDS - start))s"
[ $code -eq 0 ] || fail "the uninstall run ended with $code"

for item in "${!installed[@]}"; do
    [ -e "$item" ] && fail "$(windows_path "$item") is still there after uninstalling"
    [ -d "$(dirname "$item")" ] || fail "the folder of $(windows_path "$item") was removed"
done
cmp -s "$settings" "$out/settings-before" || fail "uninstalling changed the settings"
echo "uninstall: exactly the installed items removed, folders and settings kept"
