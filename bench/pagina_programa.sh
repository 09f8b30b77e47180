#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times listas-traza --html end to end on a 1000-step input over a chain of
# up to 100 nodes (the shape of listas-pagina-bench/1000/100): 100 appends,
# then removals, appends, searches, ordered insertions and prints.
#   bash bench/pagina_programa.sh [LISTAS_TRAZA] [RUNS]
# Prints each run's wall time and the page size; run it pinned, e.g. with
# taskset -c 7 in front.
set -euo pipefail
traza="${1:-build/app/listas-traza}"
veces="${2:-10}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
awk 'BEGIN {
  for (i = 0; i < 1000; i++) {
    if (i < 100) { print "insUltimo " i; continue }
    v = (i * 37) % 100
    m = i % 5
    if (m == 0) print "loBorramos " v
    else if (m == 1) print "insUltimo " ((i * 37 - 37) % 100)
    else if (m == 2) print "loEncuentro " v
    else if (m == 3) print "exiOrden " v
    else print "imprimir paso " i
  }
}' >"$dir/entrada.txt"
for n in $(seq "$veces"); do
  inicio=$(date +%s%N)
  "$traza" --html "$dir/p.html" "$dir/entrada.txt" >/dev/null
  fin=$(date +%s%N)
  us=$(( (fin - inicio) / 1000 ))
  printf 'run %d: %d.%d ms\n' "$n" $((us / 1000)) $((us % 1000 / 100))
done
echo "page: $(stat -c %s "$dir/p.html") bytes"
