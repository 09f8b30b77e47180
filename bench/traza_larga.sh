#!/usr/bin/env bash
# What tracing costs over the operations themselves, on long inputs:
#   bash bench/traza_larga.sh [BUILD]
# BUILD is the build folder (build by default), which must hold
# app/listas-traza and bench/listas-desnudo; nothing is built here. Each
# input is run by the bare program (the same lines read the same way and
# applied to a Lista, writing only what imprimir writes), by listas-traza
# --sin-diagrama and, on the first two inputs, by the default text trace,
# all into /dev/null, VECES times each (5), one command after another in the
# same run, pinned to core CPU (10) with taskset. The table gives the median
# of each and their ratios; CASOS picks the inputs (insultimo mezcla
# creciente). With hyperfine installed it times the runs, else bash does.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$raiz/build}" && pwd)"
traza="$build/app/listas-traza"
desnudo="$build/bench/listas-desnudo"
for programa in "$traza" "$desnudo"; do
  [ -x "$programa" ] || { echo "no $programa: build it first" >&2; exit 1; }
done
cpu="${CPU:-10}"
veces="${VECES:-5}"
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

# Times `$@` VECES times into /dev/null, pinned; writes the median in
# seconds to standard output.
medir() {
  local salida="$dir/tiempos.json"
  if command -v hyperfine >/dev/null; then
    local orden
    printf -v orden '%q ' "$@"
    taskset -c "$cpu" hyperfine --style none --runs "$veces" --warmup 1 \
      --export-json "$salida" "$orden >/dev/null" >/dev/null
    python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$salida"
  else
    local TIMEFORMAT=%R
    for ((vez = 0; vez < veces; vez++)); do
      { time taskset -c "$cpu" "$@" >/dev/null; } 2>&1
    done | sort -g | sed -n "$(((veces + 1) / 2))p"
  fi
}

echo "listas-traza against the bare program, pinned to core $cpu, medians of $veces runs"
echo
echo "| input | bare | --sin-diagrama | default | --sin-diagrama / bare | default / --sin-diagrama |"
echo "|---|---:|---:|---:|---:|---:|"
for caso in ${CASOS:-insultimo mezcla creciente}; do
  entrada="$dir/$caso.txt"
  desnudo_s="$(medir "$desnudo" "$entrada")"
  sin_s="$(medir "$traza" --sin-diagrama "$entrada")"
  if [ "$caso" = creciente ]; then
    texto_s=""
  else
    texto_s="$(medir "$traza" "$entrada")"
  fi
  python3 - "$caso" "$desnudo_s" "$sin_s" "$texto_s" <<'PY'
import sys
caso, desnudo, sin, texto = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
fila = [caso, "%.3f s" % desnudo, "%.3f s" % sin]
if texto:
    fila += ["%.3f s" % float(texto), "%.2f×" % (sin / desnudo), "%.2f×" % (float(texto) / sin)]
else:
    fila += ["", "%.2f×" % (sin / desnudo), ""]
print("| " + " | ".join(fila) + " |")
PY
done
