#!/usr/bin/env bash
# Installs the Debian packages ソルベック needs, when they are missing.
set -euo pipefail
packages=(g++ cmake make qt6-base-dev qt6-translations-l10n libicu-dev fonts-ipafont libgtest-dev libgmock-dev
          libbenchmark-dev libxcb1-dev xvfb xauth dbus-daemon xdotool imagemagick poppler-utils desktop-file-utils dpkg-dev
          appstream shared-mime-info xdg-utils libfile-mimeinfo-perl lintian
          pkg-config libxlsxwriter-dev libzip-dev libexpat1-dev python3-openpyxl
          x11-xserver-utils adwaita-qt6 qt6-gtk-platformtheme)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
