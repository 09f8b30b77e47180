#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the page costs over the default text trace on the long inputs of
# largas.py (insultimo: 20,000 appends; mezcla: 200,000 mixed lines):
#   bash bench/pagina_larga.sh [BUILD...]
# Each BUILD folder (build by default) must hold app/listas-traza and
# bench/listas-desnudo; nothing is built here, and several folders (a
# version before a change and one after) are measured in the same run, a
# table row each. Each input is traced by the default text trace and by
# --html PAGE (with the same text trace), into /dev/null and a page in a
# temporary folder, VECES times each (3), taking turns, pinned to core CPU
# (10) with taskset. The table gives the median CPU time (user and system,
# perf's task-clock) and wall time of each, their ratio, the median peak
# memory (maximum resident set, from /usr/bin/time) of --html and the
# page's size. CASOS picks the inputs (insultimo mezcla). Needs perf.
set -euo pipefail
. "$(dirname "$0")/builds.sh"
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian: time)" >&2; exit 1; }
cpu="${CPU:-10}"
veces="${VECES:-3}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# The long inputs (bench/largas.py says what each holds).
python3 "$(dirname "$0")/largas.py" "$dir"

taskset -cp "$cpu" $$ >/dev/null

# Each line of $dir/tiempos: input, build, program, start and end of the
# wall time in seconds, CPU
# milliseconds, peak memory in KiB, page bytes (0 for the text trace).
for caso in ${CASOS:-insultimo mezcla}; do
  for ((vez = 0; vez <= veces; vez++)); do
    for ((b = 0; b < ${#builds[@]}; b++)); do
      for programa in texto html; do
        orden=("${builds[b]}/app/listas-traza")
        [ "$programa" = texto ] || orden+=(--html "$dir/pagina.html")
        orden+=("$dir/$caso.txt")
        rm -f "$dir/pagina.html"
        inicio=$EPOCHREALTIME
        perf stat -x, -e task-clock -o "$dir/perf" -- \
          /usr/bin/time -f %M -o "$dir/rss" -- "${orden[@]}" >/dev/null
        fin=$EPOCHREALTIME
        cpu_ms="$(grep task-clock "$dir/perf" | cut -d, -f1)"
        bytes=0
        [ "$programa" = texto ] || bytes="$(stat -c %s "$dir/pagina.html")"
        ((vez == 0)) ||
          echo "$caso $b $programa $inicio $fin $cpu_ms $(cat "$dir/rss") $bytes" >>"$dir/tiempos"
      done
    done
  done
done

python3 - "$dir/tiempos" "$cpu" "$veces" "${builds[@]}" <<'PY'
import collections, os, statistics, sys
datos = collections.defaultdict(list)
casos = []
for linea in open(sys.argv[1]):
    caso, b, programa, inicio, fin, ms, rss, bytes_ = linea.split()
    pared = float(fin) - float(inicio)
    if caso not in casos:
        casos.append(caso)
    datos[caso, int(b), programa].append(
        (float(ms) / 1000, pared, int(rss), int(bytes_)))
builds = [os.path.basename(b) for b in sys.argv[4:]]
print(f"listas-traza --html against the default text trace, pinned to core "
      f"{sys.argv[2]}, medians of {sys.argv[3]} runs taking turns\n")
print("| build | input | text CPU | --html CPU | CPU ratio | text wall | --html wall | wall ratio | --html peak memory | page |")
print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
for caso in casos:
    for b, nombre in enumerate(builds):
        med = lambda p, i: statistics.median(x[i] for x in datos[caso, b, p])
        fila = [nombre, caso,
                "%.2f s" % med("texto", 0), "%.2f s" % med("html", 0),
                "%.2f×" % (med("html", 0) / med("texto", 0)),
                "%.2f s" % med("texto", 1), "%.2f s" % med("html", 1),
                "%.2f×" % (med("html", 1) / med("texto", 1)),
                "%.1f MiB" % (med("html", 2) / 1024),
                "%.1f MB" % (med("html", 3) / 1e6)]
        print("| " + " | ".join(fila) + " |")
PY
