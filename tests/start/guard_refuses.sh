#!/bin/sh
# Runs the C library floor's guard on a binary that breaks it: the guard must
# fail and print exactly the expected lines, in any order.
# Usage: guard_refuses.sh GUARD FLOOR BINARY EXPECTED_LINE...
set -u
guard=$1 floor=$2 binary=$3
shift 3
if out=$("$guard" "$floor" "$binary"); then
    echo "the guard passed $binary:"; echo "$out"; exit 1
fi
expected=$(for line in "$@"; do echo "$line"; done | LC_ALL=C sort)
got=$(echo "$out" | LC_ALL=C sort)
[ "$got" = "$expected" ] || { printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got"; exit 1; }
