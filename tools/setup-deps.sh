#!/usr/bin/env bash
# Installs the Debian packages the game, its media tools and its tests need.
# Only missing packages are installed; runs apt-get through sudo when not root.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libogre-1.12-dev libcegui-mk2-dev libcegui-mk2-data
  libois-dev libopenal-dev libalut-dev libvorbis-dev libvorbisfile3 libogg-dev
  libode-dev libtinyxml-dev libenet-dev libx11-dev libgl-dev libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev fonts-dejavu-core
  xvfb xdotool imagemagick x11-utils sox libsox-fmt-all iproute2 libgl1-mesa-dri mesa-utils
  clang libclang-rt-14-dev clang-format git
  desktop-file-utils appstream xdg-user-dirs man-db dpkg-dev fakeroot
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
