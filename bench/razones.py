#!/usr/bin/env python3
"""Prints, as a Markdown table, the ratio of each Lista median to the median
of its forward_list twin, from the JSON that listas-bench writes with
--benchmark_out_format=json and --benchmark_repetitions."""
import json
import sys


ORDEN = ["insPrimero", "insUltimo", "exiOrden", "loEncuentro", "loBorramos", "recorrer",
         "imprimir"]


def ns(t):
    return "%.1f" % t if t < 100 else "%.0f" % t


def main(path):
    with open(path, encoding="utf-8") as f:
        datos = json.load(f)
    medianas = {}
    for b in datos["benchmarks"]:
        if b.get("aggregate_name") == "median":
            medianas[b["run_name"]] = b["real_time"]
    filas = []
    for nombre, tiempo in medianas.items():
        if nombre.startswith("Lista/"):
            _, op, n = nombre.split("/")
            gemelo = medianas["forward_list/%s/%s" % (op, n)]
            filas.append((ORDEN.index(op), int(n), op, tiempo, gemelo))
    print("| operation | N | Lista (ns) | forward_list (ns) | ratio |")
    print("|---|---:|---:|---:|---:|")
    for _, n, op, tiempo, gemelo in sorted(filas):
        print("| %s | %d | %s | %s | %.3f |" % (op, n, ns(tiempo), ns(gemelo), tiempo / gemelo))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "bench.json")
