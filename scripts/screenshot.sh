#!/usr/bin/env bash
# Starts the built program under a virtual X server and saves a screenshot.
# Usage: scripts/screenshot.sh out.png [seconds-to-wait]   (needs imagemagick)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-quenlo.png}")"
wait="${2:-3}"
exe="${QUENLO_BUILD_DIR:-$here/build}/program/quenlo"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c "'$exe' & pid=\$!; sleep $wait; import -window root '$out'; kill \$pid"
echo "$out"
