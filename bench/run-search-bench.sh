#!/usr/bin/env bash
# Builds and runs the search benchmark on a generated tree below build/bench-tree.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target kestrin_search_bench -j2 >/dev/null
xvfb-run -a -s "-screen 0 1024x768x24" build/bench/kestrin_search_bench build/bench-tree
