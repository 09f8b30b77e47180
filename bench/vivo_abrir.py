# SPDX-License-Identifier: MIT
"""Times the live page (build-web/listas-vivo.html) in headless Chromium:
how long it takes to be ready (from asking for the page to its tracer
taking lines), and, for a session of 10 lines and one of 2,000, how long
an Enter takes to draw its step, Deshacer to take it back, and an address
put in the open page to open its session.

    taskset -c 6 /usr/bin/python3 bench/vivo_abrir.py [LISTAS_VIVO_HTML] [RUNS] [LINES...]

The lines are appends, `insUltimo 1` to `insUltimo N`: each walks the whole
chain, whose drawing holds 40 nodes and a mark for the rest. Each time is
taken inside the page, from the key's or the click's event, or from the
address changing, to the drawing of the step on show being laid out.
Prints each run, then the medians and the ratio of each time at the
longest session to the shortest. Needs Debian's chromium, chromium-driver
and python3-selenium; run it pinned to one core (taskset -c 6 in front) on
a quiet machine.
"""

import os
import statistics
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests",
                                "navegador"))
from navegador import Navegador  # noqa: E402

# Starts the clock at the next Enter on the field or click on Deshacer, or
# when window.empezar() is called, and stops it at the first layout where
# the page shows `pasos` steps and the drawing of the last one.
MIRAR = """
const pasos = arguments[0];
window.tiempo = null;
const empezar = () => {
  const inicio = performance.now();
  const ver = () => {
    const s = document.querySelector('#paso-' + pasos + ' svg.despues');
    if (document.querySelectorAll('section.paso').length === pasos && s &&
        s.getBoundingClientRect().width > 0) {
      window.tiempo = performance.now() - inicio;
    } else {
      requestAnimationFrame(ver);
    }
  };
  requestAnimationFrame(ver);
};
const una = {capture: true, once: true};
document.getElementById('entrada').addEventListener('keydown', empezar, una);
document.getElementById('deshacer').addEventListener('click', empezar, una);
window.empezar = empezar;
"""


def direccion(lineas):
    return "#traza=" + urllib.parse.quote("\n".join(lineas), safe="")


def lineas(n):
    return ["insUltimo %d" % i for i in range(1, n + 1)]


class Banco:
    def __init__(self, vivo):
        self.vivo = vivo
        self.nav = Navegador()
        self.d = self.nav.driver

    def abrir(self, hash):
        """Opens the page at `hash`; gives the ms until it takes lines."""
        self.d.get("about:blank")
        inicio = time.monotonic()
        self.d.get("file://" + self.vivo + hash)
        while not self.d.execute_script(
                "return document.documentElement.hasAttribute('data-listo')"):
            pass
        return (time.monotonic() - inicio) * 1000

    def medir(self, pasos, accion):
        """Runs `accion` and gives the ms until step `pasos` is laid out."""
        self.d.execute_script(MIRAR, pasos)
        accion()
        while self.d.execute_script("return window.tiempo") is None:
            time.sleep(0.002)
        return self.d.execute_script("return window.tiempo")

    def vez(self, n):
        """One run on a session of n lines: {what: ms}."""
        t = {"listo": self.abrir(direccion(lineas(n - 1)))}
        t["enter"] = self.medir(n, lambda: self.d.find_element(
            "id", "entrada").send_keys("insUltimo %d\ue007" % n))
        assert len(self.d.find_elements(
            "css selector", "#paso-%d svg.despues g.n" % n)) == min(n, 40)
        t["deshacer"] = self.medir(n - 1, lambda: self.d.find_element(
            "id", "deshacer").click())
        t["direccion"] = self.medir(n, lambda: self.d.execute_script(
            "window.empezar(); location.hash = arguments[0]",
            direccion(lineas(n))))
        return t

    def cerrar(self):
        self.nav.cerrar()


def main():
    vivo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                           else "build-web/listas-vivo.html")
    veces = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    largos = [int(a) for a in sys.argv[3:]] or [10, 2000]
    banco = Banco(vivo)
    que = ("listo", "enter", "deshacer", "direccion")
    nombres = {"listo": "ready with N-1 lines", "enter": "Enter",
               "deshacer": "Deshacer", "direccion": "address of N lines"}
    tiempos = {n: {k: [] for k in que} for n in largos}
    try:
        for vez in range(veces):
            for n in largos:
                t = banco.vez(n)
                for k in que:
                    tiempos[n][k].append(t[k])
                print("run %d, N = %d: " % (vez + 1, n) + "; ".join(
                    "%s %.1f ms" % (nombres[k], t[k]) for k in que))
        medianas = {n: {k: statistics.median(v) for k, v in tiempos[n].items()}
                    for n in largos}
        for n in largos:
            print("median, N = %d: " % n + "; ".join(
                "%s %.1f ms" % (nombres[k], medianas[n][k]) for k in que))
        corto, largo = min(largos), max(largos)
        if corto != largo:
            print("at N = %d against N = %d: " % (largo, corto) + "; ".join(
                "%s %.2f times" % (nombres[k],
                                   medianas[largo][k] / medianas[corto][k])
                for k in que))
        print("page of %d bytes" % os.path.getsize(vivo))
    finally:
        banco.cerrar()


if __name__ == "__main__":
    main()
