#!/usr/bin/env bash
# Installs what is missing, then configures and builds Quenlo into build/.
#   bash scripts/build.sh [targets...]   (no target: everything, tests and benchmarks too)
# QUENLO_BUILD_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build="${QUENLO_BUILD_DIR:-$here/build}"
# Ninja: a build with nothing to do looks at its files and stops, where Makefiles run the
# code generators of every target again. Makefiles only where Ninja cannot be had;
# CMAKE_GENERATOR chooses another.
generator="${CMAKE_GENERATOR:-Ninja}"
if [ "$generator" = Ninja ] && ! command -v ninja >/dev/null 2>&1; then generator="Unix Makefiles"; fi
# A compiler cache, when the machine has one, makes rebuilds of several checkouts cheap.
launcher=""
if command -v ccache >/dev/null 2>&1; then launcher=ccache; fi

cache="$build/CMakeCache.txt"
cached() { if [ -f "$cache" ]; then sed -n "s/^$1:[A-Z]*=//p" "$cache"; fi; }
buildFile() { if [ "$1" = Ninja ]; then echo build.ninja; else echo Makefile; fi; }
was="$(cached CMAKE_GENERATOR)"
if [ -f "$cache" ] && [ "$was" != "$generator" ]; then
  # A folder cannot change its generator in place: CMake's own files go, and the first
  # build makes everything again (from the compiler cache where there is one).
  echo "Configuring $build anew with $generator (it was configured with ${was:-another generator})"
  rm -rf "$cache" "$build/CMakeFiles"
fi
# Configured once: later builds configure again by themselves when a CMakeLists.txt or a
# folder of sources changed, so a build with nothing to do skips the whole configure step.
if [ ! -f "$cache" ] || [ ! -f "$build/$(buildFile "$generator")" ] \
  || [ "$(cached CMAKE_CXX_COMPILER_LAUNCHER)" != "$launcher" ]; then
  echo "Configuring $build"
  cmake -S "$here" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j"${QUENLO_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
