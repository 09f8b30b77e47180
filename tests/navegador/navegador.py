# SPDX-License-Identifier: MIT
"""Starts headless Chromium through chromedriver, for the page tests and
the screenshot script. Needs Debian's chromium, chromium-driver and
python3-selenium (run with /usr/bin/python3, whose modules those are)."""

import os
import shutil
import re
import struct
import sys
import tempfile
import zlib

# Exit status that CTest takes as "skipped".
SALTADO = 77


def falta():
    """What is missing to drive a browser, or None."""
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium (import selenium failed)"
    if buscar_chromium() is None:
        return "chromium"
    if shutil.which("chromedriver") is None:
        return "chromium-driver (chromedriver)"
    return None


def correr(argumentos):
    """Runs the unittest cases of __main__ that `argumentos` name (all when
    none), verbosely, and exits with 0 when they pass, 1 when one fails,
    and SALTADO when no browser can be driven."""
    import unittest
    que_falta = falta()
    if que_falta is not None:
        print("SKIPPED: no browser to drive; missing: " + que_falta +
              " (Debian: chromium chromium-driver python3-selenium)")
        sys.exit(SALTADO)
    programa = unittest.main(module="__main__",
                             argv=[sys.argv[0], "-v"] + argumentos, exit=False)
    sys.exit(0 if programa.result.wasSuccessful() else 1)


def buscar_chromium():
    for nombre in ("chromium", "chromium-browser", "google-chrome"):
        ruta = shutil.which(nombre)
        if ruta:
            return ruta
    return None


class Navegador:
    """A headless Chromium with a profile folder of its own, removed on
    close. It owns the driver and the folder."""

    def __init__(self, ancho=1280, alto=800, con_guion=True):
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service

        self.perfil = tempfile.mkdtemp(prefix="listas-chromium-")
        opciones = Options()
        opciones.binary_location = buscar_chromium()
        for bandera in ("--headless", "--disable-gpu", "--disable-quic",
                        "--no-first-run", "--disable-background-networking",
                        "--disable-component-update", "--disable-sync",
                        "--user-data-dir=" + self.perfil,
                        "--window-size=%d,%d" % (ancho, alto)):
            opciones.add_argument(bandera)
        if os.geteuid() == 0:
            opciones.add_argument("--no-sandbox")  # Chromium refuses root
        if not con_guion:
            opciones.add_argument("--blink-settings=scriptEnabled=false")
        # An alert is left open, so that a test can see it was raised.
        opciones.set_capability("unhandledPromptBehavior", "ignore")
        servicio = Service(shutil.which("chromedriver"))
        self.driver = webdriver.Chrome(options=opciones, service=servicio)
        self.axe = None  # axe-core's script, once read

    def accesibilidad(self, axe):
        """The violations that axe-core, from `axe` (the path of its
        axe.min.js), finds in the page as it stands, of any impact, each as
        axe gives it: its rule (id), impact, help, and the nodes, each with
        its target (selectors) and failureSummary."""
        if self.axe is None:
            with open(axe, encoding="utf-8") as f:
                self.axe = f.read()
        # The engine is put in again on every call: the page on show may
        # be another since the last one.
        self.driver.execute_script(self.axe)
        r = self.driver.execute_async_script("""
            const listo = arguments[arguments.length - 1];
            axe.run(document, {resultTypes: ['violations']}).then(
                r => listo(r.violations.map(v => ({
                    id: v.id, impact: v.impact, help: v.help,
                    nodes: v.nodes.map(n => ({target: n.target,
                                              failureSummary: n.failureSummary}))
                }))),
                e => listo(String(e)));""")
        if isinstance(r, str):
            raise RuntimeError("axe-core: " + r)
        return r

    def cerrar(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.perfil, ignore_errors=True)


def violaciones_legibles(violaciones):
    """Violations as Navegador.accesibilidad() gives them, one line each
    with its impact, rule and help, and under it each node's selector and
    what axe says is wrong there."""
    lineas = []
    for v in violaciones:
        lineas.append("%s %s: %s" % (v["impact"], v["id"], v["help"]))
        for n in v["nodes"]:
            lineas.append("  " + " ".join(map(str, n["target"])))
            for l in (n["failureSummary"] or "").split("\n"):
                lineas.append("    " + l)
    return "\n".join(lineas)


def pixeles_png(datos):
    """The rows of an 8-bit RGB or RGBA PNG, each a list of (r, g, b)."""
    assert datos[:8] == b"\x89PNG\r\n\x1a\n"
    i = 8
    idat = b""
    ancho = alto = tipo = 0
    while i < len(datos):
        largo, clase = struct.unpack(">I4s", datos[i:i + 8])
        cuerpo = datos[i + 8:i + 8 + largo]
        if clase == b"IHDR":
            ancho, alto, bits, tipo = struct.unpack(">IIBB", cuerpo[:10])
            assert bits == 8 and tipo in (2, 6)
        elif clase == b"IDAT":
            idat += cuerpo
        i += 12 + largo
    bpp = 4 if tipo == 6 else 3
    crudo = zlib.decompress(idat)
    fila = ancho * bpp
    anterior = bytearray(fila)
    filas = []
    for y in range(alto):
        filtro = crudo[y * (fila + 1)]
        linea = bytearray(crudo[y * (fila + 1) + 1:(y + 1) * (fila + 1)])
        for x in range(fila):
            a = linea[x - bpp] if x >= bpp else 0
            b = anterior[x]
            c = anterior[x - bpp] if x >= bpp else 0
            if filtro == 1:
                linea[x] = (linea[x] + a) & 255
            elif filtro == 2:
                linea[x] = (linea[x] + b) & 255
            elif filtro == 3:
                linea[x] = (linea[x] + (a + b) // 2) & 255
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                linea[x] = (linea[x] + pr) & 255
        filas.append([tuple(linea[x:x + 3]) for x in range(0, fila, bpp)])
        anterior = linea
    return filas


def colores_png(datos):
    """The number of distinct colours in an 8-bit RGB or RGBA PNG."""
    return len({p for fila in pixeles_png(datos) for p in fila})


def hojas_pdf(datos):
    """The pages of a PDF that Chromium printed, each as how far past the
    right edge of its printable area (the clip its content starts with)
    the boxes it fills or strokes reach, in points: 0 when all are within."""
    objetos = {int(m.group(1)): m.end()
               for m in re.finditer(rb"(?<![0-9])(\d+) 0 obj\b", datos)}
    hojas = []
    for inicio in objetos.values():
        # Its dictionary, up to its stream or its end.
        cabeza = datos[inicio:min(datos.find(b"stream", inicio) % len(datos),
                                  datos.find(b"endobj", inicio) % len(datos))]
        if not re.search(rb"/Type\s*/Page\b", cabeza):
            continue
        # The page's content: a stream of /Length bytes after "stream".
        contenido = objetos[int(re.search(rb"/Contents\s+(\d+) 0 R",
                                          cabeza).group(1))]
        largo = int(re.search(rb"/Length\s+(\d+)",
                              datos[contenido:contenido + 200]).group(1))
        desde = re.compile(rb"stream\r?\n").search(datos, contenido).end()
        # Chromium may leave the deflate stream unfinished.
        texto = zlib.decompressobj().decompress(
            datos[desde:desde + largo]).decode("latin-1")
        # Only the operators that place boxes: the matrix, its stack, and
        # rectangles; text, strings and names are left out.
        texto = re.sub(r"\bBT\b.*?\bET\b", " ", texto, flags=re.S)
        texto = re.sub(r"<[^<>]*>|\([^()]*\)|/[^\s/\[\]<>()]+", " ", texto)
        matriz = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
        pila, numeros = [], []
        borde = None
        fuera = 0.0
        for t in texto.split():
            if re.fullmatch(r"[-+]?(\d+\.?\d*|\.\d+)", t):
                numeros.append(float(t))
                continue
            if t == "q":
                pila.append(matriz)
            elif t == "Q" and pila:
                matriz = pila.pop()
            elif t == "cm" and len(numeros) >= 6:
                a, b, c, d, e, f = numeros[-6:]
                A, B, C, D, E, F = matriz
                matriz = (a * A + b * C, a * B + b * D, c * A + d * C,
                          c * B + d * D, e * A + f * C + E, e * B + f * D + F)
            elif t == "re" and len(numeros) >= 4:
                x, y, w, h = numeros[-4:]
                A, B, C, D, E, F = matriz
                xs = [A * px + C * py + E for px, py in
                      ((x, y), (x + w, y), (x, y + h), (x + w, y + h))]
                if borde is None:
                    borde = max(xs)
                else:
                    fuera = max(fuera, max(xs) - borde)
            numeros = []
        hojas.append(fuera)
    return hojas
