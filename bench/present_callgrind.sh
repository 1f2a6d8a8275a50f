#!/bin/sh
# Instructions per frame and per display pixel of every form under callgrind.
# Run from the build folder: bench/present_callgrind.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
frames=20
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for form in $("$here/present_frames" list | sed 's/^[^:]*://'); do
    valgrind --tool=callgrind --callgrind-out-file="$out/$form" \
        --collect-atstart=no --toggle-collect='measured_frames*' \
        "$here/present_frames" "$form" "$frames" >/dev/null 2>&1 || continue
    total=$(sed -n 's/^summary: *//p' "$out/$form")
    awk -v f="$form" -v t="$total" -v n="$frames" \
        'BEGIN { printf "  %-16s %10.0f instructions per frame  %6.2f per display pixel\n", f, t / n, t / n / 76800 }'
done
