#!/bin/sh
# Builds the native plug-ins and runs the benchmarks; arguments go to Google Benchmark
# (for example --benchmark_filter=VORTREM).
set -eu
cd "$(dirname "$0")"
scripts/install-packages.sh
cmake --preset linux-x64 >/dev/null
cmake --build --preset linux-x64 --target plugin_bench
cd build/linux-x64/bin
exec ./plugin_bench "$@"
