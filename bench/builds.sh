# SPDX-License-Identifier: MIT
# Read by the timing scripts (frente.sh, traza_larga.sh) with `.`: it sets
# builds to the absolute paths of the build folders in the script's
# arguments (the project's build when there is none), each checked to hold
# app/listas-traza and bench/listas-desnudo, and stops when perf, which
# they time with, is missing.
raiz="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -gt 0 ] || set -- "$raiz/build"
builds=()
for b in "$@"; do
  b="$(cd "$b" && pwd)"
  for programa in "$b/app/listas-traza" "$b/bench/listas-desnudo"; do
    [ -x "$programa" ] || { echo "no $programa: build it first" >&2; exit 1; }
  done
  builds+=("$b")
done
command -v perf >/dev/null || { echo "needs perf (Debian: linux-perf)" >&2; exit 1; }
