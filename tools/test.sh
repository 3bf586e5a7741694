#!/usr/bin/env bash
# Builds everything and runs every test suite (engine, game, e2e); KORVELL_JOBS as in build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KORVELL_BUILD_TESTS=ON bash "$root/tools/build.sh"
build=${KORVELL_BUILD_DIR:-$root/build}
cd "$build"
ctest --output-on-failure -j"${KORVELL_JOBS:-$(nproc)}"
