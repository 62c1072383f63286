#!/usr/bin/env bash
# Sets the machine up, builds everything and runs the whole test suite under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-machine.sh
# Compiler caches hit across clones in other folders too.
export CCACHE_BASEDIR="$PWD"
# The unit suite also runs built with AddressSanitizer and UndefinedBehaviorSanitizer (unit_sanitized).
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKESTRIN_SANITIZERS=ON >/dev/null
cmake --build build -j"$(nproc)"

export KESTRIN_TEST_ARTEFACTS="$PWD/build/test-artefacts"
xvfb-run -a -s "-screen 0 1024x768x24" ctest --test-dir build --output-on-failure

bash scripts/build-windows.sh all
