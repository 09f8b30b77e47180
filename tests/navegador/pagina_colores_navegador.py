# SPDX-License-Identifier: MIT
"""The colours of the page of listas-traza --html in a real browser: every
text and mark on show readable against its background in the light and
the dark scheme, in every state a learner sees (a step's result, a stop of
its walk on either chain, a long chain with nodes left out, a question of
Predecir with a node in focus, an entry pointed at), the drawing on show
saved as a standalone SVG file, and the walk on show saved as slides, one
such file a stop, in a ZIP archive.

    /usr/bin/python3 pagina_colores_navegador.py LISTAS_TRAZA DEMO [TEST...]

Exits with 77 (skipped) when no browser can be driven."""

import base64
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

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


# Takes note, in the page, of each file it hands the browser to download
# (a link with a download name and a blob's address, clicked): its name,
# and its bytes in base64 once read, in window.__listasDescargas. The
# download goes on as without it.
CAPTAR = r"""
if (!window.__listasDescargas) {
  window.__listasDescargas = [];
  const clic = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.download && this.href.startsWith('blob:')) {
      const nota = {nombre: this.download, datos: null};
      window.__listasDescargas.push(nota);
      fetch(this.href).then(r => r.arrayBuffer()).then(b => {
        const v = new Uint8Array(b);
        let s = '';
        for (let i = 0; i < v.length; i += 8192) {
          s += String.fromCharCode.apply(null, v.subarray(i, i + 8192));
        }
        nota.datos = btoa(s);
      });
    }
    return clic.call(this);
  };
}
"""


class Recorrido(Caso):
    """Guardar recorrido: the stops of the step on show, each a slide with
    its line of code and its sentence, in one ZIP archive."""

    def guardar_recorrido(self):
        """Presses Guardar recorrido from the keyboard (Tab from Guardar
        dibujo, then Enter) and gives the archive's name and bytes: in
        Chromium as the browser downloaded them, into the test's folder
        (and the same bytes the page handed it); elsewhere as the page
        handed them to the browser's download."""
        descargas = os.path.join(self.carpeta, "descargas")
        os.makedirs(descargas, exist_ok=True)
        if self.nav.motor == "chromium":
            self.d.execute_cdp_cmd("Browser.setDownloadBehavior", {
                "behavior": "allow", "downloadPath": descargas})
        self.d.execute_script(CAPTAR)
        self.d.execute_script("document.getElementById('guardar-dibujo').focus()")
        self.nav.teclas("\ue004")
        self.assertEqual(self.d.execute_script("return document.activeElement.id"),
                         "guardar-recorrido")
        if self.nav.motor == "firefox":
            # Firefox's synthetic keys activate no button (see
            # tests/CMakeLists.txt): the button the Tab reached is clicked.
            self.d.find_element("id", "guardar-recorrido").click()
        else:
            self.nav.teclas("\ue007")
        hasta = time.monotonic() + 20
        notas = []
        while time.monotonic() < hasta:
            notas = self.d.execute_script("return window.__listasDescargas")
            if notas and all(n["datos"] is not None for n in notas):
                break
            time.sleep(0.1)
        self.assertEqual(len(notas), 1, [n["nombre"] for n in notas])
        nombre, datos = notas[0]["nombre"], base64.b64decode(notas[0]["datos"] or "")
        if self.nav.motor == "chromium":
            ruta = os.path.join(descargas, nombre)
            while time.monotonic() < hasta and not (
                    os.path.exists(ruta) and os.path.getsize(ruta) == len(datos)):
                time.sleep(0.1)
            self.assertEqual(os.listdir(descargas), [nombre])
            with open(ruta, "rb") as f:
                self.assertEqual(f.read(), datos)
            os.remove(ruta)
        return nombre, datos

    def en_la_pagina(self):
        """What the page says of the step on show: its stops, each with
        the number in its walk, its sentence and its line of code, and
        the stop on show (its address)."""
        return self.d.execute_script("""
            const paso = document.querySelector('section.paso[aria-current]');
            const fuente = document.querySelector('#fuentes pre[data-orden="' +
                paso.getAttribute('data-orden') + '"]');
            const paradas = Array.from(paso.querySelectorAll('ol.marcos li[data-linea]'))
                .map(li => {
                  const n = li.getAttribute('data-linea');
                  const l = fuente.querySelector('[data-linea="' + n + '"]');
                  return {frase: li.textContent, numero: n,
                          codigo: l ? l.textContent.trim() : ''};
                });
            return {paradas: paradas, hash: location.hash,
                    contador: document.getElementById('contador-marco').textContent};""")

    def test_each_stop_is_a_slide_with_its_line_and_sentence(self):
        self.esquema("dark")
        ejercicio = os.path.join(os.path.dirname(DEMO), "ejercicios",
                                 "02-insUltimo.txt")
        url = pagina(self.carpeta, "ejercicio.html", ejercicio)
        # insUltimo(9) on three nodes, at its 5th stop: 14 stops.
        self.abrir(url + "#paso-2.5")
        antes = self.en_la_pagina()
        self.assertEqual(len(antes["paradas"]), 14)
        nombre, datos = self.guardar_recorrido()
        self.assertEqual(nombre, "02-insUltimo-paso-2-recorrido.zip")
        with zipfile.ZipFile(io.BytesIO(datos)) as z:
            self.assertIsNone(z.testzip())
            nombres = z.namelist()
            self.assertEqual(nombres, ["02-insUltimo-paso-2.%02d.svg" % k
                                       for k in range(1, 15)])
            textos = [z.read(n).decode("utf-8") for n in nombres]
        for k, (texto, parada) in enumerate(zip(textos, antes["paradas"]), 1):
            with self.subTest(parada=k):
                # Standalone, in the light scheme, with the stop's line of
                # code, its sentence (wrapped to the slide) and its pointers.
                raiz = self.revisar_svg(texto, [parada["numero"]])
                dichos = colores.textos_svg(raiz)
                self.assertIn(parada["codigo"], dichos)
                self.assertIn(colores.sin_espacios(parada["frase"]),
                              colores.sin_espacios(" ".join(dichos)))
                self.assertIn("parada %d de 14" % k,
                              raiz.find("{http://www.w3.org/2000/svg}title").text)
                punteros = re.search(r"— ahora (.*)$", parada["frase"]).group(1)
                for p in ("p", "q"):
                    if re.search(r"\b%s (en|es) " % p, punteros) and \
                            not re.search(r"\b%s es null" % p, punteros):
                        self.assertIn(p, dichos)
        # Each stop draws its own: p moves on from the 2nd stop to the 5th.
        self.assertNotEqual(textos[1], textos[4])
        # The page is left at the stop it was on, still dark.
        self.assertEqual(self.en_la_pagina(), antes)
        self.assertEqual(self.d.execute_script(
            "return getComputedStyle(document.documentElement)"
            ".getPropertyValue('--papel').trim()"), "#1e1e1e")

    def test_a_step_with_no_walk_saves_none(self):
        ejercicio = os.path.join(os.path.dirname(DEMO), "ejercicios",
                                 "02-insUltimo.txt")
        self.abrir(pagina(self.carpeta, "ejercicio.html", ejercicio) + "#paso-1")
        boton = self.d.find_element("id", "guardar-recorrido")
        self.assertEqual(boton.text, "Guardar recorrido")

        def apagado():
            return self.d.execute_script("return arguments[0].disabled", boton)
        self.assertTrue(apagado())
        self.nav.teclas("\ue014")  # the next step, with a walk
        self.assertFalse(apagado())
        # Asked of by Predecir, the walk is not there to save.
        self.d.find_element("id", "predecir").click()
        self.nav.teclas("\ue014")
        self.assertTrue(apagado())


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    TRAZA, DEMO = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    navegador.correr(sys.argv[3:])
