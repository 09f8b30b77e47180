#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What one step at the front of a long chain costs the tracer over the bare
# program:
#   bash bench/frente.sh [BUILD...]
# Each BUILD folder (build by default) must hold app/listas-traza and
# bench/listas-desnudo; nothing is built here, and several folders (a
# version before a change and one after) are measured in the same run. For
# each length n in LARGOS (10 1000 60000) there are three inputs: n
# insPrimero, which build a chain of n nodes out of order, and the same lines
# followed by PARES (100000) pairs of steps the list does in O(1) whatever n
# is: in "insPrimero", insPrimero and loBorramos of a value that is then the
# first; in "exiOrden", exiOrden of a value below the first, which goes in
# front, and loBorramos of it. Each input is run by the bare program and by
# listas-traza --sin-diagrama of every build, into /dev/null, VECES times
# each (5), taking turns, pinned to core CPU (10) with taskset. A step's cost
# is the difference of the median CPU times (perf's task-clock) of the input
# with the pairs and the one without, over the 2 x PARES steps; the tables
# give it per build, what the tracer adds to it, and the CPU time of building
# the longest chain with its ratio to bare. Needs perf.
set -euo pipefail
. "$(dirname "$0")/builds.sh"
cpu="${CPU:-10}"
veces="${VECES:-5}"
pares="${PARES:-100000}"
largos="${LARGOS:-10 1000 60000}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

python3 - "$dir" "$pares" $largos <<'PY'
import sys
dir, pares = sys.argv[1], int(sys.argv[2])
for n in map(int, sys.argv[3:]):
    cadena = "".join(f"insPrimero {i % 1000}\n" for i in range(n))
    with open(f"{dir}/cadena{n}.txt", "w") as f:
        f.write(cadena)
    for nombre, par in (("insPrimero", "insPrimero 5000\nloBorramos 5000\n"),
                        ("exiOrden", "exiOrden -1\nloBorramos -1\n")):
        with open(f"{dir}/{nombre}{n}.txt", "w") as f:
            f.write(cadena)
            f.write(par * pares)
PY

taskset -cp "$cpu" $$ >/dev/null

# The runs take turns; a first round warms the caches and is not counted.
# Each line of $dir/tiempos is: build, program, input, n, CPU milliseconds.
for ((vez = 0; vez <= veces; vez++)); do
  for n in $largos; do
    for entrada in cadena insPrimero exiOrden; do
      for ((b = 0; b < ${#builds[@]}; b++)); do
        for programa in desnudo sin-diagrama; do
          if [ "$programa" = desnudo ]; then
            orden=("${builds[b]}/bench/listas-desnudo" "$dir/$entrada$n.txt")
          else
            orden=("${builds[b]}/app/listas-traza" --sin-diagrama "$dir/$entrada$n.txt")
          fi
          perf stat -x, -e task-clock -o "$dir/perf" -- "${orden[@]}" >/dev/null
          ms="$(grep task-clock "$dir/perf" | cut -d, -f1)"
          ((vez == 0)) || echo "$b $programa $entrada $n $ms" >>"$dir/tiempos"
        done
      done
    done
  done
done

python3 - "$dir/tiempos" "$cpu" "$veces" "$pares" "${builds[@]}" <<'PY'
import collections, os, statistics, sys
tiempos = collections.defaultdict(list)
largos = []
for linea in open(sys.argv[1]):
    b, programa, entrada, n, ms = linea.split()
    if int(n) not in largos:
        largos.append(int(n))
    tiempos[int(b), programa, entrada, int(n)].append(float(ms))
cpu, veces, pares = sys.argv[2], sys.argv[3], int(sys.argv[4])
builds = [os.path.basename(b) for b in sys.argv[5:]]
m = {k: statistics.median(v) for k, v in tiempos.items()}
def paso(b, programa, entrada, n):  # µs a step
    return (m[b, programa, entrada, n] - m[b, programa, "cadena", n]) * 1000 / (2 * pares)
print(f"Steps at the front on a chain of n nodes, CPU time a step, pinned to "
      f"core {cpu}, medians of {veces} runs taking turns\n")
print("| build | pairs | n | bare | --sin-diagrama | added |")
print("|---|---|---:|---:|---:|---:|")
for b, nombre in enumerate(builds):
    for entrada in ("insPrimero", "exiOrden"):
        for n in largos:
            d = paso(b, "desnudo", entrada, n)
            t = paso(b, "sin-diagrama", entrada, n)
            print(f"| {nombre} | {entrada} | {n:,} | {d:.3f} µs | {t:.3f} µs "
                  f"| {t - d:+.3f} µs |")
n = max(largos)
print(f"\nBuilding the chain of {n:,} nodes with insPrimero, CPU time\n")
print("| build | bare | --sin-diagrama | --sin-diagrama / bare |")
print("|---|---:|---:|---:|")
for b, nombre in enumerate(builds):
    d, t = m[b, "desnudo", "cadena", n], m[b, "sin-diagrama", "cadena", n]
    print(f"| {nombre} | {d:.1f} ms | {t:.1f} ms | {t / d:.2f}× |")
PY
