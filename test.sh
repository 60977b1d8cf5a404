#!/usr/bin/env bash
# Builds ソルベック and runs every test (installing what it needs first): once in
# the normal build, which also compiles the benchmarks and fuzz targets, and
# once more with the address and undefined-behaviour sanitizers
# (SOLBECK_QUICK=1 skips the second run while developing).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
jobs="$(nproc)"
# When ccache is there, let checkouts in other folders share its entries.
export CCACHE_BASEDIR="$here"
export QT_QPA_PLATFORM=offscreen

build="$here/build-test"
# The benchmarks and the fuzz targets (with a plain driver) are built here too,
# so that they cannot rot; running them stays by hand.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOLBECK_TESTS=ON \
      -DSOLBECK_BENCH=ON -DSOLBECK_FUZZ_DRIVER=ON >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

if [ "${SOLBECK_QUICK:-0}" != 1 ]; then
  asan="$here/build-asan"
  cmake -S "$here" -B "$asan" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0" \
        -DSOLBECK_TESTS=ON -DSOLBECK_SANITIZE=ON -DSOLBECK_BENCH=OFF -DSOLBECK_FUZZ_DRIVER=OFF >/dev/null
  cmake --build "$asan" -j"$jobs"
  # Leak reports from the windowing libraries' caches are noise; the fuzz runs
  # look for leaks in the core.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan" --output-on-failure -j"$jobs"
fi
