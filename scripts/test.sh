#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. Fails when a test fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${QUENLO_BUILD_DIR:-$here/build}" --output-on-failure -j"$(nproc)"
