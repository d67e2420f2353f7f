#!/bin/sh
# Configures and builds the given CMake presets.
set -eu
cd "$(dirname "$0")/.."
for preset in "$@"; do
    echo "== building $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done
