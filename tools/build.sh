#!/usr/bin/env bash
# Installs what is missing, configures and builds. Used by both README commands.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
build=${KORVELL_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KORVELL_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -- -j"$(nproc)"
