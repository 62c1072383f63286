#!/usr/bin/env bash
# Sets the machine up, builds the installer for the sample product Lumatrace and starts it
# (on the current display, or on a virtual one when there is none).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-machine.sh
# Compiler caches hit across clones in other folders too.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target Kestrin

if [ -n "${DISPLAY:-}" ]; then
    exec build/Kestrin_artefacts/Release/Kestrin
fi

echo "No display: starting the installer on a virtual X server (screenshot: build/installer.png)."
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    build/Kestrin_artefacts/Release/Kestrin & pid=$!
    sleep 3; import -window root build/installer.png
    wait $pid'
