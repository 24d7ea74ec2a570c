#!/usr/bin/env bash
# Installs the Debian packages Quenlo needs to build, test and run.
# Idempotent: does nothing (and says nothing) when everything is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev libgl-dev
  # The report database's rows are written and read on the SQLite connection Qt's driver opened.
  libsqlite3-dev
  # A word too wide for its report box is hyphenated with libhyphen and the pattern
  # dictionaries of the languages the reports print in.
  libhyphen-dev hyphen-en-us hyphen-es hyphen-it hyphen-ro hyphen-ru
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-translations-l10n xvfb xauth poppler-utils
  # Without a proportional sans-serif face fontconfig gives Qt's default face as
  # Liberation Mono, and the whole interface is monospaced.
  fonts-liberation2 fonts-dejavu-core
  # Qt's code page converters (Windows-1251, Shift_JIS, ...) are ICU's.
  libicu72
  # The fuzz targets (scripts/fuzz.sh, run briefly by CI): clang with libFuzzer, Ninja,
  # and llvm-symbolizer on PATH so that a finding's stack names functions and lines.
  clang libclang-rt-14-dev ninja-build llvm
)

# One look at dpkg's database for them all: a look costs a tenth of a second or more, and
# every build and run starts here.
installed=" $( { dpkg-query -W -f='${Package}=${Status}\n' "${packages[@]}" 2>/dev/null || true; } |
  sed -n 's/=install ok installed$//p' | tr '\n' ' ') "
missing=()
for p in "${packages[@]}"; do
  [[ "$installed" == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Quenlo needs these Debian packages: ${missing[*]}" >&2
    echo "There is no sudo here: as root, run" >&2
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    echo "then run this command again." >&2
    exit 1
  fi
  sudo_cmd=(sudo env DEBIAN_FRONTEND=noninteractive)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
echo "Reading the package lists (apt-get update)..."
"${sudo_cmd[@]}" apt-get update -q
# apt prints a line for each package fetched, unpacked and set up.
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "Installed: ${missing[*]}"
