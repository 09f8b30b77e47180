"""Makes docs/demo-loBorramos.png, the README's picture of the page: the
page of examples/demo.txt, stepped with the right arrow key to the
loBorramos(7) step, in a 1280 by 760 window of headless Chromium.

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
        nav = navegador.Navegador(ancho=1280, alto=760)
        d = nav.driver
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
        destino = os.path.join(raiz, "docs", "demo-loBorramos.png")
        png = d.get_screenshot_as_png()
        if navegador.colores_png(png) < 8:
            sys.exit("captura.py: the screenshot is blank")
        with open(destino, "wb") as f:
            f.write(png)
        print(destino)
    finally:
        if nav is not None:
            nav.cerrar()
        shutil.rmtree(carpeta, ignore_errors=True)


if __name__ == "__main__":
    main()
