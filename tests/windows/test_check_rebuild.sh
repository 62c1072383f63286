#!/usr/bin/env bash
# Shows that check_rebuild.sh accepts an exe built twice alike and turns down the two ways a rebuild
# can differ: a link-time stamp in the PE header, and a folder written into the exe.
#
#   test_check_rebuild.sh <i686|x86_64>
set -uo pipefail

arch=${1:?usage: test_check_rebuild.sh <i686|x86_64>}
case "$arch" in
    i686)   compiler=i686-w64-mingw32-gcc-posix ;;
    x86_64) compiler=x86_64-w64-mingw32-gcc-posix ;;
    *) echo "unknown arch $arch" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/app.c" <<'EOF_C'
#include <windows.h>
int WINAPI WinMain (HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    MessageBoxA (NULL, commandLine, __FILE__, MB_OK);
    return 0;
}
EOF_C

# link <exe> <flags...>: the probe, built in the exe's folder.
link() {
    local exe=$1
    shift
    mkdir -p "$(dirname "$exe")"
    (cd "$(dirname "$exe")" && $compiler -O1 -mwindows -s -o "$exe" "$@" "$work/app.c")
}

# <name>|<first exe's flags>|<second exe's flags>|<text the failure must show, empty for a pass>
cases=(
    "built alike|-Wl,--no-insert-timestamp -ffile-prefix-map=$work=.|-Wl,--no-insert-timestamp -ffile-prefix-map=$work=.|"
    "link time stamps|-Wl,--insert-timestamp -ffile-prefix-map=$work=.|-Wl,--insert-timestamp -ffile-prefix-map=$work=.|header < Time/Date"
    "source folder written in|-Wl,--no-insert-timestamp|-Wl,--no-insert-timestamp|holds the folder $work"
)

passed=0
failed=0
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name first second expected <<<"$entry"
    n=$((n + 1))
    link "$work/$n/a/app.exe" $first && sleep 1.1 && link "$work/$n/b/app.exe" $second ||
        { echo "FAIL $name: fixture did not build"; failed=$((failed + 1)); continue; }
    output=$("$here/check_rebuild.sh" "$work/$n/a/app.exe" "$work/$n/b/app.exe" "$work")
    status=$?
    if [ -z "$expected" ]; then
        [ $status -eq 0 ] && ok=1 || ok=
    else
        [ $status -eq 1 ] && grep -qF -- "$expected" <<<"$output" && ok=1 || ok=
    fi
    if [ -n "$ok" ]; then
        echo "ok   $name"
        passed=$((passed + 1))
    else
        echo "FAIL $name: exit $status, wanted ${expected:-a pass}:"
        sed 's/^/     /' <<<"$output"
        failed=$((failed + 1))
    fi
done

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
