# SPDX-License-Identifier: MIT
"""The page of listas-traza --html in a real browser, used as a learner
uses it: keys, buttons, the list of steps, links to a step, Predecir with
its own questions and a teacher's, no script, print, a long chain in a
1280-pixel window, hostile captions, and the page
on screens from a phone's to a wide one, larger for a projector, dark and
on paper.

    /usr/bin/python3 pagina_navegador.py LISTAS_TRAZA DEMO [TEST...]

Exits with 77 (skipped) when no browser can be driven."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402
import referencias  # noqa: E402

TRAZA = DEMO = None
# The lines of the list's header, which the page's code panel shows.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                       "list", "listas", "lista.h"), encoding="utf-8") as f:
    LISTA_H = f.read().split("\n")


def linea_de(operacion, sentencia=None, vez=1):
    """The number, from 1, of the line of lista.h that holds `sentencia`,
    without its indentation, the `vez`-th time it stands in the definition
    of the operation `operacion` ("}" is the definition's closing brace, the
    first line that is "}" alone); without `sentencia`, the line that names
    the definition. As the tracer finds its walks' lines."""
    nombre = "Lista::%s(" % operacion
    desde = next(i for i, l in enumerate(LISTA_H)
                 if nombre in l and l.endswith("{"))
    if sentencia is None:
        return desde + 1
    for i in range(desde + 1, len(LISTA_H)):
        if (LISTA_H[i] == "}" if sentencia == "}"
                else LISTA_H[i].strip() == sentencia):
            vez -= 1
            if vez == 0:
                return i + 1
        if LISTA_H[i] == "}":
            break
    raise ValueError("%s is not in %s as often" % (sentencia, operacion))


def pagina(carpeta, entrada, nombre="p.html"):
    """Writes the page of `entrada` (a file name, or text) in `carpeta`."""
    ruta = os.path.join(carpeta, nombre)
    if os.path.exists(entrada):
        subprocess.run([TRAZA, "--html", ruta, entrada], check=True,
                       stdout=subprocess.DEVNULL)
    else:
        subprocess.run([TRAZA, "--html", ruta], input=entrada.encode(),
                       check=True, stdout=subprocess.DEVNULL)
    return "file://" + ruta


class Caso(unittest.TestCase):
    con_guion = True

    def setUp(self):
        self.carpeta = tempfile.mkdtemp(prefix="listas-pagina-")
        self.nav = navegador.Navegador(con_guion=self.con_guion)
        self.d = self.nav.driver
        referencias.vigilar(self)

    def ancho(self, pixeles, alto=900):
        """Makes the window `pixeles` CSS pixels wide, at one device pixel
        each."""
        self.nav.ventana(pixeles, alto)

    def textos(self, selector):
        """Every text drawn in the drawings `selector` picks that are on
        show: the text elements, and the shared pieces that hold one (q and
        p arrows, "q = null", raiz), each as its box on screen
        and its size as rendered (font size times the drawing's scale).
        A shared piece counts as a whole, arrow and all; a pointer's
        arrowhead, which its box on screen leaves out, has a box of its own
        ("punta"): 6 strokes of 2.5 units a side, at the end of the line,
        which stands 1.25 units right of the box's left edge."""
        return self.d.execute_script("""
            const piezas = {'#d-pq': 15, '#d-pp': 15, '#d-pp1': 15,
                            '#d-pp2': 15, '#d-nq': 15, '#d-np2': 15,
                            '#d-raiz': 15};
            const v = [];
            // On show: with a box, and drawn (WebKit gives a piece of a
            // drawing a box where it is not drawn, Chromium the reverse).
            const visto = e => e.getClientRects().length > 0 && e.checkVisibility();
            for (const svg of document.querySelectorAll(arguments[0])) {
              if (svg.getClientRects().length === 0) continue;
              const escala = svg.getBoundingClientRect().width /
                  parseFloat(getComputedStyle(svg).getPropertyValue('--ancho'));
              for (const t of svg.querySelectorAll('text')) {
                if (!visto(t) || t.parentNode.nodeName === 'title') continue;
                const r = t.getBoundingClientRect();
                v.push({texto: t.textContent, tamano:
                        parseFloat(getComputedStyle(t).fontSize) * escala,
                        caja: [r.left, r.top, r.right, r.bottom]});
              }
              for (const u of svg.querySelectorAll('use')) {
                const h = u.getAttribute('href');
                if (!(h in piezas) || !visto(u)) continue;
                const r = u.getBoundingClientRect();
                if (r.width === 0) continue;
                const x = r.left + 1.25 * escala, m = 7.5 * escala;
                v.push({texto: h, tamano: piezas[h] * escala,
                        caja: [r.left, r.top, r.right, r.bottom],
                        punta: h === '#d-pq' ? [x - m, r.bottom - 2 * m, x + m, r.bottom]
                             : /^#d-pp/.test(h) ? [x - m, r.top, x + m, r.top + 2 * m]
                             : null});
              }
            }
            return v;
        """, selector)

    def solapados(self, textos):
        """The pairs of texts whose boxes, or arrowheads, overlap by more
        than a pixel."""
        def juntas(c, d):
            x = min(c[2], d[2]) - max(c[0], d[0])
            y = min(c[3], d[3]) - max(c[1], d[1])
            return x > 1 and y > 1
        v = []
        for i, a in enumerate(textos):
            for b in textos[i + 1:]:
                if any(juntas(c, d)
                       for c in (a["caja"], a.get("punta")) if c
                       for d in (b["caja"], b.get("punta")) if d):
                    v.append((a["texto"], b["texto"]))
        return v

    def banda(self, paso):
        """The drawing after `paso`, which released a node: its slots in
        order, each as its value and the middle of its box on screen, and
        the released node's and the slot it stood in (the null mark's box
        when that slot is the null mark), in units of the drawing."""
        return self.d.execute_script("""
            const svg = document.querySelector('#' + arguments[0] + ' svg.despues');
            const r = svg.getBoundingClientRect();
            const escala = r.width / parseFloat(getComputedStyle(svg).getPropertyValue('--ancho'));
            const medio = e => {
              const b = e.getBoundingClientRect();
              return [((b.left + b.right) / 2 - r.left) / escala,
                      ((b.top + b.bottom) / 2 - r.top) / escala];
            };
            const huecos = Array.from(svg.querySelectorAll(
                ':scope > g.n, :scope > g.elididos')).map(g => {
              const t = g.querySelectorAll('text');
              return {valor: t[0].textContent + (t[1] ? '|' + t[1].textContent : ''),
                      medio: medio(t[0])};
            });
            const q = svg.querySelector('g.quitado');
            const h = parseInt(q.getAttribute('data-hueco'), 10);
            return {huecos: huecos, quitado: medio(q.querySelector('text')),
                    hueco: h < huecos.length ? huecos[h].medio
                        : medio(svg.querySelector(':scope > g.nulo > use')),
                    ultimo: h === huecos.length};
        """, paso)

    def revisar_banda(self, paso, valores, selector):
        """Checks the released node of `paso` stands in a band under the
        row of the slot it stood in, under that slot, the later rows below
        the band, the chain in reading order, no text on another."""
        v = self.banda(paso)
        self.assertEqual([h["valor"] for h in v["huecos"]], valores)
        # Under the row it stood in, at the band's depth.
        self.assertAlmostEqual(v["quitado"][1] - v["hueco"][1], 90, delta=3)
        if not v["ultimo"]:
            self.assertAlmostEqual(v["quitado"][0], v["hueco"][0], delta=3)
        # Every later row stands below the band; each row read left to
        # right, one after the other, gives the chain.
        for h in v["huecos"]:
            if h["medio"][1] > v["hueco"][1] + 3:
                self.assertGreater(h["medio"][1], v["quitado"][1] + 100)
        orden = sorted(v["huecos"], key=lambda h: (round(h["medio"][1]),
                                                   h["medio"][0]))
        self.assertEqual([h["valor"] for h in orden], valores)
        self.assertEqual(self.solapados(self.textos(selector)), [])

    def tearDown(self):
        try:
            referencias.revisar(self, "the page the test ends on")
        finally:
            self.nav.cerrar()
            shutil.rmtree(self.carpeta, ignore_errors=True)

    def visibles(self):
        """The steps on show, as the ids of the sections one can see."""
        return self.d.execute_script(
            "return Array.from(document.querySelectorAll('section.paso'))"
            ".filter(s => s.getClientRects().length > 0).map(s => s.id);")

    def actual(self):
        """The one step on show, checked against aria-current."""
        visibles = self.visibles()
        self.assertEqual(len(visibles), 1, visibles)
        marcados = self.d.execute_script(
            "return Array.from(document.querySelectorAll("
            "'[aria-current=\"step\"]')).map(e => e.id || e.getAttribute('href'));")
        self.assertEqual(sorted(marcados), ["#" + visibles[0], visibles[0]])
        return visibles[0]

    def esperar(self, paso):
        """Waits for `paso` to be the step on show, for what a page does
        after an event of its own (a change of the address comes after the
        click that made it), then checks it as actual() does."""
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.d, 5).until(lambda d: self.visibles() == [paso])
        self.assertEqual(self.actual(), paso)

    def teclas(self, *teclas):
        self.nav.teclas(*teclas)

    def dibujo(self, paso):
        """The node values a step draws, in order, and the value of the node
        q's arrow ends on (None for q = null), both found from what is on
        the screen: the boxes' positions, not the page's markup."""
        return self.d.execute_script("""
            const s = document.getElementById(arguments[0]);
            // A node's box, from where its value stands: the group's own
            // bounds also take in its arrow, which at the end of a row runs
            // back under the whole row.
            const svg = s.querySelector('svg.despues');
            const escala = svg.getBoundingClientRect().width /
                parseFloat(getComputedStyle(svg).getPropertyValue('--ancho'));
            const nodos = Array.from(s.querySelectorAll('svg.despues g.n')).map(g => {
              const t = g.querySelectorAll('text');
              const v = t[0].getBoundingClientRect();
              const x = (v.left + v.right) / 2, y = (v.top + v.bottom) / 2;
              return {valor: t[0].textContent + '|' + t[1].textContent,
                      caja: {left: x - 34 * escala, right: x + 102 * escala,
                             top: y - 20 * escala}};
            });
            const flecha = s.querySelector('svg.despues use.q');
            let q = null;
            if (flecha) {
              const f = flecha.getBoundingClientRect();
              const x = (f.left + f.right) / 2;
              const bajo = nodos.filter(n => n.caja.left <= x && x <= n.caja.right
                  && n.caja.top >= f.top && n.caja.top - f.bottom < 12);
              q = bajo.map(n => n.valor);
            }
            const nulo = Array.from(s.querySelectorAll('svg.despues text.qnulo'))
                .filter(t => t.getClientRects().length > 0 && t.checkVisibility()).length;
            return {valores: nodos.map(n => n.valor), q: q, qnulo: nulo};
        """, paso)

    def marco(self):
        """The frame on show: the step's address, the sentence above the
        drawing, what the live region says, and the counter of frames."""
        return self.d.execute_script("""
            const s = document.querySelector('section.paso[aria-current]');
            const li = Array.from(s.querySelectorAll('ol.marcos li'))
                .filter(l => l.getClientRects().length > 0);
            return {direccion: location.hash,
                    frases: li.map(l => l.textContent),
                    antes: s.querySelector('svg.antes') !== null &&
                        s.querySelector('svg.antes').getClientRects().length > 0,
                    despues: s.querySelector('svg.despues').getClientRects().length > 0,
                    narracion: document.getElementById('narracion').textContent,
                    contador: document.getElementById('contador-marco').textContent};
        """)

    def senalados(self, paso):
        """What the pointers of the stop on show point at, found from the
        screen: each pointer's arrow against the boxes of the drawing on
        show, below a node for p, p1 and p2, above it for q, and the node
        released in its band; as {"pp": ["7|1"], "pq": ["1|1"], ...}, each
        piece by its id without its d-."""
        return self.d.execute_script("""
            const s = document.getElementById(arguments[0]);
            const svg = Array.from(s.querySelectorAll('svg.antes, svg.despues'))
                .filter(e => e.getClientRects().length > 0)[0];
            const escala = svg.getBoundingClientRect().width /
                parseFloat(getComputedStyle(svg).getPropertyValue('--ancho'));
            const cajas = Array.from(svg.querySelectorAll(
                    ':scope > g.n, g.quitado')).map(g => {
              const v = g.querySelector('text').getBoundingClientRect();
              const c = (v.left + v.right) / 2, y = (v.top + v.bottom) / 2;
              const t = g.querySelectorAll('text');
              return {valor: t[0].textContent + '|' + t[1].textContent,
                      izquierda: c - 34 * escala, derecha: c + 102 * escala,
                      arriba: y - 20 * escala, abajo: y + 20 * escala};
            });
            const v = {};
            for (const u of svg.querySelectorAll(':scope > g.marco.visto > use')) {
              const f = u.getBoundingClientRect();
              const x = (f.left + f.right) / 2;
              const pieza = u.getAttribute('href').replace(/^#d-/, '');
              v[pieza] = cajas.filter(c => c.izquierda <= x && x <= c.derecha &&
                  (/^pqs?$/.test(pieza) ? c.arriba >= f.bottom - 2 && c.arriba - f.bottom < 12
                                  : f.top >= c.abajo - 2 && f.top - c.abajo < 12))
                  .map(c => c.valor);
            }
            return v;
        """, paso)

    def codigo(self):
        """The code panel: each line's number and text, the number of the
        line marked as the one that has just run and of the line marked as
        the next, each checked to be the only one and painted apart."""
        v = self.d.execute_script("""
            const c = document.getElementById('codigo');
            return {visible: c.getClientRects().length > 0,
                    lineas: Array.from(c.querySelectorAll('span[data-linea]'))
                        .map(e => [parseInt(e.getAttribute('data-linea'), 10),
                                   e.textContent]),
                    marcadas: Array.from(c.querySelectorAll('[aria-current]'))
                        .map(e => [e.getAttribute('aria-current'),
                                   parseInt(e.getAttribute('data-linea'), 10),
                                   getComputedStyle(e).backgroundColor]),
                    siguientes: Array.from(c.querySelectorAll('.sigue'))
                        .map(e => [parseInt(e.getAttribute('data-linea'), 10),
                                   getComputedStyle(e).outlineStyle,
                                   getComputedStyle(e, '::before').content])};
        """)
        self.assertTrue(v["visible"])
        self.assertLessEqual(len(v["marcadas"]), 1, v["marcadas"])
        self.assertLessEqual(len(v["siguientes"]), 1, v["siguientes"])
        for _, borde, delante in v["siguientes"]:
            self.assertEqual(borde, "dashed")
            self.assertIn("▶", delante)
        for estado, _, fondo in v["marcadas"]:
            self.assertEqual(estado, "location")
            self.assertNotIn(fondo, ("rgba(0, 0, 0, 0)", "transparent"))
        # As lista.h holds it.
        for numero, texto in v["lineas"]:
            self.assertEqual(texto, LISTA_H[numero - 1], numero)
        return {"lineas": [n for n, _ in v["lineas"]],
                "marcada": v["marcadas"][0][1] if v["marcadas"] else None,
                "sigue": v["siguientes"][0][0] if v["siguientes"] else None}


class Pasos(Caso):

    def test_arrow_keys_reach_loBorramos_and_draw_it(self):
        self.d.get(pagina(self.carpeta, DEMO))
        self.assertEqual(self.actual(), "paso-1")
        pulsaciones = 0
        while "loBorramos(7)" not in self.d.find_element(
                "css selector", "section.paso[aria-current] h2").text:
            self.teclas("\ue014")  # arrow right
            pulsaciones += 1
            self.assertLess(pulsaciones, 16)
        self.assertEqual(pulsaciones, 8)
        self.assertEqual(self.actual(), "paso-9")
        self.assertTrue(self.d.current_url.endswith("#paso-9"))
        paso = self.d.find_element("id", "paso-9")
        self.assertIn("[1|1], el 3.º nodo, el anterior al quitado", paso.text)
        self.assertIn("Línea 17: loBorramos 7", paso.text)
        dibujo = self.dibujo("paso-9")
        self.assertEqual(dibujo["valores"],
                         ["3|1", "2|1", "1|1", "8|1", "9|1"])
        self.assertEqual(dibujo["q"], ["1|1"])  # onto the third node
        # The removed node is drawn, struck through, beside the chain.
        quitado = paso.find_element("css selector", "g.quitado")
        self.assertTrue(quitado.is_displayed())
        self.assertEqual(
            [t.text for t in quitado.find_elements("css selector", "text")],
            ["7", "1"])

    def test_keys_buttons_and_the_list_of_steps_move_between_steps(self):
        self.d.get(pagina(self.carpeta, DEMO))
        self.teclas("\ue012")  # arrow left on the first step stays there
        self.assertEqual(self.actual(), "paso-1")
        self.teclas("\ue010")  # End
        self.assertEqual(self.actual(), "paso-16")
        self.teclas("\ue012")
        self.assertEqual(self.actual(), "paso-15")
        self.teclas("\ue011")  # Home
        self.assertEqual(self.actual(), "paso-1")
        self.d.find_element("id", "siguiente").click()
        self.d.find_element("id", "siguiente").click()
        self.assertEqual(self.actual(), "paso-3")
        self.d.find_element("id", "anterior").click()
        self.assertEqual(self.actual(), "paso-2")
        self.assertEqual(self.d.find_element("id", "contador").text,
                         "Paso 2 de 16")
        self.d.find_element("css selector", "#indice a[href='#paso-12']").click()
        self.esperar("paso-12")
        self.assertTrue(self.d.current_url.endswith("#paso-12"))
        self.assertIn("exiOrden(7)", self.d.find_element("id", "paso-12").text)

    def test_a_link_to_a_step_opens_on_it(self):
        url = pagina(self.carpeta, DEMO)
        self.d.get(url + "#paso-12")
        self.assertEqual(self.actual(), "paso-12")
        self.assertEqual(self.dibujo("paso-12")["valores"],
                         ["0|1", "3|1", "2|1", "1|1", "7|1", "8|1", "9|1"])
        # Within the same page only the fragment changes.
        self.d.get(url + "#paso-2")
        self.esperar("paso-2")
        self.assertEqual(self.dibujo("paso-2")["qnulo"], 1)
        # A step that does not exist opens on the first.
        self.d.get("about:blank")
        self.d.get(url + "#paso-99")
        self.assertEqual(self.actual(), "paso-1")

    def test_forty_nodes_fit_a_1280_pixel_window(self):
        texto = "".join("insUltimo %d\n" % i for i in range(1, 41))
        self.d.get(pagina(self.carpeta, texto) + "#paso-40")
        self.assertEqual(self.actual(), "paso-40")
        self.assertEqual(self.d.execute_script("return window.innerWidth"),
                         1280)
        ancho = self.d.execute_script(
            "return [document.documentElement.scrollWidth,"
            " document.documentElement.clientWidth]")
        self.assertLessEqual(ancho[0], ancho[1])
        derecha = self.d.execute_script(
            "return Math.max(...Array.from(document.querySelectorAll("
            "'#paso-40 svg.despues g.n')).map(g => g.getBoundingClientRect().right))")
        self.assertLessEqual(derecha, ancho[1])
        self.assertEqual(len(self.dibujo("paso-40")["valores"]), 40)

    def test_a_long_chain_shows_its_marks_and_q_on_its_node(self):
        # 300 nodes whose values are their places, and a search in the
        # middle, drawn at the default limit.
        texto = "".join("insUltimo %d\n" % i for i in range(1, 301))
        texto += "loEncuentro 150\n"
        self.d.get(pagina(self.carpeta, texto) + "#paso-301")
        self.assertEqual(self.actual(), "paso-301")
        ancho = self.d.execute_script(
            "return [document.documentElement.scrollWidth,"
            " document.documentElement.clientWidth]")
        self.assertLessEqual(ancho[0], ancho[1])
        vista = self.d.execute_script("""
            const s = document.getElementById('paso-301');
            const marcas = Array.from(s.querySelectorAll('svg.despues g.elididos'))
                .filter(g => g.getClientRects().length > 0)
                .map(g => ({texto: g.querySelector('text').textContent,
                            caja: g.getBoundingClientRect()}));
            const nodos = Array.from(s.querySelectorAll('svg.despues g.n'))
                .map(g => g.getBoundingClientRect());
            return {marcas: marcas.map(m => m.texto),
                    derecha: Math.max(...marcas.map(m => m.caja.right),
                                      ...nodos.map(n => n.right)),
                    titulo: s.querySelector('svg.despues title').textContent};
        """)
        self.assertLessEqual(vista["derecha"], ancho[1])
        self.assertTrue(vista["titulo"].startswith("Cadena de 300 nodos"),
                        vista["titulo"])
        dibujo = self.dibujo("paso-301")
        self.assertEqual(len(dibujo["valores"]), 40)
        # Each mark reads "… N nodos …", and they and the boxes on screen
        # make up the whole chain.
        cuentas = []
        for marca in vista["marcas"]:
            self.assertRegex(marca, r"^… [0-9.]+ nodos? …$")
            cuentas.append(int(marca[2:].split(" ")[0].replace(".", "")))
        self.assertGreater(len(cuentas), 0)
        self.assertEqual(sum(cuentas) + len(dibujo["valores"]), 300)
        # q's arrow lands on the box of the node the drawing names.
        q = int(vista["titulo"].split("q en el ")[1].split(".")[0])
        self.assertIn("%d|1" % q, dibujo["valores"])
        self.assertEqual(dibujo["q"], ["%d|1" % q])

    def test_no_id_is_repeated_and_every_drawing_reference_resolves(self):
        # Every page the tests open is checked as it is left; here the
        # states a learner reaches, one after the other on one page.
        demo = pagina(self.carpeta, DEMO)
        larga = pagina(self.carpeta, "".join(
            "insUltimo %d\n" % i for i in range(1, 46)) + "loEncuentro 30\n",
            "larga.html")

        def imprimir():
            self.nav.imprimir()
            self.d.execute_script("window.dispatchEvent(new Event('beforeprint'))")

        estados = [
            ("the first step", lambda: self.d.get(demo + "#paso-1")),
            ("a stop on the chain before", lambda: self.d.get(demo + "#paso-9.3")),
            ("a stop on the node released", lambda: self.d.get(demo + "#paso-9.19")),
            ("exiOrden's walk, p2 null", lambda: self.d.get(demo + "#paso-12.5")),
            ("a stop on a long chain, nodes left out",
             lambda: self.d.get(larga + "#paso-46.3")),
            ("Predecir's question", lambda: (
                self.d.get(demo + "#paso-8"),
                self.d.find_element("id", "predecir").click(),
                self.d.find_element("id", "siguiente").click())),
            ("presentation", lambda: (self.d.get("about:blank"),
                                      self.d.get(demo + "#paso-12.5"),
                                      self.teclas("p"))),
            ("print", imprimir),
        ]
        referencias.revisar_estados(self, estados)
        self.nav.imprimir(False)

    def test_print_shows_every_step(self):
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-3")
        self.nav.imprimir()
        self.assertEqual(len(self.visibles()), 16)
        self.assertFalse(self.d.find_element("id", "siguiente").is_displayed())

    def test_screenshot_is_not_blank(self):
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-9")
        png = self.nav.captura(self.d.find_element("css selector",
                                                   "#paso-9 svg.despues"))
        self.assertGreater(navegador.colores_png(png), 8)

    def test_raiz_is_written_in_the_middle_of_its_box(self):
        # On screen, in both schemes: the pixels of the word inside the box
        # that are not the box's fill, centred in it.
        for esquema in ("light", "dark"):
            with self.subTest(esquema=esquema):
                self.nav.esquema(esquema)
                self.d.get(pagina(self.carpeta, DEMO) + "#paso-3")
                raiz = self.d.find_element(
                    "css selector", "#paso-3 svg.despues use[href='#d-raiz']")
                filas = navegador.pixeles_png(self.nav.captura(raiz))
                # The fill is the colour of the middle of the box's left
                # edge, just inside its border.
                fondo = filas[len(filas) // 2][3]
                dentro = [(x, y) for y, fila in enumerate(filas)
                          for x, c in enumerate(fila) if c == fondo]
                x0, x1 = min(x for x, _ in dentro), max(x for x, _ in dentro)
                y0, y1 = min(y for _, y in dentro), max(y for _, y in dentro)
                letra = [(x, y) for y in range(y0, y1 + 1)
                         for x in range(x0, x1 + 1)
                         if sum(abs(a - b) for a, b in
                                zip(filas[y][x], fondo)) > 200]
                self.assertTrue(letra)
                medio = lambda a, b: (a + b) / 2
                self.assertAlmostEqual(
                    medio(min(x for x, _ in letra), max(x for x, _ in letra)),
                    medio(x0, x1), delta=2)
                self.assertAlmostEqual(
                    medio(min(y for _, y in letra), max(y for _, y in letra)),
                    medio(y0, y1), delta=3)
        self.nav.esquema(None)


def cadena_larga():
    """40 appends with the widest values, a search and a removal: the
    drawing has q, q antes, the node given, a rewired link and a band."""
    valores = [-32768, 32767] + list(range(1, 37)) + [-1, 12345]
    return ("".join("insUltimo %d\n" % v for v in valores) +
            "loEncuentro 20\nloBorramos 12345\n")


# 40 nodes, then the 5th, the 24th and the last released, and the values
# each removal leaves.
BORRADOS = ("".join("insUltimo %d\n" % i for i in range(1, 41)) +
            "loBorramos 5\nloBorramos 24\nloBorramos 40\n")
QUEDAN = [("paso-%d" % (41 + j),
           ["%d|1" % i for i in range(1, 41) if i not in (5, 24, 40)[:j + 1]])
          for j in range(3)]


class Pantallas(Caso):

    ANCHOS = [360, 400, 768, 1024, 1280, 1920]
    # The page, the step on show, and the drawings to measure on it.
    VISTAS = [("demo", "#paso-9", "svg.despues"),
              ("demo", "#paso-12.11", "svg.antes"),
              # p1 on the first node while p2 is null, beside it
              ("demo", "#paso-12.5", "svg.antes"),
              ("larga", "#paso-42", "svg.despues")]

    def disposicion(self, paso, selector):
        """The drawing on show as laid out: the page's sideways scroll,
        where the null mark stands against the last slot, and where the list
        of steps stands against the step."""
        return self.d.execute_script("""
            const s = document.getElementById(arguments[0]);
            const svg = Array.from(s.querySelectorAll(arguments[1]))
                .filter(e => e.getClientRects().length > 0)[0];
            const escala = svg.getBoundingClientRect().width /
                parseFloat(getComputedStyle(svg).getPropertyValue('--ancho'));
            const huecos = svg.querySelectorAll(':scope > g.n, :scope > g.elididos');
            const ultimo = huecos.length ? huecos[huecos.length - 1]
                .querySelector('text').getBoundingClientRect() : null;
            const nulo = svg.querySelector(':scope > g.nulo').getBoundingClientRect();
            const filas = new Set(Array.from(huecos).map(g => Math.round(
                g.querySelector('text').getBoundingClientRect().top)));
            const i = document.getElementById('indice').getBoundingClientRect();
            const m = s.getBoundingClientRect();
            return {scroll: document.scrollingElement.scrollWidth,
                    ancho: innerWidth,
                    derecha: svg.getBoundingClientRect().right,
                    filas: filas.size,
                    huecos: huecos.length,
                    // the bottoms of the last slot's box and of the null mark
                    fondos: ultimo ? [(ultimo.top + ultimo.bottom) / 2 + 20 * escala,
                                      nulo.bottom] : null,
                    indice: [i.left, i.top, i.right], paso: [m.left, m.bottom]};
        """, paso, selector)

    def test_every_width_wraps_the_rows_and_keeps_text_readable(self):
        urls = {"demo": pagina(self.carpeta, DEMO),
                "larga": pagina(self.carpeta, cadena_larga(), "larga.html")}
        filas = {}
        for ancho in self.ANCHOS:
            self.ancho(ancho)
            for nombre, direccion, selector in self.VISTAS:
                with self.subTest(ancho=ancho, pagina=nombre + direccion):
                    self.d.get("about:blank")
                    self.d.get(urls[nombre] + direccion)
                    paso = direccion[1:].split(".")[0]
                    self.assertEqual(self.actual(), paso)
                    v = self.disposicion(paso, selector)
                    self.assertEqual(v["ancho"], ancho)
                    self.assertLessEqual(v["scroll"], ancho)
                    self.assertLessEqual(v["derecha"], ancho)
                    textos = self.textos("#%s %s" % (paso, selector))
                    self.assertGreater(len(textos), 10)
                    pequenos = [(t["texto"], t["tamano"]) for t in textos
                                if t["tamano"] < 11.99]
                    self.assertEqual(pequenos, [])
                    self.assertEqual(self.solapados(textos), [])
                    # null stands on the last slot's row.
                    self.assertAlmostEqual(v["fondos"][0], v["fondos"][1],
                                           delta=2)
                    # The list of steps under the step on a phone, and
                    # from 1000 to 1199 pixels, where the code stands
                    # beside the step instead; else beside it.
                    if ancho < 700 or 1000 <= ancho < 1200:
                        self.assertGreaterEqual(v["indice"][1], v["paso"][1] - 1)
                    else:
                        self.assertLessEqual(v["indice"][2], v["paso"][0])
                    filas[(ancho, nombre + direccion)] = (v["filas"],
                                                          v["huecos"])
        # The 40 nodes wrap into fewer rows the wider the window, while the
        # code of the operation stands under the step (under 1000 pixels)
        # and while it stands beside it.
        larga = [filas[(a, "larga#paso-42")][0] for a in self.ANCHOS]
        debajo = [f for a, f in zip(self.ANCHOS, larga) if a < 1000]
        al_lado = [f for a, f in zip(self.ANCHOS, larga) if a >= 1000]
        self.assertEqual(debajo, sorted(debajo, reverse=True))
        self.assertEqual(al_lado, sorted(al_lado, reverse=True))
        huecos = filas[(360, "larga#paso-42")][1]
        self.assertEqual(huecos, 39)
        self.assertEqual(larga[0], huecos)  # one to a row on a phone
        self.assertLess(larga[-1], 10)

    def test_a_released_node_stands_under_the_row_it_left(self):
        # In the middle of a row, at the end of one at some widths, and the
        # last node, whose place the null mark takes.
        url = pagina(self.carpeta, BORRADOS)
        for ancho in self.ANCHOS:
            self.ancho(ancho)
            for paso, valores in QUEDAN:
                with self.subTest(ancho=ancho, paso=paso):
                    self.d.get("about:blank")
                    self.d.get(url + "#" + paso)
                    self.assertEqual(self.actual(), paso)
                    self.revisar_banda(paso, valores, "#%s svg.despues" % paso)
        # p on the node released stands under it, in its band.
        self.ancho(1280)
        self.d.get("about:blank")
        self.d.get(url + "#paso-41")
        # arrow up twice: the stop before the last, once the node is freed
        # and before loBorramos returns
        self.teclas("\ue013", "\ue013")
        self.assertEqual(self.senalados("paso-41").get("pp"), ["5|1"])
        # Its height as laid out on show, at this width.
        alto = self.d.execute_script(
            "return parseFloat(getComputedStyle(document.querySelector("
            "'#paso-41 svg.despues')).getPropertyValue('--alto'))")
        # The chain the next step starts on holds neither that node nor the
        # marks of the step that released it.
        self.d.get(url + "#paso-42.1")
        self.esperar("paso-42")
        antes = self.d.execute_script(
            "const a = document.querySelector('#paso-42 svg.antes');"
            "return [a.querySelectorAll('g.quitado').length,"
            " Array.from(a.querySelectorAll('text')).map(t => t.textContent)"
            ".filter(t => /cambia|quitado|liberado|q antes/.test(t)),"
            " parseFloat(getComputedStyle(a).getPropertyValue('--alto'))]")
        self.assertEqual(antes[:2], [0, []])
        self.assertLess(antes[2], alto)
        # Its place in words stands clear of that pointer, at every width,
        # in the first column (the demo's 7) and further on, once freed and
        # while unlinked and not yet freed (two stops and four stops before
        # the result).
        demo = pagina(self.carpeta, DEMO, "demo.html")
        for ancho in self.ANCHOS:
            self.ancho(ancho)
            for direccion, subidas, palabras in (
                    (url + "#paso-41", 2, "ya liberado"),
                    (url + "#paso-41", 4, "aún sin liberar"),
                    (demo + "#paso-9", 2, "ya liberado"),
                    (demo + "#paso-9", 4, "aún sin liberar")):
                with self.subTest(ancho=ancho, direccion=direccion,
                                  palabras=palabras):
                    self.d.get("about:blank")
                    self.d.get(direccion)
                    self.teclas(*["\ue013"] * subidas)  # p on the node
                    lugar = "5.º" if "paso-41" in direccion else "4.º"
                    self.assertEqual(self.d.execute_script(
                        "return Array.from(document.querySelectorAll("
                        "'section[aria-current] text.aparte'))"
                        ".filter(e => e.getBoundingClientRect().width > 0)"
                        ".map(e => e.textContent)"),
                        ["era el %s nodo, %s" % (lugar, palabras)])
                    cajas = self.d.execute_script("""
                        const s = document.querySelector('section[aria-current]');
                        // Of the two places of the words, the style
                        // shrinks away the one not shown.
                        const caja = q => Array.from(s.querySelectorAll(q))
                            .filter(e => e.getClientRects().length > 0)
                            .map(e => e.getBoundingClientRect())
                            .filter(r => r.width > 0)
                            .map(r => [r.left, r.top, r.right, r.bottom]);
                        const svg = Array.from(s.querySelectorAll('text.aparte'))
                            .filter(e => e.getBoundingClientRect().width > 0)
                            .map(e => e.ownerSVGElement.getBoundingClientRect())
                            .map(r => [r.left, r.top, r.right, r.bottom]);
                        return [caja('text.aparte'), caja('g.marco use.suelto'), svg];""")
                    lugar, punteros, dibujo = cajas
                    self.assertEqual(len(lugar), 1)
                    self.assertEqual(len(punteros), 1)
                    (a, b) = lugar[0], punteros[0]
                    self.assertTrue(a[2] <= b[0] or b[2] <= a[0] or
                                    a[3] <= b[1] or b[3] <= a[1], (a, b))
                    # and whole, within its drawing
                    self.assertGreaterEqual(a[0], dibujo[0][0])
                    self.assertLessEqual(a[2], dibujo[0][2])

    def test_larger_with_the_button_and_the_key(self):
        self.ancho(1024)
        self.d.get(pagina(self.carpeta, cadena_larga()) + "#paso-42")
        def medida():
            t = self.textos("#paso-42 svg.despues")
            return (min(x["tamano"] for x in t),
                    self.d.execute_script(
                        "return [document.scrollingElement.scrollWidth, innerWidth,"
                        " parseFloat(getComputedStyle(document.querySelector("
                        "'#paso-42 h2')).fontSize)]"))
        inicio, (scroll, ancho, h2) = medida()
        self.assertLessEqual(scroll, ancho)
        self.d.find_element("id", "mas").click()
        boton, (scroll, ancho, h2b) = medida()
        self.assertGreater(boton, inicio * 1.2)
        self.assertGreater(h2b, h2 * 1.2)
        self.assertLessEqual(scroll, ancho)
        self.teclas("+")
        tecla, (scroll, ancho, _) = medida()
        self.assertGreater(tecla, boton * 1.1)
        self.assertLessEqual(scroll, ancho)
        self.assertEqual(self.solapados(self.textos("#paso-42 svg.despues")), [])
        # Kept for the next visit; - makes it smaller again.
        self.d.get("about:blank")
        self.d.get(pagina(self.carpeta, cadena_larga(), "otra.html") + "#paso-42")
        self.assertAlmostEqual(medida()[0], tecla, delta=0.5)
        self.teclas("-", "-")
        self.assertAlmostEqual(medida()[0], inicio, delta=0.5)
        # Not while typing in a field: the pause's slider keeps the key,
        # on the page read as HTML and as XML (which names its tags in
        # small letters).
        for nombre in ("otra.html", "otra.xhtml"):
            with self.subTest(nombre=nombre):
                self.d.get("about:blank")
                self.d.get(pagina(self.carpeta, cadena_larga(), nombre) + "#paso-42")
                self.assertAlmostEqual(medida()[0], inicio, delta=0.5)
                self.d.find_element("id", "predecir").click()
                self.d.execute_script("document.getElementById('ritmo').focus()")
                self.teclas("+")
                self.assertAlmostEqual(medida()[0], inicio, delta=0.5)
                self.assertEqual(self.d.execute_script(
                    "return document.activeElement.id"), "ritmo")

    def test_dark_scheme_keeps_the_marks_apart(self):
        self.nav.esquema("dark")
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-9")
        colores = self.d.execute_script("""
            window.dispatchEvent(new Event('beforeprint'));  // draws them all
            window.dispatchEvent(new Event('afterprint'));
            const rgb = c => c.match(/[0-9.]+/g).slice(0, 3).map(Number);
            const de = (selector, propiedad) => rgb(getComputedStyle(
                document.querySelector(selector))[propiedad]);
            const fondo = de('section.paso', 'backgroundColor');
            // q antes is q's colour, faint: blended with the background.
            const a = parseFloat(getComputedStyle(document.querySelector('g.qantes')).opacity);
            const qantes = de('g.qantes text', 'fill').map((c, i) => c * a + fondo[i] * (1 - a));
            return {fondo: fondo, pagina: de('body', 'backgroundColor'), marcas: {
                nuevo: de('g.nuevo text.marca', 'fill'),
                subida: de('g.subida text.marca', 'fill'),
                dado: de('g.dado text.marca', 'fill'),
                // the rewired link's, as its label takes it
                cambio: de('g.enlace text.cambio', 'fill'),
                quitado: de('g.quitado line', 'stroke'),
                q: de('g.q text', 'fill'),
                qantes: qantes,
                elididos: de('#d-e rect', 'stroke'),
                p: de('#d-pp path', 'stroke')}};
        """)
        luz = lambda c: (0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]) / 255
        distancia = lambda a, b: sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5
        self.assertLess(luz(colores["fondo"]), 0.2)
        self.assertLess(luz(colores["pagina"]), 0.2)
        marcas = sorted(colores["marcas"].items())
        for i, (nombre, color) in enumerate(marcas):
            self.assertGreater(distancia(color, colores["fondo"]), 80, nombre)
            for otro, color2 in marcas[i + 1:]:
                self.assertGreater(distancia(color, color2), 50,
                                   (nombre, otro, color, color2))

    def test_print_shows_the_title_the_legend_and_every_step_on_paper(self):
        self.ancho(1280)
        self.d.get(pagina(self.carpeta, cadena_larga()) + "#paso-3")
        # Paper about 700 CSS pixels wide, as the browser lays it out.
        self.ancho(700)
        self.nav.imprimir()
        self.d.execute_script("window.dispatchEvent(new Event('beforeprint'))")
        self.assertEqual(len(self.visibles()), 42)
        for selector in ("h1", ".leyenda"):
            self.assertTrue(self.d.find_element("css selector", selector)
                            .is_displayed(), selector)
        self.assertFalse(self.d.find_element("id", "siguiente").is_displayed())
        vista = self.d.execute_script("""
            return Array.from(document.querySelectorAll('svg.despues'))
                .filter(s => s.getClientRects().length > 0)
                .map(s => s.getBoundingClientRect().right);""")
        self.assertEqual(len(vista), 42)
        self.assertLessEqual(max(vista), 700)
        textos = self.textos("svg.despues")
        self.assertGreater(len(textos), 42 * 3)
        self.assertGreaterEqual(min(t["tamano"] for t in textos), 8 * 96 / 72)
        self.assertEqual(self.solapados(self.textos("#paso-42 svg.despues")), [])
        # Back on screen, the step on show is laid out for the window again.
        self.nav.imprimir(False)
        self.ancho(1280)
        self.d.execute_script("window.dispatchEvent(new Event('afterprint'))")
        self.assertEqual(self.actual(), "paso-3")
        self.assertLessEqual(self.d.execute_script(
            "return document.scrollingElement.scrollWidth"), 1280)


    def test_print_shows_the_code_and_the_file_s_name_not_the_keys(self):
        # Written from the demo's absolute path, printed from a stop.
        self.ancho(1280)
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-9.3")
        self.nav.imprimir()
        self.d.execute_script("window.dispatchEvent(new Event('beforeprint'))")
        v = self.d.execute_script("""
            const ve = e => e.getClientRects().length > 0;
            const pasos = document.querySelectorAll('section.paso');
            const fuentes = document.getElementById('fuentes');
            return {titulo: document.title,
                    h1: document.querySelector('h1').textContent,
                    marcas: ve(document.querySelector('.leyenda')),
                    teclas: ve(document.querySelector('.leyenda .teclas')),
                    codigo: ve(document.getElementById('codigo')),
                    fuentes: Array.from(fuentes.querySelectorAll('pre'))
                        .filter(ve).map(p => p.getAttribute('data-orden')),
                    lineas: Array.from(fuentes.querySelectorAll('span[data-linea]'))
                        .filter(l => l.getBoundingClientRect().height > 0)
                        .map(l => l.textContent),
                    tras: fuentes.getBoundingClientRect().top >=
                        pasos[pasos.length - 1].getBoundingClientRect().bottom};""")
        self.assertEqual((v["titulo"], v["h1"]),
                         ("listas-traza: demo.txt", "listas-traza: demo.txt"))
        self.assertEqual((v["marcas"], v["teclas"], v["codigo"]), (True, False, False))
        # The code of every operation the steps show, once, after them.
        self.assertEqual(v["fuentes"], ["insPrimero", "insUltimo", "exiOrden",
                                        "loBorramos", "imprimir"])
        self.assertTrue(v["tras"])
        self.assertIn("  while (p != nullptr && p->info != x) {", v["lineas"])
        self.nav.imprimir(False)

    def test_print_keeps_each_step_within_the_paper_in_few_pages(self):
        # As Chromium prints them, on Letter and on A4 at its margins: no
        # box past the printable width (a step's border, the header's
        # background), and pages that the steps fill, a step's drawing
        # after it and none of its stops.
        cuarenta = "".join("insUltimo %d\n" % i for i in range(1, 41))
        # The demo printed from a stop after loBorramos(7) unlinked 7; its
        # steps, then the code of its five operations (two pages).
        for nombre, entrada, pasos, tope in (("demo", DEMO, 16, 10),
                                             ("cuarenta", cuarenta, 40, 50)):
            url = pagina(self.carpeta, entrada, nombre + ".html")
            if nombre == "demo":
                url += "#paso-9.19"
            for papel in ((8.5, 11), (8.27, 11.69)):
                with self.subTest(pagina=nombre, papel=papel):
                    self.d.get("about:blank")
                    self.d.get(url)
                    pdf = self.nav.pdf(*papel)
                    hojas = navegador.hojas_pdf(pdf)
                    with self.subTest(que="ancho"):
                        self.assertLessEqual(max(hojas), 0.01)
                    with self.subTest(que="hojas"):
                        self.assertLessEqual(len(hojas), tope)
            self.nav.imprimir()
            self.d.execute_script("window.dispatchEvent(new Event('beforeprint'))")
            with self.subTest(pagina=nombre, papel="el de la pantalla"):
                self.assertEqual(self.d.execute_script("""
                    const vistos = q => Array.from(document.querySelectorAll(q))
                        .filter(e => e.getClientRects().length > 0 &&
                                     e.checkVisibility()).length;
                    // each drawing as it ends its step: q, none of a stop
                    return [vistos('svg.despues'), vistos('svg.antes'),
                            vistos('ol.marcos li'), vistos('g.marco use'),
                            document.querySelectorAll('svg.despues use.q').length
                            - vistos('svg.despues use.q')];"""),
                    [pasos, 0, 0, 0, 0])
            self.nav.imprimir(False)


def cuarenta():
    """40 appends and a search for the 39th node: its walk takes p down
    the rows of a drawing taller than a window."""
    return "".join("insUltimo %d\n" % i for i in range(1, 41)) + "loEncuentro 39\n"


class Sala(Caso):
    """The page on a projector: large sizes with A+ and with the browser's
    own zoom, measured on screen."""

    # The page's sizes with A+ (as many presses of +) and the browser's
    # zoom, in a 1920x1080 window.
    AMPLIADAS = [(veces, 1) for veces in range(7)] + [(0, z) for z in (1.5, 2, 2.5, 3)]
    MANDOS = ["anterior", "siguiente", "marco-anterior", "marco-siguiente",
              "reproducir", "ritmo", "predecir", "menos", "mas", "presentar"]

    def ventana(self, ancho, alto, zoom=1):
        """A window of `ancho` by `alto` device pixels at the browser's
        zoom `zoom`: (ancho / zoom) CSS pixels wide."""
        self.nav.ventana(round(ancho / zoom), round(alto / zoom), zoom)

    def abrir(self, url, veces=0):
        """Opens `url` at the first size, then presses + `veces` times."""
        self.d.get("about:blank")
        self.d.get(url)
        self.d.execute_script("localStorage.clear()")
        self.d.get("about:blank")
        self.d.get(url)
        self.teclas(*["+"] * veces)

    def cabecera(self):
        """The part of the window the header covers, the window's height,
        and each control's height in device pixels."""
        return self.d.execute_script("""
            const h = document.querySelector('body > header').getBoundingClientRect();
            const mandos = {};
            for (const id of arguments[0]) {
              mandos[id] = document.getElementById(id).getBoundingClientRect().height *
                  devicePixelRatio;
            }
            return {cubre: Math.max(0, Math.min(h.bottom, innerHeight) - Math.max(h.top, 0)),
                    alto: innerHeight, mandos: mandos};
        """, self.MANDOS)

    def en_vista(self):
        """Whether each pointer of the stop on show, and the node it stands
        on, is in the window and not under the header: a list of what is
        not, empty when all are."""
        return self.d.execute_script("""
            const s = document.querySelector('section.paso[aria-current]');
            const svg = Array.from(s.querySelectorAll('svg.antes, svg.despues'))
                .filter(e => e.getClientRects().length > 0)[0];
            const h = document.querySelector('body > header');
            const fija = /sticky|fixed/.test(getComputedStyle(h).position);
            const tope = fija ? Math.max(0, h.getBoundingClientRect().bottom) : 0;
            const fuera = [];
            const mirar = (nombre, r) => {
              if (r.top < tope - 1 || r.bottom > innerHeight + 1) {
                fuera.push([nombre, Math.round(r.top), Math.round(r.bottom),
                            Math.round(tope), innerHeight]);
              }
            };
            // Each pointer and the node it stands on, as one span.
            const usos = Array.from(svg.querySelectorAll('g.marco.visto use')).map(u => {
              const r = u.getBoundingClientRect();
              const m = /s([0-9]+)/.exec(u.getAttribute('class') || '');
              const g = m && svg.querySelector(':scope > g.s' + m[1] + ' text');
              const n = g ? g.getBoundingClientRect() : r;
              return {nombre: u.getAttribute('href'), top: Math.min(r.top, n.top),
                      bottom: Math.max(r.bottom, n.bottom)};
            });
            const p = usos.filter(u => u.nombre !== '#d-pq');
            const todos = {top: Math.min(...usos.map(u => u.top)),
                           bottom: Math.max(...usos.map(u => u.bottom))};
            // q too, when it and p fit in the window together.
            const juntos = p.length === 0 ||
                todos.bottom - todos.top <= innerHeight - tope - 20;
            for (const u of (juntos ? usos : p)) mirar(u.nombre, u);
            return {fuera: fuera, punteros: p.length, juntos: juntos,
                    desplazada: scrollY};
        """)

    def test_the_header_takes_a_quarter_at_most_and_controls_grow(self):
        url = pagina(self.carpeta, DEMO) + "#paso-9.3"
        base = None
        for veces, zoom in self.AMPLIADAS:
            with self.subTest(a_mas=veces, zoom=zoom):
                self.ventana(1920, 1080, zoom)
                self.abrir(url, veces)
                for _ in range(2):
                    v = self.cabecera()
                    self.assertLessEqual(v["cubre"], v["alto"] / 4 + 1, v)
                    self.teclas("\ue015")  # the next stop
                tamano = [1, 1.25, 1.5, 1.75, 2, 2.5, 3][veces] * zoom
                if base is None:
                    base = v["mandos"]
                for id in self.MANDOS:
                    self.assertGreaterEqual(v["mandos"][id],
                                            base[id] * tamano * 0.9, id)
        # At every width tested, at the first size and the largest; a
        # phone's header is not kept at the top, and scrolls away.
        for ancho in Pantallas.ANCHOS:
            for veces in (0, 6):
                with self.subTest(ancho=ancho, a_mas=veces):
                    self.ancho(ancho)
                    self.abrir(url, veces)
                    v = self.cabecera()
                    if ancho >= 700:
                        self.assertLessEqual(v["cubre"], v["alto"] / 4 + 1, v)
                    else:
                        self.assertEqual(self.d.execute_script(
                            "return getComputedStyle(document.querySelector("
                            "'body > header')).position"), "static")

    def test_p_and_q_stay_in_sight_as_the_frames_play(self):
        url = pagina(self.carpeta, cuarenta()) + "#paso-41"
        casos = [(1280, 800, 0, 1), (1920, 1080, 6, 1), (1920, 1080, 0, 2)] + \
            [(a, 900, 0, 1) for a in Pantallas.ANCHOS]
        for ancho, alto, veces, zoom in casos:
            with self.subTest(ancho=ancho, alto=alto, a_mas=veces, zoom=zoom):
                self.ventana(ancho, alto, zoom)
                self.abrir(url, veces)
                cuantos = int(self.d.execute_script(
                    "return document.querySelectorAll("
                    "'#paso-41 ol.marcos li[data-linea]').length"))
                self.assertGreater(cuantos, 10)
                desplazadas = set()
                juntos = 0
                for k in range(1, cuantos + 1):
                    self.teclas("\ue015")
                    v = self.en_vista()
                    self.assertEqual(v["fuera"], [], k)
                    desplazadas.add(v["desplazada"])
                    juntos += v["juntos"] and v["punteros"] > 0
                # The page followed p down the rows, with q in sight on
                # the stops where they fit together.
                self.assertGreater(len(desplazadas), 1)
                self.assertGreater(juntos, 0)


def anfitrion(carpeta, fuente, nombre="anfitrion.html", alto=600):
    """Writes a course site's page `nombre` in `carpeta` holding `fuente`
    in an iframe below 1283 pixels of text and above more."""
    ruta = os.path.join(carpeta, nombre)
    with open(ruta, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE html><html><body style="margin:0">'
                '<div style="height:1283px">Tema 4</div>'
                '<iframe src="%s" style="width:100%%;height:%dpx;border:0"></iframe>'
                '<div style="height:3000px"></div></body></html>' % (fuente, alto))
    return "file://" + ruta


class Incrustada(Caso):
    """The page inside another page, and links to its steps."""

    def anfitrion_quieto(self):
        """Checks the host page has not moved nor taken the focus."""
        self.d.switch_to.default_content()
        v = self.d.execute_script(
            "return [scrollY, document.activeElement === document.body ||"
            " document.activeElement.tagName === 'IFRAME']")
        self.assertEqual(v, [0, True])
        self.d.switch_to.frame(0)

    def test_a_page_in_an_iframe_never_moves_its_host(self):
        pagina(self.carpeta, cuarenta())
        # Served over HTTP, the host and the page are of one origin, where
        # a browser lets a page scroll its host; from files, of two.
        import functools
        import http.server
        import threading
        servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(
            type("Callado", (http.server.SimpleHTTPRequestHandler,),
                 {"log_message": lambda *a: None}), directory=self.carpeta))
        threading.Thread(target=servidor.serve_forever, daemon=True).start()
        self.addCleanup(servidor.server_close)
        self.addCleanup(servidor.shutdown)
        http_url = "http://127.0.0.1:%d/" % servidor.server_address[1]
        casos = [(a, "http") for a in Pantallas.ANCHOS] + [(1280, "file")]
        for ancho, esquema in casos:
            for j, fuente in enumerate(("p.html", "p.html?incrustada#paso-41.5",
                                        "p.html#paso-20")):
                with self.subTest(ancho=ancho, esquema=esquema, fuente=fuente):
                    self.ancho(ancho)
                    self.d.get("about:blank")
                    nombre = "anfitrion%d.html" % j
                    url = anfitrion(self.carpeta, fuente, nombre)
                    self.d.get(http_url + nombre if esquema == "http" else url)
                    self.d.switch_to.frame(0)
                    from selenium.webdriver.support.ui import WebDriverWait
                    WebDriverWait(self.d, 5).until(lambda d: len(self.visibles()) == 1)
                    if "#" in fuente:
                        # Opened on the step its address names, in sight
                        # within the iframe.
                        self.assertEqual(self.d.execute_script("return location.hash"),
                                         fuente[fuente.index("#"):])
                        self.assertEqual(self.actual(), fuente.split("#")[1].split(".")[0])
                        alto = self.d.execute_script("return innerHeight")
                        t = self.d.find_element("css selector",
                                                "section.paso[aria-current] h2").rect
                        arriba = t["y"] - self.d.execute_script("return scrollY")
                        self.assertGreaterEqual(arriba, 0)
                        self.assertLessEqual(arriba + t["height"], alto)
                    self.anfitrion_quieto()
                    # Steps, the list of steps, stops, an address, and a
                    # number given badly, which takes the focus back to its
                    # field.
                    self.d.execute_script("""
                        const tecla = k => document.dispatchEvent(
                            new KeyboardEvent('keydown', {key: k, bubbles: true}));
                        document.getElementById('siguiente').click();
                        tecla('End');
                        document.querySelector('#indice a[href="#paso-30"]').click();
                        tecla('End');
                        for (let i = 0; i < 25; ++i) tecla('ArrowDown');""")
                    self.anfitrion_quieto()
                    v = Sala.en_vista(self)
                    self.assertEqual(v["fuera"], [])
                    self.assertGreater(v["desplazada"], 0)  # the iframe's own
                    self.d.execute_script("location.hash = '#paso-12.3'")
                    self.esperar("paso-12")
                    self.anfitrion_quieto()
                    self.d.execute_script("""
                        const c = document.getElementById('predecir');
                        c.click();
                        document.dispatchEvent(new KeyboardEvent('keydown',
                            {key: 'ArrowRight', bubbles: true}));
                        document.getElementById('resp-null').click();
                        document.getElementById('resp-vueltas').value = 'x';
                        document.getElementById('resp-vueltas-ok').click();""")
                    self.anfitrion_quieto()
                    self.d.switch_to.default_content()

    def test_the_embedding_form_drops_the_list_of_steps(self):
        url = pagina(self.carpeta, DEMO)
        casos = [("?incrustada", True), ("?tema=4&incrustada", True),
                 ("?incrustada=1&tema=4", True), ("?incrustadas", False),
                 ("?tema=incrustada", False), ("", False)]
        for ancho in (400, 1280):
            for busqueda, incrustada in casos:
                with self.subTest(ancho=ancho, busqueda=busqueda):
                    self.ancho(ancho)
                    self.d.get("about:blank")
                    self.d.get(url + busqueda + "#paso-9")
                    self.assertEqual(self.actual(), "paso-9")
                    # The title leaves the screen, not the page, which a
                    # screen reader still reads.
                    vista = self.d.execute_script("""
                        const ve = s => document.querySelector(s).getClientRects().length > 0;
                        return {indice: ve('#indice'),
                                titulo: document.querySelector('header h1')
                                    .getBoundingClientRect().width > 1,
                                dibujo: ve('#paso-9 svg.despues'),
                                mandos: ['siguiente', 'marco-siguiente', 'reproducir',
                                         'predecir', 'mas', 'presentar'].every(
                                    id => ve('#' + id))};""")
                    self.assertEqual(vista, {"indice": not incrustada,
                                             "titulo": not incrustada,
                                             "dibujo": True, "mandos": True})
                    self.teclas("\ue014")
                    self.assertEqual(self.actual(), "paso-10")

    def test_a_link_opens_its_heading_below_the_header(self):
        url = pagina(self.carpeta, cadena_larga())
        for veces in (0, 4):
            # The size the page keeps, set once for all that follow.
            self.d.get(url)
            self.d.execute_script(
                "localStorage.setItem('listas-traza.tamano', arguments[0])",
                ["1", "2"][veces // 4])
            for ancho in Pantallas.ANCHOS:
                self.ancho(ancho)
                for direccion in ("#paso-20", "#paso-42", "#paso-42.7", "#paso-41.30"):
                    with self.subTest(ancho=ancho, a_mas=veces, direccion=direccion):
                        self.d.get("about:blank")
                        self.d.get(url + direccion)
                        self.assertEqual(self.d.execute_script(
                            "return localStorage.getItem('listas-traza.tamano')"),
                            ["1", "2"][veces // 4])
                        paso = direccion[1:].split(".")[0]
                        self.assertEqual(self.actual(), paso)
                        v = self.d.execute_script("""
                            const h = document.querySelector('body > header');
                            const fija = getComputedStyle(h).position === 'sticky';
                            const t = document.querySelector(
                                'section.paso[aria-current] h2').getBoundingClientRect();
                            return [fija ? h.getBoundingClientRect().bottom : 0,
                                    t.top, t.bottom, innerHeight, scrollY];""")
                        tope, arriba, abajo, alto, _ = v
                        self.assertGreaterEqual(arriba, tope - 1, v)
                        self.assertLessEqual(abajo, alto, v)
                        # As high as the page lets it: right below the
                        # header, unless the page ends first.
                        maximo = self.d.execute_script(
                            "return document.scrollingElement.scrollHeight - innerHeight")
                        if v[4] < maximo - 1:
                            self.assertLess(arriba - tope, 60, v)


def operaciones():
    """Every operation once, on a chain of five nodes: the code panel shows
    each in turn."""
    return ("cadena 5 4 3 2 1\ninsPrimero 6\ninsUltimo 7\nexiOrden 3\n"
            "loEncuentro 2\nloBorramos 4\nvacia\nimprimir lista\n")


class Codigo(Caso):
    """The code of the operation on show beside its drawing, every line of
    it whole, as painted."""

    # Window, presses of +, and whether the code stands beside the step.
    TAMANOS = [(1280, 800, 0, True), (1366, 768, 0, True),
               (1920, 1080, 0, True), (1920, 1080, 3, True),
               (1024, 768, 0, True), (768, 800, 0, False),
               (400, 800, 0, False)]

    def panel(self):
        """The code panel, the step and its drawing on screen, and each
        line of code painted past the panel's right edge or under its
        scrolled part sideways."""
        return self.d.execute_script("""
            const caja = e => { const b = e.getBoundingClientRect();
                                return [b.left, b.top, b.right, b.bottom]; };
            const c = document.getElementById('codigo');
            const s = document.querySelector('section.paso[aria-current]');
            const svg = Array.from(s.querySelectorAll('svg.cadena'))
                .filter(e => e.getClientRects().length > 0)[0];
            const borde = c.getBoundingClientRect().left + c.clientLeft + c.clientWidth;
            // Each word of each line, as painted (a space where a line
            // wraps hangs past the edge, unseen; WebKit gives a word that
            // wraps an empty box there too, which paints nothing).
            const cortadas = [];
            for (const l of c.querySelectorAll('span[data-linea]')) {
              const texto = l.firstChild;
              for (const m of texto.textContent.matchAll(/\S+/g)) {
                const r = document.createRange();
                r.setStart(texto, m.index);
                r.setEnd(texto, m.index + m[0].length);
                if (Array.from(r.getClientRects()).some(
                    t => t.width > 0 && t.right > borde + 0.5)) {
                  cortadas.push(l.getAttribute('data-linea'));
                  break;
                }
              }
            }
            return {panel: caja(document.getElementById('panel-codigo')),
                    sobra: c.scrollWidth - c.clientWidth, cortadas: cortadas,
                    paso: caja(s), dibujo: caja(svg),
                    k: parseInt(getComputedStyle(svg).getPropertyValue('--k'), 10),
                    ventana: [innerWidth, innerHeight]};
        """)

    def revisar(self, v, al_lado):
        """Checks every line of the panel `v` stands whole, and where the
        panel stands against the step."""
        self.assertEqual((v["sobra"], v["cortadas"]), (0, []), v)
        self.assertGreaterEqual(v["panel"][0], 0)
        self.assertLessEqual(v["panel"][2], v["ventana"][0])
        if al_lado:
            # Beside the step, from the top half of the window, and the
            # drawing two or more nodes to a row.
            self.assertGreaterEqual(v["panel"][0], v["paso"][2], v)
            self.assertLess(v["panel"][1], v["ventana"][1] / 2, v)
            self.assertGreaterEqual(v["k"], 2, v)
        else:
            self.assertGreaterEqual(v["panel"][1], v["paso"][3], v)

    def test_every_line_stands_whole_beside_the_drawing(self):
        url = pagina(self.carpeta, operaciones())
        for ancho, alto, veces, al_lado in self.TAMANOS:
            with self.subTest(ancho=ancho, alto=alto, a_mas=veces):
                self.ancho(ancho, alto)
                Sala.abrir(self, url + "#paso-1", veces)
                anchos = set()
                for paso in range(1, 9):
                    with self.subTest(paso=paso):
                        self.assertEqual(self.actual(), "paso-%d" % paso)
                        self.codigo()  # the lines of lista.h
                        v = self.panel()
                        self.revisar(v, al_lado)
                        anchos.add(round(v["panel"][2] - v["panel"][0]))
                    self.teclas("\ue014")
                # The same width for every operation: the drawing's room
                # does not change from step to step.
                self.assertEqual(len(anchos), 1, anchos)

    def test_in_a_course_site_s_frame_the_code_is_in_sight(self):
        # The frame the pages suggest, 700 pixels high, as wide as the
        # host's column.
        pagina(self.carpeta, operaciones())
        for ancho in (1024, 1280):
            for fuente in ("p.html#paso-6.3", "p.html?incrustada#paso-6.3"):
                with self.subTest(ancho=ancho, fuente=fuente):
                    self.ancho(ancho)
                    self.d.get("about:blank")
                    self.d.get(anfitrion(self.carpeta, fuente, alto=700))
                    self.d.switch_to.frame(0)
                    self.esperar("paso-6")
                    self.assertIsNotNone(self.codigo()["marcada"])
                    self.revisar(self.panel(), True)
                    marcada = self.d.execute_script(
                        "return document.querySelector('#codigo [aria-current]')"
                        ".getBoundingClientRect().bottom")
                    self.assertLessEqual(marcada, 700)
                    self.d.switch_to.default_content()


class Presentacion(Caso):

    def presentacion(self):
        return self.d.execute_script("""
            const ve = s => { const e = document.querySelector(s);
                              return e !== null && e.getClientRects().length > 0; };
            const s = document.querySelector('section.paso[aria-current]');
            const visible = Array.from(s.querySelectorAll('svg.antes, svg.despues'))
                .filter(e => e.getClientRects().length > 0)[0];
            const svg = visible.getBoundingClientRect();
            // The tallest of the step's drawings at the same scale: the
            // chain before and after a step are drawn alike.
            const escala = svg.width / parseFloat(getComputedStyle(visible).getPropertyValue('--ancho'));
            const alto = Math.max(...Array.from(s.querySelectorAll('svg.antes, svg.despues'))
                .map(e => parseFloat(getComputedStyle(e).getPropertyValue('--alto')))) * escala;
            const frase = Array.from(s.querySelectorAll('ol.marcos li.visto, div.despues'))
                .filter(e => e.getClientRects().length > 0)[0];
            const f = frase ? frase.getBoundingClientRect() : null;
            return {activa: document.documentElement.classList.contains('presentando'),
                    pulsado: document.getElementById('presentar').getAttribute('aria-pressed'),
                    cabecera: document.querySelector('body > header').getBoundingClientRect().bottom,
                    indice: ve('#indice'), codigo: ve('#panel-codigo'),
                    panel: (r => [r.left, r.top, r.right, r.bottom])(
                        document.getElementById('panel-codigo').getBoundingClientRect()),
                    marcada: (e => e && (r => [r.top, r.bottom])(e.getBoundingClientRect()))(
                        document.querySelector('#codigo [aria-current]')),
                    dibujo: [svg.left, svg.top, svg.right, svg.bottom], alto: alto,
                    escala: escala,
                    frase: f && [f.left, f.top, f.right, f.bottom],
                    ventana: [innerWidth, innerHeight],
                    scroll: document.scrollingElement.scrollWidth,
                    direccion: location.hash};""")

    def test_presentation_fills_the_window_and_pages_with_a_remote(self):
        url = pagina(self.carpeta, DEMO)
        for ancho in Pantallas.ANCHOS:
            with self.subTest(ancho=ancho):
                self.ancho(ancho, 1080 if ancho == 1920 else 800)
                self.d.get("about:blank")
                self.d.get(url + "#paso-9.12")
                fuera = self.presentacion()
                self.assertFalse(fuera["activa"])
                self.teclas("p")
                v = self.presentacion()
                self.assertEqual((v["activa"], v["pulsado"]), (True, "true"))
                self.assertFalse(v["indice"])
                # The code stays, its marked line in the window: beside the
                # sentence in a window 1200 pixels wide or more, else
                # under the step.
                self.assertTrue(v["codigo"])
                if ancho >= 1200:
                    self.assertGreaterEqual(v["panel"][0], v["frase"][2])
                    self.assertLessEqual(v["panel"][2], v["ventana"][0])
                    self.assertGreaterEqual(v["marcada"][0], 0)
                    self.assertLessEqual(v["marcada"][1], v["ventana"][1])
                else:
                    self.assertGreaterEqual(v["panel"][1], v["dibujo"][3])
                # The controls hide (WebKit leaves a fraction of a pixel).
                from selenium.webdriver.support.ui import WebDriverWait
                WebDriverWait(self.d, 10).until(
                    lambda d: self.presentacion()["cabecera"] < 1)
                ventana = v["ventana"]
                self.assertLessEqual(v["scroll"], ventana[0])
                dibujo = v["dibujo"]
                self.assertGreaterEqual(dibujo[0], 0)
                self.assertLessEqual(dibujo[2], ventana[0])
                antes = fuera["dibujo"][2] - fuera["dibujo"][0]
                if ancho >= 700:
                    # The sentence beside the drawing, which fills the room
                    # left of it or the window's height, and is larger than
                    # on the page.
                    self.assertGreaterEqual(v["frase"][0], dibujo[2])
                    self.assertLess(v["frase"][1], ventana[1])
                    self.assertLessEqual(dibujo[3], ventana[1] + 1)
                    self.assertLessEqual(dibujo[1] + v["alto"], ventana[1] + 1)
                    self.assertGreater(max((dibujo[2] - dibujo[0]) / (v["frase"][0] - dibujo[0]),
                                           v["alto"] / ventana[1]), 0.9)
                    # Larger than on the page, where it may be wider, in
                    # fewer rows: the code takes a column of its own.
                    self.assertGreater(v["escala"], fuera["escala"] * 1.05)
                else:
                    # A phone: the sentence above, the drawing as wide.
                    self.assertGreaterEqual(dibujo[2] - dibujo[0], antes * 0.99)
                textos = self.textos("section.paso[aria-current] svg.cadena")
                self.assertEqual([t for t in textos if t["tamano"] < 11.99], [])
                self.assertEqual(self.solapados(textos), [])
                # The pointer moved: the controls come back for a while,
                # which the page notes at each frame it paints, so that the
                # while is seen however late the browser runs.
                self.d.execute_script("""
                    window.mandosVistos = false;
                    const mirar = () => {
                      window.mandosVistos = document.querySelector('body > header')
                          .getBoundingClientRect().bottom > 0;
                      if (!window.mandosVistos) requestAnimationFrame(mirar);
                    };
                    requestAnimationFrame(mirar);""")
                self.nav.mover(5, 5)
                WebDriverWait(self.d, 10).until(
                    lambda d: d.execute_script("return window.mandosVistos"))
                # A remote's PageDown: the stops, the result, the next
                # step's first stop; PageUp back.
                self.d.get(url + "#paso-9.19")
                self.esperar("paso-9")
                vistas = []
                for tecla in ["\ue00f"] * 3 + ["\ue00e"] * 3:
                    self.teclas(tecla)
                    vistas.append(self.presentacion()["direccion"])
                self.assertEqual(vistas, ["#paso-9.20", "#paso-9", "#paso-10",
                                          "#paso-9", "#paso-9.20", "#paso-9.19"])
                self.d.get("about:blank")
                self.d.get(url + "#paso-8")
                self.teclas("p", "\ue00f")
                self.assertEqual(self.presentacion()["direccion"], "#paso-9.1")
                # Escape leaves; PageDown then scrolls as it always did.
                self.teclas("\ue00c", "\ue00f")
                v = self.presentacion()
                self.assertEqual((v["activa"], v["pulsado"], v["indice"]),
                                 (False, "false", True))
                self.assertEqual(v["direccion"], "#paso-9.1")
                # The button does as the key (once the browser's own
                # scroll of PageDown is over).
                self.d.execute_async_script("""
                    const listo = arguments[0];
                    let antes = -1;
                    const mirar = () => {
                      if (scrollY === antes) { listo(); return; }
                      antes = scrollY;
                      setTimeout(mirar, 150);
                    };
                    mirar();""")
                self.d.find_element("id", "presentar").click()
                self.assertTrue(self.presentacion()["activa"])
                self.d.execute_script("document.getElementById('presentar').click()")
                self.assertFalse(self.presentacion()["activa"])
        leyenda = self.d.find_element("css selector", "header .leyenda").get_attribute(
            "textContent")
        self.assertIn("P presentación", leyenda)
        self.assertIn("RePág AvPág", leyenda)
        self.assertIn("Esc", leyenda)

    def test_presentation_at_the_largest_size_fits_the_window(self):
        # Six presses of + on a projector: the drawing, two or more nodes
        # to a row, stands in the window beside its sentence and the code.
        url = pagina(self.carpeta, DEMO)
        for paso in ("#paso-7", "#paso-9.12"):
            with self.subTest(paso=paso):
                Sala.ventana(self, 1920, 1080)
                Sala.abrir(self, url + paso, 6)
                self.teclas("p")
                v = self.presentacion()
                self.assertTrue(v["activa"])
                dibujo = v["dibujo"]
                self.assertGreaterEqual(dibujo[1], 0)
                self.assertLessEqual(dibujo[3], v["ventana"][1] + 1)
                self.assertLessEqual(dibujo[2], v["frase"][0])
                self.assertLessEqual(v["frase"][2], v["panel"][0])
                self.assertGreaterEqual(self.d.execute_script(
                    "return parseInt(getComputedStyle(Array.from(document.querySelectorAll("
                    "'section.paso[aria-current] svg.cadena')).filter(e => "
                    "e.getClientRects().length > 0)[0]).getPropertyValue('--k'), 10)"), 2)
                self.d.execute_script("localStorage.clear()")


class Marcos(Caso):

    # The lines of loBorramos and of loEncuentro, which it calls, that the
    # stops below stand on.
    LLAMA = linea_de("loBorramos", "Nodo* p = loEncuentro(x);")
    SI_NULO = linea_de("loBorramos", "if (p == nullptr) {")
    SI_RAIZ = linea_de("loBorramos", "if (p == raiz) {")
    ENLAZA = linea_de("loBorramos", "q->prox = p->prox;")
    LIBERA = linea_de("loBorramos", "delete p;", 2)
    VUELVE_Q = linea_de("loBorramos", "return q;")
    FIN_BORRAR = linea_de("loBorramos", "}")
    P = linea_de("loEncuentro", "Nodo* p = raiz;")
    MIENTRAS = linea_de("loEncuentro", "while (p != nullptr && p->info != x) {")
    Q = linea_de("loEncuentro", "q = p;")
    AVANZA = linea_de("loEncuentro", "p = p->prox;")
    VUELVE_P = linea_de("loEncuentro", "return p;")
    FIN_ENCONTRAR = linea_de("loEncuentro", "}")

    # loBorramos(7) on the demo, stop by stop, each the moment after a line
    # has run: that line of lista.h, what p and q point at then, and whether
    # they stand on the chain after the step. loEncuentro's walk passes 3, 2
    # and 1 and stops on 7; once loBorramos has returned only q is left.
    PARADAS = [(LLAMA, [], ["8|1"], False),
               (P, ["3|1"], ["8|1"], False),
               (MIENTRAS, ["3|1"], ["8|1"], False),
               (Q, ["3|1"], ["3|1"], False),
               (AVANZA, ["2|1"], ["3|1"], False),
               (MIENTRAS, ["2|1"], ["3|1"], False),
               (Q, ["2|1"], ["2|1"], False),
               (AVANZA, ["1|1"], ["2|1"], False),
               (MIENTRAS, ["1|1"], ["2|1"], False),
               (Q, ["1|1"], ["1|1"], False),
               (AVANZA, ["7|1"], ["1|1"], False),
               (MIENTRAS, ["7|1"], ["1|1"], False),
               (VUELVE_P, ["7|1"], ["1|1"], False),
               (FIN_ENCONTRAR, ["7|1"], ["1|1"], False),
               (SI_NULO, ["7|1"], ["1|1"], False),
               (SI_RAIZ, ["7|1"], ["1|1"], False),
               # the node unlinked, then released, in its band under the
               # chain after
               (ENLAZA, ["7|1"], ["1|1"], True),
               (LIBERA, ["7|1"], ["1|1"], True),
               (VUELVE_Q, ["7|1"], ["1|1"], True),
               (FIN_BORRAR, [], ["1|1"], True)]

    def revisar(self, k, parada):
        """Checks the page shows stop k of step 9 as `parada` says: the
        line that has just run marked in the code and named by the
        sentence, and the next one marked apart."""
        linea, p, q, tras = parada
        m = self.marco()
        self.assertEqual(m["direccion"], "#paso-9.%d" % k)
        self.assertEqual(len(m["frases"]), 1)
        self.assertTrue(m["frases"][0].startswith("Línea %d ejecutada: " % linea),
                        m["frases"])
        sigue = self.PARADAS[k][0] if k < len(self.PARADAS) else None
        self.assertEqual(self.codigo()["sigue"], sigue)
        # Told with the code of its line.
        self.assertEqual(m["narracion"], m["frases"][0] + ". Código: " +
                         " ".join(LISTA_H[linea - 1].split()))
        self.assertEqual(m["contador"], "Parada %d de 20" % k)
        self.assertEqual(m["antes"], not tras)
        self.assertEqual(m["despues"], tras)
        senalados = self.senalados("paso-9")
        self.assertEqual(senalados.get("pp", []), p)
        self.assertEqual(senalados.get("pq"), q)
        self.assertEqual(self.codigo()["marcada"], linea)

    def test_frame_keys_walk_the_frames_and_the_address_follows(self):
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-9")
        self.assertEqual(self.actual(), "paso-9")
        inicio = self.marco()
        self.assertEqual(inicio["frases"], [])
        self.assertFalse(inicio["antes"])
        self.assertTrue(inicio["despues"])
        # The code of loBorramos and of loEncuentro, which it calls, with no
        # line marked at the result.
        codigo = self.codigo()
        self.assertIsNone(codigo["marcada"])
        self.assertIn("loBorramos", LISTA_H[codigo["lineas"][0] - 1])
        self.assertIn(linea_de("loEncuentro"), codigo["lineas"])
        self.assertIn("loEncuentro", LISTA_H[linea_de("loEncuentro") - 1])
        for k, parada in enumerate(self.PARADAS, start=1):
            self.teclas("\ue015")  # arrow down
            self.revisar(k, parada)
            self.assertEqual(self.actual(), "paso-9")
        # After the last stop, the result; then round again.
        self.teclas("\ue015")
        m = self.marco()
        self.assertEqual(m["direccion"], "#paso-9")
        self.assertTrue(m["despues"])
        self.assertIn("q pasa del 5.º nodo al 3.º nodo", m["narracion"])
        self.assertIsNone(self.codigo()["marcada"])
        self.teclas("\ue013")  # arrow up: the last stop
        self.revisar(20, self.PARADAS[19])
        self.teclas("\ue013", "\ue013")
        self.revisar(18, self.PARADAS[17])
        # The buttons do as the keys.
        self.d.find_element("id", "marco-anterior").click()
        self.revisar(17, self.PARADAS[16])
        self.d.find_element("id", "marco-siguiente").click()
        self.revisar(18, self.PARADAS[17])
        # The next step starts at its result, with its own code: imprimir
        # is not in lista.h.
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-10")
        self.assertEqual(self.marco()["direccion"], "#paso-10")
        self.assertEqual(self.codigo(), {"lineas": [], "marcada": None, "sigue": None})
        self.assertIn("lista.cpp", self.d.find_element("id", "codigo").text)

    def test_a_node_taken_out_is_drawn_whole_until_it_is_freed(self):
        # Removing the first node with q on it (stops 8 to 11: after
        # raiz = p->prox, if (q == p), q = nullptr and delete p), and a node
        # in the middle (the demo's 7, stops 17 to 19: after q->prox =
        # p->prox, delete p and return q, which returns the node given,
        # marked from then on).
        pintado = """
            const s = document.querySelector('section.paso[aria-current]');
            const svg = s.querySelector('svg.despues');
            // Drawn: with a box, not shrunk away, and not in a group not
            // displayed (to which WebKit still gives boxes).
            const visibles = q => Array.from(svg.querySelectorAll(q))
                .filter(e => e.getClientRects().length > 0 &&
                             e.getBoundingClientRect().width > 0 &&
                             e.checkVisibility());
            const caja = e => { const r = e.getBoundingClientRect();
                                return [r.left, r.top, r.right, r.bottom]; };
            const nodos = Array.from(svg.querySelectorAll(':scope > g.n'))
                .map(g => [g.querySelector('text').textContent,
                           caja(g.querySelector('text'))]);
            return {tachado: visibles('g.quitado .tachado line').length,
                    palabras: visibles('text.aparte').map(t => t.textContent),
                    decoracion: getComputedStyle(svg.querySelector(
                        'g.quitado text')).textDecorationLine,
                    enlace: visibles('g.quitado .prox-suelto path').map(caja),
                    nulo: visibles(':scope > g.marco.visto > use[href="#d-nq"]').length,
                    dado: visibles('g.dado text.marca').length,
                    caja: [caja(svg.querySelector('g.quitado > rect')),
                           caja(svg.querySelector('g.quitado > rect:last-of-type'))]
                        .reduce((a, b) => [a[0], a[1], b[2], b[3]]),
                    nodos: nodos};"""
        casos = [
            (pagina(self.carpeta, "cadena 4 8 15\nloEncuentro 8\nloBorramos 4\n"),
             "paso-3", "1.º", "8",
             [(8, {"pp": ["4|1"], "pqs": ["4|1"]}, False, False, 0),
              (9, {"pp": ["4|1"], "pqs": ["4|1"]}, False, False, 0),
              (10, {"pp": ["4|1"], "nq": []}, False, True, 0),
              (11, {"pp": ["4|1"], "nq": []}, True, True, 0)]),
            (pagina(self.carpeta, DEMO, "demo.html"), "paso-9", "4.º", "8",
             [(17, {"pp": ["7|1"], "pq": ["1|1"]}, False, False, 0),
              (18, {"pp": ["7|1"], "pq": ["1|1"]}, True, False, 0),
              (19, {"pp": ["7|1"], "pq": ["1|1"]}, True, False, 1)]),
        ]
        for url, paso, lugar, siguiente, paradas in casos:
            for k, punteros, liberado, qNulo, dado in paradas:
                with self.subTest(paso=paso, parada=k):
                    self.d.get("about:blank")
                    self.d.get("%s#%s.%d" % (url, paso, k))
                    self.assertEqual(self.marco()["direccion"],
                                     "#%s.%d" % (paso, k))
                    self.assertEqual(self.senalados(paso), punteros)
                    v = self.d.execute_script(pintado)
                    self.assertEqual(v["nulo"], 1 if qNulo else 0)
                    self.assertEqual(v["dado"], dado)
                    self.assertEqual(v["palabras"], ["era el %s nodo, %s" % (
                        lugar, "ya liberado" if liberado else "aún sin liberar")])
                    if liberado:
                        self.assertEqual(v["tachado"], 2)
                        self.assertEqual(v["decoracion"], "line-through")
                        self.assertEqual(v["enlace"], [])
                        continue
                    self.assertEqual(v["tachado"], 0)
                    self.assertEqual(v["decoracion"], "none")
                    # Its link, which it still holds, rises from its link
                    # cell to the node it pointed at, now in its slot
                    # right above it.
                    self.assertEqual(len(v["enlace"]), 1)
                    destino = [c for t, c in v["nodos"] if t == siguiente][0]
                    enlace, caja = v["enlace"][0], v["caja"]
                    self.assertTrue(destino[3] < enlace[1] < caja[1],
                                    (enlace, destino, caja))
                    self.assertTrue(destino[0] < enlace[0] < caja[2],
                                    (enlace, destino, caja))

    def test_a_link_to_a_frame_opens_on_it(self):
        # exiOrden's loop, and its last return, once the node is linked in.
        mientras = linea_de("exiOrden",
                            "while (p1->info < x && p1->prox != nullptr) {")
        vuelve = linea_de("exiOrden", "return FALSE;", 3)
        url = pagina(self.carpeta, DEMO)
        self.d.get(url + "#paso-12.11")
        self.assertEqual(self.actual(), "paso-12")
        m = self.marco()
        self.assertEqual(m["direccion"], "#paso-12.11")
        self.assertEqual(m["contador"], "Parada 11 de 22")
        self.assertTrue(m["frases"][0].startswith(
            "Línea %d ejecutada: 2 < 7 y p1 tiene siguiente: entra en el "
            "bucle — ahora p1 en el 3.º nodo [2|1], p2 en el 2.º nodo"
            % mientras), m["frases"])
        # On the chain before exiOrden(7), q on its 4th node.
        self.assertTrue(m["antes"])
        self.assertEqual(self.senalados("paso-12"),
                         {"pp1": ["2|1"], "pp2": ["3|1"], "pq": ["1|1"]})
        self.assertEqual(self.codigo()["marcada"], mientras)
        # Once the node is linked in, on the chain after: p1 on 8, now 6th.
        self.d.get(url + "#paso-12.21")
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.d, 5).until(
            lambda d: self.marco()["direccion"] == "#paso-12.21")
        m = self.marco()
        self.assertTrue(m["despues"])
        self.assertFalse(m["antes"])
        self.assertEqual(self.senalados("paso-12"),
                         {"pp1": ["8|1"], "pp2": ["1|1"], "pq": ["1|1"]})
        self.assertEqual(self.codigo()["marcada"], vuelve)
        # Within the page only the fragment changes.
        self.d.get(url + "#paso-9.12")
        WebDriverWait(self.d, 5).until(
            lambda d: self.marco()["direccion"] == "#paso-9.12")
        self.revisar(12, self.PARADAS[11])
        # A stop past the walk opens the step's result.
        self.d.get("about:blank")
        self.d.get(url + "#paso-9.99")
        self.assertEqual(self.actual(), "paso-9")
        self.assertEqual(self.marco()["direccion"], "#paso-9")

    def test_play_runs_through_the_frames_to_the_result(self):
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-9")
        self.d.execute_script(
            "const r = document.getElementById('ritmo'); r.value = 200;"
            "r.dispatchEvent(new Event('input'));")
        self.assertEqual(self.d.find_element("id", "ritmo-valor").text,
                         "200 ms")
        # Notes each address the page passes through, with the line the
        # code panel marks then: after each change of what the page marks
        # (the stop's sentence, the code's line), so that no stop goes by
        # unseen however late the browser runs.
        self.d.execute_script("""
            window.vistas = [];
            const mirar = () => {
              const l = document.querySelector('#codigo [aria-current]');
              const v = location.hash + ' ' + (l ? l.getAttribute('data-linea') : '-');
              if (window.vistas[window.vistas.length - 1] !== v) {
                window.vistas.push(v);
              }
            };
            mirar();
            new MutationObserver(mirar).observe(document.body, {
                attributes: true, attributeFilter: ['class', 'aria-current'],
                subtree: true});""")
        boton = self.d.find_element("id", "reproducir")
        boton.click()
        self.assertEqual(boton.get_attribute("aria-pressed"), "true")
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.d, 15).until(
            lambda d: boton.get_attribute("aria-pressed") == "false")
        vistas = self.d.execute_script("return window.vistas")
        self.assertEqual(vistas, ["#paso-9 -"] +
                         ["#paso-9.%d %d" % (k, p[0]) for k, p in
                          enumerate(self.PARADAS, start=1)] + ["#paso-9 -"])
        self.assertTrue(self.marco()["despues"])


    def test_the_controls_stay_under_the_mouse_as_their_text_changes(self):
        # Each control of the header where it stood before a click on one
        # of them: the stop counter and the play button change their text.
        # Where the header stays at the top of the window as the page
        # scrolls to keep the pointers in sight, in the window; where it
        # scrolls away with the page (a phone's), in the page.
        mandos = ["marco-anterior", "marco-siguiente", "reproducir", "ritmo",
                  "predecir", "menos", "mas"]
        cajas = ("const fija = getComputedStyle(document.querySelector("
                 "'body > header')).position === 'sticky';"
                 "const cajas = () => arguments[0].map(id => {"
                 "const r = document.getElementById(id).getBoundingClientRect();"
                 "return [id, Math.round(r.left),"
                 " Math.round(r.top + (fija ? 0 : scrollY)),"
                 " Math.round(r.right)]; });")
        for ancho in (360, 400, 768, 1280, 1920):
            with self.subTest(ancho=ancho):
                self.ancho(ancho)
                self.d.get("about:blank")
                self.d.get(pagina(self.carpeta, DEMO) + "#paso-9")
                inicio = self.d.execute_script(cajas + "return cajas();", mandos)
                # Down through every stop and round to the result, up to the
                # last stop.
                for boton in ["marco-siguiente"] * 21 + ["marco-anterior"]:
                    self.d.find_element("id", boton).click()
                    self.assertEqual(self.d.execute_script(
                        cajas + "return cajas();", mandos), inicio, boton)
                self.assertEqual(self.marco()["contador"], "Parada 20 de 20")
                # Play, then stop, in one task of the page, so that no pause
                # of the play ends between the two: the button says Parar,
                # then Reproducir again, on the last stop still.
                self.assertEqual(self.d.execute_script(cajas + """
                    const b = document.getElementById('reproducir');
                    const v = [];
                    for (let i = 0; i < 2; ++i) {
                      b.click();
                      v.push([b.getAttribute('aria-pressed'), cajas()]);
                    }
                    return v;""", mandos), [["true", inicio], ["false", inicio]])
                self.assertEqual(self.marco()["contador"], "Parada 20 de 20")

    def test_the_end_can_wait_for_the_walk_s_last_stop(self):
        # With Resultado al final, a step opens on its first stop, and its
        # result, change and cursor lines stay hidden until the last one.
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-8")
        lineas = ("return Array.from(document.querySelectorAll("
                  "'#paso-9 .resultado, #paso-9 .cambios, #paso-9 .cursor'))"
                  ".filter(e => e.getClientRects().length > 0).length")
        self.d.find_element("id", "suspenso").click()
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-9")
        for k in range(1, len(self.PARADAS) + 1):
            with self.subTest(parada=k):
                self.revisar(k, self.PARADAS[k - 1])
                self.assertEqual(self.d.execute_script(lineas),
                                 3 if k == len(self.PARADAS) else 0)
            self.teclas("\ue015")
        self.assertEqual(self.marco()["direccion"], "#paso-9")
        self.assertEqual(self.d.execute_script(lineas), 3)
        # Switched off on a stop, they come back there.
        self.teclas("\ue015")
        self.assertEqual(self.d.execute_script(lineas), 0)
        self.d.find_element("id", "suspenso").click()
        self.assertEqual(self.d.execute_script(lineas), 3)
        # Off, a step opens on its result, as always.
        self.teclas("\ue014", "\ue012")
        self.assertEqual(self.marco()["direccion"], "#paso-9")

    def test_an_elided_walk_numbers_its_stops_as_the_walk_does(self):
        # loEncuentro(35) on 40 nodes passes 34 nodes: the stops on the 3rd
        # to the 32nd stand as one mark.
        texto = ("".join("insUltimo %d\n" % i for i in range(1, 41)) +
                 "loEncuentro 35\n")
        traza = subprocess.run([TRAZA, "--recorrido"], input=texto.encode(),
                               check=True, capture_output=True).stdout.decode()
        lineas = traza.split("loEncuentro(35)")[1].split("\n")
        # The walk's stops as the text trace writes them: the line and what
        # the stop says.
        marcos = [(int(l.split(":")[1].split()[0]), lineas[j + 1].strip())
                  for j, l in enumerate(lineas)
                  if l.startswith("  lista.h:")]
        self.assertEqual(len(marcos), 106)
        url = pagina(self.carpeta, texto)
        self.d.get(url + "#paso-41")
        vistos = []
        for _ in range(14):
            self.teclas("\ue015")  # arrow down
            m = self.marco()
            if m["direccion"] == "#paso-41":
                break
            numero = int(m["direccion"].split(".")[1])
            self.assertEqual(m["contador"], "Parada %d de 106" % numero)
            linea, dice = marcos[numero - 1]
            # What the line did and where the pointers stand now, as the
            # text trace writes it.
            self.assertEqual(m["frases"], ["Línea %d ejecutada: %s" % (linea, dice)])
            vistos.append(numero)
        self.assertEqual(vistos, list(range(1, 7)) + list(range(100, 107)))
        self.assertEqual(self.codigo()["marcada"], None)
        # A link names a stop by that number; one the mark stands for opens
        # the first stop listed after it.
        for direccion, numero in (("#paso-41.102", 102), ("#paso-41.6", 6),
                                  ("#paso-41.50", 100)):
            self.d.get("about:blank")
            self.d.get(url + direccion)
            m = self.marco()
            self.assertEqual(m["direccion"], "#paso-41.%d" % numero)
            self.assertEqual(m["contador"], "Parada %d de 106" % numero)
            self.assertEqual(self.codigo()["marcada"], marcos[numero - 1][0])


class Predecir(Caso):

    def responder_nodo(self, paso, valor):
        """Clicks the node of value `valor` on the chain before `paso`."""
        for g in self.d.find_elements(
                "css selector", "#%s svg.antes g.n" % paso):
            if g.find_element("css selector", "text").text == valor:
                g.find_element("css selector", "text").click()
                return
        self.fail("no node %s before %s" % (valor, paso))

    def pistas(self, paso):
        """What the step on show lets be seen while a question is open:
        the parts of the step on show, the frame counter, the code panel's
        marked line, and the state of the controls that would show more."""
        return self.d.execute_script("""
            const s = document.getElementById(arguments[0]);
            const vis = e => e !== null && e.getClientRects().length > 0;
            const boton = id => {
              const b = document.getElementById(id);
              // Greyed: faded, or in colours of its own.
              return [b.disabled, parseFloat(getComputedStyle(b).opacity) < 0.7 ||
                      getComputedStyle(b).color !==
                          getComputedStyle(document.getElementById('mas')).color];
            };
            return {partes: ['svg.despues', '.despues', 'ol.marcos', 'p.comentario',
                             'pre.impreso', '.resultado', '.cambios', '.cursor']
                        .filter(q => vis(s.querySelector(q))),
                    antes: vis(s.querySelector('svg.antes')),
                    texto: s.innerText,
                    contador: document.getElementById('contador-marco').textContent,
                    marcada: document.querySelectorAll('#codigo [aria-current]').length,
                    botones: ['marco-anterior', 'marco-siguiente', 'reproducir']
                        .map(boton)};
        """, paso)

    def sin_pistas(self, paso, respuesta):
        """Checks nothing on the page tells the answer of step `paso`,
        whose result says `respuesta`."""
        v = self.pistas(paso)
        self.assertEqual(v["partes"], [])
        self.assertTrue(v["antes"])
        self.assertNotIn(respuesta, v["texto"])
        self.assertNotIn("Cambia", v["texto"])
        self.assertEqual(v["contador"], "")
        self.assertEqual(v["marcada"], 0)
        self.assertEqual(v["botones"], [[True, True]] * 3)
        vivo = self.d.find_element("id", "narracion").get_attribute("textContent")
        self.assertTrue(vivo.startswith("¿"), vivo)
        self.assertNotIn(respuesta, vivo)
        # The frame keys and the play button do nothing.
        self.teclas("\ue015")
        self.d.execute_script("document.getElementById('reproducir').click()")
        self.assertEqual(self.marco()["direccion"], "#" + paso)
        self.assertEqual(self.pistas(paso)["partes"], [])

    def aciertos(self):
        return self.d.find_element("id", "aciertos").text

    def test_predicting_hides_every_hint_and_counts_every_question(self):
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-8")
        self.d.find_element("id", "predecir").click()
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-9")
        pregunta = self.d.find_element("id", "pregunta")
        self.assertIn("¿Dónde quedará q", pregunta.text)
        # Its caption says where the search leaves q: hidden too.
        self.sin_pistas("paso-9", "el anterior al quitado")
        self.assertIn("loBorramos(7)",
                      self.d.find_element("id", "paso-9").text)
        self.responder_nodo("paso-9", "1")  # right: q ends behind 7
        self.assertIn("¿Cuántas veces se comprueba la condición", pregunta.text)
        self.sin_pistas("paso-9", "el anterior al quitado")
        campo = self.d.find_element("id", "resp-vueltas")
        campo.send_keys("4\ue007")  # Enter; right: on 3, 2, 1 and 7
        self.assertIn("¿Qué nodo devuelve", pregunta.text)
        self.d.find_element("id", "resp-null").click()  # wrong: it returns [1|1]
        paso = self.d.find_element("id", "paso-9")
        self.assertTrue(paso.find_element("css selector", "svg.despues").is_displayed())
        veredicto = self.d.find_element("id", "veredicto").text
        self.assertIn("q: ✓ bien", veredicto)
        self.assertIn("condición del bucle: ✓ bien", veredicto)
        self.assertIn("nodo devuelto: ✗ no; [1|1], el 3.º nodo", veredicto)
        self.assertEqual(self.aciertos(), "Aciertos: 2 de 3")
        self.assertIn("Aciertos: 2 de 3", self.d.find_element(
            "id", "narracion").get_attribute("textContent"))
        # imprimir asks what it writes, then where q stays; moving on
        # leaves both unanswered.
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-10")
        self.assertIn("¿Qué escribe imprimir", pregunta.text)
        self.sin_pistas("paso-10", "8(1)")
        self.teclas("\ue014")  # exiOrden(0)
        self.assertEqual(self.actual(), "paso-11")
        self.assertEqual(self.aciertos(), "Aciertos: 2 de 5 · 2 sin responder")
        self.sin_pistas("paso-11", "FALSE (")
        self.assertIn("¿Qué cuenta tendrá", pregunta.text)
        campo.send_keys("1\ue007")  # right: a node of its own
        self.assertTrue(self.d.find_element("id", "resp-true").is_displayed())
        self.assertFalse(self.d.find_element("id", "resp-null").is_displayed())
        self.assertFalse(self.d.find_element("id", "resp-numero").is_displayed())
        self.sin_pistas("paso-11", "FALSE (")
        # Switching Predecir off shows the step: its questions left count
        # as seen.
        self.d.find_element("id", "predecir").click()
        self.assertTrue(self.d.find_element(
            "css selector", "#paso-11 svg.despues").is_displayed())
        self.assertEqual(self.aciertos(),
                         "Aciertos: 3 de 8 · 2 sin responder · 2 vistas")
        self.assertIn("resultado: sin responder; FALSE",
                      self.d.find_element("id", "veredicto").text)
        # On again, a step asked once is not asked again; the next one is.
        self.d.find_element("id", "predecir").click()
        self.teclas("\ue012")
        self.assertTrue(self.d.find_element(
            "css selector", "#paso-10 svg.despues").is_displayed())
        self.teclas("\ue014", "\ue014")
        self.assertEqual(self.actual(), "paso-12")
        self.assertFalse(self.d.find_element(
            "css selector", "#paso-12 svg.despues").is_displayed())
        self.assertTrue(self.d.find_element("id", "prediccion").is_displayed())

    def foco(self):
        """The id, or else the accessible name, of the element with focus."""
        return self.d.execute_script(
            "const e = document.activeElement;"
            "const t = e.querySelector(':scope > title');"
            "return e.id || e.getAttribute('aria-label') ||"
            " (t && t.textContent);")

    def tab_hasta(self, como):
        """Presses Tab until the element with focus is the one `como` (a
        function of its id and accessible name) picks, and gives its name."""
        for _ in range(60):
            self.teclas("\ue004")  # Tab
            activo = self.d.switch_to.active_element
            e = [activo.get_attribute("id"), activo.accessible_name]
            if como(*e):
                return e[1]
        self.fail("Tab never reached it")

    def atras_hasta(self, id, tecla="\ue008\ue004"):
        """Presses Shift+Tab (or `tecla`) until the element with focus is
        `id`, as from the controls below the question up to its field."""
        for _ in range(12):
            self.teclas(tecla)
            if self.d.switch_to.active_element.get_attribute("id") == id:
                return
        self.fail("%r never reached %s" % (tecla, id))

    def test_every_answer_from_the_keyboard(self):
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-8")
        self.d.find_element("id", "predecir").click()
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-9")
        vivo = self.d.find_element("id", "narracion")
        self.assertIn("¿Dónde quedará q", vivo.get_attribute("textContent"))
        # Each node of the chain before, and null, is a control named by its
        # place and value.
        nombres = [e.accessible_name for e in self.d.find_elements(
            "css selector", '#paso-9 svg.antes [tabindex="0"][role="button"]')]
        self.assertEqual(nombres, [
            "1.º nodo, valor 3, cuenta 1", "2.º nodo, valor 2, cuenta 1",
            "3.º nodo, valor 1, cuenta 1", "4.º nodo, valor 7, cuenta 1",
            "5.º nodo, valor 8, cuenta 1", "6.º nodo, valor 9, cuenta 1",
            "null"])
        self.tab_hasta(lambda i, n: n == "3.º nodo, valor 1, cuenta 1")
        self.teclas("\ue007")  # Enter: q ends on the 3rd node
        self.assertIn("¿Cuántas veces", vivo.get_attribute("textContent"))
        # The nodes answer no number; the focus is on the field that does.
        self.assertEqual(self.d.find_elements(
            "css selector", "#paso-9 svg.antes [tabindex]"), [])
        self.assertEqual(self.foco(), "resp-vueltas")
        self.teclas("5", "\ue007")  # wrong: 4
        self.assertIn("¿Qué nodo devuelve", vivo.get_attribute("textContent"))
        self.assertEqual(self.foco(), "1.º nodo, valor 3, cuenta 1")
        self.tab_hasta(lambda i, n: n == "3.º nodo, valor 1, cuenta 1")
        self.teclas(" ")  # Space: the node returned
        veredicto = self.d.find_element("id", "veredicto").text
        self.assertEqual(veredicto,
                         "q: ✓ bien. condición del bucle: ✗ no; se comprueba "
                         "4 veces. nodo devuelto: ✓ bien.")
        self.assertTrue(vivo.get_attribute("textContent").startswith(
            veredicto + " Aciertos: 2 de 3."))
        # The step answered, the next thing to answer is the next step.
        self.assertEqual(self.foco(), "siguiente")
        # TRUE or FALSE from the keyboard, on exiOrden(0), after its count.
        self.teclas("\ue014", "\ue014")
        self.assertEqual(self.actual(), "paso-11")
        self.atras_hasta("resp-vueltas")
        self.teclas("2", "\ue007")  # wrong: a node of its own, 1
        self.assertIn("¿Qué devuelve exiOrden(0)?", vivo.get_attribute("textContent"))
        self.assertEqual(self.foco(), "resp-true")
        self.tab_hasta(lambda i, n: i == "resp-false")
        self.teclas("\ue007")
        self.assertEqual(self.foco(), "resp-vueltas")
        self.teclas("1", "\ue007")  # its place
        self.assertEqual(self.aciertos(),
                         "Aciertos: 4 de 8 · 2 sin responder")

    def test_vacia_imprimir_places_and_counts_from_the_keyboard(self):
        # Each kind answered right and wrong from the keyboard alone: the
        # fields answer with Enter, and the step answered leaves the focus
        # on Siguiente, above which the question's field stands. q is null
        # throughout: never asked.
        self.d.get(pagina(self.carpeta, "vacia\ninsUltimo 4\nvacia\n"
                          "insPrimero 2\nimprimir antes\nexiOrden 3\n"
                          "exiOrden 3\nimprimir después\n"))
        self.d.find_element("id", "predecir").click()
        pregunta = self.d.find_element("id", "pregunta")
        veredicto = self.d.find_element("id", "veredicto")
        vivo = self.d.find_element("id", "narracion")
        numero = self.d.find_element("id", "resp-vueltas")
        texto = self.d.find_element("id", "resp-impreso")

        def paso(n, preguntado, campo):
            """Goes to step n, asked `preguntado`, up to the field that
            answers it, which the question names."""
            self.teclas("\ue014")
            self.assertEqual(self.actual(), "paso-%d" % n)
            self.assertEqual(pregunta.text, preguntado)
            self.assertEqual(vivo.get_attribute("textContent"), preguntado)
            self.atras_hasta(campo)
            self.assertEqual(self.d.execute_script(
                "const e = document.activeElement.getAttribute('aria-labelledby');"
                "return document.getElementById(e).textContent;"), preguntado)

        def responder(escrito, dicho, aciertos, foco="siguiente"):
            self.teclas(escrito, "\ue007")
            self.assertEqual(veredicto.text, dicho)
            self.assertEqual(self.aciertos(), aciertos)
            self.assertTrue(vivo.get_attribute("textContent").startswith(
                dicho + " " + aciertos + "."))
            self.assertEqual(self.foco(), foco)

        paso(2, "¿En qué lugar de la cadena quedará el nodo nuevo de "
             "insUltimo(4)? Escriba el número, de 1 en adelante.",
             "resp-vueltas")
        self.assertFalse(texto.is_displayed())
        self.assertFalse(self.d.find_element("id", "resp-null").is_displayed())
        responder("1", "lugar del nodo: ✓ bien.", "Aciertos: 1 de 1")
        paso(3, "¿Qué da vacia()? Escriba el número: 1 o 0.", "resp-vueltas")
        responder("1", "vacia: ✗ no; 0 (la lista tiene nodos).",
                  "Aciertos: 1 de 2")
        paso(4, "¿En qué lugar de la cadena quedará el nodo nuevo de "
             "insPrimero(2)? Escriba el número, de 1 en adelante.",
             "resp-vueltas")
        responder("2", "lugar del nodo: ✗ no; el 1.º nodo.", "Aciertos: 1 de 3")
        # The line of nodes, right whatever its blanks; the line the step
        # writes is hidden until it is answered.
        paso(5, "¿Qué escribe imprimir(\"antes\") en la línea que sigue a "
             "su leyenda? Escriba la línea.", "resp-impreso")
        self.assertFalse(numero.is_displayed())
        impreso = self.d.find_element("css selector", "#paso-5 pre.impreso")
        self.assertFalse(impreso.is_displayed())
        self.assertEqual(texto.get_attribute("value"), "")
        responder("2(1),4(1),", "imprimir: ✓ bien.", "Aciertos: 2 de 4")
        self.assertTrue(impreso.is_displayed())
        # exiOrden(3): its count, its result, its place.
        paso(6, "¿Qué cuenta tendrá, tras exiOrden(3), el primer nodo de "
             "valor 3? Escriba el número.", "resp-vueltas")
        self.teclas("1", "\ue007")
        self.assertEqual(pregunta.text, "¿Qué devuelve exiOrden(3)? TRUE o FALSE.")
        self.assertEqual(self.foco(), "resp-true")
        self.d.find_element("id", "resp-false").click()
        self.assertEqual(pregunta.text, "¿En qué lugar de la cadena estará, tras "
                         "exiOrden(3), el primer nodo de valor 3? Escriba el "
                         "número, de 1 en adelante.")
        self.assertEqual(self.foco(), "resp-vueltas")
        responder("3", "cuenta: ✓ bien. resultado: ✓ bien. lugar del nodo: "
                  "✗ no; el 2.º nodo.", "Aciertos: 4 de 7")
        # Again: its count rises; moving on leaves the rest unanswered.
        paso(7, "¿Qué cuenta tendrá, tras exiOrden(3), el primer nodo de "
             "valor 3? Escriba el número.", "resp-vueltas")
        self.teclas("1", "\ue007")
        self.assertEqual(self.foco(), "resp-true")
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-8")
        self.assertEqual(self.aciertos(), "Aciertos: 4 de 10 · 2 sin responder")
        # The button that had the focus is hidden: Tab starts from the top,
        # where the question stands.
        self.atras_hasta("resp-impreso", "\ue004")
        responder("2(1), 3(1), 4(1),", "imprimir: ✗ no; escribe «2(1), 3(2), "
                  "4(1),».", "Aciertos: 4 de 11 · 2 sin responder",
                  # the last step: its verdict
                  foco="veredicto")

    def test_an_exercise_asks_nothing_on_its_set_up(self):
        # Back to its first step, the exercise's cadena is shown, not asked;
        # the step after it is: the exercise's questions first, then the
        # page's own that they do not ask already, its loop's, named as
        # loEncuentro's.
        ejercicio = os.path.join(os.path.dirname(DEMO), "ejercicios",
                                 "06-loBorramos.txt")
        self.d.get(pagina(self.carpeta, ejercicio) + "#paso-3")
        self.d.find_element("id", "predecir").click()
        self.teclas("\ue011")  # Home
        self.assertEqual(self.actual(), "paso-1")
        self.assertFalse(self.d.find_element("id", "prediccion").is_displayed())
        self.assertTrue(self.d.find_element(
            "css selector", "#paso-1 svg.despues").is_displayed())
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-2")
        pregunta = self.d.find_element("id", "pregunta")
        campo = self.d.find_element("id", "resp-vueltas")
        self.assertEqual(pregunta.text, "¿Qué nodo devuelve loBorramos(9)? "
                         "Elija su nodo en la cadena, o null, o escriba su "
                         "número.")
        self.responder_nodo("paso-2", "6")
        self.assertEqual(pregunta.text, "¿Dónde queda q? Escriba el número "
                         "del nodo, desde 1, o elija null.")
        campo.send_keys("2\ue007")
        self.assertEqual(pregunta.text, "¿Qué valor tiene ahora el 3.º nodo? "
                         "Escriba el número.")
        campo.send_keys("12\ue007")
        self.assertEqual(pregunta.text,
                         "¿Cuántas veces se comprueba la condición del bucle "
                         "de loEncuentro, al que llama loBorramos(9)? Escriba "
                         "el número.")
        campo.send_keys("3\ue007")
        self.assertEqual(self.d.find_element("id", "veredicto").text,
                         "«¿Qué nodo devuelve loBorramos(9)?»: ✓ bien. "
                         "«¿Dónde queda q?»: ✓ bien. «¿Qué valor tiene ahora "
                         "el 3.º nodo?»: ✓ bien. condición del bucle: ✓ bien.")
        # The node returned is drawn so, as the legend names it.
        marca = self.d.find_element("css selector",
                                    "#paso-2 svg.despues g.dado text.marca")
        self.assertTrue(marca.is_displayed())
        self.assertEqual(marca.text, "devuelto")
        self.assertEqual(self.d.find_element(
            "css selector", "#paso-2 svg.despues g.dado text").text, "6")
        self.assertIn("nodo devuelto", self.d.find_element(
            "css selector", "p.leyenda").text)

    def test_a_node_asked_keeps_its_value_and_count_in_their_cells(self):
        # The name a node takes while it is asked (a title, its first
        # child) moves neither text: in every node of the chain asked on,
        # the count stands right of the value, 60 units on, as unasked.
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-8")
        celdas = """
            const svg = document.querySelector(arguments[0]);
            const escala = svg.getBoundingClientRect().width /
                parseFloat(getComputedStyle(svg).getPropertyValue('--ancho'));
            return Array.from(svg.querySelectorAll('g.n')).map(g => {
              const [v, c] = Array.from(g.querySelectorAll(':scope > text'))
                  .map(t => t.getBoundingClientRect());
              return [g.querySelector(':scope > title') !== null,
                      Math.round(((c.left + c.right) - (v.left + v.right)) /
                                 2 / escala)];
            });"""
        antes = self.d.execute_script(celdas, "#paso-8 svg.despues")
        self.assertEqual({d for _, d in antes}, {60})
        self.d.find_element("id", "predecir").click()
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-9")
        self.assertEqual(self.d.execute_script(celdas, "#paso-9 svg.antes"),
                         [[True, d] for _, d in antes])

    def test_a_bad_number_is_said_on_screen_and_presentation_asks_too(self):
        # In presentation, PageDown to insUltimo(7), which asks where q
        # goes and how many times the loop's condition is tested (3, 2, 1
        # and null: 4).
        self.ancho(1280, 800)
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-4")
        self.d.find_element("id", "predecir").click()
        self.teclas("p", "\ue00f")
        self.assertEqual(self.actual(), "paso-5")

        def vista():
            return self.d.execute_script("""
                const caja = e => { const r = e.getBoundingClientRect();
                                    return [r.left, r.top, r.right, r.bottom]; };
                const antes = document.querySelector('#paso-5 svg.antes');
                return {cabecera: caja(document.querySelector('body > header')),
                        pregunta: caja(document.getElementById('pregunta')),
                        veredicto: caja(document.getElementById('veredicto')),
                        antes: antes.getClientRects().length > 0 ? caja(antes) : null,
                        alto: innerHeight,
                        oculta: document.documentElement.classList.contains(
                            'mandos-a-la-vista'),
                        moviendo: document.querySelector('body > header')
                            .getAnimations().length > 0};""")
        # The question stays in sight, once the controls would have hidden
        # and the header has slid in with it, above the chain it asks on.
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.d, 5).until(
            lambda d: not any(vista()[k] for k in ("oculta", "moviendo")))
        v = vista()
        self.assertGreaterEqual(v["pregunta"][1], 0)
        self.assertLessEqual(v["cabecera"][3], v["antes"][1], v)
        self.assertLessEqual(v["antes"][3], v["alto"] + 1, v)
        self.responder_nodo("paso-5", "1")
        self.assertEqual(self.foco(), "resp-vueltas")
        # A number that is not one is said beside the field, not only to a
        # screen reader, and the question waits.
        campo = self.d.find_element("id", "resp-vueltas")
        narracion = self.d.find_element("id", "narracion")
        for escrito, dicho in (("-1", "«-1» no vale: escriba un número entero, "
                                      "de 0 en adelante."),
                               ("abc", "Escriba un número entero, de 0 en adelante.")):
            with self.subTest(escrito=escrito):
                campo.clear()
                campo.send_keys(escrito + "\ue007")
                veredicto = self.d.find_element("id", "veredicto")
                self.assertTrue(veredicto.is_displayed())
                self.assertEqual(veredicto.text, dicho)
                self.assertEqual(narracion.get_attribute("textContent"), dicho)
                v = vista()
                self.assertGreaterEqual(v["veredicto"][1], 0)
                self.assertLessEqual(v["veredicto"][3], v["alto"])
                self.assertEqual(campo.get_attribute("aria-invalid"), "true")
                self.assertEqual(self.foco(), "resp-vueltas")
                self.assertIn("¿Cuántas veces",
                              self.d.find_element("id", "pregunta").text)
        campo.clear()
        campo.send_keys("4\ue007")
        # Then the place of the node linked in, after 3, 2, 1: the 4th.
        self.assertIn("¿En qué lugar", self.d.find_element("id", "pregunta").text)
        self.assertEqual(self.foco(), "resp-vueltas")
        self.assertEqual(campo.get_attribute("value"), "")
        self.assertIsNone(campo.get_attribute("aria-invalid"))
        campo.send_keys("4\ue007")
        self.assertEqual(self.aciertos(), "Aciertos: 3 de 3")
        self.assertEqual(self.foco(), "siguiente")
        self.assertTrue(self.d.find_element(
            "css selector", "#paso-5 svg.despues").is_displayed())


class Cadena(Caso):

    def test_a_given_chain_is_one_step_and_the_next_is_asked_on_it(self):
        self.d.get(pagina(self.carpeta,
                          "# ¿Dónde queda q?\ncadena 3 1 4\ninsUltimo 5\n"))
        self.assertEqual(self.actual(), "paso-1")
        paso = self.d.find_element("id", "paso-1")
        self.assertIn("¿Dónde queda q?", paso.text)
        self.assertIn("Paso 1: cadena(3, 1, 4)", paso.text)
        self.assertIn("q sigue en null", paso.text)
        dibujo = self.dibujo("paso-1")
        self.assertEqual(dibujo["valores"], ["3|1", "1|1", "4|1"])
        self.assertIsNone(dibujo["q"])
        self.assertEqual(dibujo["qnulo"], 1)
        # Its code is insPrimero's line, under the note that says so.
        codigo = self.codigo()
        self.assertEqual(codigo["lineas"],
                         [LISTA_H.index(
                             "  void insPrimero(std::int16_t x) "
                             "{ raiz = new Nodo(x, raiz); }") + 1])
        self.assertIn("cadena no está en lista.h",
                      self.d.find_element("id", "codigo").text)
        # The comments in it are the header's own, in English, as it says.
        nota = self.d.find_element("css selector", "#panel-codigo p.nota")
        self.assertTrue(nota.is_displayed())
        self.assertEqual(nota.text,
                         "Sus comentarios, en inglés, son los de la cabecera.")
        # No stops: the frame key leaves the address on the step.
        self.teclas("\ue015")
        self.assertEqual(self.marco()["direccion"], "#paso-1")
        # Predicting the step after it: the chain before is cadena's.
        self.d.find_element("id", "predecir").click()
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-2")
        pregunta = self.d.find_element("id", "pregunta")
        self.assertIn("¿Dónde quedará q", pregunta.text)
        for g in self.d.find_elements("css selector", "#paso-2 svg.antes g.n"):
            if g.find_element("css selector", "text").text == "4":
                g.find_element("css selector", "text").click()
                break
        else:
            self.fail("no node 4 before step 2")
        self.d.find_element("id", "resp-vueltas").send_keys("4\ue007")
        self.d.find_element("id", "resp-vueltas").send_keys("3\ue007")
        veredicto = self.d.find_element("id", "veredicto").text
        self.assertIn("q: ✓ bien", veredicto)
        self.assertIn("condición del bucle: ✓ bien", veredicto)
        self.assertIn("lugar del nodo: ✗ no; el 4.º nodo", veredicto)


    def test_a_caption_that_asks_stays_while_predicting(self):
        # An exercise's question above its step is on show with Predecir's;
        # a caption that asks nothing may tell the answer, and is hidden.
        self.d.get(pagina(self.carpeta,
                          "cadena 3 1 4\n# ¿Dónde deja q loEncuentro(4)?\n"
                          "loEncuentro 4\n# q queda en el 1.º nodo.\n"
                          "loEncuentro 1\n"))
        self.d.find_element("id", "predecir").click()
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-2")
        self.assertIn("¿Dónde quedará q",
                      self.d.find_element("id", "pregunta").text)
        leyenda = self.d.find_element("css selector", "#paso-2 p.comentario")
        self.assertTrue(leyenda.is_displayed())
        self.assertEqual(leyenda.text, "¿Dónde deja q loEncuentro(4)?")
        self.teclas("\ue014")  # moving on leaves it unanswered
        self.assertEqual(self.actual(), "paso-3")
        self.assertFalse(self.d.find_element(
            "css selector", "#paso-3 p.comentario").is_displayed())


# A teacher's questions of every kind above the steps of a trace, each
# checked by the tracer.
MAESTRAS = """cadena 3 8 5
#? ¿Qué nodo da loEncuentro(8)?
#= nodo 2
#? ¿En qué nodo queda q?
#= q 1
loEncuentro 8
#? ¿Qué lugar toma el nodo nuevo?
#= nuevo 1
#? ¿Dónde se enlaza el 4?
#+ delante del 3
#- detrás del 5
#? ¿Por qué no hace falta recorrer la cadena?
#: el nodo nuevo se enlaza en <b>raiz</b>
insPrimero 4
#? ¿Cuántos nodos quedan?
#= nodos 3
loBorramos 8
#? ¿Está ya el 4?
#= TRUE
#? ¿Qué cuenta tiene el 1.º nodo?
#= cuenta 1 2
exiOrden 4
#? ¿Qué escribe imprimir?
#= imprime 4(2), 3(1), 5(1),
imprimir l
#? ¿Qué da vacia?
#= 0
#? ¿Qué valor tiene el 1.º nodo?
#= valor 1 4
vacia
"""


class Maestras(Caso):
    foco = Predecir.foco
    atras_hasta = Predecir.atras_hasta
    aciertos = Predecir.aciertos

    def tab_hasta(self, nombre):
        """Presses Tab until the element with focus is `nombre` (foco)."""
        for _ in range(60):
            self.teclas("\ue004")
            if self.foco() == nombre:
                return
        self.fail("Tab never reached " + nombre)

    def pulsar(self):
        """Presses Enter on the control with focus; in Firefox, whose
        synthetic keys press no button, a button with focus is clicked."""
        if navegador.MOTOR == "firefox" and self.d.execute_script(
                "return document.activeElement.tagName.toUpperCase() === 'BUTTON'"):
            self.d.execute_script("document.activeElement.click()")
        else:
            self.teclas("\ue007")

    def mostrados(self, paso, selector):
        """The texts of the elements of step `paso` that `selector` picks
        and one can see."""
        return self.d.execute_script(
            "return Array.from(document.getElementById(arguments[0])"
            ".querySelectorAll(arguments[1])).filter(e => e.getClientRects()"
            ".length > 0).map(e => e.textContent);", paso, selector)

    def test_every_kind_is_asked_and_scored_from_the_keyboard(self):
        self.d.get(pagina(self.carpeta, MAESTRAS))
        self.d.find_element("id", "predecir").click()
        pregunta = self.d.find_element("id", "pregunta")
        veredicto = self.d.find_element("id", "veredicto")
        vivo = self.d.find_element("id", "narracion")

        def preguntado(texto):
            self.assertEqual(pregunta.text, texto)
            self.assertEqual(vivo.get_attribute("textContent"), texto)

        def acabado(dicho, aciertos):
            self.assertEqual(veredicto.text, dicho)
            self.assertEqual(self.aciertos(), aciertos)
            self.assertTrue(vivo.get_attribute("textContent").startswith(
                dicho + " " + aciertos + "."))

        # loEncuentro(8): the node it gives, on the chain; where q ends,
        # typed; then the page's own question, its loop's.
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-2")
        preguntado("¿Qué nodo da loEncuentro(8)? Elija su nodo en la cadena, "
                   "o null, o escriba su número.")
        # The question stands in its step as a caption does; its answer
        # waits for the step.
        self.assertEqual(self.mostrados("paso-2", "div.preguntas p"), [
            "Pregunta: ¿Qué nodo da loEncuentro(8)?",
            "Pregunta: ¿En qué nodo queda q?"])
        self.assertEqual(self.mostrados("paso-2", "div.respuestas"), [])
        self.tab_hasta("2.º nodo, valor 8, cuenta 1")
        self.teclas("\ue007")  # right
        preguntado("¿En qué nodo queda q? Escriba el número del nodo, desde 1, "
                   "o elija null.")
        self.assertEqual(self.foco(), "resp-vueltas")
        self.assertTrue(self.d.find_element("id", "resp-null").is_displayed())
        self.teclas("2", "\ue007")  # wrong: q trails p, on the 1st
        self.assertIn("¿Cuántas veces se comprueba", pregunta.text)
        self.teclas("2", "\ue007")
        acabado("«¿Qué nodo da loEncuentro(8)?»: ✓ bien. «¿En qué nodo queda "
                "q?»: ✗ no; q en el 1.º nodo. condición del bucle: ✓ bien.",
                "Aciertos: 2 de 3")
        self.assertEqual(self.mostrados("paso-2", "div.respuestas p"), [
            "Respuesta: da el 2.º nodo", "Respuesta: q en el 1.º nodo"])
        self.assertEqual(self.foco(), "siguiente")

        # insPrimero(4): the new node's place, typed or null, a place being
        # from 1; a choice; an open question, whose answer is seen.
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-3")
        preguntado("¿Qué lugar toma el nodo nuevo? Escriba el número del "
                   "nodo, desde 1, o elija null.")
        self.atras_hasta("resp-vueltas")
        self.teclas("0", "\ue007")
        self.assertEqual(veredicto.text, "«0» no vale: escriba el número del "
                         "nodo, desde 1, o null.")
        self.assertEqual(self.foco(), "resp-vueltas")
        self.atras_hasta("resp-null")
        self.pulsar()  # wrong: the 1st
        preguntado("¿Dónde se enlaza el 4? Elija una opción.")
        opciones = self.d.find_elements("css selector", "#resp-opciones button")
        self.assertEqual([o.text for o in opciones],
                         ["1. delante del 3", "2. detrás del 5"])
        self.assertEqual(self.d.execute_script(
            "return document.activeElement.textContent"), "1. delante del 3")
        self.pulsar()  # right
        preguntado("¿Por qué no hace falta recorrer la cadena? Piénsela y "
                   "pulse Ver respuesta.")
        self.assertEqual(self.foco(), "resp-ver")
        self.assertEqual(self.mostrados("paso-3", "div.respuestas"), [])
        self.pulsar()
        self.assertIn("¿Dónde quedará q", pregunta.text)
        self.teclas("\ue014")  # leaves the page's own unanswered
        self.assertEqual(self.actual(), "paso-4")
        self.assertEqual(self.aciertos(),
                         "Aciertos: 3 de 7 · 1 sin responder · 1 vista")
        # How many nodes, typed; the rest left.
        preguntado("¿Cuántos nodos quedan? Escriba el número.")
        self.atras_hasta("resp-vueltas", "\ue004")
        self.teclas("3", "\ue007")  # right
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-5")
        self.assertEqual(self.aciertos(),
                         "Aciertos: 4 de 10 · 3 sin responder · 1 vista")

        # exiOrden(4): TRUE or FALSE, then a count; Predecir switched off
        # shows the rest, seen.
        preguntado("¿Está ya el 4? TRUE o FALSE.")
        self.atras_hasta("resp-true", "\ue004")
        self.tab_hasta("resp-false")
        self.pulsar()  # wrong
        preguntado("¿Qué cuenta tiene el 1.º nodo? Escriba el número.")
        self.assertEqual(self.foco(), "resp-vueltas")
        self.teclas("2", "\ue007")  # right
        self.d.find_element("id", "predecir").click()
        self.assertEqual(self.aciertos(),
                         "Aciertos: 5 de 14 · 3 sin responder · 3 vistas")
        self.assertTrue(veredicto.text.startswith(
            "«¿Está ya el 4?»: ✗ no; da TRUE. «¿Qué cuenta tiene el 1.º "
            "nodo?»: ✓ bien. cuenta: sin responder; "), veredicto.text)
        self.d.find_element("id", "predecir").click()

        # imprimir: its line, the blanks around it aside.
        self.teclas("\ue014")
        self.assertEqual(self.actual(), "paso-6")
        preguntado("¿Qué escribe imprimir? Escriba la línea.")
        self.atras_hasta("resp-impreso")
        self.teclas(" 4(2), 3(1), 5(1), ", "\ue007")  # right
        self.teclas("\ue014")

        # vacia: the number it gives, and a node's value, then where q
        # stays, answered on its node.
        self.assertEqual(self.actual(), "paso-7")
        preguntado("¿Qué da vacia? Escriba el número.")
        self.atras_hasta("resp-vueltas", "\ue004")
        self.teclas("1", "\ue007")  # wrong
        preguntado("¿Qué valor tiene el 1.º nodo? Escriba el número.")
        self.teclas("4", "\ue007")  # right
        self.tab_hasta("2.º nodo, valor 3, cuenta 1")
        self.teclas("\ue007")  # right
        acabado("«¿Qué da vacia?»: ✗ no; da 0. «¿Qué valor tiene el 1.º "
                "nodo?»: ✓ bien. q: ✓ bien.",
                "Aciertos: 8 de 19 · 4 sin responder · 3 vistas")
        self.assertEqual(self.mostrados("paso-7", "div.respuestas p"), [
            "Respuesta: da 0", "Respuesta: el valor del 1.º nodo es 4"])

    def test_without_predecir_the_question_shows_and_its_answer_with_the_step(self):
        self.d.get(pagina(self.carpeta, MAESTRAS) + "#paso-3")
        self.assertEqual(self.actual(), "paso-3")
        self.assertEqual(self.mostrados("paso-3", "div.preguntas p"), [
            "Pregunta: ¿Qué lugar toma el nodo nuevo?",
            "Pregunta: ¿Dónde se enlaza el 4?",
            "Pregunta: ¿Por qué no hace falta recorrer la cadena?"])
        self.assertEqual(self.mostrados("paso-3", "ol.opciones li"),
                         ["delante del 3", "detrás del 5"])
        # The answers after what the step did, the open one as text.
        self.assertEqual(self.mostrados("paso-3", ":scope > :last-child p"), [
            "Respuesta: el nodo nuevo es el 1.º", "Respuesta: 1. delante del 3",
            "Respuesta: el nodo nuevo se enlaza en <b>raiz</b>"])
        self.assertEqual(self.d.find_elements("css selector", "#paso-3 b"), [])
        self.assertFalse(self.d.find_element("id", "prediccion").is_displayed())


class Leyendas(Caso):

    def test_captions_and_the_live_region(self):
        texto = ("# Primero el 1,\n#   luego el 2 <b>no</b>\n"
                 "insPrimero 1\ninsPrimero 2\n")
        self.d.get(pagina(self.carpeta, texto))
        leyenda = self.d.find_element("css selector", "#paso-1 p.comentario")
        self.assertEqual(leyenda.text, "Primero el 1,\nluego el 2 <b>no</b>")
        # It stands above the operation.
        h2 = self.d.find_element("css selector", "#paso-1 h2")
        self.assertLess(leyenda.rect["y"], h2.rect["y"])
        vivo = self.d.find_element("id", "narracion")
        self.assertEqual(vivo.get_attribute("aria-live"), "polite")
        self.assertEqual(
            vivo.get_attribute("textContent"),
            "Paso 1: insPrimero(1). Cambia: se enlaza un nodo nuevo [1|1] "
            "como 1.º nodo; cambia raiz. q sigue en null.")
        self.teclas("\ue014")
        self.assertEqual(self.d.find_elements("css selector", "#paso-2 p.comentario"), [])
        self.assertTrue(vivo.get_attribute("textContent").startswith(
            "Paso 2: insPrimero(2). Cambia: se enlaza"))
        # Every coloured mark has its word.
        marcas = self.d.execute_script(
            "return Array.from(document.querySelectorAll('#paso-2 svg.despues text'))"
            ".map(t => t.textContent)")
        self.assertIn("nuevo", marcas)
        self.assertIn("cambia", marcas)


class Hostil(Caso):

    LINEAS = ["imprimir <script>alert(1)</script>",
              "imprimir </svg><img src=x onerror=alert(1)>",
              "imprimir \"><svg onload=alert(1)>",
              "imprimir //]]></script><script>alert(1)</script>"]

    def test_injected_captions_are_shown_and_run_nothing(self):
        from selenium.common.exceptions import NoAlertPresentException
        texto = "insPrimero 1\n" + "".join(l + "\n" for l in self.LINEAS)
        self.d.get(pagina(self.carpeta, texto))
        # Every step drawn first, as for print, so that showing one adds
        # nothing of its own.
        antes = self.d.execute_script(
            "window.dispatchEvent(new Event('beforeprint'));"
            "return document.getElementsByTagName('*').length")
        for i, linea in enumerate(self.LINEAS, start=2):
            self.teclas("\ue014")
            self.assertEqual(self.actual(), "paso-%d" % i)
            paso = self.d.find_element("id", "paso-%d" % i)
            self.assertEqual(paso.find_element("css selector", "code.linea").text,
                             linea)
            impreso = paso.find_element("css selector", "pre.impreso").text
            self.assertEqual(impreso.split("\n")[0], linea[len("imprimir "):])
        with self.assertRaises(NoAlertPresentException):
            self.d.switch_to.alert.text
        self.assertEqual(self.d.execute_script(
            "return document.getElementsByTagName('*').length"), antes)
        self.assertEqual(self.d.execute_script(
            "return [document.scripts.length, document.images.length,"
            " document.querySelectorAll('[onerror],[onload]').length]"),
            [1, 0, 0])


# 25 nodes, then the 9th released: at 8 slots to a row the 8th node ends
# the first row, and its link, rewired past the released node, bends down
# to the second row, under which the band stands; the third row stands
# below the band, and the null mark at its end.
FIN_DE_FILA = ("".join("insUltimo %d\n" % i for i in range(1, 26)) +
               "loBorramos 9\n")

# A drawing as laid out on screen, in pixels from its top left corner: its
# size, the middle of each node's value, of the null mark and of the
# released node's value, the box of the rewired link, and the box of every
# piece on show (text, use and group), named by its class, piece or text.
MEDIR_DIBUJO = r"""
const svg = document.querySelector(arguments[0]);
const r = svg.getBoundingClientRect();
const caja = e => { const b = e.getBoundingClientRect();
                    return [b.left - r.left, b.top - r.top, b.right - r.left,
                            b.bottom - r.top]; };
const medio = e => { const b = caja(e); return [(b[0] + b[2]) / 2, (b[1] + b[3]) / 2]; };
return {
  ancho: r.width, alto: r.height,
  nodos: Array.from(svg.querySelectorAll(':scope > g.n'))
      .map(g => medio(g.querySelector('text'))),
  nulo: medio(svg.querySelector(':scope > g.nulo > use')),
  quitado: medio(svg.querySelector('g.quitado text')),
  enlace: caja(svg.querySelector(':scope > g.enlace')),
  piezas: Array.from(svg.querySelectorAll('text, use, g'))
      .filter(e => e.getClientRects().length > 0 && e.checkVisibility())
      .map(e => [e.tagName + ' ' + (e.getAttribute('class') ||
                 e.getAttribute('href') || e.textContent)].concat(caja(e)))
      .filter(p => p[3] > p[1] || p[4] > p[2]),
};
"""


class Disposicion(Caso):
    """The drawings are laid out by the page's style whether the script
    runs or not: at a width that holds 8 slots to a row, the script's page
    draws every piece where the page without script draws it; and the rows
    wrap at narrower widths as the drawings have always wrapped them."""

    # Slots to a row the step's width holds at the first size: the width
    # a row of k slots takes is 148 + 156k units.
    def cabe(self, paso):
        ancho = self.d.execute_script(
            "const s = getComputedStyle(document.getElementById(arguments[0]));"
            "return document.getElementById(arguments[0]).clientWidth -"
            " parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);", paso)
        return max(1, int((ancho - 148) // 156))

    def revisar(self, v, k):
        """Checks drawing `v` (MEDIR_DIBUJO's, of FIN_DE_FILA's last step)
        is laid out k slots to a row, as the drawings always were: slot i
        at 124 + 156 (i mod k), 80 + 130 (i div k), the rows after the band
        100 lower; the null mark after the last slot, at the end of the row
        before when it would start a row; the released node 90 under the
        middle of the row of the slot it stood in, under that slot; the
        rewired link of the 8th node bent down to the next row only when it
        ends its row."""
        n = len(v["nodos"])
        self.assertEqual(n, 24)
        columnas = min(n, k)
        escala = v["ancho"] / (148 + 156 * columnas)
        banda = 8 // k  # the released node's slot is the 9th's, now the 10th
        en = lambda i, atras=False: (
            (124 + 156 * (k if atras else i % k)) * escala,
            (80 + 130 * ((i - 1) // k if atras else i // k) +
             (100 if ((i - 1) // k if atras else i // k) > banda else 0)) * escala)
        for i, (x, y) in enumerate(v["nodos"]):
            ex, ey = en(i)
            self.assertAlmostEqual(x, ex, delta=2, msg=(k, i))
            self.assertAlmostEqual(y, ey, delta=2, msg=(k, i))
        # The null mark's box spans -34 to 12 units of its slot's origin.
        nx, ny = en(n, atras=n % k == 0)
        self.assertAlmostEqual(v["nulo"][0], nx - 11 * escala, delta=2)
        self.assertAlmostEqual(v["nulo"][1], ny, delta=2)
        qx, qy = en(8)
        self.assertAlmostEqual(v["quitado"][0], qx, delta=2)
        self.assertAlmostEqual(v["quitado"][1], qy + 90 * escala, delta=2)
        # The 8th node's link: bent, it runs down a row (and past the band
        # when the band stands under its row).
        _, y8 = en(7)
        bajo = v["enlace"][3] - y8
        if 7 % k == k - 1:
            self.assertGreater(bajo, 120 * escala, k)
            # back to the left of the row's first slot
            self.assertLess(v["enlace"][0], 80 * escala)
        else:
            # (Firefox counts the arrowhead, 14 below, in the link's box.)
            self.assertLess(bajo, 20 * escala, k)
        self.assertAlmostEqual(
            v["alto"], (130 * -(-n // k) + 100 + 44) * escala, delta=2)

    def test_the_script_lays_out_what_the_page_without_it_lays_out(self):
        ancho = 2200  # its steps hold 8 slots to a row
        url = pagina(self.carpeta, FIN_DE_FILA)
        sin = navegador.Navegador(con_guion=False)
        try:
            sin.ventana(ancho, 900)
            sin.driver.get(url)
            sin_guion = sin.driver.execute_script(MEDIR_DIBUJO,
                                                  "#paso-26 svg.despues")
        finally:
            sin.cerrar()
        self.ancho(ancho)
        self.d.get(url + "#paso-26")
        self.assertEqual(self.actual(), "paso-26")
        self.assertEqual(self.cabe("paso-26"), 8)
        con_guion = self.d.execute_script(MEDIR_DIBUJO, "#paso-26 svg.despues")
        self.assertAlmostEqual(con_guion["ancho"], 148 + 156 * 8, delta=1)
        self.assertEqual(len(con_guion["piezas"]), len(sin_guion["piezas"]))
        for a, b in zip(con_guion["piezas"], sin_guion["piezas"]):
            self.assertEqual(a[0], b[0])
            for x, y in zip(a[1:], b[1:]):
                self.assertAlmostEqual(x, y, delta=1, msg=(a, b))
        for v in (con_guion, sin_guion):
            self.revisar(v, 8)
        # Narrower, the rows wrap; p on the released node stands under it.
        for ancho in (1280, 768, 360):
            with self.subTest(ancho=ancho):
                self.ancho(ancho)
                self.d.get("about:blank")
                self.d.get(url + "#paso-26")
                k = self.cabe("paso-26")
                self.assertLess(k, 8)
                self.revisar(self.d.execute_script(
                    MEDIR_DIBUJO, "#paso-26 svg.despues"), k)
                # arrow up twice: the stop before the last, once the node
                # is freed and before loBorramos returns
                self.teclas("\ue013", "\ue013")
                self.assertEqual(self.senalados("paso-26").get("pp"), ["9|1"])


class SinGuion(Caso):
    con_guion = False

    def test_without_script_a_released_node_stands_under_its_row(self):
        self.d.get(pagina(self.carpeta, BORRADOS))
        for paso, valores in QUEDAN:
            with self.subTest(paso=paso):
                self.revisar_banda(paso, valores, "#%s svg.despues" % paso)

    def test_without_script_every_step_is_shown(self):
        self.d.get(pagina(self.carpeta, DEMO) + "#paso-5")
        self.assertEqual(len(self.visibles()), 16)
        # Each shows its result, and its frames as a list of sentences.
        self.assertEqual(self.d.execute_script(
            "return Array.from(document.querySelectorAll('svg.despues'))"
            ".filter(s => s.getClientRects().length > 0).length"), 16)
        self.assertEqual(self.d.execute_script(
            "return Array.from(document.querySelectorAll('svg.antes'))"
            ".filter(s => s.getClientRects().length > 0).length"), 0)
        frases = [li.text for li in self.d.find_elements(
            "css selector", "#paso-9 ol.marcos li")]
        self.assertEqual(len(frases), 20)
        self.assertTrue(frases[11].startswith(
            "Línea %d ejecutada: 7 = 7: sale del bucle — ahora p en el 4.º "
            "nodo [7|1]" % Marcos.MIENTRAS), frases[11])
        # The code of every operation once, with its lines' numbers; the
        # panel the script fills is not shown.
        fuentes = self.d.find_element("id", "fuentes")
        self.assertTrue(fuentes.is_displayed())
        self.assertEqual(len(fuentes.find_elements("css selector", "pre")), 5)
        self.assertIn("while (p != nullptr && p->info != x) {", fuentes.text)
        self.assertFalse(self.d.find_element("id", "codigo").is_displayed())
        self.assertFalse(self.d.find_element("id", "siguiente").is_displayed())
        self.assertEqual(
            self.d.find_elements("css selector", "[aria-current]"), [])


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    TRAZA, DEMO = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    navegador.correr(sys.argv[3:])
