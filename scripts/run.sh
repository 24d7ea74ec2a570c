#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests), and starts Quenlo from the
# build tree.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Without a display Qt can only abort: say so, and how to run it, before building anything.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  how="xvfb-run -a bash scripts/run.sh"
  command -v xvfb-run >/dev/null 2>&1 || how="bash scripts/install-deps.sh && $how"
  echo "Quenlo needs a display and there is none (DISPLAY and WAYLAND_DISPLAY are not set): run it on a desktop, or on a virtual X server with: $how" >&2
  exit 2
fi
# The program folder: the executable, the localisation libraries and the shipped data.
bash "$here/scripts/build.sh" quenlo_program_folder
exec "${QUENLO_BUILD_DIR:-$here/build}/program/quenlo" "$@"
