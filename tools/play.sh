#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (see --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh"
exec "${KORVELL_BUILD_DIR:-$root/build}/korvell" "$@"
