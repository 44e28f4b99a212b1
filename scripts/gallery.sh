#!/usr/bin/env bash
# Builds the gallery and renders every scene headless into build/gallery (PNG files and
# index.html).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)" --target qvgallery
./build/dev/gallery/qvgallery build/gallery
echo "Open build/gallery/index.html"
