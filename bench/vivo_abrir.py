# SPDX-License-Identifier: MIT
"""Times the live page (build-web/listas-vivo.html) in headless Chromium:
how long it takes to be ready (from asking for the page to its tracer
taking lines), and how long an Enter takes to draw its step, on a chain of
40 nodes: the session holds 39 appends and the 40th is typed.

    /usr/bin/python3 bench/vivo_abrir.py [LISTAS_VIVO_HTML] [RUNS]

Prints each run, then the medians. The step is timed inside the page,
from the Enter key's event to the step's drawing being laid out. Needs
Debian's chromium, chromium-driver and python3-selenium; run it pinned
(taskset -c 9 in front) on a quiet machine.
"""

import os
import statistics
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests",
                                "navegador"))
from navegador import Navegador  # noqa: E402

# Notes the time of the next Enter on the field, and of the first layout
# after the drawing of the new step is in the page.
MIRAR = """
const entrada = document.getElementById('entrada');
window.tiempoPaso = null;
entrada.addEventListener('keydown', e => {
  if (e.key !== 'Enter') return;
  const inicio = performance.now();
  const n = document.querySelectorAll('section.paso').length + 1;
  const ver = () => {
    const s = document.querySelector('#paso-' + n + ' svg.despues');
    if (s && s.getBoundingClientRect().width > 0) {
      window.tiempoPaso = performance.now() - inicio;
    } else {
      requestAnimationFrame(ver);
    }
  };
  requestAnimationFrame(ver);
}, {capture: true});
"""


def main():
    vivo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                           else "build-web/listas-vivo.html")
    veces = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    lineas = ["insUltimo %d" % i for i in range(1, 40)]
    hash = "#traza=" + urllib.parse.quote("\n".join(lineas), safe="")
    nav = Navegador()
    d = nav.driver
    listos, pasos, vacios = [], [], []
    try:
        for vez in range(veces):
            for destino, tiempos in (("", vacios), (hash, listos)):
                d.get("about:blank")
                inicio = time.monotonic()
                d.get("file://" + vivo + destino)
                while not d.execute_script(
                        "return document.documentElement.hasAttribute('data-listo')"):
                    pass
                tiempos.append((time.monotonic() - inicio) * 1000)
            d.execute_script(MIRAR)
            d.find_element("id", "entrada").send_keys("insUltimo 40\ue007")
            while d.execute_script("return window.tiempoPaso") is None:
                time.sleep(0.005)
            pasos.append(d.execute_script("return window.tiempoPaso"))
            assert len(d.find_elements("css selector",
                                       "#paso-40 svg.despues g.n")) == 40
            print("run %d: ready %.0f ms empty, %.0f ms with 39 lines; "
                  "40th step drawn %.1f ms after Enter"
                  % (vez + 1, vacios[-1], listos[-1], pasos[-1]))
        print("median: ready %.0f ms empty, %.0f ms with 39 lines; step %.1f ms;"
              " page of %d bytes" % (statistics.median(vacios),
                                     statistics.median(listos),
                                     statistics.median(pasos),
                                     os.path.getsize(vivo)))
    finally:
        nav.cerrar()


if __name__ == "__main__":
    main()
