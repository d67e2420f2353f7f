#!/bin/sh
# Checks every plug-in DLL in a folder as a Windows loader would see it: the expected
# PE format, one exported name (main), and imports from Windows system DLLs only.
# Usage: check-windows-dlls.sh OBJDUMP FOLDER pe32|pe32+
set -u
objdump=$1
folder=$2
format=$3

case $format in
    pe32) magic='010b' ;;
    pe32+) magic='020b' ;;
    *) echo "unknown format $format" >&2; exit 2 ;;
esac

system_dlls=' kernel32.dll user32.dll gdi32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll advapi32.dll msimg32.dll comdlg32.dll uuid.dll '

count=0
failed=0
for dll in "$folder"/*.dll; do
    [ -f "$dll" ] || continue
    count=$((count + 1))
    name=$(basename "$dll")
    headers=$("$objdump" -p "$dll") || { echo "$name: objdump failed"; failed=1; continue; }

    if ! printf '%s\n' "$headers" | grep -Eq "^Magic[[:space:]]+$magic"; then
        echo "$name: not a $format image"
        failed=1
    fi

    # The export table lists its names after "[Ordinal/Name Pointer] Table".
    exports=$(printf '%s\n' "$headers" |
        sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*\([^[:space:]]*\).*/\1/p' | tr '\n' ' ')
    if [ "$exports" != "main " ]; then
        echo "$name: exports '${exports}', expected exactly 'main'"
        failed=1
    fi

    for import in $(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p'); do
        lower=$(printf '%s' "$import" | tr 'A-Z' 'a-z')
        case "$system_dlls" in
            *" $lower "*) ;;
            *) echo "$name: imports $import, which is not a Windows system DLL"; failed=1 ;;
        esac
    done
    [ $failed -eq 0 ] && echo "$name: $format, exports main only, system imports only"
done

if [ $count -eq 0 ]; then
    echo "no DLL found in $folder"
    exit 1
fi
exit $failed
