# SPDX-License-Identifier: MIT
# Writes the long inputs the timing scripts trace into the folder given,
# the same every run:
#   python3 bench/largas.py DIR
# insultimo.txt: 20,000 appends; the chain grows to 20,000 nodes.
# mezcla.txt and creciente.txt: 200,000 mixed lines on values 0..999, with
# an imprimir every 1,000 lines. In "mezcla" removals come four times as
# often as each other operation, and the chain ends at 2,684 nodes; in
# "creciente" every operation comes as often, and the chain grows to 66,593
# nodes.
import random
import sys

carpeta = sys.argv[1]
with open(f"{carpeta}/insultimo.txt", "w") as f:
    for i in range(20000):
        f.write(f"insUltimo {i}\n")
ops = ["insPrimero", "insUltimo", "exiOrden", "loBorramos", "loEncuentro",
       "vacia"]
for nombre, pesos in (("mezcla", [1, 1, 1, 4, 1, 1]),
                      ("creciente", [1, 1, 1, 1, 1, 1])):
    r = random.Random(9)
    with open(f"{carpeta}/{nombre}.txt", "w") as f:
        for i in range(200000):
            if i % 1000 == 999:
                f.write(f"imprimir linea {i + 1}\n")
                continue
            op = r.choices(ops, pesos)[0]
            f.write("vacia\n" if op == "vacia" else f"{op} {r.randrange(1000)}\n")
