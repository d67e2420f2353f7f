#!/bin/sh
# Fuzzes one plug-in for a bounded time on a copy of its checked-in corpus, in a work
# folder of the build tree (the checked-in corpus is never written). Any crash, leak,
# timeout or sanitizer report ends the fuzzer with a failure status and leaves the input
# in WORK/artifacts.
#   run-fuzzer.sh FUZZER CORPUS WORK SECONDS
set -eu
fuzzer=$1
corpus=$2
work=$3
seconds=$4
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$corpus"/* "$work/corpus/"
exec "$fuzzer" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus"
