# SPDX-License-Identifier: MIT
"""The page of listas-traza --html for a learner who uses a screen reader
or the keyboard alone: an accessibility engine, axe-core, finds nothing
wrong in any state the learner meets (on opening, at a stop, Predecir with
a question open and answered, presentation, another site's page, the dark
scheme, print), every control is reached with Tab with its focus painted,
in the page's order, and a stop is announced once, with its line of code.

    /usr/bin/python3 pagina_acceso_navegador.py LISTAS_TRAZA AXE [TEST...]

AXE is axe-core's axe.min.js, which the build installs. Exits with 77
(skipped) when no browser can be driven or axe-core is not installed."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402
import pagina_navegador  # noqa: E402

AXE = None
EJEMPLOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                        "examples", "ejercicios")
# Removing a node from the middle of a chain, whose walk makes 17 stops.
DEL_MEDIO = "cadena 1 2 3 4 5\nloBorramos 3\n"

# How a failure names an element: by its id, else by its name (its
# aria-label, or its title as a node of a drawing has), else its text.
NOMBRE = """
    const nombre = e => e.id || e.getAttribute('aria-label') ||
        (e.querySelector(':scope > title') || e).textContent.trim().slice(0, 40);
"""

# What the keyboard reaches: every control a user can Tab to, shown.
ALCANZABLES = """
    const v = document.querySelectorAll('a[href], button, input, select,' +
        ' textarea, [tabindex]');
    return Array.from(v).filter(e => !e.disabled && e.tabIndex >= 0 &&
        !(e.tagName === 'INPUT' && e.type === 'hidden') &&
        e.getClientRects().length > 0 &&
        getComputedStyle(e).visibility === 'visible' && !e.closest('[inert]'));
"""

# The element with the focus, as a name a failure can show, its region
# and its box within the region, wherever the page and the region are
# scrolled to: a node of a drawing stands where its value is written (its
# link to the next row aside), the null mark where its box is (its label
# above aside).
ENFOCADO = NOMBRE + """
    const e = document.activeElement;
    if (e === null || e === document.body) return null;
    const r = (e.closest('svg') && (e.querySelector(':scope > text:not(.rotulo)') ||
                                    e.querySelector(':scope > use')) || e)
        .getBoundingClientRect();
    const z = e.closest('header, nav, aside, main') || document.documentElement;
    const o = z === document.documentElement ? {left: 0, top: 0}
                                             : z.getBoundingClientRect();
    const x = z.scrollLeft - o.left, y = z.scrollTop - o.top;
    return {nombre: nombre(e),
            caja: [r.left + x, r.top + y, r.right + x, r.bottom + y],
            region: z.tagName.toLowerCase(),
            visible: e.matches(':focus-visible')};
"""

# Every live region: each change to what one holds is recorded in
# window.dichos as [its id, its text].
ESCUCHAR = """
    window.dichos = [];
    const v = document.querySelectorAll('[aria-live], [role=alert],' +
        ' [role=status], [role=log], [role=timer], [role=marquee], output');
    for (const e of v) {
      new MutationObserver(() => dichos.push([e.id, e.textContent]))
          .observe(e, {childList: true, subtree: true, characterData: true});
    }
    return v.length;
"""


class Accesible:
    """For a unittest case with a Navegador in self.nav and its driver in
    self.d: axe-core over the page, and the page by keyboard alone."""

    def sin_violaciones(self, estado):
        """Runs axe-core over the page as it stands and fails, naming the
        state and each violation, when it finds any, whatever its impact."""
        violaciones = self.nav.accesibilidad(AXE)
        if violaciones:
            self.fail("%s:\n%s" % (estado,
                                   navegador.violaciones_legibles(violaciones)))

    elegido = "light"  # the colour scheme the browser prefers

    def esquema(self, valor):
        """Makes the browser prefer the `valor` colour scheme, on screen."""
        self.elegido = valor
        self.medio("")

    def medio(self, medio):
        """Lays the page out for `medio` ("print", or "" for the screen),
        in the colour scheme chosen."""
        self.nav.esquema(self.elegido)
        self.nav.imprimir(medio == "print")
        # Chromium emulates the media themselves; the other engines have
        # the page's media rules rewritten, which matchMedia does not see.
        if self.nav.motor == "chromium":
            self.assertEqual(self.d.execute_script(
                "return [matchMedia('print').matches,"
                " matchMedia('(prefers-color-scheme: dark)').matches]"),
                [medio == "print", self.elegido == "dark"])

    def enfocado(self):
        return self.d.execute_script(ENFOCADO)

    def recorrer_con_tab(self):
        """Presses Tab from the top of the page until the focus leaves it,
        and gives each element it stopped on, in order, with whether its
        focus is painted: what the page shows around it differs from what
        it shows once it loses the focus."""
        # Tab starts from the body, as on opening the page.
        self.d.execute_script("""
            document.body.tabIndex = -1;
            document.body.focus();
            document.body.removeAttribute('tabindex');
            window.scrollTo(0, 0);""")
        paradas = []
        for _ in range(len(self.d.execute_script(ALCANZABLES)) + 2):
            self.teclas("\ue004")  # Tab
            self.quieta()
            e = self.enfocado()
            # Past the last control the focus leaves the page (Chromium) or
            # comes round to the first again (WebKit's MiniBrowser).
            if e is None or (paradas and e["nombre"] == paradas[0]["nombre"]):
                break
            activo = self.d.switch_to.active_element
            zona = self.d.execute_script(
                "return arguments[0].closest('svg, header, nav, aside, main')"
                " || document.body", activo)
            e["pintado"] = self.pinta_el_foco(activo, zona)
            paradas.append(e)
        return paradas

    def pinta_el_foco(self, activo, zona):
        """Whether the pixels of `zona` differ with the focus on `activo`
        and without it: the focus is shown. An engine under load may paint
        a change a few frames late, so the two are taken again, each once
        the page has painted, a few times before the answer is no."""
        for _ in range(3):
            self.pintada()
            con_foco = self.nav.captura(zona)
            self.d.execute_script("arguments[0].blur()", activo)
            self.quieta()
            self.pintada()
            sin_foco = self.nav.captura(zona)
            self.d.execute_script("arguments[0].focus()", activo)
            self.quieta()
            if con_foco != sin_foco:
                return True
        return False

    def pintada(self):
        """Waits for the page to paint twice: what was changed before is
        on the screen then."""
        from selenium.webdriver.support.ui import WebDriverWait
        self.d.execute_script("""
            window.pintadas = 0;
            requestAnimationFrame(function () {
              requestAnimationFrame(function () { window.pintadas = 2; });
            });""")
        WebDriverWait(self.d, 5).until(
            lambda d: d.execute_script("return window.pintadas === 2"))

    def quieta(self):
        """Waits for the page to stand still: no transition under way (a
        header that slides into sight when a control in it takes the
        focus)."""
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.d, 5).until(lambda d: d.execute_script(
            "return document.getAnimations().length === 0"))

    def revisar_tab(self, estado, regiones_a_la_vista=True):
        """Checks that Tab reaches every control the page shows, each once
        and in the page's order, with a visible focus; that the regions
        (header, main, nav, aside) are gone through one after the other,
        the header first, and (with `regiones_a_la_vista`) in the order
        they stand on the screen, row by row, each row from left to right;
        and that within each the stops follow the lines of the screen,
        each line from left to right."""
        # Named where they are found: not every engine's driver hands a
        # list of elements back to a script.
        esperados = self.d.execute_script(
            NOMBRE + "return (function () {" + ALCANZABLES + "})().map(nombre)")
        paradas = self.recorrer_con_tab()
        self.assertEqual([p["nombre"] for p in paradas], esperados, estado)
        for p in paradas:
            self.assertTrue(p["visible"] and p["pintado"],
                            "%s: the focus on %s is not shown" % (estado, p))
        regiones = []
        for p in paradas:
            if not regiones or regiones[-1] != p["region"]:
                regiones.append(p["region"])
        self.assertEqual(len(regiones), len(set(regiones)), (estado, regiones))
        self.assertEqual(regiones[0], "header", estado)
        if regiones_a_la_vista:
            # After the header (which presentation lays over the rest), two
            # regions side by side (their heights overlap) are in a row:
            # the one on the left first; else the one above.
            cajas = self.d.execute_script("""
                return arguments[0].map(s => {
                  const r = document.querySelector(s).getBoundingClientRect();
                  return [r.left, r.top, r.right, r.bottom];
                });""", regiones[1:])
            for (a, ca), (b, cb) in zip(zip(regiones[1:], cajas),
                                        zip(regiones[2:], cajas[1:])):
                en_fila = min(ca[3], cb[3]) > max(ca[1], cb[1])
                self.assertTrue(cb[0] > ca[0] if en_fila else cb[1] >= ca[3] - 1,
                                "%s: %s %s, then %s %s" % (estado, a, ca, b, cb))
        for a, b in zip(paradas, paradas[1:]):
            if a["region"] != b["region"]:
                continue
            # On the same line when their boxes share most of a height.
            comun = min(a["caja"][3], b["caja"][3]) - max(a["caja"][1], b["caja"][1])
            misma = comun > 0.5 * min(a["caja"][3] - a["caja"][1],
                                      b["caja"][3] - b["caja"][1])
            self.assertTrue(b["caja"][0] > a["caja"][0] if misma
                            else b["caja"][1] >= a["caja"][3] - 1,
                            "%s: from %s to %s" % (estado, a, b))

    def escuchar(self):
        """Records from now on what the page's live regions are told."""
        self.assertGreater(self.d.execute_script(ESCUCHAR), 0)

    def dichos(self):
        """What the live regions were told since the last call: a list of
        [region, text], one per change."""
        return self.d.execute_script(
            "const v = window.dichos; window.dichos = []; return v;")

    def parada_dicha(self):
        """The announcement the stop on show must make: the sentence on
        show, then the code of the line the code panel marks."""
        return self.d.execute_script("""
            const li = Array.from(document.querySelectorAll(
                'section.paso[aria-current] ol.marcos li'))
                .filter(l => l.getClientRects().length > 0);
            const marcada = document.querySelector('#codigo [aria-current]');
            return li.length === 1 && marcada !== null ?
                li[0].textContent + '. Código: ' +
                marcada.textContent.trim().replace(/\\s+/g, ' ') : null;""")


class Caso(Accesible, pagina_navegador.Caso):

    def setUp(self):
        self.carpeta = tempfile.mkdtemp(prefix="listas-acceso-")
        self.nav = navegador.Navegador(1400, 900)
        self.d = self.nav.driver

    def tearDown(self):
        self.nav.cerrar()
        shutil.rmtree(self.carpeta, ignore_errors=True)

    def paginas(self):
        """The pages checked: an exercise's, the removal from the middle of
        a chain, imprimir, whose question is answered in a text field,
        and a teacher's choice and open question, answered with buttons."""
        return [("07-loBorramos-el-primero", pagina_navegador.pagina(
                    self.carpeta, os.path.join(EJEMPLOS,
                                               "07-loBorramos-el-primero.txt"),
                    "ejercicio.html")),
                ("cadena 1 2 3 4 5, loBorramos 3",
                 pagina_navegador.pagina(self.carpeta, DEL_MEDIO, "medio.html")),
                ("imprimir", pagina_navegador.pagina(
                    self.carpeta, "cadena 2 5\nimprimir l\ninsPrimero 1\n"
                    "imprimir m\n", "imprimir.html")),
                ("a teacher's questions", pagina_navegador.pagina(
                    self.carpeta, "cadena 3 8\n#? ¿Dónde se enlaza el 4?\n"
                    "#+ delante del 3\n#- detrás del 8\n#? ¿Por qué?\n"
                    "#: raiz ya apunta al primero\ninsPrimero 4\n",
                    "maestras.html"))]

    def responder(self):
        """Answers every question open, each with its first choice (the
        first node, TRUE, 1, a line of one node, the first option, or
        seeing the answer), from the keyboard."""
        from selenium.webdriver.support.ui import WebDriverWait
        for _ in range(4):
            if not self.d.find_elements("css selector", "section.prediciendo"):
                return
            abierta = self.d.find_element("id", "pregunta").text
            for selector, teclas in (
                    ("section.prediciendo svg.antes g[tabindex]", "\ue007"),
                    ("#resp-true", "\ue007"), ("#resp-vueltas", "1\ue007"),
                    ("#resp-impreso", "2(1),\ue007"),
                    ("#resp-opciones button", "\ue007"),
                    ("#resp-ver", "\ue007")):
                v = [e for e in self.d.find_elements("css selector", selector)
                     if e.is_displayed()]
                if v:
                    self.d.execute_script("arguments[0].focus()", v[0])
                    if navegador.MOTOR == "firefox" and self.d.execute_script(
                            "return arguments[0].tagName.toUpperCase() === 'BUTTON'",
                            v[0]):
                        # Its synthetic keys press no button.
                        self.d.execute_script("arguments[0].click()", v[0])
                    else:
                        self.teclas(*teclas)
                    break
            WebDriverWait(self.d, 5).until(
                lambda d: d.find_element("id", "pregunta").text != abierta)
        self.fail("the questions never end")


class Axe(Caso):

    def estados(self, url):
        """Opens `url` and takes the page through the states a learner
        meets, yielding each one's name once it stands."""
        self.d.get(url)
        yield "on opening"
        self.teclas("\ue015", "\ue015")  # down: the walk's second stop
        yield "at a stop"
        self.d.find_element("id", "predecir").click()
        self.teclas("\ue011")  # Home: the first step, then the next ones
        for _ in range(4):
            if self.d.find_elements("css selector", "section.prediciendo"):
                break
            self.teclas("\ue014")
        self.assertTrue(self.d.find_elements("css selector", "section.prediciendo"))
        yield "Predecir, with a question open"
        self.responder()
        self.assertNotEqual(self.d.find_element("id", "veredicto").text, "")
        yield "Predecir, answered"
        self.teclas("p")
        yield "presentation"
        self.teclas("\ue00c")  # Escape
        self.medio("print")
        yield "print"
        self.medio("")
        self.d.get(url.replace(".html", ".html?incrustada"))
        yield "in another site's page"

    def test_every_state_of_both_pages_passes_the_engine(self):
        for esquema in ("light", "dark"):
            self.esquema(esquema)
            for nombre, url in self.paginas():
                for estado in self.estados(url):
                    with self.subTest(pagina=nombre, esquema=esquema,
                                      estado=estado):
                        self.sin_violaciones("%s, %s scheme, %s" % (
                            nombre, esquema, estado))

    def test_the_engine_finds_what_it_must(self):
        # The check fails on a fault of each kind the pages once had: a
        # name that leaves out the text on show, a region that scrolls out
        # of the keyboard's reach, and no main heading.
        self.d.get(self.paginas()[1][1])
        self.d.execute_script("""
            document.getElementById('mas').setAttribute('aria-label', 'Más grande');
            const c = document.getElementById('codigo');
            c.removeAttribute('tabindex');
            c.removeAttribute('role');
            c.style.maxHeight = '3rem';
            document.querySelector('h1').remove();""")
        violaciones = self.nav.accesibilidad(AXE)
        self.assertEqual(
            sorted((v["id"], n["target"][0]) for v in violaciones
                   for n in v["nodes"]),
            [("label-content-name-mismatch", "#mas"),
             ("page-has-heading-one", "html"),
             ("scrollable-region-focusable", "#codigo")])
        self.assertIn("#mas", navegador.violaciones_legibles(violaciones))


class Teclado(Caso):

    def test_tab_reaches_every_control_in_order_with_its_focus_shown(self):
        url = self.paginas()[1][1]
        self.d.get(url + "#paso-2.3")
        self.revisar_tab("at a stop")
        # With a question open, the nodes to choose from are controls too,
        # reached right after the question's own answers, before the list
        # of steps beside them.
        self.d.find_element("id", "predecir").click()
        self.teclas("\ue011", "\ue014")
        self.assertTrue(self.d.find_elements("css selector", "section.prediciendo"))
        self.revisar_tab("Predecir, with a question open", False)
        self.teclas("p")
        self.revisar_tab("presentation")

    def test_the_check_finds_a_hidden_focus_and_controls_out_of_order(self):
        url = self.paginas()[1][1]
        for estropeo in (
                # A focus painted as nothing.
                "document.getElementById('mas').style.outline = 'none'",
                # A control reached before its turn.
                "document.getElementById('presentar').tabIndex = 1",
                # A control shown after those that follow it.
                "document.getElementById('marco-siguiente').style.order = 1",
                # The code shown left of the list of steps, reached after it.
                "document.getElementById('panel-codigo').style.order = -2"):
            with self.subTest(estropeo=estropeo):
                self.d.get("about:blank")
                self.d.get(url + "#paso-2.3")
                self.d.execute_script(estropeo)
                with self.assertRaises(AssertionError):
                    self.revisar_tab(estropeo)

    def test_a_stop_is_announced_once_with_its_line_of_code(self):
        from selenium.webdriver.support.ui import WebDriverWait
        self.d.get(self.paginas()[1][1] + "#paso-2")
        self.escuchar()
        # Each stop of the walk with the down key, and the step's result
        # after the last one; then up, back to the last stop.
        recorrido = []
        for k in range(1, 19):
            self.teclas("\ue015")
            esperado = self.parada_dicha() if k < 18 else \
                self.d.find_element("id", "narracion").get_attribute("textContent")
            self.assertEqual(self.dichos(), [["narracion", esperado]], k)
            self.assertTrue(esperado.startswith("Línea " if k < 18 else "Paso 2:"),
                            esperado)
            recorrido.append(esperado)
        self.teclas("\ue013")
        self.assertEqual(self.dichos(), [["narracion", recorrido[16]]])
        # A step with the right key, and the stops as they play.
        self.teclas("\ue012")
        self.assertEqual(len(self.dichos()), 1)
        self.teclas("\ue014")
        self.assertEqual(len(self.dichos()), 1)
        self.d.find_element("id", "ritmo").send_keys("\ue011")  # Home: fastest
        self.assertEqual(self.dichos(), [["ritmo-valor", "100 ms"]])
        self.d.find_element("id", "reproducir").click()
        WebDriverWait(self.d, 20).until(lambda d: d.find_element(
            "id", "reproducir").get_attribute("aria-pressed") == "false")
        self.assertEqual(self.dichos(), [["narracion", d] for d in recorrido])
        self.assertIn("Código: while (p != nullptr && p->info != x) {",
                      " ".join(recorrido))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pagina_navegador.TRAZA = os.path.abspath(sys.argv[1])
    AXE = os.path.abspath(sys.argv[2])
    if not os.path.exists(AXE):
        print("SKIPPED: axe-core is not installed (%s); the build installs"
              " it with npm" % AXE)
        sys.exit(navegador.SALTADO)
    navegador.correr(sys.argv[3:])
