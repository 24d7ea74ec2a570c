#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quenlo from the build tree.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/build.sh"
exec "${QUENLO_BUILD_DIR:-$here/build}/program/quenlo" "$@"
