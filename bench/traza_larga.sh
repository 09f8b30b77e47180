#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What tracing costs over the operations themselves, on long inputs:
#   bash bench/traza_larga.sh [BUILD...]
# Each BUILD folder (build by default) must hold app/listas-traza and
# bench/listas-desnudo; nothing is built here, and several folders (a
# version before a change and one after) are measured in the same run, a
# table row each. Each
# input is run by the bare program (the same lines read the same way and
# applied to a Lista, writing only what imprimir writes), by listas-traza
# --sin-diagrama and, on the first two inputs, by the default text trace,
# all into /dev/null, VECES times each (5), taking turns, pinned to core CPU
# (10) with taskset. The tables give the median CPU time (user and system)
# and wall time of each and their ratios: other work on the machine that
# lands on the core lengthens the wall time, hardly the CPU time. CASOS
# picks the inputs (insultimo mezcla creciente). Needs perf.
set -euo pipefail
. "$(dirname "$0")/builds.sh"
cpu="${CPU:-10}"
veces="${VECES:-5}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# The long inputs: insultimo, mezcla and creciente (bench/largas.py says
# what each holds).
python3 "$(dirname "$0")/largas.py" "$dir"

# Every run of this script on the one core, the programs' too.
taskset -cp "$cpu" $$ >/dev/null

# The command line of program $1 of build $3 on input $2, in the array
# `orden`.
ordenDe() {
  case "$1" in
    desnudo) orden=("$3/bench/listas-desnudo" "$2") ;;
    sin-diagrama) orden=("$3/app/listas-traza" --sin-diagrama "$2") ;;
    texto) orden=("$3/app/listas-traza" "$2") ;;
  esac
}

# The runs take turns, so that a change in the machine's load falls on all
# of them alike; a first round warms the caches and is not counted. Each
# line of $dir/tiempos is: input, build, program, start and end of the
# wall time in seconds, CPU milliseconds (user and system, perf's
# task-clock).
for caso in ${CASOS:-insultimo mezcla creciente}; do
  programas="desnudo sin-diagrama"
  [ "$caso" = creciente ] || programas+=" texto"
  for ((vez = 0; vez <= veces; vez++)); do
    for ((b = 0; b < ${#builds[@]}; b++)); do
      for programa in $programas; do
        ordenDe "$programa" "$dir/$caso.txt" "${builds[b]}"
        inicio=$EPOCHREALTIME
        perf stat -x, -e task-clock -o "$dir/perf" -- "${orden[@]}" >/dev/null
        fin=$EPOCHREALTIME
        cpu_ms="$(grep task-clock "$dir/perf" | cut -d, -f1)"
        ((vez == 0)) || echo "$caso $b $programa $inicio $fin $cpu_ms" >>"$dir/tiempos"
      done
    done
  done
done

python3 - "$dir/tiempos" "$cpu" "$veces" "${builds[@]}" <<'PY'
import collections, os, statistics, sys
pared = collections.defaultdict(list)
cpu = collections.defaultdict(list)
casos = []
for linea in open(sys.argv[1]):
    caso, b, programa, inicio, fin, ms = linea.split()
    if caso not in casos:
        casos.append(caso)
    pared[caso, int(b), programa].append(float(fin) - float(inicio))
    cpu[caso, int(b), programa].append(float(ms) / 1000)
builds = [os.path.basename(b) for b in sys.argv[4:]]
varios = len(builds) > 1
programas = ("desnudo", "sin-diagrama", "texto")
for titulo, tiempos in (("CPU time (user + system)", cpu), ("wall time", pared)):
    print(f"listas-traza against the bare program, {titulo}, pinned to core "
          f"{sys.argv[2]}, medians of {sys.argv[3]} runs taking turns\n")
    print(("| build " if varios else "") + "| input | bare | --sin-diagrama | default | --sin-diagrama / bare | default / --sin-diagrama |")
    print(("|---" if varios else "") + "|---|---:|---:|---:|---:|---:|")
    for caso in casos:
        for b, nombre in enumerate(builds):
            m = {p: statistics.median(tiempos[caso, b, p])
                 for p in programas if tiempos[caso, b, p]}
            fila = ([nombre] if varios else []) + [caso]
            fila += ["%.2f s" % m[p] if p in m else "" for p in programas]
            fila.append("%.2f×" % (m["sin-diagrama"] / m["desnudo"]))
            fila.append("%.2f×" % (m["texto"] / m["sin-diagrama"]) if "texto" in m else "")
            print("| " + " | ".join(fila) + " |")
    print()
PY
