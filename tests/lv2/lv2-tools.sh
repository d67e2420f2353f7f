#!/bin/sh
# The bundles through Debian's LV2 tools, as a user's host would see them.
#   lv2-tools.sh info BUNDLES URI PORTS   lv2info lists the plug-in with exactly PORTS ports
#   lv2-tools.sh bench BUNDLES URI...     lv2bench runs every plug-in named
#   lv2-tools.sh validate BUNDLE          the bundle's Turtle files pass lv2_validate
#   lv2-tools.sh render BUNDLES URI FXHOST LIBRARY WORK
#                                         lv2file's render of noise equals fxhost's render
#                                         through the VST 2 library, sample for sample
set -eu
mode=$1
shift
case "$mode" in
info)
    out=$(LV2_PATH=$1 lv2info "$2")
    echo "$out"
    last=$(($3 - 1))
    echo "$out" | grep -q "^	Port $last:$" || { echo "no port $last" >&2; exit 1; }
    if echo "$out" | grep -q "^	Port $3:$"; then echo "more than $3 ports" >&2; exit 1; fi
    echo "$out" | grep -q "Binary: .*\.so$" || { echo "no binary" >&2; exit 1; }
    echo "$out" | grep -q "X11UI" || { echo "no X11 editor" >&2; exit 1; }
    ;;
bench)
    bundles=$1
    shift
    out=$(LV2_PATH=$bundles lv2bench)
    echo "$out"
    for uri in "$@"; do
        echo "$out" | grep -Eq "^[0-9.]+ $uri$" || { echo "lv2bench did not run $uri" >&2; exit 1; }
    done
    ;;
validate)
    out=$(lv2_validate "$1"/*.ttl 2>&1)
    echo "$out"
    echo "$out" | grep -q "^Found 0 errors" || exit 1
    ;;
render)
    work=$5
    rm -rf "$work"
    mkdir -p "$work"
    sox -n -r 44100 -c 2 -b 32 -e floating-point "$work/in.wav" synth 4 whitenoise vol 0.5
    LV2_PATH=$1 lv2file -i "$work/in.wav" -o "$work/lv2.wav" -b 512 --ignore-clipping "$2"
    "$3" render "$4" "$work/in.wav" "$work/vst.wav" --block 512
    sox "$work/lv2.wav" -t f32 "$work/lv2.f32"
    sox "$work/vst.wav" -t f32 "$work/vst.f32"
    sox "$work/in.wav" -t f32 "$work/in.f32"
    cmp "$work/lv2.f32" "$work/vst.f32"
    # A plug-in that passed the input through would prove nothing.
    if cmp -s "$work/in.f32" "$work/vst.f32"; then echo "the render is the input" >&2; exit 1; fi
    echo "identical: $(wc -c <"$work/lv2.f32") bytes"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
