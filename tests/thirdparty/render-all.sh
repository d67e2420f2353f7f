#!/bin/sh
# Renders a short clip through every library that Debian's lsp-plugins-vst and
# dpf-plugins-vst install (those of them installed), each in an isolated fxhost with a
# time limit, and reports per plug-in: ok, crash, hang, non-finite output, no plug-in,
# or another error; then the counts.
#
# A third-party plug-in may fail in any way: that is reported, never a failure of this
# script. It exits 1 only when fxhost itself misbehaved: an exit status other than 0 or
# 1, fxhost ending by a signal, a failure whose error is not exactly one "fxhost:" line
# ending standard error (warnings aside), a failed render that left a file, a success
# without its output or with an error, or non-finite samples without fxhost's warning.
#
# Usage: render-all.sh BIN [JOBS [SECONDS]]
#   BIN holds fxhost and democlip; JOBS renders at once (2); SECONDS a plug-in may take (5).
set -u

if [ "${1:-}" = --one ]; then
    # One plug-in: render-all.sh --one BIN INPUT SECONDS RESULTS PLUGIN
    bin=$2 input=$3 seconds=$4 results=$5 plugin=$6
    id=$(printf '%s' "$plugin" | tr '/.' '__')
    run=$results/$id.run
    mkdir -p "$run"
    "$bin/fxhost" render "$plugin" "$input" "$run/out.wav" --isolate --timeout "$seconds" \
        >"$results/$id.stdout" 2>"$results/$id.stderr"
    status=$?
    errors=$results/$id.stderr
    own=$(grep '^fxhost: ' "$errors" | grep -vc '^fxhost: warning: ')
    last=$(tail -n 1 "$errors")
    left=$(ls -A "$run")
    verdict=
    detail=
    case $status in
        0)
            if [ "$left" != out.wav ]; then
                verdict=FXHOST detail="a successful render left '$left' instead of out.wav"
            elif [ "$own" -ne 0 ]; then
                verdict=FXHOST detail="a successful render printed: $last"
            else
                # The samples of the float WAV fxhost writes follow its chunks up to "data".
                offset=12
                chunk=
                size=$(wc -c <"$run/out.wav")
                while [ "$offset" -lt "$size" ] && [ "$chunk" != data ]; do
                    chunk=$(dd if="$run/out.wav" bs=1 skip="$offset" count=4 2>/dev/null)
                    length=$(od -An -tu4 -j $((offset + 4)) -N 4 "$run/out.wav" | tr -d ' ')
                    offset=$((offset + 8))
                    [ "$chunk" = data ] || offset=$((offset + length + length % 2))
                done
                warned=$(grep -c '^fxhost: warning: .*non-finite' "$errors")
                if [ "$chunk" != data ]; then
                    verdict=FXHOST detail="the output has no data chunk"
                elif od -An -v -tf4 -j "$offset" "$run/out.wav" | grep -qiE 'nan|inf'; then
                    verdict=non-finite
                    [ "$warned" -eq 0 ] && verdict=FXHOST detail="non-finite samples without a warning"
                else
                    verdict=ok
                    warnings=$(grep -c '^fxhost: warning: ' "$errors")
                    first=$(grep -m 1 '^fxhost: warning: ' "$errors" | cut -c 18-)
                    [ "$warnings" -gt 0 ] && detail="(warnings: $warnings, the first: $first)"
                fi
            fi
            ;;
        1)
            if [ -n "$left" ]; then
                verdict=FXHOST detail="a failed render left '$left'"
            elif [ "$own" -ne 1 ] || [ "${last#fxhost: }" = "$last" ]; then
                verdict=FXHOST detail="$own lines of fxhost's on standard error, the last: $last"
            else
                case $last in
                    *"the plug-in '$plugin' crashed ("*) verdict=crash detail=${last#*crashed } ;;
                    *"the plug-in '$plugin' did not finish within"*) verdict=hang ;;
                    *"is not a VST 2 plug-in"*) verdict=no-plugin ;;
                    *) verdict=error detail=$last ;;
                esac
            fi
            ;;
        *)
            verdict=FXHOST detail="exit status $status: $last"
            ;;
    esac
    printf '%-10s %s %s\n' "$verdict" "$plugin" "$detail" >"$results/$id.result"
    rm -rf "$run"
    exit 0
fi

bin=${1:?usage: render-all.sh BIN [JOBS [SECONDS]]}
jobs=${2:-2}
seconds=${3:-5}
for program in fxhost democlip; do
    if [ ! -x "$bin/$program" ]; then
        echo "render-all: no $bin/$program" >&2
        exit 2
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/render-all.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

for package in lsp-plugins-vst dpf-plugins-vst; do
    dpkg -L "$package" 2>/dev/null | grep '\.so$'
done | sort -u >"$work/plugins"
count=$(grep -c . "$work/plugins")

if [ "$count" -gt 0 ]; then
    if ! "$bin/democlip" "$work/in.wav" --seconds 2 >/dev/null; then
        echo "render-all: democlip could not write the input" >&2
        exit 2
    fi
    mkdir "$work/results"
    xargs -n 1 -P "$jobs" sh "$0" --one "$bin" "$work/in.wav" "$seconds" "$work/results" <"$work/plugins"
    cat "$work/results"/*.result 2>/dev/null | sort -k 2
fi

results=$(cat "$work/results"/*.result 2>/dev/null)
tally() {
    printf '%s\n' "$results" | grep -c "^$1 "
}
faults=$(tally FXHOST)
missing=$((count - $(printf '%s\n' "$results" | grep -c .)))
echo "render-all: $count libraries: $(tally ok) ok, $(tally crash) crash, $(tally hang) hang," \
    "$(tally non-finite) non-finite, $(tally no-plugin) no plug-in, $(tally error) other error;" \
    "fxhost misbehaved $faults times, $missing not reported"
[ "$faults" -eq 0 ] && [ "$missing" -eq 0 ]
