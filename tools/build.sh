#!/usr/bin/env bash
# Installs what is missing, configures and builds. Used by both README commands.
#   KORVELL_BUILD_DIR           the build folder (default: build/ in the source tree)
#   KORVELL_JOBS                parallel compile jobs (default: all cores)
#   KORVELL_BUILD_TESTS, KORVELL_BUILD_BENCH
#                               ON or OFF: build the test suites, the benchmarks (default: ON)
#   KORVELL_WARNINGS_AS_ERRORS  ON fails the build on a compiler warning, as CI does (default: OFF)
#   KORVELL_SANITIZE            ON builds with AddressSanitizer and UBSan (use its own build folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
build=${KORVELL_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVELL_BUILD_TESTS="${KORVELL_BUILD_TESTS:-ON}" -DKORVELL_BUILD_BENCH="${KORVELL_BUILD_BENCH:-ON}" \
  -DKORVELL_WARNINGS_AS_ERRORS="${KORVELL_WARNINGS_AS_ERRORS:-OFF}" -DKORVELL_SANITIZE="${KORVELL_SANITIZE:-OFF}" \
  >/dev/null
cmake --build "$build" -- -j"${KORVELL_JOBS:-$(nproc)}"
