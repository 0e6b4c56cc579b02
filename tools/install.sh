#!/usr/bin/env bash
# Sets up what is missing, builds the game and installs it for the current user (~/.local),
# or under the prefix given as the first argument.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-$HOME/.local}
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target keyhole-escape desktop-icons desktop-entries
cmake --install build --prefix "$prefix"
command -v update-desktop-database >/dev/null && update-desktop-database -q "$prefix/share/applications" || true
echo "Installed under $prefix: start it from the menu or as $prefix/bin/keyhole-escape"
