#!/usr/bin/env bash
# Builds ソルベック (installing what it needs), installs it into ~/.local (or
# $SOLBECK_PREFIX) like any desktop program, and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
build="$here/build-run"
prefix="${SOLBECK_PREFIX:-$HOME/.local}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOLBECK_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j"$(nproc)"
# The help file used to be installed into share/solbeck, which is the data
# folder when the prefix is ~/.local, where it would now hide the new one.
if [ -f "$build/install_manifest.txt" ]; then
  grep -xF "$prefix/share/solbeck/ミレト.HLP" "$build/install_manifest.txt" | while read -r old; do rm -f "$old"; done
fi
cmake --install "$build" >/dev/null

# Earlier versions of this script put the program beside its data in
# ~/.local/share/solbeck (or $SOLBECK_HOME). The data stays where it is (that
# folder is the data folder now); only the old executables go.
data="${SOLBECK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/solbeck}"
for old in "$data/solbeck" "$data/solbeck-export"; do
  if [ -f "$old" ] && [ "$(head -c 4 "$old" | od -An -c | tr -d ' ')" = '177ELF' ]; then rm -f "$old"; fi
done
command -v update-desktop-database >/dev/null && update-desktop-database -q "$prefix/share/applications" || true
command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$prefix/share/icons/hicolor" 2>/dev/null || true
command -v update-mime-database >/dev/null && update-mime-database "$prefix/share/mime" 2>/dev/null || true

echo "ソルベック is installed in $prefix/bin; its ledgers, name lists and settings live in $data."
exec "$prefix/bin/solbeck" "$@"
