#!/bin/bash
# Builds static libpng and libjpeg-turbo for a MinGW target from Debian's own
# source packages, with the same toolchain file the app uses, so that JUCE can
# link them instead of its bundled (older) copies.
#
#   build-mingw-deps.sh <i686|x86_64> <prefix>
#
# Safe to re-run: a library whose stamp is in <prefix> is skipped. Sources are
# kept in $MINGW_DEPS_SRC_DIR (default: <prefix>/../src) and shared by both
# arches. Installs the packages it needs when run as root.
set -euo pipefail

usage() { echo "usage: $0 <i686|x86_64> <prefix>" >&2; exit 2; }
[ $# -eq 2 ] || usage
arch=$1
case "$arch" in
    i686)   triple=i686-w64-mingw32;   compiler_pkg=g++-mingw-w64-i686-posix ;;
    x86_64) triple=x86_64-w64-mingw32; compiler_pkg=g++-mingw-w64-x86-64-posix ;;
    *) usage ;;
esac
mkdir -p "$2"
prefix=$(cd "$2" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
toolchain="$here/../../cmake/windows/mingw-$arch.cmake"
src_root=${MINGW_DEPS_SRC_DIR:-$(dirname "$prefix")/src}
jobs=${MINGW_DEPS_JOBS:-2}

log() { echo "[mingw-deps $arch] $*" >&2; }

# apt-get source needs deb-src entries; derive them from the binary ones so
# the sources match the release the machine is on.
ensure_deb_src() {
    if [ -n "$(apt-cache showsrc "$1" 2>/dev/null)" ]; then
        return
    fi
    [ "$(id -u)" -eq 0 ] || { echo "no deb-src entries in apt sources; run as root to add them" >&2; exit 1; }
    log "adding deb-src entries to apt sources"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            > /etc/apt/sources.list.d/debian-src.sources
    else
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
            > /etc/apt/sources.list.d/debian-src.list
    fi
    apt-get update -qq
}

# Unpacks (once) the Debian source package and prints its directory.
fetch_source() {
    local pkg=$1 stem=$2 dir
    mkdir -p "$src_root"
    dir=$(find "$src_root" -maxdepth 1 -type d -name "$stem-*" | sort | tail -n1)
    if [ -z "$dir" ]; then
        ensure_deb_src "$pkg"
        # A mirror can list a security update before it serves its files, so
        # fall back to the older versions apt knows about.
        local v ok=
        for v in $(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -Vru); do
            if (cd "$src_root" && apt-get source -qq "$pkg=$v" >"$src_root/$pkg.fetch.log" 2>&1); then ok=1; break; fi
            log "$pkg $v could not be fetched, trying an older one"
        done
        [ -n "$ok" ] || { echo "no version of $pkg could be fetched" >&2; exit 1; }
        dir=$(find "$src_root" -maxdepth 1 -type d -name "$stem-*" | sort | tail -n1)
    fi
    [ -n "$dir" ] || { echo "source of $pkg not found in $src_root" >&2; exit 1; }
    echo "$dir"
}

cmake_build() {
    local name=$1 src=$2; shift 2
    local bdir="$prefix/.build/$name"
    rm -rf "$bdir"
    mkdir -p "$bdir"
    cmake -S "$src" -B "$bdir" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "$@" >"$bdir.configure.log" 2>&1 || { cat "$bdir.configure.log" >&2; exit 1; }
    cmake --build "$bdir" -j"$jobs" >"$bdir.build.log" 2>&1 || { tail -50 "$bdir.build.log" >&2; exit 1; }
    cmake --install "$bdir" >"$bdir.install.log" 2>&1 || { cat "$bdir.install.log" >&2; exit 1; }
}

build_libpng() {
    local src
    src=$(fetch_source libpng1.6 libpng1.6)
    cmake_build libpng "$src" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
}

build_libjpeg_turbo() {
    local src
    src=$(fetch_source libjpeg-turbo libjpeg-turbo)
    cmake_build libjpeg-turbo "$src" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON
    # JUCE defines JPEG_INTERNALS, which makes jpeglib.h pull in jpegint.h;
    # libjpeg-turbo does not install that header.
    install -m 644 "$src/jpegint.h" "$prefix/include/"
}

build_once() {
    local name=$1 stamp="$prefix/.stamp-$1"
    if [ -f "$stamp" ]; then
        log "$name already built ($(cat "$stamp")), skipping"
        return
    fi
    local start=$SECONDS
    log "building $name"
    "build_${name//-/_}"
    local took=$((SECONDS - start))
    echo "built in ${took}s on $(date -u +%Y-%m-%dT%H:%M:%SZ)" >"$stamp"
    log "$name built in ${took}s"
}

bash "$here/../ensure-packages.sh" "$compiler_pkg" libz-mingw-w64-dev dpkg-dev cmake make nasm patch
build_once libpng
build_once libjpeg-turbo
log "done: $prefix"
