#!/usr/bin/env bash
# Renders the program icon's PNG sizes from solbeck.svg (apt-get install librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" solbeck.svg -o "solbeck-$size.png"
done
