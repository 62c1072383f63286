#!/usr/bin/env bash
# Builds and runs the install benchmark in build/bench-install (about 400 MB of scratch space).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target kestrin_install_bench -j2 >/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" build/bench/kestrin_install_bench build/bench-install
