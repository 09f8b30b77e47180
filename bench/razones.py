#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Prints, as a Markdown table, the ratio of each Lista median to the median
of its forward_list twin, from the JSON that listas-bench writes with
--benchmark_out_format=json and --benchmark_repetitions. Given the JSON of
more runs as well, gives each pair's median ratio over all the runs and the
lowest and highest, so that the table shows how much the ratios move from
run to run; the times are the first run's."""
import json
import statistics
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


def main(path, *otros):
    m = medianas(path)
    todas = [m] + [medianas(o) for o in otros]
    filas = []
    for nombre, tiempo in m.items():
        if nombre.startswith("Lista/"):
            _, op, n = nombre.split("/")
            filas.append((ORDEN.index(op), int(n), op, tiempo, m["forward_list/%s/%s" % (op, n)]))
    extra = (" median ratio, %d runs | lowest | highest |" % len(todas)) if otros else ""
    print("| operation | N | Lista (ns) | forward_list (ns) | ratio |" + extra)
    print("|---|---:|---:|---:|---:|" + ("---:|---:|---:|" if otros else ""))
    for _, n, op, tiempo, gemelo in sorted(filas):
        fila = "| %s | %d | %s | %s | %.3f |" % (op, n, ns(tiempo), ns(gemelo), tiempo / gemelo)
        if otros:
            r = [razon(x, op, n) for x in todas]
            fila += " %.3f | %.3f | %.3f |" % (statistics.median(r), min(r), max(r))
        print(fila)


if __name__ == "__main__":
    main(*(sys.argv[1:] if len(sys.argv) > 1 else ["bench.json"]))
