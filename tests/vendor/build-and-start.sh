#!/usr/bin/env bash
# A vendor's own projects, apart from Kestrin's build, as the README shows them: one adds a copy of
# Kestrin with add_subdirectory, configures without Kestrin's tests, benchmarks and sample, builds,
# and its installer starts with the vendor's product; one takes Kestrin with FetchContent and
# configures the same way.
#
#   build-and-start.sh <kestrin-root> <work-dir>
#
# Needs an X server (Xvfb), xdotool and imagemagick.
set -u
usage="usage: build-and-start.sh <kestrin-root> <work-dir>"
root=$(realpath "${1:?$usage}")
mkdir -p "${2:?$usage}"
work=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../e2e/lib.sh"

# copy_project <folder> <CMakeLists.txt>: the vendor's folder with its product, kept between runs so
# that a rebuild only redoes what changed.
copy_project() {
    mkdir -p "$1"
    rm -rf "$1/MyProduct"
    cp -a "$here/MyProduct" "$1/"
    cp -a "$2" "$1/CMakeLists.txt"
}

# check_targets <build-dir>: the installer is there, nothing of Kestrin's own that a vendor does not
# need is.
check_targets() {
    local targets
    targets=$(cmake --build "$1" --target help 2>&1) || fail "no target list in $1: $targets"
    grep -qx '\.\.\. MySetup' <<<"$targets" || fail "$1 has no MySetup target"
    for own in Kestrin KestrinTestHost kestrin_tests kestrin_search_bench kestrin_install_bench; do
        if grep -qx "\.\.\. $own" <<<"$targets"; then fail "$1 builds Kestrin's $own"; fi
    done
}

project="$work/MyInstallers"
copy_project "$project" "$here/CMakeLists.txt"
ln -sfn "$root" "$project/kestrin"
# The compiler cache resolves links and compares paths relative to the folder the compiler runs in.
# With Kestrin's part of the vendor's build in a folder beside Kestrin's own build folder, the cache
# hands it the objects of Kestrin's own build instead of compiling Kestrin a second time.
objects="$root/build-vendor-kestrin"
mkdir -p "$objects" "$project/build"
[ -L "$project/build/kestrin" ] || rm -rf "$project/build/kestrin"
ln -sfn "$objects" "$project/build/kestrin"
cmake -S "$project" -B "$project/build" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "the vendor project did not configure"; }
check_targets "$project/build"
start=$SECONDS
cmake --build "$project/build" -j"$(nproc)" >"$work/build.log" 2>&1 ||
    { tail -50 "$work/build.log"; fail "the vendor project did not build"; }
echo "add_subdirectory: configured without Kestrin's own targets, built in $((SECONDS - start))s"

exe="$project/build/MySetup_artefacts/Release/Kestrin"
"$exe" &
pid=$!
win=$(wait_for_window '^Kestrin$') || fail "the vendor's installer showed no window"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "window is ${WIDTH}x${HEIGHT}, not 800x600"
shot="$work/agreement.png"
import -window "$win" "$shot" 2>/dev/null || fail "no screenshot of the window"
# The vendor's logo is the only thing drawn in pure magenta.
logo=$(convert "$shot" -fill black +opaque '#ff00ff' -fill white -opaque '#ff00ff' \
    -format '%[fx:round(mean*w*h)]' info:)
[ "$logo" -ge 2000 ] || fail "the window shows $logo pixels of the vendor's logo colour, not its logo"
click_in "$win" 200 550     # "Cancel"
expect_exit $pid 0 "after Cancel the vendor's installer"
echo "add_subdirectory: the installer shows the vendor's logo ($logo pixels) and ends with 0 after Cancel"

fetch="$work/MyInstallersFetch"
copy_project "$fetch" "$here/fetch/CMakeLists.txt"
# What a release of the repository holds: the sources, no build folders, no git history.
archive="$work/kestrin.tar.gz"
tar -C "$root" --exclude='./build*' --exclude=./.git -czf "$archive" . ||
    fail "could not pack the Kestrin sources"
rm -rf "$fetch/build"
cmake -S "$fetch" -B "$fetch/build" -DCMAKE_BUILD_TYPE=Release -DKESTRIN_ARCHIVE="$archive" \
    >"$work/fetch-configure.log" 2>&1 ||
    { cat "$work/fetch-configure.log"; fail "the FetchContent project did not configure"; }
check_targets "$fetch/build"
echo "FetchContent: configured without Kestrin's own targets"
