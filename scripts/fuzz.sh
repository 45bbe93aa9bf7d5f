#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for
# the given number of seconds (default 30), starting from the seed corpus
# under tests/fuzz/seeds/<target>/ when there is one. FUZZ_WITH_TESTS=ON also
# configures the test suite into the same build (scripts/test.sh runs it there
# under the same sanitizers); only the fuzz targets are built here.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOXA_FUZZ=ON -DOXA_TESTS="${FUZZ_WITH_TESTS:-OFF}" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  seeds=()
  [ -d "tests/fuzz/seeds/$t" ] && seeds=("tests/fuzz/seeds/$t")
  # tests/fuzz/<target>.flags may tighten the defaults (the last of a repeated flag wins).
  flags=()
  [ -f "tests/fuzz/$t.flags" ] && read -r -a flags < "tests/fuzz/$t.flags"
  echo "== $t ($seconds s)"
  "$build/fuzz/$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=60 \
    "${flags[@]}" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 |
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY|Done" || true
  # A crash leaves crash-*/leak-*/timeout-*/oom-* files and a non-zero status; an input
  # running past the timeout (60 s unless the target's flags say less) counts as a hang,
  # one past the memory limit as a blow-up.
  if compgen -G "crash-*" >/dev/null || compgen -G "leak-*" >/dev/null ||
     compgen -G "timeout-*" >/dev/null || compgen -G "oom-*" >/dev/null; then
    echo "fuzz target $t found a fault"; exit 1
  fi
done
