#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole test suite twice:
# a normal build, and a clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer that also holds the fuzz targets, each of which
# runs briefly first (FUZZ_SECONDS, default 10: a smoke run from the seeds; long
# runs are made by hand with scripts/fuzz.sh). Sharing that build compiles
# every library once for both instead of twice.
#   scripts/test.sh           everything
#   scripts/test.sh --quick   the normal build's tests only
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
[ "${SKIP_SETUP:-0}" = 1 ] || scripts/setup.sh

build_and_test() {  # build dir (already configured)
  cmake --build "$1" -j"$jobs"
  (cd "$1" && SDL_VIDEODRIVER=dummy ctest --output-on-failure -j"$jobs")
}

echo "== tests (normal build)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOXA_TESTS=ON >/dev/null
build_and_test build
[ "${1:-}" = "--quick" ] && exit 0

echo "== fuzz targets (${FUZZ_SECONDS:-10} s each)"
FUZZ_WITH_TESTS=ON scripts/fuzz.sh "${FUZZ_SECONDS:-10}"

echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer, in the fuzz build)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build_and_test build-fuzz
