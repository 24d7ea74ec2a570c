#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one for a bounded number of inputs and time.
#
#   bash scripts/fuzz.sh [runs-per-target] [seconds-per-target]
#
# Defaults: 1000000 inputs, at most 1800 s per target; the targets run side by side
# (QUENLO_FUZZ_JOBS at a time, default 4). The build goes to build-fuzz/ (QUENLO_FUZZ_BUILD),
# the growing corpora to build-fuzz/corpus/<target>, each run's log to
# build-fuzz/logs/<target>.log. Exits non-zero when a target reports a crash, a hang
# (an input taking longer than 10 s, QUENLO_FUZZ_TIMEOUT), a leak or a sanitizer finding; libFuzzer leaves the
# input that did it as crash-*, timeout-* or leak-* in build-fuzz/artifacts/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUENLO_FUZZ_BUILD:-$root/build-fuzz}
runs=${1:-1000000}
seconds=${2:-1800}
jobs=${QUENLO_FUZZ_JOBS:-4}
targets=(fuzz_zone_file fuzz_pump_list fuzz_series_file fuzz_trane_loads fuzz_pump_editor fuzz_borehole_project
         fuzz_borehole_defaults fuzz_horizontal_project fuzz_horizontal_defaults fuzz_surfacewater_project
         fuzz_surfacewater_defaults)
# Only the targets named in QUENLO_FUZZ_TARGETS when it is set.
if [ -n "${QUENLO_FUZZ_TARGETS:-}" ]; then read -ra targets <<<"$QUENLO_FUZZ_TARGETS"; fi

command -v clang++ >/dev/null || { echo "clang++ is needed (apt-get install clang)" >&2; exit 1; }

launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DQUENLO_BUILD_FUZZERS=ON -DQUENLO_BUILD_TESTS=OFF -DQUENLO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

# Seeds: the shipped library, the test files and fuzz/seeds (files the design windows wrote).
seed() { # target, files...
  local dir=$build/corpus/$1; shift
  mkdir -p "$dir"
  for f in "$@"; do
    if [ -f "$f" ] && [ ! -e "$dir/seed-$(basename "$f")" ]; then cp "$f" "$dir/seed-$(basename "$f")"; fi
  done
}
seed fuzz_zone_file "$root"/tests/engine/data/*.zon
seed fuzz_pump_list "$root"/data/pumps/PumpList.qnv
seed fuzz_series_file "$root"/data/pumps/*.hpd
seed fuzz_trane_loads "$root"/tests/engine/data/*.gt?
seed fuzz_pump_editor "$root"/data/pumps/PumpList.qnv
seed fuzz_borehole_project "$root"/tests/design/borehole/data/*.qnv
seed fuzz_borehole_defaults "$root"/tests/design/borehole/data/*.ini "$root"/fuzz/seeds/qnvbh.ini
seed fuzz_horizontal_project "$root"/fuzz/seeds/horizontal*.qnv
seed fuzz_horizontal_defaults "$root"/fuzz/seeds/qnvhz.ini
seed fuzz_surfacewater_project "$root"/fuzz/seeds/surfacewater*.qnv
seed fuzz_surfacewater_defaults "$root"/fuzz/seeds/qnvsw.ini

mkdir -p "$build/logs" "$build/artifacts"
run_one() {
  local t=$1
  "$build/fuzz/$t" "$build/corpus/$t" -runs="$runs" -max_total_time="$seconds" -timeout="${QUENLO_FUZZ_TIMEOUT:-10}" \
    -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" >"$build/logs/$t.log" 2>&1
}

status=0
pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$t" & pids+=($!)
done
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
  done_runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$t.log" | grep -o '[0-9]*$' || echo '?')
  took=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$build/logs/$t.log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || echo '?')
  printf '%-26s %-7s %s inputs in %s s  (log: %s)\n' "$t" "$result" "$done_runs" "$took" "$build/logs/$t.log"
done
exit $status
