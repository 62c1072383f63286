#!/usr/bin/env bash
# The whole wizard with the real sample installer on a machine laid out below a temporary folder:
# install every target and check each byte and the remembered folders; then start again and
# uninstall, which removes exactly the installed items and keeps the folders and the settings.
set -u
here=$(dirname "$0")
. "$here/lib.sh"

installer=$1
sample=$2
artefacts=${KESTRIN_TEST_ARTEFACTS:-$(pwd)/artefacts}
mkdir -p "$artefacts"

root=$(mktemp -d)
trap 'chmod -R u+w "$root" 2>/dev/null; rm -rf "$root"' EXIT
export KESTRIN_TEST_HOST_ROOT=$root
mkdir -p "$root/Program Files (x86)" "$root/Program Files/Common Files/Avid/Audio/Plug-Ins"

x86="$root/Program Files (x86)"
x64="$root/Program Files"
declare -A installed=(
    ["$x86/VSTPlugins/Zelvane/Lumatrace.dll"]="VST 32bit/Lumatrace.dll"
    ["$x64/VSTPlugins/Zelvane/Lumatrace.dll"]="VST 64bit/Lumatrace.dll"
    ["$x86/Common Files/VST3/Zelvane/Lumatrace.vst3"]="VST3 32bit/Lumatrace.vst3"
    ["$x64/Common Files/VST3/Zelvane/Lumatrace.vst3"]="VST3 64bit/Lumatrace.vst3"
    ["$x64/Common Files/Avid/Audio/Plug-Ins/Zelvane/Lumatrace.aaxplugin"]="AAX/Lumatrace.aaxplugin"
)
settings="$root/ProgramData/Zelvane/Kestrin/Kestrin.settings"

start_and_agree() {
    "$installer" &
    pid=$!
    win=$(wait_for_window '^Kestrin$') || fail "the installer showed no window"
    sleep 0.5
    click_in "$win" 600 550     # "I Agree"
    sleep 3                     # the fade, the rows' preparation and the uninstall plan
}

# Install.
start_and_agree
import -window "$win" "$artefacts/install-folder-page.png" 2>/dev/null || true
click_in "$win" 600 550         # "Install Now!"
press_default_button '^Please confirm the installation settings:$' || fail "no confirmation box"
press_default_button '^Installation has finished!$' 60 || fail "no end box after installing"
wait_for_exit $pid
code=$?
[ $code -eq 0 ] || fail "the install run ended with $code"

for item in "${!installed[@]}"; do
    diff -r -x .gitkeep "$sample/${installed[$item]}" "$item" >/dev/null || fail "$item does not hold the payload's ${installed[$item]}"
done
for item in "${!installed[@]}"; do
    left=$(find "$(dirname "$item")" -maxdepth 1 -name '.*' | head -n 1)
    [ -z "$left" ] || fail "the run left $left beside $item"
done
aax="$x64/Common Files/Avid/Audio/Plug-Ins/Zelvane/Lumatrace.aaxplugin"
[ -d "$aax/Contents/Resources" ] || fail "the bundle's empty folder was not created"
[ -w "$aax" ] && [ "$(id -u)" -ne 0 ] && fail "the AAX bundle is not read-only"
stat -c %A "$aax" | grep -q '^dr-x' || fail "the AAX bundle is not marked read-only ($(stat -c %A "$aax"))"

[ -f "$settings" ] || fail "no settings file"
for key in VST_32 VST_64 VST3_32 VST3_64 AAX_64; do
    for name in "InstallLocation_Lumatrace_$key" "InstallLocation_$key"; do
        grep -q "name=\"$name\" val=\"$root/" "$settings" || fail "the settings lack $name"
    done
done
echo "install: every target holds the payload's bytes, nothing left beside them, the bundle is read-only, both keys per target stored"

# Uninstall: "Uninstall" is enabled now that the targets exist.
cp "$settings" "$root/settings-before"
start_and_agree
click_in "$win" 745 90          # "Uninstall"
press_default_button '^Uninstalling: $' || fail "no uninstall confirmation (was Uninstall enabled?)"
press_default_button '^Uninstallation has finished!$' 60 || fail "no end box after uninstalling"
wait_for_exit $pid
code=$?
[ $code -eq 0 ] || fail "the uninstall run ended with $code"

for item in "${!installed[@]}"; do
    [ -e "$item" ] && fail "$item is still there after uninstalling"
    [ -d "$(dirname "$item")" ] || fail "the folder of $item was removed"
done
cmp -s "$settings" "$root/settings-before" || fail "uninstalling changed the settings"
echo "uninstall: exactly the installed items removed, folders and settings kept"
