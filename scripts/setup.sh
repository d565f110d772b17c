#!/usr/bin/env bash
# Installs every system package the project and its scripts need on a Debian 12 machine, as root or
# through sudo. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build lld pkg-config git python3
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  uthash-dev libtinyxml2-dev libminizip-dev zlib1g-dev
  libpng-dev libjpeg-dev libtiff-dev libwebp-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libsdl2-dev libopenal-dev libsndfile1-dev libasound2-dev
  libbox2d-dev
  nlohmann-json3-dev
  librsvg2-dev
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo_if_needed=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: ${#missing[@]} system packages are missing (${missing[*]}) and installing them needs root, but sudo is not installed: run 'bash scripts/setup.sh' as root (for example su -c 'bash scripts/setup.sh'), then this command again" >&2
    exit 1
  fi
  sudo_if_needed=(sudo)
fi
echo "setup: installing ${#missing[@]} system packages with their dependencies"
export DEBIAN_FRONTEND=noninteractive
"${sudo_if_needed[@]}" apt-get update
"${sudo_if_needed[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
