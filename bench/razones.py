#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints, as a Markdown table, the ratio of each Lista median to the median
of its forward_list twin, from the JSON that listas-bench writes with
--benchmark_out_format=json and --benchmark_repetitions. Given the JSON of a
second run as well, adds that run's ratios as one more column, so that the
table shows how much the ratios move from run to run."""
import json
import sys


ORDEN = ["insPrimero", "insUltimo", "exiOrden", "loEncuentro", "loBorramos", "recorrer",
         "imprimir"]


def ns(t):
    return "%.1f" % t if t < 100 else "%.0f" % t


def medianas(path):
    with open(path, encoding="utf-8") as f:
        datos = json.load(f)
    return {b["run_name"]: b["real_time"] for b in datos["benchmarks"]
            if b.get("aggregate_name") == "median"}


def razon(m, op, n):
    return m["Lista/%s/%s" % (op, n)] / m["forward_list/%s/%s" % (op, n)]


def main(path, otro=None):
    m = medianas(path)
    m2 = medianas(otro) if otro else None
    filas = []
    for nombre, tiempo in m.items():
        if nombre.startswith("Lista/"):
            _, op, n = nombre.split("/")
            filas.append((ORDEN.index(op), int(n), op, tiempo, m["forward_list/%s/%s" % (op, n)]))
    extra = " ratio, another run |" if m2 else ""
    print("| operation | N | Lista (ns) | forward_list (ns) | ratio |" + extra)
    print("|---|---:|---:|---:|---:|" + ("---:|" if m2 else ""))
    for _, n, op, tiempo, gemelo in sorted(filas):
        fila = "| %s | %d | %s | %s | %.3f |" % (op, n, ns(tiempo), ns(gemelo), tiempo / gemelo)
        if m2:
            fila += " %.3f |" % razon(m2, op, n)
        print(fila)


if __name__ == "__main__":
    main(*(sys.argv[1:3] if len(sys.argv) > 1 else ["bench.json"]))
