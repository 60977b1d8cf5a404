#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks what a user gets:
# the control fields, the file list, the desktop entry, and the program itself
# started from the unpacked package with its data in $XDG_DATA_HOME/solbeck.
#   CheckDebianPackage.sh BUILD_DIR VERSION HELP_SOURCE
set -euo pipefail
build="$1"; version="$2"; help_source="$3"
work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_contains() {  # what haystack needle
  case "$2" in *"$3"*) ;; *) fail "$1 lacks '$3': $2" ;; esac
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb="$work/out/solbeck_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = solbeck ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
depends="$(field Depends)"
for needed in libqt6widgets6 libqt6printsupport6 libqt6network6 libicu fonts-ipafont-gothic fonts-ipafont-mincho \
              qt6-translations-l10n; do
  expect_contains Depends "$depends" "$needed"
done
expect_contains Recommends "$(field Recommends)" fcitx5-frontend-qt6
[ -n "$(field Description)" ] || fail "no Description"

files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/solbeck ./usr/bin/solbeck-export ./usr/share/applications/solbeck.desktop \
         ./usr/share/icons/hicolor/scalable/apps/solbeck.svg ./usr/share/solbeck/ミレト.HLP; do
  grep -qxF "$f" <<<"$files" || fail "missing $f"
done
for size in 16 24 32 48 64 128 256; do
  grep -qxF "./usr/share/icons/hicolor/${size}x${size}/apps/solbeck.png" <<<"$files" || fail "missing ${size}px icon"
done
if grep -v -e '^\./usr/' -e '^\./$' <<<"$files" | grep -q .; then fail "files outside /usr: $(grep -v '^\./usr/' <<<"$files")"; fi

root="$work/root"
dpkg -x "$deb" "$root"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/solbeck.desktop" || fail "desktop-file-validate"
fi
for size in 16 24 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/solbeck.png"
  head -c 24 "$png" | od -An -tu1 | tr -s ' ' | grep -q "^ 137 80 78 71" || fail "$png is not a PNG"
done
iconv -f CP932 -t UTF-8 "$root/usr/share/solbeck/ミレト.HLP" | cmp -s - "$help_source" || fail "help file is not the source in Shift_JIS"

# The unpacked program, as a user with nothing set up yet.
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
HOME="$work/home" XDG_DATA_HOME="$work/xdg" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/solbeck" 2>"$work/solbeck.log" &
pid=$!
for _ in $(seq 1 1500); do
  [ -n "$(ls -A "$work/run/solbeck" 2>/dev/null)" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.04
done
[ -n "$(ls -A "$work/run/solbeck" 2>/dev/null)" ] || fail "the program did not come up: $(cat "$work/solbeck.log")"
[ -f "$work/xdg/solbeck/Tolmira.lock" ] || fail "no data folder in XDG_DATA_HOME"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
[ "$(stat -c %s "$work/xdg/solbeck/システム.DAT" 2>/dev/null || echo 0)" -eq 328 ] || fail "システム.DAT not written"
rc=0
"$root/usr/bin/solbeck-export" >/dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "solbeck-export without arguments ended with $rc, not the usage error 2"

echo "package $(basename "$deb"): $(wc -l <<<"$files") entries; Depends: $depends"
[ "$failures" -eq 0 ] || exit 1
