#!/usr/bin/env bash
# Installs what the builds and the test suites need on Debian 12, when missing.
set -euo pipefail

# (twm: a window manager for the interactive showcase test)
packages=(
  cmake make g++-multilib g++-mingw-w64-i686 googletest libbenchmark-dev:i386
  libfreetype-dev:i386 libpng-dev:i386 fonts-dejavu-core
  libx11-dev:i386 libxtst-dev:i386
  wine wine32:i386 xvfb xauth twm
)

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_ dpkg --add-architecture i386
  need_update=1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_ apt-get update -q
  sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
elif [ -n "${need_update:-}" ]; then
  sudo_ apt-get update -q
fi
