# SPDX-License-Identifier: MIT
"""The live page (build-web/listas-vivo.html) in a real browser, used as a
learner uses it: a first visit and its examples, lines typed and drawn as
listas-traza --html draws them, a bad line, the keys beside the field,
undo, restart and undoing it, a session opened from its address (or one
that cannot be read), a trace file dropped or picked, the link copied,
notices that clear, predicting, a teacher's questions in a file and typed,
the page in another page's frame, and the
page holding everything it needs.

    /usr/bin/python3 vivo_navegador.py LISTAS_VIVO_HTML LISTAS_TRAZA [TEST...]

LISTAS_TRAZA is a native tracer, whose pages the live page is checked
against. Exits with 77 (skipped) when no browser can be driven."""

import base64
import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402
import pagina_navegador  # noqa: E402
import referencias  # noqa: E402

VIVO = None


def direccion(lineas, paso=None):
    """The address of a session, as web/sesion.js writes it."""
    hash = "#traza=" + urllib.parse.quote("\n".join(lineas), safe="-_.!~*'()")
    return hash + ("&paso=%d" % paso if paso else "")


# For pairs of screenshots (PNG, in base64), how many pixels of the first
# differ from those of the second (all of them when their sizes differ),
# counted in the browser, which decodes them. A pixel differs when a
# channel does by more than 32: the edges of a slanted stroke (the null
# mark's, the cross on a node released) come out up to 20 levels apart as
# the drawing's place on the page changes, while a piece missing or moved
# differs by far more.
PIXELES_DISTINTOS = r"""
const pares = arguments[0], listo = arguments[arguments.length - 1];
const pixeles = async base64 => {
  const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
  const imagen = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
      {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
  const lienzo = document.createElement('canvas');
  lienzo.width = imagen.width;
  lienzo.height = imagen.height;
  const c = lienzo.getContext('2d');
  c.drawImage(imagen, 0, 0);
  return c.getImageData(0, 0, imagen.width, imagen.height);
};
(async () => {
  const v = [];
  for (const [a, b] of pares) {
    const x = await pixeles(a), y = await pixeles(b);
    if (x.width !== y.width || x.height !== y.height) {
      v.push(x.width * x.height);
      continue;
    }
    let n = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      if (Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                   Math.abs(x.data[i + 2] - y.data[i + 2])) > 32) ++n;
    }
    v.push(n);
  }
  return v;
})().then(listo, e => listo(String(e)));
"""


class Vivo(pagina_navegador.Caso):

    def abrir(self, hash=""):
        """Opens the live page at `hash` and waits for its tracer."""
        from selenium.webdriver.support.ui import WebDriverWait
        self.d.get("file://" + VIVO + hash)
        WebDriverWait(self.d, 10).until(lambda d: d.execute_script(
            "return document.documentElement.hasAttribute('data-listo')"))
        self.entrada = self.d.find_element("id", "entrada")

    def teclear(self, linea):
        """Types `linea` into the field and presses Enter."""
        self.entrada.send_keys(linea + "\ue007")

    def secciones(self):
        # Read in one script: the page may lay its steps anew between two
        # reads of the driver's.
        return self.d.execute_script(
            "return Array.from(document.querySelectorAll('section.paso'), s => s.id)")

    def hash(self):
        return self.d.execute_script("return location.hash")

    def mensaje(self):
        m = self.d.find_element("id", "mensaje")
        return m.text if m.is_displayed() else None

    def texto(self, selector):
        """The text of the element `selector` finds, shown or not."""
        return self.d.execute_script(
            "return document.querySelector(arguments[0]).textContent", selector)

    def dibujos(self, paso):
        """The drawings of `paso` as the page has them once on show, as
        XML: WebKit writes the markup of a part made from XML as XML."""
        return self.d.execute_script(
            "const xml = new XMLSerializer();"
            "return Array.from(document.querySelectorAll("
            "'#' + arguments[0] + ' svg.cadena')).map(s => xml.serializeToString(s));",
            paso)

    def dibujos_nativos(self, lineas):
        """The drawings of every step of the page listas-traza --html
        writes for `lineas`, each step shown in turn."""
        url = pagina_navegador.pagina(self.carpeta, "\n".join(lineas) + "\n",
                                      "nativa.html")
        vistos = []
        k = 1
        while True:
            self.d.get(url + "#paso-%d" % k)
            if not self.d.find_elements("id", "paso-%d" % k):
                return vistos
            vistos.append(self.dibujos("paso-%d" % k))
            k += 1

    def test_typed_lines_are_drawn_as_the_html_page_draws_them(self):
        self.abrir()
        self.assertEqual(self.secciones(), [])
        tecleadas = ["insPrimero 3", "# Se agrega al final.", "insUltimo 5",
                     "   ", "insUltimo 7", "loBorramos 5", "exiOrden 4",
                     "imprimir <b>fin</b> & ya"]
        lineas = []
        vistos = []
        for linea in tecleadas:
            self.teclear(linea)
            if linea.strip():
                lineas.append(linea)
            self.assertEqual(self.entrada.get_attribute("value"), "")
            self.assertIsNone(self.mensaje())
            pasos = [x for x in lineas if not x.startswith("#")]
            # The newest step is on show, and the address holds the lines.
            self.assertEqual(len(self.secciones()), len(pasos))
            self.assertEqual(self.actual(), "paso-%d" % len(pasos))
            self.assertEqual(self.hash(), direccion(lineas, len(pasos)))
            vistos.append(self.dibujos("paso-%d" % len(pasos)))
        self.assertEqual(self.texto("#paso-2 p.comentario"),
                         "Se agrega al final.")
        self.assertIn("<b>fin</b> & ya", self.texto("#paso-6 pre.impreso"))
        nativos = self.dibujos_nativos(lineas)
        self.assertEqual(len(nativos), 6)
        # Each step drawn when it was typed, the blank and the comment
        # redrawing the step before, as the native page draws it.
        esperados = [nativos[0], nativos[0], nativos[1], nativos[1],
                     nativos[2], nativos[3], nativos[4], nativos[5]]
        self.assertEqual(vistos, esperados)
        for dibujos in nativos[1:5]:
            self.assertEqual(len(dibujos), 2)  # before and after the step

    def pintados(self, pasos):
        """What the page open paints for steps 1 to `pasos`: for each step,
        shown from its address, and for each stop of its walk, walked to
        with the frame key, its name (paso-4.2 at stop 2, paso-4.0 at the
        result) and a screenshot of each drawing on show."""
        from selenium.webdriver.support.ui import WebDriverWait
        v = []
        for k in range(1, pasos + 1):
            self.d.execute_script("location.hash = arguments[0]", "#paso-%d" % k)
            self.esperar("paso-%d" % k)
            paradas = self.d.execute_script(
                "const ol = document.querySelector('#paso-' + arguments[0] +"
                " ' ol.marcos');"
                "return ol ? parseInt(ol.getAttribute('data-marcos'), 10) : 0;", k)
            for j in range(paradas + 1):
                if j:
                    self.teclas("\ue015")  # arrow down
                    contador = "Parada %d de %d" % (j, paradas)
                    WebDriverWait(self.d, 5).until(
                        lambda d: self.marco()["contador"] == contador)
                dibujos = self.d.execute_script(
                    "return Array.from(document.querySelectorAll("
                    "'#paso-' + arguments[0] + ' svg.cadena'))"
                    ".filter(s => s.getClientRects().length > 0);", k)
                # A screenshot holds only what the window shows: each
                # drawing is scrolled to stand just under the header, and
                # nothing of the page may cover any of its corners.
                capturas = []
                for e in dibujos:
                    self.assertTrue(self.d.execute_script("""
                        const s = arguments[0];
                        const arriba = document.querySelector('body > header')
                            .getBoundingClientRect().bottom;
                        scrollBy(0, s.getBoundingClientRect().top - arriba - 4);
                        const r = s.getBoundingClientRect();
                        return r.top >= arriba && r.bottom <= innerHeight &&
                            [[r.left + 2, r.top + 2], [r.right - 2, r.top + 2],
                             [r.left + 2, r.bottom - 2], [r.right - 2, r.bottom - 2]]
                            .every(([x, y]) => s.contains(document.elementFromPoint(x, y)));""", e),
                        "paso-%d.%d: a drawing the window does not show whole" % (k, j))
                    capturas.append(base64.b64encode(self.nav.captura(e)).decode())
                v.append(("paso-%d.%d" % (k, j), capturas))
        return v

    def test_each_step_and_stop_paints_the_pixels_of_the_html_page(self):
        # Rows that wrap, so that a link bends to the next one; a node
        # released in its band; p, p1, p2 and q on the nodes and null; the
        # marks of what changed.
        lineas = ["cadena 1 2 3 4 5 6 7", "insUltimo 8", "loBorramos 3",
                  "exiOrden 5", "loEncuentro 9", "insPrimero 0"]
        # Tall enough that every drawing stands whole in the window, under
        # either page's header: a screenshot holds what the window shows.
        self.ancho(1280, 1500)
        url = pagina_navegador.pagina(self.carpeta, "\n".join(lineas) + "\n",
                                      "nativa.html")
        self.d.get(url)
        nativos = self.pintados(len(lineas))
        self.d.get("about:blank")
        self.abrir()
        for linea in lineas:
            self.teclear(linea)
        self.assertEqual(len(self.secciones()), len(lineas))
        vivos = self.pintados(len(lineas))
        self.assertEqual([n for n, _ in vivos], [n for n, _ in nativos])
        self.assertGreater(len(vivos), 40)
        nombres, pares = [], []
        for (nombre, vistas), (_, esperadas) in zip(vivos, nativos):
            self.assertEqual(len(vistas), len(esperadas), nombre)
            self.assertGreater(len(vistas), 0, nombre)
            nombres += [nombre] * len(vistas)
            pares += zip(vistas, esperadas)
        self.d.get("about:blank")
        self.d.set_script_timeout(60)
        cuentas = self.d.execute_async_script(PIXELES_DISTINTOS, pares)
        self.assertEqual(len(cuentas), len(pares), cuentas)
        self.assertEqual([(nombre, n) for nombre, n in zip(nombres, cuentas) if n],
                         [])

    def partes(self):
        """Each step's section as the page has it once shown, in turn from
        the last, then the list of steps, the code of the operations and
        how many slots the rules place."""
        n = len(self.secciones())
        vistas = []
        for k in range(n, 0, -1):
            self.d.execute_script("location.hash = arguments[0]",
                                  "#paso-%d" % k)
            self.esperar("paso-%d" % k)
            vistas.append(self.d.execute_script(
                "return new XMLSerializer().serializeToString("
                "document.getElementById(arguments[0]))",
                "paso-%d" % k))
        return vistas, self.d.execute_script(
            "const dentro = e => Array.from(e.childNodes).map("
            "    n => new XMLSerializer().serializeToString(n)).join('');"
            "return [dentro(document.querySelector('#indice ol')),"
            " dentro(document.getElementById('fuentes')),"
            " document.getElementById('huecos').getAttribute('data-huecos')]")

    def test_steps_typed_one_at_a_time_are_the_steps_of_the_html_page(self):
        # A chain past the nodes drawn, so that each step's drawing waits
        # for the nodes the next one names.
        lineas = (["insUltimo %d" % i for i in range(1, 46)] +
                  ["# busca", "loEncuentro 20", "exiOrden 21", "ayuda",
                   "loBorramos 19", "imprimir <fin>"])
        self.abrir()
        for linea in lineas:
            self.teclear(linea)
        self.assertIsNone(self.mensaje())
        vivas = self.partes()
        guardadas = [x for x in lineas if x != "ayuda"]
        pagina_navegador.pagina(self.carpeta, "\n".join(guardadas) + "\n",
                                "nativa.html")
        self.d.get("file://" + os.path.join(self.carpeta, "nativa.html"))
        self.assertEqual(self.partes(), vivas)
        self.assertEqual(len(vivas[0]), 49)

    def test_no_id_is_repeated_and_every_drawing_reference_resolves(self):
        # Every page the tests open is checked as it is left; here the
        # states a learner reaches, one after the other on one page.
        def teclear(*lineas):
            for linea in lineas:
                self.teclear(linea)

        def imprimir():
            self.nav.imprimir()
            self.d.execute_script("window.dispatchEvent(new Event('beforeprint'))")

        estados = [
            ("the first visit", self.abrir),
            ("lines typed", lambda: teclear(
                "cadena 1 2 3", "insUltimo 4", "loBorramos 2", "exiOrden 3")),
            ("a stop of a walk", lambda: self.teclas("\ue015", "\ue015")),
            ("presentation", lambda: self.d.find_element("id", "presentar").click()),
            ("Predecir's question", lambda: (
                # the controls hidden in presentation
                self.d.execute_script("document.getElementById('presentar').click()"),
                self.d.find_element("id", "predecir").click(),
                self.teclear("loEncuentro 4"))),
            ("print", imprimir),
        ]
        referencias.revisar_estados(self, estados)
        self.nav.imprimir(False)

    def test_help_is_shown_and_not_added_to_the_session(self):
        self.abrir()
        self.teclear("insUltimo 1")
        ayuda = self.d.find_element("id", "ayuda")
        for linea in ("ayuda", "ayuda loBorramos"):
            self.teclear(linea)
            esperada = self.ayuda_nativa(linea)
            self.assertTrue(ayuda.is_displayed())
            self.assertEqual(self.d.execute_script(
                "return document.getElementById('ayuda').textContent"),
                esperada)
            self.assertEqual(self.entrada.get_attribute("value"), "")
            self.assertIsNone(self.mensaje())
            self.assertEqual(self.secciones(), ["paso-1"])
            self.assertEqual(self.hash(), direccion(["insUltimo 1"], 1))
        # The next line is line 2, and the help goes.
        self.teclear("insUltimo 2")
        self.assertFalse(ayuda.is_displayed())
        self.assertEqual(self.texto("#paso-2 code.linea"), "insUltimo 2")
        self.assertIn("Línea 2:", self.texto("#paso-2 p"))

    def test_a_file_the_tracer_refuses_gets_its_message_and_line(self):
        from selenium.webdriver.support.ui import WebDriverWait
        casos = [
            ("nulo.txt", b"insUltimo 1\ninsUltimo 2\nins\0Ultimo 3\ninsUltimo 4\n",
             "listas-traza: nulo.txt:3: la línea contiene un carácter nulo", 2),
            ("latin1.txt", b"insUltimo 1\ninsUltimo \xb2\ninsUltimo 3\n",
             None, 1),
            ("binario.bin", bytes(range(256)), None, 0),
        ]
        for nombre, bytes_, mensaje, pasos in casos:
            with self.subTest(archivo=nombre):
                ruta = os.path.join(self.carpeta, nombre)
                with open(ruta, "wb") as f:
                    f.write(bytes_)
                import subprocess
                nativo = subprocess.run([pagina_navegador.TRAZA, nombre],
                                        capture_output=True, cwd=self.carpeta)
                esperado = nativo.stderr.decode("utf-8").split("\n")[0]
                self.assertNotEqual(esperado, "")
                self.assertTrue(esperado.startswith(
                    mensaje or "listas-traza: %s:" % nombre), esperado)
                self.abrir()
                self.teclear("insPrimero 9")
                self.d.find_element("id", "archivo").send_keys(ruta)
                WebDriverWait(self.d, 5).until(
                    lambda d: self.mensaje() is not None)
                self.assertEqual(self.mensaje(), esperado)
                self.assertEqual(len(self.secciones()), pasos)
                # Its steps up to the line refused, open on the first, as
                # any file opens.
                self.assertEqual(self.d.find_element("id", "contador").text,
                                 "Paso 1 de %d" % pasos if pasos
                                 else "Sin pasos")

    def test_a_bad_line_shows_its_message_and_is_not_applied(self):
        self.abrir()
        self.teclear("insPrimero 1")
        self.teclear("insPrimero 2")
        antes = self.dibujos("paso-2")
        direccion_antes = self.hash()
        self.teclear("insPrimro 4")
        self.assertEqual(
            self.mensaje(), "listas-traza: línea 3: operación desconocida: "
            "«insPrimro»; ¿quiso decir insPrimero?")
        self.assertEqual(self.d.find_element("id", "mensaje")
                         .get_attribute("role"), "alert")
        self.assertEqual(self.entrada.get_attribute("value"), "insPrimro 4")
        self.assertEqual(self.entrada.get_attribute("aria-invalid"), "true")
        self.assertEqual(self.secciones(), ["paso-1", "paso-2"])
        self.assertEqual(self.hash(), direccion_antes)
        self.assertEqual(self.dibujos("paso-2"), antes)
        # Put right, the line is applied on the list as it was.
        self.entrada.clear()
        self.teclear("insPrimero 4")
        self.assertIsNone(self.mensaje())
        self.assertEqual(self.actual(), "paso-3")
        self.assertEqual(self.dibujo("paso-3")["valores"],
                         ["4|1", "2|1", "1|1"])

    def test_the_field_keeps_its_arrows_while_it_holds_text(self):
        self.abrir(direccion(["insUltimo 1", "insUltimo 2", "loBorramos 2"]))
        self.assertEqual(self.actual(), "paso-3")
        self.entrada.send_keys("ins")
        self.teclas("\ue012", "\ue012", "\ue011")  # left, left, Home
        self.assertEqual(self.actual(), "paso-3")
        self.assertEqual(self.d.execute_script(
            "return document.getElementById('entrada').selectionStart"), 0)
        self.entrada.clear()
        self.teclas("\ue012")  # left, on the empty field
        self.esperar("paso-2")
        self.assertTrue(self.hash().endswith("&paso=2"))
        self.teclas("\ue014")  # right
        self.esperar("paso-3")
        self.teclas("\ue015")  # down: the first stop of loBorramos
        self.assertEqual(self.marco()["contador"], "Parada 1 de 14")
        self.teclas("\ue011")  # Home
        self.esperar("paso-1")
        self.assertEqual(self.hash(), direccion(
            ["insUltimo 1", "insUltimo 2", "loBorramos 2"], 1))
        # The list of steps turns its #paso-N into the session's address.
        self.d.find_element("css selector", "#indice a[href='#paso-3']").click()
        self.esperar("paso-3")
        self.assertEqual(self.hash(), direccion(
            ["insUltimo 1", "insUltimo 2", "loBorramos 2"], 3))

    def test_undo_takes_back_the_last_line_and_restart_all(self):
        self.abrir()
        lineas = ["insUltimo 1", "# c", "insUltimo 2", "insUltimo 3"]
        for linea in lineas:
            self.teclear(linea)
        deshacer = self.d.find_element("id", "deshacer")
        deshacer.click()
        self.assertEqual(self.secciones(), ["paso-1", "paso-2"])
        self.assertEqual(self.actual(), "paso-2")
        self.assertEqual(self.hash(), direccion(lineas[:3], 2))
        self.assertEqual(self.dibujo("paso-2")["valores"], ["1|1", "2|1"])
        deshacer.click()
        self.assertEqual(self.secciones(), ["paso-1"])
        self.assertEqual(self.d.find_element("id", "pendiente").text,
                         "Leyenda del próximo paso: c")
        deshacer.click()
        self.assertEqual(self.d.find_element("id", "pendiente").text, "")
        self.teclear("insPrimero 9")
        self.assertEqual(self.dibujo("paso-2")["valores"], ["9|1", "1|1"])
        self.d.find_element("id", "reiniciar").click()
        self.assertEqual(self.secciones(), [])
        self.assertEqual(self.hash(), "")
        self.assertEqual(self.d.find_element("id", "contador").text,
                         "Sin pasos")
        self.teclear("insUltimo 5")
        self.assertEqual(self.dibujo("paso-1")["valores"], ["5|1"])

    def test_an_address_opens_its_session_on_its_step(self):
        lineas = ["insUltimo 10", "insUltimo 20", "# busca", "loEncuentro 20"]
        self.abrir(direccion(lineas, 2))
        self.assertEqual(self.secciones(), ["paso-1", "paso-2", "paso-3"])
        self.assertEqual(self.actual(), "paso-2")
        self.assertEqual(self.hash(), direccion(lineas, 2))
        self.teclas("\ue014")
        self.esperar("paso-3")
        self.assertEqual(self.hash(), direccion(lineas, 3))
        # Without a step, the last one; past the last, the last too.
        for paso in (None, 9):
            self.abrir(direccion(lineas, paso))
            self.assertEqual(self.actual(), "paso-3")
            self.assertEqual(self.hash(), direccion(lineas, 3))
        # A bad line: the lines before it, and its message.
        self.abrir(direccion(["insUltimo 1", "insUltimo x", "insUltimo 2"]))
        self.assertEqual(self.secciones(), ["paso-1"])
        self.assertEqual(self.mensaje(),
                         "listas-traza: línea 2: no es un número entero de -32768 a 32767: «x»")
        self.assertEqual(self.hash(), direccion(["insUltimo 1"], 1))
        # Another session put in the address of the open page.
        self.d.execute_script("location.hash = arguments[0]",
                              direccion(["insPrimero 4", "insPrimero 8"]))
        self.esperar("paso-2")
        self.assertEqual(self.dibujo("paso-2")["valores"], ["8|1", "4|1"])

    def soltar(self, nombre, texto):
        """Drops a file called `nombre` holding `texto` on the page."""
        self.d.execute_script("""
            const dt = new DataTransfer();
            dt.items.add(new File([arguments[1]], arguments[0],
                                  {type: 'text/plain'}));
            document.querySelector('main').dispatchEvent(new DragEvent('drop',
                {dataTransfer: dt, bubbles: true, cancelable: true}));
        """, nombre, texto)

    def test_a_trace_file_dropped_or_picked_replaces_the_session(self):
        from selenium.webdriver.support.ui import WebDriverWait
        self.abrir()
        self.teclear("insPrimero 99")
        self.soltar("demo.txt", open(pagina_navegador.DEMO).read())
        WebDriverWait(self.d, 5).until(lambda d: len(self.secciones()) == 16)
        self.assertIsNone(self.mensaje())
        # On its first step, as its page opens.
        self.assertEqual(self.actual(), "paso-1")
        visto = self.dibujos_de_vuelta("paso-9")
        self.assertEqual(self.dibujos_nativos(
            open(pagina_navegador.DEMO).read().split("\n"))[8], visto)
        # Picked, with a bad line: the lines before it, and the message
        # naming the file.
        ruta = os.path.join(self.carpeta, "mala.txt")
        with open(ruta, "w") as f:
            f.write("insUltimo 1\r\n\r\n# dos\r\ninsUltimo 2\r\nvacia 1\r\n"
                    "insUltimo 3\r\n")
        self.abrir()
        self.d.find_element("id", "archivo").send_keys(ruta)
        WebDriverWait(self.d, 5).until(lambda d: self.mensaje() is not None)
        self.assertEqual(self.mensaje(), "listas-traza: mala.txt:5: vacia no "
                         "lleva argumento: «1»")
        self.assertEqual(self.secciones(), ["paso-1", "paso-2"])
        self.assertEqual(self.hash(), direccion(
            ["insUltimo 1", "", "# dos", "insUltimo 2"], 1))
        self.assertEqual(self.texto("#paso-2 p.comentario"), "dos")
        # Predicting, the first step is the first asked.
        self.d.find_element("id", "predecir").click()
        self.soltar("demo.txt", open(pagina_navegador.DEMO).read())
        WebDriverWait(self.d, 5).until(lambda d: len(self.secciones()) == 16)
        self.assertEqual(self.actual(), "paso-1")
        self.assertIn("insPrimero(1)", self.d.find_element("id", "pregunta").text)
        self.assertEqual(self.d.find_element("id", "aciertos").text, "")

    def dibujos_de_vuelta(self, paso):
        """The after-drawing of `paso`, once shown from the list of steps."""
        self.d.find_element("css selector",
                            "#indice a[href='#%s']" % paso).click()
        self.esperar(paso)
        return self.dibujos(paso)

    def test_copy_link_copies_the_address(self):
        self.abrir()
        self.teclear("insPrimero 1")
        self.teclear("exiOrden 1")
        url = self.d.execute_script("return location.href")
        self.assertTrue(url.endswith(direccion(["insPrimero 1", "exiOrden 1"], 2)))
        # Through the clipboard's interface...
        self.d.execute_script("""
            window.copiado = null;
            Object.defineProperty(navigator, 'clipboard', {configurable: true,
              value: {writeText: t => { window.copiado = t; return Promise.resolve(); }}});
        """)
        self.d.find_element("id", "copiar").click()
        self.assertEqual(self.d.execute_script("return window.copiado"), url)
        self.assertEqual(self.d.find_element("id", "aviso").text,
                         "Enlace copiado")
        # ... and without it, from a field holding the address.
        self.d.execute_script("""
            window.copiado = null;
            Object.defineProperty(navigator, 'clipboard', {configurable: true,
                                                           value: undefined});
            document.execCommand = function (orden) {
              window.copiado = orden + ' ' + document.activeElement.value.substring(
                      document.activeElement.selectionStart,
                      document.activeElement.selectionEnd);
              return true;
            };
        """)
        self.d.execute_script("document.getElementById('aviso').textContent = ''")
        self.d.find_element("id", "copiar").click()
        self.assertEqual(self.d.execute_script("return window.copiado"),
                         "copy " + url)
        self.assertEqual(self.d.find_element("id", "aviso").text,
                         "Enlace copiado")

    def test_predicting_asks_before_the_new_step_is_shown(self):
        self.abrir()
        self.teclear("insUltimo 1")
        self.teclear("insUltimo 2")
        self.d.find_element("id", "predecir").click()
        self.teclear("loEncuentro 2")
        self.assertEqual(self.actual(), "paso-3")
        self.assertTrue(self.d.find_element("id", "prediccion").is_displayed())
        self.assertFalse(self.d.find_element(
            "css selector", "#paso-3 svg.despues").is_displayed())
        self.responder_nodo("paso-3", "1")  # q: on the node before 2
        # The loop's condition is not asked: tested twice, as on the
        # insUltimo before, it would teach nothing here.
        self.assertNotIn("condición", self.d.find_element("id", "pregunta").text)
        self.responder_nodo("paso-3", "2")  # the node given
        self.assertEqual(self.d.find_element("id", "aciertos").text,
                         "Aciertos: 2 de 2")
        self.assertTrue(self.d.find_element(
            "css selector", "#paso-3 svg.despues").is_displayed())
        # The switch and the score outlive the steps drawn anew.
        self.teclear("insPrimero 0")
        self.assertTrue(self.d.find_element("id", "predecir").is_selected())
        self.assertEqual(self.d.find_element("id", "aciertos").text,
                         "Aciertos: 2 de 2")

    responder_nodo = pagina_navegador.Predecir.responder_nodo

    def preguntas(self):
        """What each step's section says of a teacher's questions: each
        question's data, text and options, and the answers in words."""
        return self.d.execute_script("""
            return Array.from(document.querySelectorAll('section.paso'), s => [
              Array.from(s.querySelectorAll(':scope > div.preguntas > div'), q => [
                ['data-tipo', 'data-es', 'data-respuesta', 'data-como'].map(
                    a => q.getAttribute(a)),
                q.querySelector('.texto').textContent,
                Array.from(q.querySelectorAll('ol.opciones li'), li => li.textContent)]),
              Array.from(s.querySelectorAll(':scope > div.respuestas p'),
                         p => p.textContent)]);""")

    def test_a_file_with_questions_shows_them_as_the_html_page_does(self):
        from selenium.webdriver.support.ui import WebDriverWait
        lineas = pagina_navegador.MAESTRAS.rstrip("\n").split("\n")
        self.d.get(pagina_navegador.pagina(self.carpeta, pagina_navegador.MAESTRAS,
                                           "nativa.html"))
        nativas = self.preguntas()
        self.assertEqual(len(nativas), 7)
        self.assertEqual(nativas[1][1], ["Respuesta: da el 2.º nodo",
                                         "Respuesta: q en el 1.º nodo"])
        ruta = os.path.join(self.carpeta, "maestras.txt")
        with open(ruta, "w") as f:
            f.write(pagina_navegador.MAESTRAS)
        self.abrir()
        self.d.find_element("id", "predecir").click()
        self.d.find_element("id", "archivo").send_keys(ruta)
        WebDriverWait(self.d, 5).until(lambda d: len(self.secciones()) == 7)
        self.assertIsNone(self.mensaje())
        self.assertEqual(self.preguntas(), nativas)
        # Predicting, the step after the chain asks the file's questions.
        self.assertEqual(self.actual(), "paso-1")
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-2")
        self.assertEqual(self.d.find_element("id", "pregunta").text,
                         "¿Qué nodo da loEncuentro(8)? Elija su nodo en la "
                         "cadena, o null, o escriba su número.")
        self.responder_nodo("paso-2", "8")
        self.assertEqual(self.hash(), direccion(lineas, 2))

    def test_typed_questions_are_asked_and_scored(self):
        self.abrir()
        self.teclear("cadena 3 8 5")
        self.d.find_element("id", "predecir").click()
        self.teclear("#? ¿Cuántos nodos quedan?")
        self.teclear("#= nodos 4")
        self.teclear("#? ¿Por qué al final?")
        self.teclear("#: insUltimo lo enlaza tras el último")
        self.teclear("insUltimo 9")
        self.assertEqual(self.actual(), "paso-2")
        pregunta = self.d.find_element("id", "pregunta")
        self.assertEqual(pregunta.text, "¿Cuántos nodos quedan? Escriba el número.")
        self.d.find_element("id", "resp-vueltas").send_keys("3\ue007")  # wrong
        self.assertEqual(pregunta.text, "¿Por qué al final? Piénsela y pulse "
                         "Ver respuesta.")
        self.d.find_element("id", "resp-ver").click()
        # The page's own questions follow; Predecir switched off shows the
        # step, those left seen, and the answers with it.
        self.d.find_element("id", "predecir").click()
        veredicto = self.d.find_element("id", "veredicto").text
        self.assertTrue(veredicto.startswith(
            "«¿Cuántos nodos quedan?»: ✗ no; 4 nodos. «¿Por qué al final?»: "
            "vista; insUltimo lo enlaza tras el último. "), veredicto)
        self.assertRegex(self.d.find_element("id", "aciertos").text,
                         r"^Aciertos: 0 de [3-9] · [2-8] vistas$")
        self.assertEqual(self.preguntas()[1][1], [
            "Respuesta: 4 nodos",
            "Respuesta: insUltimo lo enlaza tras el último"])
        self.assertTrue(self.d.find_element(
            "css selector", "#paso-2 div.respuestas").is_displayed())

    def test_every_width_keeps_the_page_within_it_and_its_text_readable(self):
        # 40 nodes, values of six characters among them, and a search.
        lineas = (["insUltimo %d" % v for v in [-32768, 32767] + list(range(38))]
                  + ["loEncuentro 5"])
        for ancho in pagina_navegador.Pantallas.ANCHOS:
            with self.subTest(ancho=ancho):
                self.ancho(ancho)
                self.d.get("about:blank")
                self.abrir(direccion(lineas))
                self.assertEqual(self.secciones()[-1], "paso-41")
                self.assertLessEqual(self.d.execute_script(
                    "return document.scrollingElement.scrollWidth"), ancho)
                textos = self.textos("#paso-41 svg.cadena")
                self.assertGreater(len(textos), 40)
                self.assertEqual([(t["texto"], t["tamano"]) for t in textos
                                  if t["tamano"] < 11.99], [])
                self.assertEqual(self.solapados(textos), [])

    def test_the_header_takes_a_quarter_at_most_at_every_size(self):
        # On a projector, 1920 by 1080, at every size of A+, with the help
        # open: the field, its help and the controls in a quarter of the
        # window, the field at its top.
        self.nav.ventana(1920, 1080)
        try:
            self.d.get("about:blank")
            self.abrir(direccion(["insUltimo 3", "insUltimo 1", "loBorramos 1"]))
            self.teclear("ayuda")
            for veces in range(7):
                with self.subTest(veces=veces):
                    alto, campo = self.d.execute_script("""
                        const h = document.querySelector('body > header');
                        h.scrollTop = 0;
                        const c = document.getElementById('entrada');
                        return [h.getBoundingClientRect().height,
                                c.getBoundingClientRect().bottom];""")
                    self.assertLessEqual(alto, 1080 / 4 + 0.5)
                    self.assertLessEqual(campo, alto)
                    self.d.execute_script("document.getElementById('mas').click()")
        finally:
            self.d.execute_script("localStorage.clear()")  # the size chosen
            self.nav.ventana(1280, 800)

    def test_help_and_a_question_leave_the_field_the_controls_and_the_score(self):
        # 1280 by 800, at the first size and with A+ three times.
        def dentro(ids):
            """Which of `ids` stand out of the header's part on screen."""
            return self.d.execute_script("""
                const h = document.querySelector('body > header').getBoundingClientRect();
                return arguments[0].filter(id => {
                  const r = document.getElementById(id).getBoundingClientRect();
                  return r.top < h.top - 1 || r.bottom > Math.min(h.bottom, innerHeight) + 1;
                });""", ids)
        pasos = ["anterior", "contador", "siguiente", "marco-anterior",
                 "marco-siguiente", "reproducir", "predecir"]
        self.ancho(1280, 800)
        for veces in (0, 3):
            with self.subTest(a_mas=veces):
                self.d.get("about:blank")
                self.abrir(direccion(["insUltimo 3", "insUltimo 1"]))
                self.d.execute_script("localStorage.clear()")
                for _ in range(veces):
                    self.d.execute_script("document.getElementById('mas').click()")
                # The help stands under the header, in sight, and takes
                # nothing of it.
                self.teclear("ayuda")
                ayuda = self.d.execute_script(
                    "return [document.querySelector('body > header')"
                    ".getBoundingClientRect().bottom, document.getElementById('ayuda')"
                    ".getBoundingClientRect().top, innerHeight]")
                self.assertLessEqual(ayuda[0], ayuda[1])
                self.assertLess(ayuda[1], ayuda[2])
                self.assertEqual(dentro(["entrada"] + (pasos if veces == 0 else [])), [])
                # The header scrolled to its last control: the field stays.
                self.d.execute_script(
                    "document.getElementById('presentar').focus();"
                    "const h = document.querySelector('body > header');"
                    "h.scrollTop = h.scrollHeight;")
                self.assertEqual(dentro(["entrada", "presentar"]), [])
                # A question asked, with a score: both in sight, and the
                # field.
                self.d.execute_script(
                    "document.querySelector('body > header').scrollTop = 0")
                # Its label, which WebKit places where it paints it (the
                # zoomed box itself it reports where it would stand unzoomed).
                self.d.find_element("css selector", "label:has(#predecir)").click()
                self.teclear("insUltimo 2")
                self.d.find_element("id", "resp-null").click()
                self.d.find_element("id", "resp-vueltas").send_keys("9\ue007")
                self.teclear("loEncuentro 1")
                self.assertTrue(self.d.find_element("id", "prediccion").is_displayed())
                # Where the new node goes, asked third, left unanswered.
                self.assertEqual(self.d.find_element("id", "aciertos").text,
                                 "Aciertos: 0 de 3 · 1 sin responder")
                self.assertEqual(dentro(["entrada", "pregunta", "aciertos"]), [])
        self.d.execute_script("localStorage.clear()")

    def test_in_a_course_site_s_frame_the_code_is_in_sight(self):
        # The frame the pages suggest: as wide as the host's column, 700
        # pixels high.
        lineas = ["insUltimo 3", "insUltimo 1", "insUltimo 4", "loEncuentro 4"]
        for ancho in (1024, 1280):
            with self.subTest(ancho=ancho):
                self.ancho(ancho)
                self.d.get("about:blank")
                self.d.get(pagina_navegador.anfitrion(
                    self.carpeta, "file://" + VIVO + direccion(lineas, 4), alto=700))
                self.d.switch_to.frame(0)
                from selenium.webdriver.support.ui import WebDriverWait
                WebDriverWait(self.d, 10).until(lambda d: d.execute_script(
                    "return document.documentElement.hasAttribute('data-listo')"))
                self.esperar("paso-4")
                # Three stops on, as the keys would, the host keeping the
                # keyboard.
                self.d.execute_script(
                    "for (let i = 0; i < 3; ++i) document.dispatchEvent(new KeyboardEvent("
                    "'keydown', {key: 'ArrowDown', bubbles: true}));")
                self.assertIsNotNone(self.codigo()["marcada"])
                pagina_navegador.Codigo.revisar(self, pagina_navegador.Codigo.panel(self), True)
                self.d.switch_to.default_content()

    def test_the_page_holds_everything_and_loads_nothing(self):
        self.assertLessEqual(os.path.getsize(VIVO), 1 << 20)
        self.abrir(direccion(["insUltimo 1", "loBorramos 1"]))
        self.teclear("insPrimero 2")
        self.assertEqual(len(self.secciones()), 3)
        politica = self.d.execute_script(
            "return document.querySelector('meta[http-equiv="
            "\"Content-Security-Policy\"]').content")
        self.assertTrue(politica.startswith("default-src 'none';"), politica)
        self.assertEqual(self.d.execute_script(
            "return performance.getEntriesByType('resource').length"), 0)
        self.assertEqual(self.d.execute_script("""
            return Array.from(document.querySelectorAll('[src], [href]'))
                .map(e => e.getAttribute('src') || e.getAttribute('href'))
                .filter(u => !u.startsWith('#'));"""), [])
        self.assertEqual(self.nav.errores(), [])

    def ayuda_nativa(self, linea):
        """What the native tracer prints for the line `linea`."""
        import subprocess
        ruta = os.path.join(self.carpeta, "ayuda.txt")
        with open(ruta, "w") as f:
            f.write(linea + "\n")
        return subprocess.run([pagina_navegador.TRAZA, ruta],
                              capture_output=True, text=True).stdout

    def ejemplos(self):
        """The operations a first visit lists: each one's use and the line
        its button puts in the field."""
        return self.d.execute_script("""
            return Array.from(document.querySelectorAll('#operaciones li'))
                .map(li => [li.querySelector('code.uso').textContent,
                            li.querySelector('button').getAttribute('data-linea')]);""")

    def test_a_first_visit_shows_the_empty_list_and_what_to_type(self):
        self.abrir()
        self.assertIsNone(self.mensaje())
        self.assertEqual(self.entrada.get_attribute("aria-invalid"), "false")
        inicio = self.d.find_element("id", "inicio")
        self.assertTrue(inicio.is_displayed())
        self.assertNotIn("ninguna operación", self.texto("body"))
        # raiz -> null, drawn: the null mark stands right of raiz's box.
        lugar = self.d.execute_script("""
            const svg = document.querySelector('#inicio svg.cadena');
            const raiz = svg.querySelector('use[href="#d-raiz"]').getBoundingClientRect();
            const nulo = svg.querySelector('g.nulo').getBoundingClientRect();
            return {texto: svg.textContent, raiz: raiz.right, nulo: nulo.left,
                    alto: nulo.top < raiz.bottom && nulo.bottom > raiz.top};""")
        self.assertIn("null", lugar["texto"])
        self.assertGreater(lugar["nulo"], lugar["raiz"])
        self.assertTrue(lugar["alto"], lugar)
        # Every operation the tracer's help lists, in its order: the lines
        # indented right after its first line.
        ayuda = self.ayuda_nativa("ayuda")
        usos = []
        for l in ayuda.split("\n")[1:]:
            if not l.startswith("  ") or l.startswith("   "):
                break
            usos.append(l.strip().split("  ")[0])
        ejemplos = self.ejemplos()
        self.assertEqual([u for u, _ in ejemplos], usos)
        self.assertGreaterEqual(len(usos), 8)
        # Enter on the empty field says what to do, and nothing failed.
        self.teclear("")
        self.assertIsNone(self.mensaje())
        self.assertIn("Escriba una operación",
                      self.d.find_element("id", "aviso").text)
        # ayuda works as at the terminal, and the first view stays.
        self.teclear("ayuda")
        self.assertEqual(self.texto("#ayuda"), ayuda)
        self.assertTrue(inicio.is_displayed())
        self.assertEqual(self.hash(), "")
        # No step, no drawing of one to save; the first step gives one.
        guardar = self.d.find_element("id", "guardar-dibujo")
        self.assertFalse(guardar.is_enabled())
        recorrido = self.d.find_element("id", "guardar-recorrido")

        def recorrido_apagado():
            return self.d.execute_script("return arguments[0].disabled", recorrido)
        self.assertTrue(recorrido_apagado())
        self.teclear("insPrimero 3")
        self.assertTrue(guardar.is_enabled())
        # A step with a walk gives one to save as slides.
        self.teclear("insUltimo 4")
        self.assertFalse(recorrido_apagado())

    def test_each_operation_s_example_fills_the_field_and_is_taken(self):
        self.abrir()
        for uso, linea in self.ejemplos():
            with self.subTest(uso=uso):
                self.abrir()
                self.d.find_element(
                    "css selector",
                    "#operaciones button[data-linea='%s']" % linea).click()
                self.assertEqual(self.entrada.get_attribute("value"), linea)
                self.assertEqual(self.d.execute_script(
                    "return document.activeElement.id"), "entrada")
                self.teclas("\ue007")  # Enter, where the click left the focus
                self.assertIsNone(self.mensaje())
                if linea.startswith("ayuda"):
                    self.assertEqual(self.texto("#ayuda"),
                                     self.ayuda_nativa(linea))
                    self.assertEqual(self.secciones(), [])
                else:
                    self.assertEqual(self.secciones(), ["paso-1"])
                    self.assertEqual(self.texto("#paso-1 code.linea"), linea)
                    self.assertEqual(self.d.find_elements("id", "inicio"), [])

    def test_the_example_opens_the_lines_of_the_demo(self):
        with open(pagina_navegador.DEMO, encoding="utf-8") as f:
            demo = f.read()
        self.abrir()
        self.assertEqual(self.d.execute_script(
            "return document.getElementById('demo').content.textContent"), demo)
        self.d.find_element("id", "ejemplo").click()
        lineas = demo.split("\n")[:-1]
        nativos = self.dibujos_nativos(lineas)
        self.abrir(direccion(lineas, 1))
        self.d.find_element("id", "reiniciar").click()
        self.d.find_element("id", "ejemplo").click()
        self.assertIsNone(self.mensaje())
        self.assertEqual(len(self.secciones()), len(nativos))
        self.assertEqual(self.actual(), "paso-1")
        self.assertEqual(self.hash(), direccion(lineas, 1))
        self.assertEqual(self.dibujos("paso-1"), nativos[0])
        self.assertEqual(self.d.find_element("id", "aviso").text,
                         "Abierto: demo.txt")

    def test_restart_is_undone_by_undo_and_by_back(self):
        lineas = ["insUltimo 1", "insUltimo 2", "insUltimo 3"]
        self.abrir()
        for linea in lineas:
            self.teclear(linea)
        self.entrada.clear()
        self.teclas("\ue012")  # left: step 2 on show
        self.esperar("paso-2")
        reiniciar = self.d.find_element("id", "reiniciar")
        deshacer = self.d.find_element("id", "deshacer")
        reiniciar.click()
        self.assertEqual(self.secciones(), [])
        self.assertEqual(self.hash(), "")
        self.assertIn("Deshacer", self.d.find_element("id", "aviso").text)
        # A line typed on the empty list is taken back first, then the
        # session cleared comes back on the step it showed.
        self.teclear("insPrimero 9")
        deshacer.click()
        self.assertEqual(self.secciones(), [])
        deshacer.click()
        self.assertEqual(len(self.secciones()), 3)
        self.assertEqual(self.actual(), "paso-2")
        self.assertEqual(self.hash(), direccion(lineas, 2))
        self.assertEqual(self.dibujo("paso-2")["valores"], ["1|1", "2|1"])
        # Nothing more to bring back: Deshacer takes lines back again.
        deshacer.click()
        self.assertEqual(len(self.secciones()), 2)
        # Back, after Reiniciar, gives the session again; Forward the
        # empty list.
        reiniciar.click()
        self.assertEqual(self.secciones(), [])
        self.d.back()
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.d, 5).until(lambda d: len(self.secciones()) == 2)
        self.assertEqual(self.hash(), direccion(lineas[:2], 2))
        self.d.forward()
        WebDriverWait(self.d, 5).until(lambda d: self.secciones() == [])
        self.assertTrue(self.d.find_element("id", "inicio").is_displayed())

    def test_notices_clear_and_a_line_s_message_goes_with_the_line(self):
        from selenium.webdriver.support.ui import WebDriverWait
        self.abrir()
        self.teclear("insPrimero 1")
        # Each text the notice shows, noted as it changes, so that one
        # shown for a while is seen however late the browser runs.
        self.d.execute_script("""
            Object.defineProperty(navigator, 'clipboard', {configurable: true,
              value: {writeText: t => Promise.resolve()}});
            const aviso = document.getElementById('aviso');
            window.avisos = [];
            new MutationObserver(() => window.avisos.push(aviso.textContent))
                .observe(aviso, {childList: true, characterData: true, subtree: true});""")
        self.d.find_element("id", "copiar").click()
        WebDriverWait(self.d, 10).until(lambda d: d.execute_script(
            "return window.avisos.join('|')") == "Enlace copiado|")
        self.assertEqual(self.d.find_element("id", "aviso").text, "")
        # A bad line's message stays while the line is put right...
        self.teclear("loBorramos")
        self.assertIsNotNone(self.mensaje())
        self.entrada.send_keys("\ue003" * 4)  # backspace
        self.assertIsNotNone(self.mensaje())
        # ... and goes with it when the field is emptied.
        self.entrada.send_keys("\ue003" * 20)
        self.assertEqual(self.entrada.get_attribute("value"), "")
        self.assertIsNone(self.mensaje())
        self.assertEqual(self.entrada.get_attribute("aria-invalid"), "false")
        self.assertEqual(self.secciones(), ["paso-1"])

    def test_an_address_that_cannot_be_read_says_so(self):
        from selenium.webdriver.support.ui import WebDriverWait
        for hash in ("#traza=%FF", "#traza=insUltimo%201&paso=x",
                     "#traza=insUltimo%2"):
            with self.subTest(hash=hash):
                self.d.get("about:blank")
                self.abrir(hash)
                self.assertTrue(self.mensaje().startswith(
                    "No se puede leer la sesión de la dirección"),
                    self.mensaje())
                self.assertEqual(self.secciones(), [])
                self.assertTrue(self.d.find_element("id", "inicio").is_displayed())
                self.assertEqual(self.hash(), hash)
                self.teclear("insUltimo 4")
                self.assertIsNone(self.mensaje())
                self.assertEqual(self.hash(), direccion(["insUltimo 4"], 1))
        # Put in the open page, it leaves the session as it was.
        self.d.execute_script("location.hash = '#traza=%E0%A4'")
        WebDriverWait(self.d, 5).until(lambda d: self.mensaje() is not None)
        self.assertTrue(self.mensaje().startswith("No se puede leer"))
        self.assertEqual(self.secciones(), ["paso-1"])

    def test_in_a_frame_the_host_page_keeps_the_keyboard(self):
        from selenium.webdriver.support.ui import WebDriverWait
        anfitrion = os.path.join(self.carpeta, "anfitrion.html")
        with open(anfitrion, "w", encoding="utf-8") as f:
            f.write('<!DOCTYPE html><html lang="es"><meta charset="utf-8">'
                    '<title>Curso</title><input id="notas" autofocus>'
                    '<iframe id="vivo" width="900" height="600" src="file://%s">'
                    '</iframe>' % VIVO)
        self.d.get("file://" + anfitrion)
        notas = self.d.find_element("id", "notas")
        marco = self.d.find_element("id", "vivo")
        self.d.switch_to.frame(marco)
        WebDriverWait(self.d, 10).until(lambda d: d.execute_script(
            "return document.documentElement.hasAttribute('data-listo')"))
        self.d.switch_to.default_content()
        # The learner types in the host's field while the page starts...
        self.teclas("sin robo")
        self.assertEqual(notas.get_attribute("value"), "sin robo")
        self.assertEqual(self.d.execute_script(
            "return document.activeElement.id"), "notas")
        # ... and in the live page's once they click in it.
        self.d.switch_to.frame(marco)
        self.entrada = self.d.find_element("id", "entrada")
        self.entrada.click()
        self.teclas("insPrimero 1\ue007")
        self.assertEqual(self.secciones(), ["paso-1"])
        self.d.switch_to.default_content()
        self.assertEqual(notas.get_attribute("value"), "sin robo")

    def test_a_long_session_keeps_its_steps_and_its_address_follows(self):
        from selenium.webdriver.support.ui import WebDriverWait
        lineas = ["insUltimo %d" % i for i in range(1, 601)]
        self.assertGreater(len(direccion(lineas)), 8000)
        self.abrir(direccion(lineas))
        self.assertEqual(self.actual(), "paso-600")
        WebDriverWait(self.d, 5).until(
            lambda d: self.hash() == direccion(lineas, 600))
        # An address that goes on from the session keeps the steps the
        # page holds, and the address follows the step shown.
        self.d.execute_script(
            "document.getElementById('paso-1').setAttribute('data-visto', '')")
        mas = lineas + ["# quita", "loBorramos 5"]
        self.d.execute_script("location.hash = arguments[0]", direccion(mas))
        self.esperar("paso-601")
        self.assertEqual(len(self.d.find_elements(
            "css selector", "#paso-1[data-visto]")), 1)
        self.assertEqual(self.texto("#paso-601 p.comentario"), "quita")
        WebDriverWait(self.d, 5).until(
            lambda d: self.hash() == direccion(mas, 601))
        # The link copied at once is the session's, with the line just
        # typed.
        self.d.execute_script("""
            window.copiado = null;
            Object.defineProperty(navigator, 'clipboard', {configurable: true,
              value: {writeText: t => { window.copiado = t; return Promise.resolve(); }}});""")
        self.teclear("insPrimero 0")
        self.d.find_element("id", "copiar").click()
        copiado = self.d.execute_script("return window.copiado")
        self.assertTrue(copiado.endswith(direccion(mas + ["insPrimero 0"], 602)),
                        copiado[-80:])
        self.assertEqual(self.dibujo("paso-602")["valores"][:2], ["0|1", "1|1"])
        # An address put in while the last one waits to be written wins.
        otra = direccion(["insPrimero 4"])
        self.d.execute_script("""
            const e = document.getElementById('entrada');
            e.value = 'vacia';
            e.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true}));
            location.hash = arguments[0];""", otra)
        WebDriverWait(self.d, 5).until(lambda d: self.secciones() == ["paso-1"])
        self.d.execute_script("return new Promise(r => setTimeout(r, 400))")
        self.assertEqual(self.hash(), direccion(["insPrimero 4"], 1))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    VIVO = os.path.abspath(sys.argv[1])
    pagina_navegador.TRAZA = os.path.abspath(sys.argv[2])
    pagina_navegador.DEMO = os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples",
        "demo.txt")
    navegador.correr(sys.argv[3:])
