#!/bin/sh
# Builds every target and runs the whole test suite: native, with the address,
# undefined-behaviour and thread sanitizers, each plug-in's fuzzer for a bounded time,
# the 32-bit Windows deliverables by inspection and the 64-bit ones under wine64.
set -eu
cd "$(dirname "$0")"
scripts/install-packages.sh
mkdir -p dist/linux-x64 dist/win32 dist/win64
scripts/build-presets.sh linux-x64 win32 win64 linux-sanitize linux-tsan linux-fuzz
status=0
for preset in linux-x64 linux-sanitize linux-tsan linux-fuzz win32 win64; do
    echo "== testing $preset"
    ctest --preset "$preset" || status=1
done
exit $status
