#!/bin/sh
# Counts the ARM instructions a program runs between count_start() and
# count_stop() (count_markers.h), under this build's emulator with the
# counting plugin. Usage: qemu_count.sh PROGRAM [ARGS...]; QEMU_CPU picks
# another processor than the build's own.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=$1
marker() { @CMAKE_NM@ "$program" | awk -v n="$1" '$3 == n { print "0x" $1 }'; }
@BENCH_EMULATOR@ ${QEMU_CPU:+-cpu "$QEMU_CPU"} -d plugin \
    -plugin "$here/libcount_plugin.so,start=$(marker count_start),stop=$(marker count_stop)" "$@" 2>&1 >/dev/null |
    awk '/^instructions/ { print $2 }'
