#!/usr/bin/env bash
# Builds Quenlo and its tests with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer into build-asan/ (QUENLO_ASAN_BUILD) and runs the whole test suite there.
#
#   bash scripts/sanitize.sh [ctest arguments, e.g. -R borehole]
#
# A sanitizer finding fails the test that made it, and so the run. Leaks are reported for
# everything except what scripts/lsan.supp names: leaks inside Qt or fontconfig themselves,
# each with its reason. Not part of CI: the build and run take far longer than the plain one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUENLO_ASAN_BUILD:-$root/build-asan}
jobs=${QUENLO_ASAN_JOBS:-4}
bash "$root/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Sanitize "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS_SANITIZE="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS_SANITIZE="-fsanitize=address,undefined" \
  -DQUENLO_BUILD_BENCHMARKS=OFF -DQUENLO_BUILD_FUZZERS=OFF >/dev/null
cmake --build "$build" -j"$jobs"

export QT_QPA_PLATFORM=offscreen
# detect_leaks also at exit of every test; a finding ends the test with a failure.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=1
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
