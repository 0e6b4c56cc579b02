#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev librsvg2-dev libpango1.0-dev libcairo2-dev libpng-dev nlohmann-json3-dev
  fonts-noto-core fonts-noto-cjk xdg-utils librsvg2-bin
)
if [ "${1:-}" = "--tests" ]; then
  packages+=(googletest libgtest-dev libgmock-dev sox desktop-file-utils appstream clang)
fi
# The fuzz preset: clang and its libFuzzer and sanitizer runtimes.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
