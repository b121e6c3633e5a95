#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: quiet when all are present,
# and runs apt-get update only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libicu-dev librapidxml-dev nlohmann-json3-dev libcurl4-openssl-dev libssl-dev
  libsqlite3-dev libimgui-dev libcpp-httplib-dev libpq-dev postgresql libstb-dev
  vorbis-tools
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-noto-core fonts-noto-ui-core fonts-nanum-extra fonts-noto-cjk python3-fonttools python3-pil dpkg-dev
  xvfb xauth linux-perf clang-format clang-tidy
)

source "$(dirname "$0")/apt-install.sh"
apt_install setup "${PACKAGES[@]}"
