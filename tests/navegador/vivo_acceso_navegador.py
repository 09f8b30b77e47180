# SPDX-License-Identifier: MIT
"""The live page (build-web/listas-vivo.html) for a learner who uses a
screen reader or the keyboard alone: axe-core finds nothing wrong in any
state the learner meets (a first visit, lines typed, a bad line, a stop,
Predecir with a question open and answered, presentation, the dark
scheme, print), every control is reached with Tab with its focus painted,
in the page's order, and what the page tells a screen reader is told once.

    /usr/bin/python3 vivo_acceso_navegador.py LISTAS_VIVO_HTML AXE [TEST...]

Exits with 77 (skipped) when no browser can be driven or axe-core is not
installed."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import navegador  # noqa: E402
import pagina_acceso_navegador  # noqa: E402
import vivo_navegador  # noqa: E402

LINEAS = ["insUltimo 1", "insUltimo 2", "insUltimo 3", "loBorramos 2"]


class Caso(pagina_acceso_navegador.Caso):
    abrir = vivo_navegador.Vivo.abrir
    teclear = vivo_navegador.Vivo.teclear
    mensaje = vivo_navegador.Vivo.mensaje


class Axe(Caso):

    def estados(self):
        """Opens the live page and takes it through the states a learner
        meets, yielding each one's name once it stands."""
        self.abrir()
        yield "on a first visit"
        for linea in LINEAS:
            self.teclear(linea)
        yield "after four lines"
        self.teclear("insUltimo x")
        self.assertIsNotNone(self.mensaje())
        yield "after a bad line"
        self.entrada.clear()
        self.teclas("\ue015", "\ue015")  # down: the walk's second stop
        self.assertIn("Parada 2 de", self.d.find_element(
            "id", "contador-marco").text)
        yield "at a stop"
        self.d.find_element("id", "predecir").click()
        self.teclear("loEncuentro 3")
        self.assertTrue(self.d.find_elements("css selector", "section.prediciendo"))
        yield "Predecir, with a question open"
        self.responder()
        self.assertNotEqual(self.d.find_element("id", "veredicto").text, "")
        yield "Predecir, answered"
        self.d.find_element("id", "presentar").click()
        yield "presentation"
        self.teclas("\ue00c")  # Escape
        self.medio("print")
        yield "print"
        self.medio("")

    def test_every_state_passes_the_engine(self):
        for esquema in ("light", "dark"):
            self.esquema(esquema)
            for estado in self.estados():
                with self.subTest(esquema=esquema, estado=estado):
                    self.sin_violaciones("%s scheme, %s" % (esquema, estado))


class Teclado(Caso):

    def test_tab_reaches_every_control_in_order_with_its_focus_shown(self):
        self.abrir()
        self.revisar_tab("on a first visit")
        self.abrir(vivo_navegador.direccion(LINEAS, 4))
        self.teclas("\ue015")
        self.revisar_tab("at a stop")

    def test_a_line_a_stop_and_a_bad_line_are_each_announced_once(self):
        self.abrir()
        self.escuchar()
        self.teclear("insUltimo 1")
        self.assertEqual(self.dichos(), [[
            "narracion", "Paso 1: insUltimo(1). Cambia: se enlaza un nodo "
            "nuevo [1|1] como 1.º nodo; cambia raiz. q sigue en null."]])
        self.teclear("insUltimo 2")
        self.assertEqual([d[0] for d in self.dichos()], ["narracion"])
        self.teclas("\ue015")
        self.assertTrue(self.parada_dicha().startswith("Línea "))
        self.assertEqual(self.dichos(), [["narracion", self.parada_dicha()]])
        self.teclear("insUltimo x")
        self.assertEqual(self.dichos(), [["mensaje", self.mensaje()]])


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    vivo_navegador.VIVO = os.path.abspath(sys.argv[1])
    pagina_acceso_navegador.AXE = os.path.abspath(sys.argv[2])
    if not os.path.exists(pagina_acceso_navegador.AXE):
        print("SKIPPED: axe-core is not installed (%s); the build installs"
              " it with npm" % pagina_acceso_navegador.AXE)
        sys.exit(navegador.SALTADO)
    navegador.correr(sys.argv[3:])
