#!/bin/sh
# Counts the ARM instructions a program runs between count_start() and
# count_stop() (count_markers.h), under this build's emulator with the
# counting plugin; with --whole, all it runs from the process start (the
# loader included) to its end. Usage: qemu_count.sh [--whole] PROGRAM [ARGS...];
# QEMU_CPU picks another processor than the build's own, QEMU_SET_ENV sets
# the program's environment (qemu's own variable).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
whole=""
if [ "$1" = --whole ]; then whole=yes; shift; fi
program=$1
marker() { @CMAKE_NM@ "$program" | awk -v n="$1" '$3 == n { print "0x" $1 }'; }
plugin="$here/libcount_plugin.so"
[ -n "$whole" ] || plugin="$plugin,start=$(marker count_start),stop=$(marker count_stop)"
@BENCH_EMULATOR@ ${QEMU_CPU:+-cpu "$QEMU_CPU"} -d plugin -plugin "$plugin" "$@" 2>&1 >/dev/null |
    awk '/^instructions/ { print $2 }'
