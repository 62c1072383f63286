#!/usr/bin/env bash
# The whole wizard with the real sample installer on a machine laid out below a temporary folder:
# install every target and check each byte and the remembered folders; then start again and
# uninstall, which removes exactly the installed items and keeps the folders and the settings
# (install_scenario.sh, which the test under Wine runs too).
set -u
here=$(dirname "$0")
. "$here/lib.sh"
. "$here/install_scenario.sh"

installer=$1
sample=$2

test_host "Program Files (x86)" "Program Files/Common Files/Avid/Audio/Plug-Ins"

x86="$root/Program Files (x86)"
x64="$root/Program Files"
settings="$root/ProgramData/Zelvane/Kestrin/Kestrin.settings"
work=$root

open_folder_page() {
    "$installer" &
    pid=$!
    agree "the installer"
}

native_path() {
    echo "$1"
}

check_read_only() {
    [ -w "$1" ] && [ "$(id -u)" -ne 0 ] && fail "the AAX bundle is not read-only"
    stat -c %A "$1" | grep -q '^dr-x' || fail "the AAX bundle is not marked read-only ($(stat -c %A "$1"))"
}

install_scenario
