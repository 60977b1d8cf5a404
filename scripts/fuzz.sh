#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   scripts/fuzz.sh [seconds per target (default 60)] [target ...]
# Crashes are kept in fuzz/crashes/<target>/; each one found deserves a
# regression test.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$here/build-fuzz"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DSOLBECK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_ledger fuzz_namelist fuzz_ini fuzz_sysdat fuzz_text fuzz_calendar fuzz_lifetime fuzz_csv fuzz_help fuzz_bordertable fuzz_workbook)
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"
work="$build/corpus"
for t in "${targets[@]}"; do
  corpus="$work/$t"
  crashes="$here/fuzz/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  # Seeds: the test fixtures and the checked-in seeds of this target.
  for seeds in "$here/fuzz/seeds/$t" "$here/tests/fixtures"; do
    [ -d "$seeds" ] && find "$seeds" -type f -size -1000k -exec cp -n {} "$corpus/" \; 2>/dev/null || true
  done
  echo "== $t: $seconds s"
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/$t" "$corpus" -max_total_time="$seconds" -max_len=65536 \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$crashes/" -print_final_stats=1 2>&1 | tail -n 12
done
