#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole test suite twice:
# a normal build, and one with AddressSanitizer and UndefinedBehaviorSanitizer;
# in between, every fuzz target runs briefly (FUZZ_SECONDS, default 20).
#   scripts/test.sh           everything
#   scripts/test.sh --quick   the normal build's tests only
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
[ "${SKIP_SETUP:-0}" = 1 ] || scripts/setup.sh

run_suite() {  # build dir, extra cmake flags...
  local dir="$1"; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOXA_TESTS=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && SDL_VIDEODRIVER=dummy ctest --output-on-failure -j"$jobs")
}

echo "== tests (normal build)"
run_suite build
[ "${1:-}" = "--quick" ] && exit 0

echo "== fuzz targets (${FUZZ_SECONDS:-20} s each)"
scripts/fuzz.sh "${FUZZ_SECONDS:-20}"

echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-asan -DOXA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
