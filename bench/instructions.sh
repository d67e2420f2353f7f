#!/bin/sh
# Instructions per frame spent inside each plug-in, counted by callgrind (repeatable on
# a busy machine, unlike times). fxhost renders 10 s and 5 s of 44.1 kHz stereo noise
# through the plug-in; the difference, less the same difference for a pass-through
# plug-in, divided by the 5 s of frames, is the plug-in's own cost per frame.
#   bench/instructions.sh [BUILD_BIN]      (default: build/linux-x64/bin)
set -eu
cd "$(dirname "$0")/.."
bin=${1:-build/linux-x64/bin}
for tool in valgrind sox; do
    command -v "$tool" >/dev/null || { echo "instructions.sh: needs $tool (Debian package $tool)" >&2; exit 2; }
done
[ -x "$bin/fxhost" ] && [ -f "$bin/PROBE.so" ] || {
    echo "instructions.sh: build fxhost and the plug-ins first (cmake --build --preset linux-x64)" >&2
    exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sox -n -r 44100 -c 2 -b 16 "$work/long.wav" synth 10 whitenoise vol 0.5
sox -n -r 44100 -c 2 -b 16 "$work/short.wav" synth 5 whitenoise vol 0.5
frames=$((5 * 44100))

# Instructions of one render, all of fxhost's.
count() {
    input=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/out" "$bin/fxhost" render "$@" --no-isolate \
        "$work/$input.wav" "$work/rendered.wav" >/dev/null 2>&1
    sed -n 's/^summary: \([0-9]*\).*/\1/p' "$work/out"
}

# Instructions per frame of a render's plug-in, with the pass-through's subtracted.
perFrame() {
    long=$(count long "$@")
    short=$(count short "$@")
    echo "$(( (long - short) / frames - baseline ))"
}

baseline=0
baseline=$(perFrame "$bin/PROBE.so")

printf '%-44s %s\n' "plug-in, setting" "instructions per stereo frame"
measure() {
    label=$1
    shift
    printf '%-44s %s\n' "$label" "$(perFrame "$@")"
}
so=$bin
measure "vorTrem, sine 5 Hz, depth 100%" "$so/VORTREM.so" --set freqnote=0.16666667
measure "vorPan, sine 2 Hz, depth 100%" "$so/VORPAN.so" --set freqnote=0.06666667
measure "vorTrem, saw (nice) 5 Hz" "$so/VORTREM.so" --set freqnote=0.16666667 --set "osc wave=0.432"
measure "KZM, default program, playing at 120 bpm" "$so/KZM.so" --tempo 120
measure "Wibbo, defaults" "$so/WIBBO.so"
if [ "${ALL:-0}" = 1 ]; then
    for wave in "sawtooth 0.2" "square 0.6" "square (nice) 0.75" "s&h 0.9"; do
        name=${wave% *}
        value=${wave##* }
        measure "vorTrem, $name 5 Hz" "$so/VORTREM.so" --set freqnote=0.16666667 --set "osc wave=$value"
        measure "vorPan, $name 2 Hz" "$so/VORPAN.so" --set freqnote=0.06666667 --set "osc wave=$value"
    done
    measure "vorTrem, sine, tempo and bar sync" "$so/VORTREM.so" --tempo 120 --set "t.sync=1" --set "h.sync=1"
    measure "KZM, RandomBS and RandPtch" "$so/KZM.so" --tempo 120 --set randombs=1 --set randptch=1
    measure "Wibbo, interpolated" "$so/WIBBO.so" --set interp=1
    measure "Wibbo, backwards" "$so/WIBBO.so" --set direction=0
    measure "Wibbo, recursive oscillator" "$so/WIBBO.so" --set "freq - c=0.3"
fi
