#!/usr/bin/env bash
# Kills a real writer of ledgers with SIGKILL at random moments, again and
# again for a bounded time, and after every kill checks that each ledger is a
# whole number of 600-byte records holding every record the writer had been
# told was written (the operation cut short may or may not have happened).
# The writer appends, corrects, deletes, deletes and undoes, restores a
# version and imports into two years at once. After each kill the check does
# what the program does at start and counts what is still left that is
# neither a ledger nor a whole version (it must be nothing).
# Prints: kills, bad (kills after which the ledgers were wrong or something was
# left), what the starts removed and what they left.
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

kills=0 happened=0 operations=0 leftovers=0 bad=0 left=0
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
    bad=$((bad + 1))
    echo "$result" | grep -v '^OK\|^FAIL operations' || true
    echo "kill $kills: the ledgers are not what the writer reported, or something was left"
  fi
  figures="$(echo "$result" | grep -E '^(OK|FAIL) operations=' || true)"
  [ -n "$figures" ] || continue
  set -- $figures
  operations=$((operations + ${2#operations=}))
  [ "${4#in-flight=}" = happened ] && happened=$((happened + 1))
  leftovers=$((leftovers + ${5#leftovers-removed=}))
  left=$((left + ${6#left-after-start=}))
done
records=$(( $(cat "$work/folder/"*.TLR 2>/dev/null | wc -c) / 600 ))
versions=$(ls "$work/folder/バックアップ" 2>/dev/null | wc -l)
echo "kills=$kills bad=$bad operations=$operations in-flight-completed=$happened removed-at-start=$leftovers left-after-start=$left records-at-end=$records files-in-backup=$versions"
[ "$bad" -eq 0 ]
