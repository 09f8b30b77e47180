# SPDX-License-Identifier: MIT
"""The colours of the live page (build-web/listas-vivo.html) in a real
browser: every text and mark on show readable against its background in
the light and the dark scheme, in every state a learner sees (the empty
field and its placeholder, a step and a stop of its walk, a line refused,
the help, a caption waiting, a file opened, a file dragged over, the link
copied, a question of Predecir), and the drawing on show saved as a
standalone SVG file.

    /usr/bin/python3 vivo_colores_navegador.py LISTAS_VIVO_HTML [TEST...]

Exits with 77 (skipped) when no browser can be driven."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import colores  # noqa: E402
import navegador  # noqa: E402
import pagina_navegador  # noqa: E402
import vivo_navegador  # noqa: E402

DEMO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                    "examples", "demo.txt")
with open(DEMO, encoding="utf-8") as f:
    LINEAS = f.read().rstrip("\n").split("\n")


class Caso(pagina_navegador.Caso, colores.Colores):

    abrir = vivo_navegador.Vivo.abrir
    teclear = vivo_navegador.Vivo.teclear

    def abrir_demo(self, paso):
        self.d.get("about:blank")
        self.abrir(vivo_navegador.direccion(LINEAS, paso))

    def vacia(self):
        self.d.get("about:blank")
        self.abrir()

    def parada(self):
        """Stop 3 of loBorramos(7), the field empty."""
        self.abrir_demo(9)
        self.teclas("\ue015", "\ue015", "\ue015")  # ↓ ↓ ↓

    def rechazada(self):
        self.abrir_demo(9)
        self.teclear("insPrimro 3")

    def ayuda(self):
        self.abrir_demo(3)
        self.teclear("ayuda")

    def leyenda(self):
        self.abrir_demo(3)
        self.teclear("# la leyenda del paso que viene")

    def archivo(self):
        from selenium.webdriver.support.ui import WebDriverWait
        self.vacia()
        ruta = os.path.join(self.carpeta, "dos.txt")
        with open(ruta, "w") as f:
            f.write("insUltimo 1\ninsUltimo 2\n")
        if self.nav.motor == "firefox":
            # Its driver gives no file to a file field: the file is dropped
            # on the page instead, which opens it the same way.
            self.d.execute_script("""
                const t = new DataTransfer();
                t.items.add(new File([arguments[0]], 'dos.txt', {type: 'text/plain'}));
                document.dispatchEvent(new DragEvent('drop', {dataTransfer: t,
                    bubbles: true, cancelable: true}));""", open(ruta).read())
        else:
            self.d.find_element("id", "archivo").send_keys(ruta)
        WebDriverWait(self.d, 5).until(lambda d: d.find_element(
            "id", "aviso").text != "")
        # The label of the file's control in focus, as Tab leaves it.
        self.d.execute_script("document.getElementById('archivo').focus()")

    def soltando(self):
        self.abrir_demo(2)
        self.d.execute_script("document.body.classList.add('soltando')")

    def copiado(self):
        self.abrir_demo(2)
        self.d.find_element("id", "copiar").click()

    def predecir(self):
        self.abrir_demo(3)
        self.d.find_element("id", "predecir").click()
        self.teclear("loEncuentro 2")

    ESTADOS = [
        ("the empty page", vacia, ["insPrimero 3", "Abrir traza…", "Operación"]),
        ("loBorramos(7)'s result", lambda c: c.abrir_demo(9),
         ["q antes", "quitado", "devuelto", "cambia"]),
        ("a stop of its walk", parada, ["p", "Parada 3 de"]),
        ("exiOrden's walk", lambda c: c.abrir_demo(12), ["nuevo"]),
        ("a line refused", rechazada, ["operación desconocida"]),
        ("the help", ayuda, ["insPrimero"]),
        ("a caption waiting", leyenda, ["Leyenda del próximo paso"]),
        ("a file opened", archivo, ["Abierto: dos.txt"]),
        ("a file dragged over", soltando, []),
        ("the link copied", copiado, []),
        ("Predecir's question", predecir, ["¿Dónde quedará q"]),
    ]


class Contraste(Caso):

    def test_every_text_and_mark_is_readable_in_the_light_scheme(self):
        self.recorrer("light")

    def test_every_text_and_mark_is_readable_in_the_dark_scheme(self):
        self.recorrer("dark")


class Guardar(Caso):

    def test_the_drawing_on_show_is_saved_as_svg_in_the_light_scheme(self):
        self.esquema("dark")
        self.abrir_demo(9)
        nombre, texto = self.guardar_dibujo(self.carpeta)
        self.assertEqual(nombre, "paso-9.svg")
        raiz = self.revisar_svg(texto, ["raiz", "3", "2", "1", "8", "9", "q",
                                        "q antes", "quitado", "cambia", "null"])
        # The link of each of the five nodes.
        self.assertGreaterEqual(len(colores.enlaces_svg(raiz)), 5)
        os.remove(os.path.join(self.carpeta, nombre))
        # A stop: its pointers on the chain it stands on; a line typed
        # after it saves the new step.
        self.teclas("\ue015", "\ue015", "\ue015")
        nombre, texto = self.guardar_dibujo(self.carpeta)
        self.assertEqual(nombre, "paso-9.3.svg")
        raiz = self.revisar_svg(texto, ["p", "q", "7"])
        self.assertNotIn("q antes", colores.textos_svg(raiz))
        self.teclear("insPrimero 42")
        self.assertEqual(self.actual(), "paso-17")  # and step 9 no longer
        nombre, texto = self.guardar_dibujo(self.carpeta)
        self.assertEqual(nombre, "paso-17.svg")
        self.revisar_svg(texto, ["42", "nuevo"])
        self.misma_disposicion("section.paso[aria-current] svg.cadena",
                               os.path.join(self.carpeta, nombre))

    def test_a_file_s_drawings_are_named_after_it(self):
        # An exercise opened from disk; lines typed after Reiniciar name
        # only the step.
        from selenium.webdriver.support.ui import WebDriverWait
        ejercicio = os.path.join(os.path.dirname(DEMO), "ejercicios",
                                 "02-insUltimo.txt")
        self.vacia()
        self.d.find_element("id", "archivo").send_keys(os.path.abspath(ejercicio))
        WebDriverWait(self.d, 5).until(lambda d: self.visibles() == ["paso-1"])
        nombre, _ = self.guardar_dibujo(self.carpeta)
        self.assertEqual(nombre, "02-insUltimo-paso-1.svg")
        self.d.find_element("id", "reiniciar").click()
        self.teclear("insPrimero 1")
        nombre, _ = self.guardar_dibujo(self.carpeta)
        self.assertEqual(nombre, "paso-1.svg")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    vivo_navegador.VIVO = os.path.abspath(sys.argv[1])
    navegador.correr(sys.argv[2:])
