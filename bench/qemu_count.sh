#!/bin/sh
# Counts the ARM instructions a program executes inside some code ranges,
# one qemu trace line per instruction.
# Usage: qemu_count.sh RANGES PROGRAM [ARGS...]
#   RANGES as qemu's -dfilter takes them: 0xSTART+0xSIZE or 0xSTART..0xEND, comma-separated
#   QEMU_CPU picks the emulated processor (qemu's default otherwise).
set -eu
ranges=$1
shift
qemu-arm -L / ${QEMU_CPU:+-cpu "$QEMU_CPU"} -singlestep -d exec,nochain -dfilter "$ranges" \
    -D /dev/fd/3 "$@" 3>&1 >/dev/null 2>&1 | grep -c '^Trace' || true
