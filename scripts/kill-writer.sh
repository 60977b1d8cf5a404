#!/usr/bin/env bash
# Kills a real writer of ledgers with SIGKILL at random moments, again and
# again for a bounded time, and after every kill checks that each ledger is a
# whole number of 600-byte records holding every record the writer had been
# told was written (the operation cut short may or may not have happened).
#   scripts/kill-writer.sh [seconds (default 60)] [build folder (default build-test)]
# The writer is tests/tools/LedgerCrashWriter.cpp (target ledger-crash-writer).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$here/build-test}"
cmake --build "$build" -j2 --target ledger-crash-writer >/dev/null
writer="$build/tests/ledger-crash-writer"

work="$(mktemp -d "${TMPDIR:-/tmp}/solbeck-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/folder" "$work/before"

kills=0 happened=0 operations=0 leftovers=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  rm -f "$work/before/"*
  cp -p "$work/folder/"*.TLR "$work/before/" 2>/dev/null || true
  "$writer" write "$work/folder" "$((kills + 1))" >"$work/log" 2>/dev/null &
  pid=$!
  # Somewhere in the first 300 ms: at start, between operations, inside one.
  sleep "0.$(printf '%03d' $((RANDOM % 300)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  kills=$((kills + 1))
  if ! result="$("$writer" check "$work/folder" "$work/before" "$work/log")"; then
    echo "$result"
    echo "kill $kills: the ledgers are not what the writer reported"
    exit 1
  fi
  set -- $result
  operations=$((operations + ${2#operations=}))
  [ "${4#in-flight=}" = happened ] && happened=$((happened + 1))
  leftovers=$((leftovers + ${5#leftovers-removed=}))
done
records=$(( $(cat "$work/folder/"*.TLR 2>/dev/null | wc -c) / 600 ))
echo "kills=$kills operations=$operations in-flight-completed=$happened temporaries-removed=$leftovers records-at-end=$records: every ledger whole and intact"
