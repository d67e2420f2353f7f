#!/bin/sh
# Lists the deliverables in dist/ with their size and format.
set -eu
cd "$(dirname "$0")/.."
printf '%-10s %-14s %9s  %s\n' target file bytes format
for target in linux-x64 win32 win64; do
    for f in dist/$target/*; do
        [ -f "$f" ] || continue
        printf '%-10s %-14s %9s  %s\n' "$target" "$(basename "$f")" "$(wc -c <"$f")" \
            "$(file -b "$f" | cut -d, -f1-2)"
    done
done
