#!/usr/bin/env bash
# Installs the Debian packages Quenlo needs to build, test and run.
# Idempotent: does nothing (and says nothing) when everything is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev libgl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 qt6-translations-l10n xvfb xauth poppler-utils
  # Qt's code page converters (Windows-1251, Shift_JIS, ...) are ICU's.
  libicu72
  # The fuzz targets (scripts/fuzz.sh, run briefly by CI): clang with libFuzzer, Ninja.
  clang libclang-rt-14-dev ninja-build
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
