#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs gdb in batch mode on the test program with the list printers loaded and
# compares what the printers show with the expected output.
#   prueba.sh GDB PROGRAM PRINTERS COMMANDS EXPECTED
# Ends with status 77, which CTest reports as skipped, when gdb or its Python
# is missing.
set -uo pipefail
gdb=$1 programa=$2 printers=$3 ordenes=$4 esperado=$5

if ! command -v "$gdb" >/dev/null; then
  echo "skipped: gdb not found (Debian: gdb)"
  exit 77
fi
if ! "$gdb" -batch -nx -ex 'python import gdb.printing' >/dev/null 2>&1; then
  echo "skipped: $gdb has no Python support"
  exit 77
fi

# Everything gdb writes, errors included, so that a failing printer shows up
# in the comparison; only the part between the markers is compared.
salida=$("$gdb" -batch -nx -iex 'set debuginfod enabled off' \
  -ex "source $printers" -x "$ordenes" "$programa" 2>&1)
visto=$(printf '%s\n' "$salida" |
  sed -n '/^=== printer output ===$/,/^=== end ===$/p' | sed '1d;$d')

if ! diff -u --label expected --label gdb "$esperado" <(printf '%s\n' "$visto"); then
  echo "--- everything gdb wrote:"
  printf '%s\n' "$salida"
  exit 1
fi
