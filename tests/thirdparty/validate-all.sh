#!/bin/sh
# Runs fxhost validate, isolated, on every library that Debian's lsp-plugins-vst and
# dpf-plugins-vst install (those of them installed) and prints a table: the plug-in,
# its checks passed and failed, and the names of the failing checks; then the totals.
#
# A third-party plug-in may fail any check, crash or hang: that is reported, never a
# failure of this script. It exits 1 only when fxhost itself misbehaved: an exit status
# other than 0 or 1 (a signal, a usage error), or a report that is not a seed line, one
# line per check and the closing count, or whose count disagrees with its lines.
#
# Usage: validate-all.sh BIN [JOBS [STRICTNESS [LIMIT [SECONDS]]]]
#   BIN holds fxhost; JOBS runs at once (2); STRICTNESS as fxhost's (5); LIMIT plug-ins
#   at most, spread over the list (all); SECONDS each check may take (30).
set -u

checks=18

if [ "${1:-}" = --one ]; then
    # One plug-in: validate-all.sh --one BIN STRICTNESS SECONDS RESULTS PLUGIN
    bin=$2 strictness=$3 seconds=$4 results=$5 plugin=$6
    id=$(printf '%s' "$plugin" | tr '/.' '__')
    out=$results/$id.stdout
    "$bin/fxhost" validate "$plugin" --isolate --strictness "$strictness" --seed 4242 --timeout "$seconds" \
        >"$out" 2>"$results/$id.stderr"
    status=$?
    name=${plugin#/usr/lib/vst/}
    last=$(tail -n 1 "$out")
    passed=$(printf '%s\n' "$last" | sed -n 's/^\([0-9]*\) passed, [0-9]* failed.*/\1/p')
    failed=$(printf '%s\n' "$last" | sed -n 's/^[0-9]* passed, \([0-9]*\) failed.*/\1/p')
    failing=$(grep '^fail  ' "$out" | sed 's/^fail  \([^:]*\):.*/\1/' | paste -sd, -)
    lines=$(grep -c . "$out")
    verdict=ok
    detail=
    case $status in
        0 | 1) ;;
        *) verdict=FXHOST detail="exit status $status" ;;
    esac
    if [ "$verdict" = ok ]; then
        if [ -z "$passed" ] || [ -z "$failed" ]; then
            verdict=FXHOST detail="no closing count: $last"
        elif [ "$lines" -ne $((checks + 3)) ]; then
            verdict=FXHOST detail="$lines lines of report, not $((checks + 3))"
        elif [ "$(grep -c '^fail  ' "$out")" -ne "$failed" ]; then
            verdict=FXHOST detail="$failed failed, but other fail lines"
        elif [ "$status" -eq 0 ] && [ "$failed" -ne 0 ] || [ "$status" -eq 1 ] && [ "$failed" -eq 0 ]; then
            verdict=FXHOST detail="exit status $status with $failed failed"
        fi
    fi
    if [ "$verdict" = ok ]; then
        printf '%-44s %6s %6s  %s\n' "$name" "$passed" "$failed" "$failing" >"$results/$id.result"
    else
        printf '%-44s %6s %6s  FXHOST: %s\n' "$name" - - "$detail" >"$results/$id.result"
    fi
    exit 0
fi

bin=${1:?usage: validate-all.sh BIN [JOBS [STRICTNESS [LIMIT [SECONDS]]]]}
jobs=${2:-2}
strictness=${3:-5}
limit=${4:-0}
seconds=${5:-30}
if [ ! -x "$bin/fxhost" ]; then
    echo "validate-all: no $bin/fxhost" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/validate-all.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

for package in lsp-plugins-vst dpf-plugins-vst; do
    dpkg -L "$package" 2>/dev/null | grep '\.so$'
done | sort -u >"$work/all"
total=$(grep -c . "$work/all")
# LIMIT plug-ins spread evenly over the list, so that both packages are among them.
if [ "$limit" -gt 0 ] && [ "$total" -gt "$limit" ]; then
    awk -v n="$total" -v k="$limit" 'BEGIN { step = n / k } { if (NR - 1 >= next_pick) { print; next_pick += step } }' \
        "$work/all" >"$work/plugins"
else
    cp "$work/all" "$work/plugins"
fi
count=$(grep -c . "$work/plugins")

mkdir "$work/results"
if [ "$count" -gt 0 ]; then
    xargs -n 1 -P "$jobs" sh "$0" --one "$bin" "$strictness" "$seconds" "$work/results" <"$work/plugins"
    printf '%-44s %6s %6s  %s\n' plug-in passed failed "failing checks"
    cat "$work/results"/*.result 2>/dev/null | sort
fi

results=$(cat "$work/results"/*.result 2>/dev/null)
faults=$(printf '%s\n' "$results" | grep -c 'FXHOST: ')
reported=$(printf '%s\n' "$results" | grep -c .)
clean=$(printf '%s\n' "$results" | awk '$3 == "0"' | grep -c .)
echo "validate-all: $count of $total libraries at strictness $strictness: $clean passed every check;" \
    "fxhost misbehaved $faults times, $((count - reported)) not reported"
[ "$faults" -eq 0 ] && [ "$reported" -eq "$count" ]
