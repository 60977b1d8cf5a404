#!/usr/bin/env bash
# Builds ソルベック (installing what it needs) and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
build="$here/build-run"
prefix="${SOLBECK_HOME:-$HOME/.local/share/solbeck}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOLBECK_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j"$(nproc)"
cmake --install "$build" >/dev/null
echo "ソルベック is installed in $prefix (its ledgers, name lists and settings live there)."
exec "$prefix/solbeck" "$@"
