# SPDX-License-Identifier: MIT
"""Makes docs/vivo-tecleando.png, the README's picture of the live page:
build-web/listas-vivo.html opened on a session of five lines, the sixth,
loBorramos 7, typed and applied, and the next line being typed, in a 1280
by 760 window of headless Chromium.

    /usr/bin/python3 docs/captura_vivo.py [LISTAS_VIVO_HTML]

LISTAS_VIVO_HTML defaults to build-web/listas-vivo.html (cmake --workflow
--preset web writes it)."""

import os
import sys
import urllib.parse

raiz = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(raiz, "tests", "navegador"))
import navegador  # noqa: E402


def main():
    vivo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        raiz, "build-web", "listas-vivo.html"))
    que_falta = navegador.falta()
    if que_falta is not None:
        sys.exit("captura_vivo.py: missing " + que_falta)
    lineas = ["insUltimo 3", "insUltimo 2", "insUltimo 1", "insUltimo 7",
              "insUltimo 8",
              "# La búsqueda pasa por 3, 2 y 1: el 7 se desenlaza detrás del nodo 1."]
    nav = navegador.Navegador(ancho=1280, alto=760)
    try:
        d = nav.driver
        d.get("file://" + vivo + "#traza=" +
              urllib.parse.quote("\n".join(lineas), safe=""))
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(d, 10).until(lambda d: d.execute_script(
            "return document.documentElement.hasAttribute('data-listo')"))
        entrada = d.find_element("id", "entrada")
        entrada.send_keys("loBorramos 7\ue007")
        entrada.send_keys("exiOrden 0")
        titulo = d.find_element("css selector",
                                "section.paso[aria-current] h2").text
        if "loBorramos(7)" not in titulo:
            sys.exit("captura_vivo.py: the step on show is " + titulo)
        png = d.get_screenshot_as_png()
        if navegador.colores_png(png) < 8:
            sys.exit("captura_vivo.py: the screenshot is blank")
        destino = os.path.join(raiz, "docs", "vivo-tecleando.png")
        with open(destino, "wb") as f:
            f.write(png)
        print(destino)
    finally:
        nav.cerrar()


if __name__ == "__main__":
    main()
