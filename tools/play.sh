#!/usr/bin/env bash
# Builds the game (without the tests and benchmarks) and starts it; arguments go to the game (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KORVELL_BUILD_TESTS=OFF KORVELL_BUILD_BENCH=OFF bash "$root/tools/build.sh"
exec "${KORVELL_BUILD_DIR:-$root/build}/korvell" "$@"
