#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares what two builds of listas-traza write, byte for byte, in every
# mode, on examples/*.txt, examples/ejercicios/*.txt and the long inputs of
# largas.py (insultimo, mezcla, creciente):
#   bash bench/comparar.sh BUILD_ANTES BUILD_DESPUES
# Each mode's standard output, standard error, exit status and, with
# --html, the page are compared; every difference is named, and the script
# fails when there is one. LARGAS=0 leaves the long inputs out.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
antes="$(cd "$1" && pwd)/app/listas-traza"
despues="$(cd "$2" && pwd)/app/listas-traza"
for p in "$antes" "$despues"; do
  [ -x "$p" ] || { echo "no $p: build it first" >&2; exit 1; }
done
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

entradas=("$raiz"/examples/*.txt "$raiz"/examples/ejercicios/*.txt)
if [ "${LARGAS:-1}" != 0 ]; then
  python3 "$raiz/bench/largas.py" "$dir"
  entradas+=("$dir/insultimo.txt" "$dir/mezcla.txt" "$dir/creciente.txt")
fi

# The modes: each a set of options; "PAGINA" stands for the page's path.
modos=(
  ""
  "--recorrido"
  "--sin-diagrama"
  "--json"
  "--json --recorrido"
  "--nodos 3"
  "--nodos 0 --recorrido"
  "--html PAGINA"
  "--html PAGINA --recorrido"
  "--html PAGINA --json --recorrido"
  "--html PAGINA --nodos 3"
  "--html PAGINA --nodos 0"
)

diferencias=0
casos=0
for entrada in "${entradas[@]}"; do
  for modo in "${modos[@]}"; do
    largo="$(wc -l <"$entrada")"
    # Of the long inputs, every stop written, or every node drawn (as the
    # JSON Lines write them), makes tens of gigabytes: those modes are left
    # out, and so is the page of "creciente", whose walks over 66,593 nodes
    # take the version before hours to keep.
    if [ "$largo" -gt 5000 ] && { [[ "$modo" == *--nodos\ 0* ]] ||
      [[ "$modo" == *--recorrido* ]] || [[ "$modo" == *--json* ]] ||
      [[ "$entrada" == */creciente.txt && "$modo" == *--html* ]]; }; then
      continue
    fi
    for lado in antes despues; do
      programa="${!lado}"
      mkdir -p "$dir/$lado"
      # The page has the same name on both sides, for it names the input.
      opciones=(${modo//PAGINA/$dir/$lado/pagina.html})
      rm -f "$dir/$lado/pagina.html"
      set +e
      (cd "$(dirname "$entrada")" &&
        "$programa" "${opciones[@]}" "$(basename "$entrada")" \
          >"$dir/$lado/salida" 2>"$dir/$lado/errores")
      echo $? >"$dir/$lado/estado"
      set -e
    done
    casos=$((casos + 1))
    for f in salida errores estado pagina.html; do
      if [ -e "$dir/antes/$f" ] || [ -e "$dir/despues/$f" ]; then
        if ! cmp -s "$dir/antes/$f" "$dir/despues/$f"; then
          echo "DIFERENTE: $(basename "$entrada") [$modo] $f"
          diferencias=$((diferencias + 1))
        fi
      fi
    done
  done
done
echo "$casos runs compared, $diferencias differences"
[ "$diferencias" -eq 0 ]
