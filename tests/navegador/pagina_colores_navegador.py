# SPDX-License-Identifier: MIT
"""The colours of the page of listas-traza --html in a real browser: every
text and mark on show readable against its background in the light and
the dark scheme, in every state a learner sees (a step's result, a stop of
its walk on either chain, a long chain with nodes left out, a question of
Predecir with a node in focus, an entry pointed at), and the drawing on
show saved as a standalone SVG file.

    /usr/bin/python3 pagina_colores_navegador.py LISTAS_TRAZA DEMO [TEST...]

Exits with 77 (skipped) when no browser can be driven."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import colores  # noqa: E402
import navegador  # noqa: E402
import referencias  # noqa: E402

TRAZA = DEMO = None


def pagina(carpeta, nombre, entrada, *opciones):
    """Writes the page of `entrada` (a file name, or text) in `carpeta`."""
    ruta = os.path.join(carpeta, nombre)
    if os.path.exists(entrada):
        subprocess.run([TRAZA, "--html", ruta, *opciones, entrada], check=True,
                       stdout=subprocess.DEVNULL)
    else:
        subprocess.run([TRAZA, "--html", ruta, *opciones],
                       input=entrada.encode(), check=True,
                       stdout=subprocess.DEVNULL)
    return "file://" + ruta


# A chain longer than the drawing, so that runs of nodes stand as marks,
# with a search that moves q and raises a count.
LARGA = "".join("insUltimo %d\n" % v for v in range(1, 31)) + \
    "loEncuentro 20\nexiOrden 25\n"


class Caso(unittest.TestCase, colores.Colores):

    def setUp(self):
        self.carpeta = tempfile.mkdtemp(prefix="listas-colores-")
        self.nav = navegador.Navegador()
        self.d = self.nav.driver
        referencias.vigilar(self)
        self.demo = pagina(self.carpeta, "demo.html", DEMO)
        self.larga = pagina(self.carpeta, "larga.html", LARGA, "--nodos", "8")

    def tearDown(self):
        try:
            referencias.revisar(self, "the page the test ends on")
        finally:
            self.nav.cerrar()
            shutil.rmtree(self.carpeta, ignore_errors=True)

    def abrir(self, url):
        # A fresh load each time: the measure puts copies in the drawings.
        self.d.get("about:blank")
        self.d.get(url)

    def predecir(self, paso, foco):
        """A question open on step `paso`'s chain, the element `foco` (a
        selector) picks in focus."""
        self.abrir(self.demo + "#paso-%d" % (paso - 1))
        self.d.find_element("id", "predecir").click()
        self.d.find_element("id", "siguiente").click()
        self.d.execute_script("document.querySelector(arguments[0]).focus()",
                              foco)

    def apuntar(self):
        """The pointer on an entry of the list of steps."""
        self.abrir(self.demo + "#paso-4")
        self.nav.sobre(self.d.find_element(
            "css selector", "#indice li:nth-child(2) a"))

    # Each state: what it is, how to reach it, and texts it must show.
    ESTADOS = [
        ("step 1, Anterior disabled", lambda c: c.abrir(c.demo + "#paso-1"),
         ["Paso 1 de 16", "q = null", "raiz"]),
        ("loBorramos(7)'s result", lambda c: c.abrir(c.demo + "#paso-9"),
         ["q antes", "quitado", "devuelto", "cambia", "null"]),
        ("a stop on the chain before", lambda c: c.abrir(c.demo + "#paso-9.3"),
         ["p", "q"]),
        ("a stop on the node released", lambda c: c.abrir(c.demo + "#paso-9.19"),
         ["era el 4.º nodo, ya liberado"]),
        ("exiOrden's walk, p2 null", lambda c: c.abrir(c.demo + "#paso-12.5"),
         ["p1", "p2 = null"]),
        ("an insertion's result", lambda c: c.abrir(c.demo + "#paso-6"),
         ["nuevo", "q antes"]),
        ("a print with its caption", lambda c: c.abrir(c.demo + "#paso-4"),
         ["objeto l1", "frente"]),
        ("a long chain, nodes left out", lambda c: c.abrir(c.larga + "#paso-32"),
         ["nodos …", "cuenta +1"]),
        ("a stop on a long chain", lambda c: c.abrir(c.larga + "#paso-31.3"),
         ["p", "q", "nodos …"]),
        ("Predecir's question", lambda c: c.predecir(9, "#paso-9 svg.antes g.n"),
         ["¿Dónde quedará q", "null"]),
        ("Predecir's question on imprimir", lambda c: c.predecir(10, "#resp-impreso"),
         ["¿Qué escribe imprimir", "Responder"]),
        ("an entry pointed at", lambda c: c.apuntar(), ["2. insPrimero(2)"]),
    ]


class Contraste(Caso):

    def test_every_text_and_mark_is_readable_in_the_light_scheme(self):
        self.recorrer("light")

    def test_every_text_and_mark_is_readable_in_the_dark_scheme(self):
        self.recorrer("dark")

    def test_the_measure_finds_a_faint_text(self):
        # The measure itself: a label made faint by the style is caught,
        # with its opacity and its background.
        self.abrir(self.demo + "#paso-9")
        self.d.execute_script(
            "const e = document.createElement('style');"
            "e.textContent = 'g.qantes{opacity:.3} .etiqueta{color:#bbb}';"
            "document.head.appendChild(e);")
        medidas = self.medir()
        cortos = {m["texto"] for m in medidas if m["razon"] < m["minimo"]}
        self.assertIn("q antes", cortos)
        self.assertIn("Cambia:", cortos)
        fondos = {colores.hexa(m["fondo"]) for m in medidas
                  if m["texto"] == "q antes"}
        self.assertEqual(fondos, {"#ffffff"})


class Guardar(Caso):

    def test_the_drawing_on_show_is_saved_as_svg_in_the_light_scheme(self):
        self.esquema("dark")
        casos = [
            # The result of loBorramos(7): its chain, q, q antes, the node
            # released and the rewired link.
            ("#paso-9", "demo-paso-9.svg", ["raiz", "3", "2", "1", "8", "9", "q",
                                            "q antes", "quitado", "cambia", "null"], 5),
            # A stop on the chain before, with its pointers.
            ("#paso-12.5", "demo-paso-12.5.svg", ["p1", "p2 = null", "q"], 6),
            ("#paso-6", "demo-paso-6.svg", ["raiz", "3", "2", "1", "7", "8", "q",
                                            "q antes", "nuevo", "null"], 5),
        ]
        for fragmento, archivo, textos, nodos in casos:
            with self.subTest(fragmento=fragmento):
                self.abrir(self.demo + fragmento)
                nombre, texto = self.guardar_dibujo(self.carpeta)
                self.assertEqual(nombre, archivo)
                raiz = self.revisar_svg(texto, textos)
                # The link of each node.
                self.assertGreaterEqual(len(colores.enlaces_svg(raiz)), nodos)
                dichos = colores.textos_svg(raiz)
                # Only what is on show: q antes is not drawn on a stop.
                if "." in fragmento:
                    self.assertNotIn("q antes", dichos)
                ruta = os.path.join(self.carpeta, nombre)
                self.misma_disposicion(
                    "section.paso[aria-current] svg.cadena", ruta)
                os.remove(ruta)
        # q in the light scheme's blue, the page still dark.
        q = [t for t in raiz.iter("{http://www.w3.org/2000/svg}text")
             if "".join(t.itertext()) == "q"]
        self.assertEqual({t.get("fill") for t in q}, {"#1d4ed8"})
        self.assertTrue(self.d.execute_script(
            "return matchMedia('(prefers-color-scheme: dark)').matches"))

    def test_a_long_chain_is_saved_as_laid_out(self):
        self.abrir(self.larga + "#paso-32")
        nombre, texto = self.guardar_dibujo(self.carpeta)
        self.assertEqual(nombre, "paso-32.svg")
        raiz = self.revisar_svg(texto, ["cuenta +1", "null"])
        dichos = colores.textos_svg(raiz)
        self.assertTrue(any(t.endswith("nodos …") for t in dichos), dichos)
        # As wide and as tall as the drawing on show.
        visto = self.d.execute_script(
            "const s = document.querySelector('#paso-32 svg.despues');"
            "const m = p => getComputedStyle(s).getPropertyValue(p);"
            "return '0 0 ' + m('--ancho') + ' ' + m('--alto');")
        self.assertEqual(raiz.get("viewBox"), visto)
        self.misma_disposicion("#paso-32 svg.despues",
                               os.path.join(self.carpeta, nombre))

    def test_a_stop_is_named_by_its_number_in_the_walk(self):
        # loEncuentro(35) on 40 nodes: the stops on the 3rd to the 32nd
        # node stand as one mark, so the 102nd stop is the 9th listed. The
        # file is named as the address names the stop.
        entrada = ("".join("insUltimo %d\n" % i for i in range(1, 41)) +
                   "loEncuentro 35\n")
        self.abrir(pagina(self.carpeta, "elidida.html", entrada) + "#paso-41.102")
        self.assertEqual(self.d.execute_script("return location.hash"),
                         "#paso-41.102")
        nombre, _ = self.guardar_dibujo(self.carpeta)
        self.assertEqual(nombre, "paso-41.102.svg")

    def test_a_drawing_is_named_after_its_trace_s_file(self):
        # Each exercise's drawings apart, whatever path the page was
        # written from; lines with no file (above) name only the step.
        ejercicio = os.path.join(os.path.dirname(DEMO), "ejercicios",
                                 "02-insUltimo.txt")
        self.abrir(pagina(self.carpeta, "ejercicio.html", ejercicio) + "#paso-3.4")
        nombre, _ = self.guardar_dibujo(self.carpeta)
        self.assertEqual(nombre, "02-insUltimo-paso-3.4.svg")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    TRAZA, DEMO = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    navegador.correr(sys.argv[3:])
