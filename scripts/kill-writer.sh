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
# Then a second loop kills an importer of two years as many times as asked,
# and after each kill enters visits before the next start (by turns as a
# writer that knows nothing of journals and as the program does), then checks
# that no visit was lost or doubled: the start puts a cut-off import onto the
# ledger as it is, never over what was entered in between.
#   scripts/kill-writer.sh [seconds (default 60)] [build folder (default build-test)] [import kills (default 100)]
# The writer is tests/tools/LedgerCrashWriter.cpp (target ledger-crash-writer).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$here/build-test}"
import_kills="${3:-100}"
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

# The importer killed, visits entered, then the start.
mkdir -p "$work/imports" "$work/imports-before"
ikills=0 ibad=0 lost=0 doubled=0 committed=0 ientered=0
while [ "$ikills" -lt "$import_kills" ]; do
  rm -f "$work/imports-before/"*
  cp -p "$work/imports/"*.TLR "$work/imports-before/" 2>/dev/null || true
  "$writer" import "$work/imports" "$((ikills + 1))" >"$work/ilog" 2>/dev/null &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 300)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  ikills=$((ikills + 1))
  how=unaware
  [ $((ikills % 2)) -eq 0 ] && how=program
  "$writer" enter "$work/imports" "$((4000000000 + ikills * 10))" 3 "$how" >"$work/ientered"
  ientered=$((ientered + $(wc -l <"$work/ientered")))
  if ! result="$("$writer" check-import "$work/imports" "$work/imports-before" "$work/ilog" "$work/ientered")"; then
    ibad=$((ibad + 1))
    echo "$result"
    echo "import kill $ikills: a visit was lost or doubled, or something was left"
  fi
  figures="$(echo "$result" | grep -E '^(OK|FAIL) lost=' || true)"
  [ -n "$figures" ] || continue
  set -- $figures
  lost=$((lost + ${2#lost=}))
  doubled=$((doubled + ${3#doubled=}))
  committed=$((committed + ${4#committed=}))
done
irecords=$(( $(cat "$work/imports/"*.TLR 2>/dev/null | wc -c) / 600 ))
echo "import-kills=$ikills bad=$ibad visits-lost=$lost visits-doubled=$doubled committed-journals-finished=$committed visits-entered-in-between=$ientered records-at-end=$irecords"
[ "$bad" -eq 0 ] && [ "$ibad" -eq 0 ]
