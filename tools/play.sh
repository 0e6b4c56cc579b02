#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target keyhole-escape
exec build/keyhole-escape "$@"
