#!/usr/bin/env bash
# Installs every build, test and run dependency from Debian packages.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config git \
  libsdl2-dev libsdl2-mixer-dev \
  libpng-dev libjpeg62-turbo-dev zlib1g-dev libalglib-dev libfreetype-dev \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  clang libclang-rt-14-dev \
  fonts-dejavu-core xvfb xauth xdotool x11-utils openbox sox perl liblua5.4-dev \
  >/dev/null
