#!/usr/bin/env bash
# Times listas-traza on long inputs and measures its output and its memory:
#   bash bench/traza_larga.sh [PROGRAM]
# PROGRAM defaults to build/app/listas-traza (build it first); with CPU set
# (CPU=7), every run is pinned to that core. Each case is run three times;
# the lines give wall time, output bytes and the peak resident set size (max
# RSS) of every run.
set -euo pipefail
cd "$(dirname "$0")/.."
programa="${1:-build/app/listas-traza}"
command -v /usr/bin/time >/dev/null || { echo "needs /usr/bin/time (Debian: time)" >&2; exit 1; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# 20,000 appends: the chain grows to 20,000 nodes.
python3 - "$dir/insultimo.txt" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    for i in range(20000):
        f.write(f"insUltimo {i}\n")
PY

# 200,000 mixed lines, the same every run, on values 0..999, with an
# imprimir every 1,000 lines. In "mezcla" removals come four times as often
# as each other operation, and the chain ends at 2,684 nodes; in
# "creciente" every operation comes as often, and the chain grows to 66,593
# nodes.
python3 - "$dir" <<'PY'
import random, sys
ops = ["insPrimero", "insUltimo", "exiOrden", "loBorramos", "loEncuentro",
       "vacia"]
for nombre, pesos in (("mezcla", [1, 1, 1, 4, 1, 1]),
                      ("creciente", [1, 1, 1, 1, 1, 1])):
    r = random.Random(9)
    with open(f"{sys.argv[1]}/{nombre}.txt", "w") as f:
        for i in range(200000):
            if i % 1000 == 999:
                f.write(f"imprimir linea {i + 1}\n")
                continue
            op = r.choices(ops, pesos)[0]
            f.write("vacia\n" if op == "vacia" else f"{op} {r.randrange(1000)}\n")
PY

fijar=()
[ -n "${CPU:-}" ] && fijar=(taskset -c "$CPU")
for caso in ${CASOS:-insultimo mezcla creciente}; do
  for opciones in "" "--sin-diagrama"; do
    for vez in 1 2 3; do
      "${fijar[@]}" /usr/bin/time -f "%e %M" -o "$dir/tiempo" \
        "$programa" $opciones "$dir/$caso.txt" >"$dir/salida"
      read -r segundos kb <"$dir/tiempo"
      printf '%-9s %-14s run %d: %6.2f s  %11d bytes of output  max RSS %6d KB\n' \
        "$caso" "${opciones:-(default)}" "$vez" "$segundos" \
        "$(stat -c %s "$dir/salida")" "$kb"
    done
  done
done
