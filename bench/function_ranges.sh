#!/bin/sh
# Code ranges of named functions of an ARM program, for qemu_count.sh.
# Usage: function_ranges.sh PROGRAM NAME...  (NAME without its parameter list)
set -eu
program=$1
shift
arm-linux-gnueabihf-nm -S -C "$program" | awk -v names="$*" '
    BEGIN { n = split(names, want, " ") }
    { name = $0; sub(/^[0-9a-f]+ [0-9a-f]+ [tTwW] /, "", name); sub(/\(.*/, "", name)
      for (i = 1; i <= n; i++) if (name == want[i] && NF >= 4) { printf "%s0x%s+0x%s", sep, $1, $2; sep = "," } }
    END { print "" }'
