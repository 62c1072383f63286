# The whole wizard twice, for the install tests on Linux (install.sh) and under Wine
# (../windows/wine_install.sh): install every target and check each byte, that nothing is left beside
# the items, the bundle's read-only mark and the remembered folders; then start again and uninstall,
# which removes exactly the installed items and keeps the folders and the settings.
#
# The caller sources lib.sh, sets
#   sample      the product folder the installer carries
#   x86, x64    the folders the installer takes for Program Files (x86) and Program Files
#   settings    the settings file
#   work        a folder for the scenario's own files
# defines
#   open_folder_page install|uninstall   starts the installer and agrees; pid and win are its
#                                        process and window
#   native_path <path>                   the path as the installer names it
#   check_read_only <bundle>             fails unless the installer marked the bundle read-only
# and calls install_scenario.

install_scenario() {
    local aax="$x64/Common Files/Avid/Audio/Plug-Ins/Zelvane/Lumatrace.aaxplugin"
    local -A entry_of=(
        ["$x86/VSTPlugins/Zelvane/Lumatrace.dll"]="VST 32bit/Lumatrace.dll"
        ["$x64/VSTPlugins/Zelvane/Lumatrace.dll"]="VST 64bit/Lumatrace.dll"
        ["$x86/Common Files/VST3/Zelvane/Lumatrace.vst3"]="VST3 32bit/Lumatrace.vst3"
        ["$x64/Common Files/VST3/Zelvane/Lumatrace.vst3"]="VST3 64bit/Lumatrace.vst3"
        ["$aax"]="AAX/Lumatrace.aaxplugin"
    )
    local -A key_of=(
        ["VST 32bit/Lumatrace.dll"]=VST_32
        ["VST 64bit/Lumatrace.dll"]=VST_64
        ["VST3 32bit/Lumatrace.vst3"]=VST3_32
        ["VST3 64bit/Lumatrace.vst3"]=VST3_64
        ["AAX/Lumatrace.aaxplugin"]=AAX_64
    )
    local start item left key folder name

    start=$SECONDS
    open_folder_page install
    screenshot "$win" install-folder-page
    click_in "$win" 600 550         # "Install Now!"
    press_default_button '^Please confirm the installation settings:$' || fail "no confirmation box"
    press_default_button '^Installation has finished!$' 60 || fail "no end box after installing"
    expect_exit "$pid" 0 "the install run" 30
    echo "the install run ended with exit code 0 after $((SECONDS - start))s"

    for item in "${!entry_of[@]}"; do
        diff -r -x .gitkeep "$sample/${entry_of[$item]}" "$item" >/dev/null ||
            fail "$(native_path "$item") does not hold the payload's ${entry_of[$item]}"
        left=$(find "$(dirname "$item")" -maxdepth 1 -name '.*' | head -n 1)
        [ -z "$left" ] || fail "the run left $(native_path "$left") beside $(native_path "$item")"
    done
    [ -d "$aax/Contents/Resources" ] || fail "the bundle's empty folder was not created"
    check_read_only "$aax"

    [ -f "$settings" ] || fail "no settings file"
    for item in "${!entry_of[@]}"; do
        key=${key_of[${entry_of[$item]}]}
        folder=$(native_path "$(dirname "$item")")
        for name in "InstallLocation_Lumatrace_$key" "InstallLocation_$key"; do
            grep -qF "name=\"$name\" val=\"$folder\"" "$settings" ||
                fail "the settings lack $name=\"$folder\": $(grep -F "\"$name\"" "$settings")"
        done
    done
    echo "install: every target holds the payload's bytes, nothing left beside them, the bundle set read-only, both keys per target stored"

    # "Uninstall" is enabled now that the targets exist.
    cp "$settings" "$work/settings-before"
    start=$SECONDS
    open_folder_page uninstall
    click_in "$win" 745 90          # "Uninstall"
    press_default_button '^Uninstalling: $' || fail "no uninstall confirmation (was Uninstall enabled?)"
    press_default_button '^Uninstallation has finished!$' 60 || fail "no end box after uninstalling"
    expect_exit "$pid" 0 "the uninstall run" 30
    echo "the uninstall run ended with exit code 0 after $((SECONDS - start))s"

    for item in "${!entry_of[@]}"; do
        [ -e "$item" ] && fail "$(native_path "$item") is still there after uninstalling"
        [ -d "$(dirname "$item")" ] || fail "the folder of $(native_path "$item") was removed"
    done
    cmp -s "$settings" "$work/settings-before" || fail "uninstalling changed the settings"
    echo "uninstall: exactly the installed items removed, folders and settings kept"
}
