#!/usr/bin/env bash
# Builds the Debian package from a build tree and checks what a user gets:
# the control fields, the file list, the desktop entry, the metadata of
# software centres and file managers, lintian's verdict, and the program
# itself started from the unpacked package with its data in
# $XDG_DATA_HOME/solbeck. Checks whose tool is not installed are skipped.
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

# A packager names themself; the build tree may not have been told who.
maintainer="Package Test <package-test@solbeck.test.debian.net>"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" -D CPACK_DEBIAN_PACKAGE_MAINTAINER="$maintainer" \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb="$work/out/solbeck_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = solbeck ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
depends="$(field Depends)"
for needed in libqt6widgets6 libqt6printsupport6 libicu libxlsxwriter libzip4 libexpat1 fonts-ipafont-gothic fonts-ipafont-mincho; do
  expect_contains Depends "$depends" "$needed"
done
for wanted in qt6-translations-l10n fcitx5-frontend-qt6; do
  expect_contains Recommends "$(field Recommends)" "$wanted"
done
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer: $(field Maintainer)"
description="$(field Description)"
for word in pachinko pachislot ledger パチンコ; do expect_contains Description "$description" "$word"; done

files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/solbeck ./usr/bin/solbeck-export ./usr/bin/solbeck-import ./usr/share/applications/solbeck.desktop \
         ./usr/share/icons/hicolor/scalable/apps/solbeck.svg ./usr/share/help/ja/solbeck/ミレト.HLP \
         ./usr/share/doc/solbeck/copyright ./usr/share/doc/solbeck/changelog.gz ./usr/share/doc/solbeck/README.md \
         ./usr/share/metainfo/org.solbeck.solbeck.metainfo.xml ./usr/share/mime/packages/solbeck.xml \
         ./usr/share/man/man1/solbeck.1.gz ./usr/share/man/man1/solbeck-export.1.gz ./usr/share/man/man1/solbeck-import.1.gz \
         ./usr/share/man/ja/man1/solbeck.1.gz ./usr/share/man/ja/man1/solbeck-export.1.gz \
         ./usr/share/man/ja/man1/solbeck-import.1.gz; do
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
grep -qxF 'Exec=solbeck %f' "$root/usr/share/applications/solbeck.desktop" || fail "the desktop entry does not pass the file"
grep -qxF 'MimeType=application/x-solbeck-ledger;' "$root/usr/share/applications/solbeck.desktop" || fail "no MimeType"
zcat "$root/usr/share/doc/solbeck/changelog.gz" | head -1 | grep -qF "solbeck ($version)" || fail "changelog is not of $version"
zcat "$root/usr/share/doc/solbeck/changelog.gz" | grep -qF -- "-- $maintainer  " || fail "changelog not signed by the maintainer"
head -1 "$root/usr/share/doc/solbeck/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "copyright is not machine-readable"
for page in "$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/ja/man1/*.1.gz; do
  command -v preconv >/dev/null || break
  problems="$(zcat "$page" | preconv 2>/dev/null | groff -mja -man -Tutf8 -ww -z 2>&1 | grep -v 'cannot adjust line' || true)"
  [ -z "$problems" ] || fail "$page: $problems"
done

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.solbeck.solbeck.metainfo.xml" >"$work/appstream.log" 2>&1 \
    || fail "appstreamcli validate: $(cat "$work/appstream.log")"
else
  echo "skipped: appstreamcli (appstream) is not installed"
fi

# A file manager's view of a ledger, in a scratch prefix: the glob names the
# type (the content alone reads as a DOS program for some years).
if command -v update-mime-database >/dev/null && command -v xdg-mime >/dev/null; then
  mime="$work/mimeroot"
  mkdir -p "$mime/mime/packages" "$work/ledgers"
  cp "$root/usr/share/mime/packages/solbeck.xml" "$mime/mime/packages/"
  update-mime-database "$mime/mime" >/dev/null 2>&1 || fail "update-mime-database"
  # xdg-mime asks mimetype (libfile-mimeinfo-perl) and falls back on file(1),
  # which knows no globs.
  command -v mimetype >/dev/null || echo "note: without mimetype xdg-mime reads the content only"
  printf '\xe9\x07\x03\x00' >"$work/ledgers/2025度成績.TLR"
  type="$(XDG_DATA_HOME="$mime" XDG_DATA_DIRS="$mime:/usr/share" XDG_CURRENT_DESKTOP=X-Generic \
          xdg-mime query filetype "$work/ledgers/2025度成績.TLR" 2>&1)"
  [ "$type" = application/x-solbeck-ledger ] || fail "xdg-mime query filetype: $type"
else
  echo "skipped: update-mime-database or xdg-mime (shared-mime-info, xdg-utils) is not installed"
fi

# Every library in Depends is one that dpkg-shlibdeps finds in the executables
# on this machine: none is written by hand.
if command -v dpkg-shlibdeps >/dev/null; then
  mkdir -p "$work/shlibs/debian"
  touch "$work/shlibs/debian/control"
  shlibs="$(cd "$work/shlibs" && dpkg-shlibdeps -O "$root"/usr/bin/solbeck "$root"/usr/bin/solbeck-export \
            "$root"/usr/bin/solbeck-import 2>/dev/null | sed 's/^shlibs:Depends=//')"
  names() { tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | grep .; }
  found="$(names <<<"$shlibs")"
  for name in $(names <<<"$depends"); do
    case "$name" in lib*) grep -qxF "$name" <<<"$found" || fail "Depends names $name, which dpkg-shlibdeps does not: $shlibs" ;; esac
  done
fi

if command -v lintian >/dev/null; then
  lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
  echo "lintian: $(grep -c . "$work/lintian.log" || true) lines: $(tr '\n' ' ' <"$work/lintian.log")"
else
  echo "skipped: lintian is not installed"
fi
for size in 16 24 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/solbeck.png"
  head -c 24 "$png" | od -An -tu1 | tr -s ' ' | grep -q "^ 137 80 78 71" || fail "$png is not a PNG"
done
iconv -f CP932 -t UTF-8 "$root/usr/share/help/ja/solbeck/ミレト.HLP" | cmp -s - "$help_source" || fail "help file is not the source in Shift_JIS"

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
