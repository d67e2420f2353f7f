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
# The LV2 bundles: the library and the two description files of each.
for bundle in dist/lv2/*.lv2; do
    [ -d "$bundle" ] || continue
    for f in "$bundle"/*; do
        printf '%-10s %-14s %9s  %s\n' lv2 "$(basename "$bundle")/$(basename "$f")" "$(wc -c <"$f")" \
            "$(file -b "$f" | cut -d, -f1-2)"
    done
done
