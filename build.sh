#!/bin/sh
# Builds the plug-ins for every target into dist/ and runs the main job.
set -eu
cd "$(dirname "$0")"
scripts/install-packages.sh
mkdir -p dist/linux-x64 dist/win32 dist/win64
scripts/build-presets.sh linux-x64 win32 win64
scripts/summary.sh
scripts/demo.sh
