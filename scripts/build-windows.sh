#!/usr/bin/env bash
# Cross-builds the Windows installer exe with mingw-w64 and checks it statically (as root on Debian,
# which lets it install what it needs):
#
#   scripts/build-windows.sh [i686|x86_64|all]      (default all)
#
# The exes end up in build-windows-<arch>/Kestrin_artefacts/Release/Kestrin.exe. Environment:
# MINGW_DEPS_ROOT (where the static libpng and libjpeg-turbo are kept between runs, default
# /var/cache/kestrin-mingw-deps as root, ~/.cache/kestrin-mingw-deps otherwise), JOBS (2),
# SKIP_FIXTURE_TESTS=1 to leave out the checkers' own tests, SKIP_WINE=1 to leave out the x86_64
# exe's runs under Wine (the start and Cancel, the install and uninstall), SKIP_REBUILD_CHECK=1 to
# leave out the second i686 build in build-windows-i686-rebuild that must give the same bytes, and
# SKIP_SIGNING_TEST=1 to leave out the signing of the i686 exe in build-windows-i686-signed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ "$(id -u)" -eq 0 ]; then
    default_deps=/var/cache/kestrin-mingw-deps
else
    default_deps=${XDG_CACHE_HOME:-$HOME/.cache}/kestrin-mingw-deps
fi
deps_root=${MINGW_DEPS_ROOT:-$default_deps}
jobs=${JOBS:-2}

case "${1:-all}" in
    all) arches=(i686 x86_64) ;;
    i686|x86_64) arches=("$1") ;;
    *) echo "usage: $0 [i686|x86_64|all]" >&2; exit 2 ;;
esac

# The packer runs on this machine during the cross build, so it needs the native toolchain.
bash scripts/setup-machine.sh
# ImageMagick draws the icon; its SVG reader lives in the -extra package, which
# --no-install-recommends leaves out. binutils-mingw-w64-x86-64 reads PE32 and PE32+ for the checks.
# osslsigncode signs exes; the signing test makes its certificate with openssl.
bash scripts/ensure-packages.sh patch imagemagick libmagickcore-6.q16-6-extra binutils-mingw-w64-x86-64 \
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix osslsigncode openssl
[ -n "${SKIP_WINE:-}" ] || bash scripts/ensure-packages.sh wine64 xvfb xauth xdotool

# Compiler caches hit across clones in other folders too, for the cross compilers as well.
export CCACHE_BASEDIR="$root"

start=$SECONDS
mkdir -p build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >build/host-configure.log 2>&1 ||
    { cat build/host-configure.log; exit 1; }
cmake --build build -j"$jobs" --target kestrin_pack >build/host-packer.log 2>&1 ||
    { tail -50 build/host-packer.log; exit 1; }
packer="$root/build/payload/packer/kestrin_pack_artefacts/Release/kestrin_pack"
echo "[host] kestrin_pack ready in $((SECONDS - start))s: $packer"

# cross_options <arch>: sets the array options to the cmake options of a cross build.
cross_options() {
    options=(
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows/mingw-$1.cmake"
        -DMINGW_DEPS_PREFIX="$deps_root/$1"
        -DJUCE_DIR="$root/cmake/windows/juce-debian"
        -DKESTRIN_PACK_EXECUTABLE="$packer"
        -DKESTRIN_BUILD_TESTS=OFF
        -DCMAKE_BUILD_TYPE=Release)
}

# cross_build <arch> <build-dir>: configures and builds the installer exe.
cross_build() {
    local arch=$1 build=$2 options
    cross_options "$arch"
    mkdir -p "$build"
    cmake -S . -B "$build" "${options[@]}" >"$build/configure.log" 2>&1 ||
        { cat "$build/configure.log"; exit 1; }
    cmake --build "$build" -j"$jobs" >"$build/build.log" 2>&1 ||
        { tail -50 "$build/build.log"; exit 1; }
}

for arch in "${arches[@]}"; do
    start=$SECONDS
    bash scripts/windows/build-mingw-deps.sh "$arch" "$deps_root/$arch"

    build="$root/build-windows-$arch"
    cross_build "$arch" "$build"
    exe="$build/Kestrin_artefacts/Release/Kestrin.exe"
    echo "[$arch] built in $((SECONDS - start))s: $exe ($(stat -c %s "$exe") bytes)"

    bash tests/windows/check_pe.sh "$exe" "$arch"
    if [ -z "${SKIP_FIXTURE_TESTS:-}" ]; then
        bash tests/windows/test_check_pe.sh "$build/Kestrin_windows" "$arch"
    fi
    if [ "$arch" = i686 ] && [ -z "${SKIP_REBUILD_CHECK:-}" ]; then
        start=$SECONDS
        again="$root/build-windows-i686-rebuild"
        cross_build i686 "$again"
        bash tests/windows/check_rebuild.sh "$exe" "$again/Kestrin_artefacts/Release/Kestrin.exe" \
            "$root" "$build" "$again"
        if [ -z "${SKIP_FIXTURE_TESTS:-}" ]; then
            bash tests/windows/test_check_rebuild.sh i686
        fi
        echo "[i686] built again in another folder and compared in $((SECONDS - start))s"
    fi
    if [ "$arch" = i686 ] && [ -z "${SKIP_SIGNING_TEST:-}" ]; then
        start=$SECONDS
        cross_options i686
        bash tests/windows/test_signing.sh "$root/build-windows-i686-signed" i686 "${options[@]}"
        echo "[i686] signing tested in $((SECONDS - start))s"
    fi
    # No 32-bit x86 code runs on these machines, so only the x86_64 exe is started; it takes the
    # same host facts as the 32-bit exe on 64-bit Windows, so its install stands for both.
    if [ "$arch" = x86_64 ] && [ -z "${SKIP_WINE:-}" ]; then
        bash tests/windows/wine_smoke.sh "$exe" "$build/wine"

        start=$SECONDS
        bash tests/windows/wine_install.sh "$exe" "$root/resources/sample/Lumatrace" "$build/wine-install"
        echo "[x86_64] installed and uninstalled under Wine in $((SECONDS - start))s"
    fi
done
