#!/usr/bin/env bash
# Sets up what is missing, builds everything and runs the whole suite, plain, under the
# address and undefined-behaviour sanitizers, and built with clang.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --tests
for preset in default sanitize clang; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
