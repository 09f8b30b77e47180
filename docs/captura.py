# SPDX-License-Identifier: MIT
"""Makes the README's pictures of the page: the page of examples/demo.txt,
stepped with the right arrow key to the loBorramos(7) step, in headless
Chromium, as docs/demo-loBorramos.png in a 1280 by 760 window and as
docs/demo-telefono.png 400 pixels wide, as a phone shows it.

    /usr/bin/python3 docs/captura.py [LISTAS_TRAZA]

LISTAS_TRAZA defaults to build/app/listas-traza."""

import os
import shutil
import subprocess
import sys
import tempfile

raiz = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(raiz, "tests", "navegador"))
import navegador  # noqa: E402


def captura(d, pagina, ancho, alto, destino):
    """Writes to `destino` the window, `ancho` by `alto` CSS pixels, with
    the page's loBorramos(7) step in sight."""
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": ancho, "height": alto, "deviceScaleFactor": 1,
        "mobile": False})
    d.get("file://" + pagina)
    from selenium.webdriver.common.action_chains import ActionChains
    for _ in range(20):
        titulo = d.find_element("css selector",
                                "section.paso[aria-current] h2").text
        if "loBorramos(7)" in titulo:
            break
        ActionChains(d).send_keys("\ue014").perform()
    else:
        sys.exit("captura.py: no loBorramos(7) step in the page")
    # A phone shows the step from its top; the header scrolls away there.
    d.execute_script("if (innerWidth < 700) document.querySelector("
                     "'section.paso[aria-current]').scrollIntoView();"
                     "else window.scrollTo(0, 0);")
    png = d.get_screenshot_as_png()
    if navegador.colores_png(png) < 8:
        sys.exit("captura.py: the screenshot is blank")
    with open(destino, "wb") as f:
        f.write(png)
    print(destino)


def main():
    traza = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        raiz, "build", "app", "listas-traza")
    que_falta = navegador.falta()
    if que_falta is not None:
        sys.exit("captura.py: missing " + que_falta)
    carpeta = tempfile.mkdtemp(prefix="listas-captura-")
    nav = None
    try:
        pagina = os.path.join(carpeta, "demo.html")
        subprocess.run([os.path.abspath(traza), "--html", pagina,
                        "examples/demo.txt"],
                       cwd=raiz, check=True, stdout=subprocess.DEVNULL)
        for ancho, alto, nombre in ((1280, 760, "demo-loBorramos.png"),
                                    (400, 860, "demo-telefono.png")):
            nav = navegador.Navegador(ancho=ancho, alto=alto)
            captura(nav.driver, pagina, ancho, alto,
                    os.path.join(raiz, "docs", nombre))
            nav.cerrar()
            nav = None
    finally:
        if nav is not None:
            nav.cerrar()
        shutil.rmtree(carpeta, ignore_errors=True)


if __name__ == "__main__":
    main()
