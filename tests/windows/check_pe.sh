#!/bin/bash
# Static checks of a cross-built Kestrin exe, for targets this machine cannot
# run (i686 above all):
#
#   check_pe.sh <exe> [i686|x86_64]        (default i686)
#
# PE format and machine, GUI subsystem, large address aware (the payload lies in
# the image, so a 32-bit exe needs the 4 GB that 64-bit Windows then gives it),
# only Windows system DLLs imported,
# and the manifest, version and icon resources. Expected product name and
# version come from KESTRIN_PRODUCT (Kestrin) and KESTRIN_VERSION (1.0.0).
# Prints one line per check and exits 1 if any failed.
set -uo pipefail

exe=${1:?usage: check_pe.sh <exe> [i686|x86_64]}
arch=${2:-i686}
product=${KESTRIN_PRODUCT:-Kestrin}
version=${KESTRIN_VERSION:-1.0.0}

case "$arch" in
    i686)   magic=010b; machine=i386 ;;
    x86_64) magic=020b; machine=i386:x86-64 ;;
    *) echo "unknown arch $arch" >&2; exit 2 ;;
esac
[ -f "$exe" ] || { echo "no such file: $exe" >&2; exit 2; }

failures=0
check() {
    local what=$1; shift
    if "$@"; then
        echo "ok   $what"
    else
        echo "FAIL $what"
        failures=$((failures + 1))
    fi
}

# The x86_64 binutils read both PE32 and PE32+, so an exe built for the wrong
# arch still gets all its other checks.
headers=$(x86_64-w64-mingw32-objdump -p "$exe" 2>&1)
fileinfo=$(x86_64-w64-mingw32-objdump -f "$exe" 2>&1)
resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc 2>&1)

# Lower-case names of the DLLs the import table names.
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers" | sort -u)

# Text of the RT_MANIFEST resource, out of windres' quoted-string dump.
manifest=$(awk '/ 24 \/\* RT_MANIFEST \*\//{m=1; next} m && /^END/{exit} m && /^ *"/' <<<"$resources" |
    sed -e 's/^ *"//' -e 's/"$//' -e 's/""/"/g' -e 's/\\n$//')

# "width bits" of each image in an icon group; windres prints the width byte
# as an octal escape, and 0 there stands for 256.
icon_group() {
    awk -v name="\"$1\"" '$1 == name && /RT_GROUP_ICON/ {g=1; next}
        g && /^END/ {exit}
        g && /Element no/ {
            split($0, f, ",")
            w = f[1]; sub(/^ *"\\/, "", w); sub(/\\.*/, "", w)
            n = 0
            for (i = 1; i <= length(w); i++) n = n * 8 + substr(w, i, 1)
            print n == 0 ? 256 : n, f[3] + 0
        }' <<<"$resources"
}

# Icon images referenced by a group, as their RT_ICON data dumps.
icon_group_data() {
    local idx
    for idx in $(awk -v name="\"$1\"" '$1 == name && /RT_GROUP_ICON/ {g=1; next}
            g && /^END/ {exit}
            g && /Element no/ {split($0, f, ","); print f[5] + 0}' <<<"$resources"); do
        awk -v id="$idx" '$1 == id && $2 == "3" {d=1; next} d && /^END/ {exit} d' <<<"$resources"
    done
}

# The 256px image is the PNG-compressed one: its dump starts with the PNG
# signature read as a little-endian dword.
icon_256_is_png() {
    local idx
    idx=$(awk -v name="\"$1\"" '$1 == name && /RT_GROUP_ICON/ {g=1; next}
        g && /^END/ {exit}
        g && /Element no/ && /"\\000\\000/ {split($0, f, ","); print f[5] + 0; exit}' <<<"$resources")
    [ -n "$idx" ] && awk -v id="$idx" '$1 == id && $2 == "3" {getline; getline; print; exit}' <<<"$resources" |
        grep -q '^ *0x474e5089L'
}

has() { grep -qF -- "$2" <<<"$1"; }

only_system_dlls() {
    local allowed=" kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll
        comdlg32.dll comctl32.dll winmm.dll imm32.dll version.dll wininet.dll ws2_32.dll wsock32.dll
        shlwapi.dll uuid.dll rpcrt4.dll dwmapi.dll dxgi.dll msvcrt.dll "
    local dll ok=0
    [ -n "$imports" ] || return 1
    for dll in $imports; do
        if [[ "$allowed" != *" $dll"[[:space:]]* ]]; then
            echo "     not a Windows system DLL: $dll"
            ok=1
        fi
    done
    return $ok
}

expected_icons=$'256 32\n48 32\n32 32\n16 32'
sorted_icons() { icon_group "$1" | sort -n; }

check "PE format $magic"                has "$headers" "Magic"$'\t\t\t'"$magic"
check "machine $machine"                grep -qx "architecture: $machine, flags 0x[0-9a-f]*:" <<<"$fileinfo"
check "GUI subsystem (2)"               has "$headers" "Subsystem"$'\t\t'"00000002"
check "large address aware"             has "$headers" $'\tlarge address aware'

check "imports only system DLLs"        only_system_dlls
check "manifest requires administrator" has "$manifest" 'requestedExecutionLevel level="requireAdministrator"'
check "manifest uses Common-Controls 6" has "$manifest" 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
check "Common-Controls for any arch"    grep -q 'Common-Controls.*processorArchitecture="\*"' <<<"$(tr -d '\n' <<<"$manifest")"
for os in e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a \
          4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
          8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    check "manifest supportedOS $os"    has "$manifest" "<supportedOS Id=\"{$os}\"/>"
done
numbers=$(tr '.' '\n' <<<"$version.0.0.0" | head -n4 | paste -sd, | sed 's/,/, /g')
check "FILEVERSION $numbers"            grep -qx " FILEVERSION $numbers" <<<"$resources"
for key in FileDescription ProductName; do
    check "$key \"$product\""           has "$resources" "VALUE \"$key\", \"$product\""
done
for key in FileVersion ProductVersion; do
    check "$key \"$version\""           has "$resources" "VALUE \"$key\", \"$version\""
done
for group in IDI_ICON1 IDI_ICON2; do
    check "$group has 16/32/48 at 32 bpp and 256" [ "$(sorted_icons $group)" = "$(sort -n <<<"$expected_icons")" ]
    check "$group 256px image is PNG"   icon_256_is_png $group
done
check "IDI_ICON1 and IDI_ICON2 identical" \
    [ -n "$(icon_group_data IDI_ICON1)" -a "$(icon_group_data IDI_ICON1)" = "$(icon_group_data IDI_ICON2)" ]

if [ $failures -ne 0 ]; then
    echo "$exe: $failures check(s) failed"
    exit 1
fi
echo "$exe: all checks passed"
