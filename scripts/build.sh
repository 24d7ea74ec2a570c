#!/usr/bin/env bash
# Installs what is missing, then configures and builds Quenlo into build/.
#   bash scripts/build.sh [targets...]   (no target: everything, tests and benchmarks too)
# QUENLO_BUILD_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
build="${QUENLO_BUILD_DIR:-$here/build}"
launcher=()
# A compiler cache, when the machine has one, makes rebuilds of several checkouts cheap.
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
echo "Configuring $build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j"${QUENLO_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
