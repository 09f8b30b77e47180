# SPDX-License-Identifier: MIT
"""Times how long headless Chromium takes to open the page of listas-traza
--html for traces of 1,000 and 10,000 steps over a chain of up to 100 nodes
(the shape of bench/pagina_programa.sh), until the page's script has shown
the first step.

    /usr/bin/python3 bench/pagina_abrir.py [LISTAS_TRAZA] [RUNS]

Prints each run's time and the page's size, then the median of each size
and their ratio. Needs Debian's chromium, chromium-driver and
python3-selenium; run it pinned (taskset -c 9 in front) on a quiet machine.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests",
                                "navegador"))
from navegador import Navegador  # noqa: E402


def entrada(pasos, archivo):
    """Writes `pasos` lines: 100 appends, then removals, appends, searches,
    ordered insertions and prints of values 0..99, in turn."""
    with open(archivo, "w") as f:
        for i in range(pasos):
            v = (i * 37) % 100
            if i < 100:
                f.write("insUltimo %d\n" % i)
            else:
                f.write(["loBorramos %d\n" % v,
                         "insUltimo %d\n" % ((i * 37 - 37) % 100),
                         "loEncuentro %d\n" % v, "exiOrden %d\n" % v,
                         "imprimir paso %d\n" % i][i % 5])


def main():
    traza = sys.argv[1] if len(sys.argv) > 1 else "build/app/listas-traza"
    veces = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    dir = tempfile.mkdtemp(prefix="listas-abrir-")
    nav = Navegador()
    medianas = {}
    try:
        for pasos in (1000, 10000):
            txt = os.path.join(dir, "p%d.txt" % pasos)
            pagina = os.path.join(dir, "p%d.html" % pasos)
            entrada(pasos, txt)
            subprocess.run([traza, "--html", pagina, txt], check=True,
                           stdout=subprocess.DEVNULL)
            tiempos = []
            for vez in range(veces):
                nav.driver.get("about:blank")
                inicio = time.monotonic()
                nav.driver.get("file://" + pagina)
                # The first step is on show once the script has run.
                nav.driver.find_element("css selector",
                                        "section[aria-current]")
                tiempos.append(time.monotonic() - inicio)
                print("%5d steps, run %d: %6.2f s" % (pasos, vez + 1,
                                                     tiempos[-1]))
            print("%5d steps: page of %d bytes" % (pasos,
                                                   os.path.getsize(pagina)))
            medianas[pasos] = statistics.median(tiempos)
        print("median: 1,000 steps %.2f s, 10,000 steps %.2f s, ratio %.1f"
              % (medianas[1000], medianas[10000],
                 medianas[10000] / medianas[1000]))
    finally:
        nav.cerrar()
        for f in os.listdir(dir):
            os.remove(os.path.join(dir, f))
        os.rmdir(dir)


if __name__ == "__main__":
    main()
