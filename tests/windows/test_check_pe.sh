#!/bin/bash
# Shows that check_pe.sh accepts a conforming exe and turns down each kind of
# non-conforming one, naming the right check. The exes are tiny programs
# linked with the manifest, version and icon resources a build generated for
# an installer (in <build-dir>/<target>_windows), or with mutated copies of them.
#
#   test_check_pe.sh <resources-dir> <i686|x86_64>
set -uo pipefail

resdir=$(cd "${1:?usage: test_check_pe.sh <resources-dir> <i686|x86_64>}" && pwd)
arch=${2:?usage: test_check_pe.sh <resources-dir> <i686|x86_64>}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
case "$arch" in
    i686)   triple=i686-w64-mingw32;   other=x86_64-w64-mingw32 ;;
    x86_64) triple=x86_64-w64-mingw32; other=i686-w64-mingw32 ;;
    *) echo "unknown arch $arch" >&2; exit 2 ;;
esac

for f in app.rc app.manifest app.ico; do
    [ -f "$resdir/$f" ] || { echo "$resdir has no generated $f: configure and build it first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/app.c" <<'EOF'
#include <windows.h>
int WINAPI WinMain (HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    MessageBoxA (NULL, commandLine, "probe", MB_OK);
    return 0;
}
EOF
cat >"$work/app.cpp" <<'EOF'
#include <windows.h>
#include <iostream>
int WINAPI WinMain (HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    std::cout << commandLine << std::endl;
    return 0;
}
EOF

# An icon lacking the 256px image, for the case where the groups differ.
convert "$resdir/app.ico[1]" "$resdir/app.ico[2]" "$resdir/app.ico[3]" "$work/small.ico"

# Installer exes are linked large address aware; the x86_64 linker does so by default (and takes no
# option about it, so an x86_64 exe without the flag cannot be made here).
laa=-Wl,--large-address-aware other_laa=
[ "$arch" = x86_64 ] && laa= other_laa=-Wl,--large-address-aware

# <name> <compiler> <source> <link flags> <sed on manifest> <sed on rc> <expected FAIL checks, |-separated>
cases=(
    "conforming|$triple-gcc-posix|app.c|-mwindows -static $laa|||"
    "console subsystem|$triple-gcc-posix|app.c|-mconsole -static $laa|||GUI subsystem"
    "other architecture|$other-gcc-posix|app.c|-mwindows -static $other_laa|||PE format|machine"
    "shared C++ runtime|$triple-g++-posix|app.cpp|-mwindows $laa|||imports only system DLLs"
    "runs as invoker|$triple-gcc-posix|app.c|-mwindows -static $laa|s/requireAdministrator/asInvoker/||manifest requires administrator"
    "old common controls|$triple-gcc-posix|app.c|-mwindows -static $laa|s/version=\"6.0.0.0\"/version=\"5.82.0.0\"/||manifest uses Common-Controls 6"
    "Common-Controls for x86 only|$triple-gcc-posix|app.c|-mwindows -static $laa|/Common-Controls/,/language/ s/processorArchitecture=\"[*]\"/processorArchitecture=\"x86\"/||Common-Controls for any arch"
    "no Windows 10 entry|$triple-gcc-posix|app.c|-mwindows -static $laa|/8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a/d||manifest supportedOS 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"
    "no manifest|$triple-gcc-posix|app.c|-mwindows -static $laa||/RT_MANIFEST/d|manifest requires administrator|manifest uses Common-Controls 6|Common-Controls for any arch|manifest supportedOS e2011457|manifest supportedOS 35138b9a|manifest supportedOS 4a2f28e3|manifest supportedOS 1f676c76|manifest supportedOS 8e0f7a12"
    "wrong product version|$triple-gcc-posix|app.c|-mwindows -static $laa||/ProductVersion/ s/\"[0-9.]*\"$/\"1.0.1\"/|ProductVersion"
    "wrong description|$triple-gcc-posix|app.c|-mwindows -static $laa||/FileDescription/ s/\"[^\"]*\"$/\"Setup\"/|FileDescription"
    "wrong FILEVERSION|$triple-gcc-posix|app.c|-mwindows -static $laa||s/^FILEVERSION .*/FILEVERSION 1,0,1,0/|FILEVERSION"
    "no second icon group|$triple-gcc-posix|app.c|-mwindows -static $laa||/^IDI_ICON2/d|IDI_ICON2 has|IDI_ICON2 256px|IDI_ICON1 and IDI_ICON2 identical"
    "second group lacks 256px|$triple-gcc-posix|app.c|-mwindows -static $laa||/^IDI_ICON2/ s#\"[^\"]*\"#\"$work/small.ico\"#|IDI_ICON2 has|IDI_ICON2 256px|IDI_ICON1 and IDI_ICON2 identical"
)

[ "$arch" = i686 ] &&
    cases+=("not large address aware|$triple-gcc-posix|app.c|-mwindows -static|||large address aware")

passed=0
failed=0
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name compiler source flags manifest_edit rc_edit expected <<<"$entry"
    n=$((n + 1))
    dir="$work/$n"
    mkdir -p "$dir"
    sed -e "$manifest_edit" "$resdir/app.manifest" >"$dir/app.manifest"
    sed -e "s#\"$resdir/app.manifest\"#\"$dir/app.manifest\"#" -e "$rc_edit" "$resdir/app.rc" >"$dir/app.rc"
    windres=${compiler%-g*-posix}-windres
    if ! "$windres" "$dir/app.rc" -O coff -o "$dir/app.res" 2>"$dir/log" ||
       ! $compiler -O1 -o "$dir/app.exe" "$work/$source" "$dir/app.res" $flags 2>>"$dir/log"; then
        echo "FAIL $name: fixture did not build"; cat "$dir/log"; failed=$((failed + 1)); continue
    fi

    output=$("$here/check_pe.sh" "$dir/app.exe" "$arch")
    status=$?
    got=$(grep '^FAIL ' <<<"$output" | sed 's/^FAIL //')
    problems=()
    if [ -z "$expected" ]; then
        [ $status -eq 0 ] || problems+=("exit $status")
        [ -z "$got" ] || problems+=("unexpected: $got")
    else
        [ $status -eq 1 ] || problems+=("exit $status, wanted 1")
        IFS='|' read -r -a wanted <<<"$expected"
        for w in "${wanted[@]}"; do
            grep -qF -- "$w" <<<"$got" || problems+=("did not fail: $w")
        done
        [ "$(grep -c . <<<"$got")" -eq ${#wanted[@]} ] || problems+=("failed checks: $(paste -sd';' <<<"$got")")
    fi

    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $name"
        passed=$((passed + 1))
    else
        echo "FAIL $name: ${problems[*]}"
        failed=$((failed + 1))
    fi
done

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
