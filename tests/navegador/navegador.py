# SPDX-License-Identifier: MIT
"""Starts a browser for the page tests and the screenshot scripts, in the
engine the environment's LISTAS_MOTOR names: chromium (the default;
headless Chromium through chromedriver), webkit (WebKitGTK's MiniBrowser
through WebKitWebDriver, on an X server of its own) or firefox (Firefox
ESR through WebDriver BiDi, with puppeteer-core, which a node script,
puente_firefox.js, drives). Needs Debian's python3-selenium (run with
/usr/bin/python3, whose module it is) and, for each engine, Debian's
chromium and chromium-driver; webkit2gtk-driver and xvfb; firefox-esr,
node, and puppeteer-core in the folder LISTAS_NODE_MODULES names.

The tests use the driver's Selenium interface (find_element,
execute_script, ...), which the Firefox bridge gives too, and, for what
WebDriver itself cannot do in every engine, the methods of Navegador: the
window's size, print and the colour scheme, keys and the mouse."""

import base64
import json
import os
import shutil
import re
import struct
import subprocess
import sys
import tempfile
import warnings
import zlib

# Exit status that CTest takes as "skipped".
SALTADO = 77
# What a driver says when the browser's page process has died.
CAIDA = "session deleted because of page crash"
# And what a script running as it died gives back.
CAIDA_SCRIPT = "Could not parse script result"

MOTOR = os.environ.get("LISTAS_MOTOR", "chromium")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
PUENTE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                      "puente_firefox.js")
# The Debian packages each engine needs.
PAQUETES = {"chromium": "chromium chromium-driver python3-selenium",
            "webkit": "webkit2gtk-driver xvfb python3-selenium",
            "firefox": "firefox-esr nodejs python3-selenium, and npm for "
                       "puppeteer-core"}


def modulos_node():
    return os.environ.get("LISTAS_NODE_MODULES", "")


def falta():
    """What is missing to drive a browser of MOTOR, or None."""
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium (import selenium failed)"
    if MOTOR == "chromium":
        if buscar_chromium() is None:
            return "chromium"
        if shutil.which("chromedriver") is None:
            return "chromium-driver (chromedriver)"
    elif MOTOR == "webkit":
        if shutil.which("WebKitWebDriver") is None:
            return "webkit2gtk-driver (WebKitWebDriver)"
        if not os.access(MINIBROWSER, os.X_OK):
            return "webkit2gtk-driver (" + MINIBROWSER + ")"
        if shutil.which("Xvfb") is None:
            return "xvfb (Xvfb)"
    elif MOTOR == "firefox":
        if shutil.which("firefox-esr") is None:
            return "firefox-esr"
        if shutil.which("node") is None:
            return "node"
        if not os.path.isfile(os.path.join(modulos_node(), "puppeteer-core",
                                           "package.json")):
            return "puppeteer-core (npm, in LISTAS_NODE_MODULES)"
    else:
        return "an engine named " + MOTOR
    return None


def correr(argumentos):
    """Runs the unittest cases of __main__ that `argumentos` name (all when
    none), verbosely, and exits with 0 when they pass, 1 when one fails,
    and SALTADO when no browser can be driven."""
    import unittest
    que_falta = falta()
    if que_falta is not None:
        print("SKIPPED: no browser to drive in " + MOTOR + "; missing: " +
              que_falta + " (Debian: " + PAQUETES.get(MOTOR, "") + ")")
        sys.exit(SALTADO)
    programa = unittest.main(module="__main__",
                             argv=[sys.argv[0], "-v"] + argumentos, exit=False)
    r = programa.result
    fallos = r.errors + r.failures
    if (any(CAIDA in texto for _, texto in fallos) and
            all(any(c in texto for c in (CAIDA, CAIDA_SCRIPT))
                for _, texto in fallos)):
        # The browser's page process died under the test (WebKitGTK's does,
        # now and then, on a loaded machine): the case runs once more, in a
        # new browser; a second fall, or any other failure, fails it.
        print("the browser's page crashed; the case runs once more")
        programa = unittest.main(module="__main__",
                                 argv=[sys.argv[0], "-v"] + argumentos,
                                 exit=False)
    sys.exit(0 if programa.result.wasSuccessful() else 1)


def buscar_chromium():
    for nombre in ("chromium", "chromium-browser", "google-chrome"):
        ruta = shutil.which(nombre)
        if ruta:
            return ruta
    return None


# Where an engine's driver cannot emulate a medium, the page's style is
# made to: each media rule that names print or a colour scheme is given the
# medium asked for (its first text kept, to undo it), after every load.
EMULAR_MEDIOS = r"""
const [impreso, esquema] = arguments;
const originales = window.__listasMedios || (window.__listasMedios = new Map());
const cambiar = texto => texto
    .replace(/\bprint\b/g, impreso ? 'all' : 'not all')
    .replace(/\(\s*prefers-color-scheme\s*:\s*(dark|light)\s*\)/g,
             (_, e) => esquema === null ? _ : (e === esquema ? 'all' : 'not all'));
const recorrer = reglas => {
  for (const r of Array.from(reglas)) {
    if (r instanceof CSSMediaRule) {
      if (!originales.has(r)) originales.set(r, r.media.mediaText);
      r.media.mediaText = cambiar(originales.get(r));
    }
    if (r.cssRules) recorrer(r.cssRules);
  }
};
for (const h of Array.from(document.styleSheets)) recorrer(h.cssRules);
"""


class Navegador:
    """A browser of the engine MOTOR names, with a profile folder of its
    own, removed on close. It owns the driver, the folder and, in WebKit,
    the X server the browser draws on."""

    def __init__(self, ancho=1280, alto=800, con_guion=True):
        self.motor = MOTOR
        self.perfil = tempfile.mkdtemp(prefix="listas-" + MOTOR + "-")
        self.x = None
        self.impreso = False
        self.oscuro = None  # "dark", "light" or None: the browser's own
        self.axe = None  # axe-core's script, once read
        if MOTOR == "webkit":
            self.driver = self._webkit(ancho, alto, con_guion)
        elif MOTOR == "firefox":
            self.driver = Firefox(self, ancho, alto, con_guion)
        else:
            self.driver = self._chromium(ancho, alto, con_guion)

    def _chromium(self, ancho, alto, con_guion):
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service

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
        return webdriver.Chrome(options=opciones, service=servicio)

    def _webkit(self, ancho, alto, con_guion):
        from selenium.webdriver.webkitgtk.options import Options

        # An X server of its own, on a display it picks and tells.
        leer, escribir = os.pipe()
        self.x = subprocess.Popen(
            ["Xvfb", "-displayfd", str(escribir), "-screen", "0", "2600x1600x24",
             "-nolisten", "tcp"], pass_fds=(escribir,),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(escribir)
        with os.fdopen(leer) as f:
            pantalla = f.readline().strip()
        if not pantalla:
            raise RuntimeError("Xvfb did not start")
        opciones = Options()
        opciones.binary_location = MINIBROWSER
        opciones.add_argument("--automation")
        if not con_guion:
            # The page's scripts off; the driver's own still run.
            opciones.add_argument("--enable-javascript=false")
        opciones.set_capability("unhandledPromptBehavior", "ignore")
        # The driver, and the browser it starts, take the display from the
        # environment they start in.
        antes = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = ":" + pantalla
        try:
            # One browser starts at a time: WebKitWebDriver picks a free
            # port for the browser's inspector, and two started at once may
            # pick the same one, leaving the second to hang. The lock is
            # all this file is for; nothing is written to it.
            import fcntl
            with open(os.path.join(tempfile.gettempdir(),
                                   "listas-webkit-arranque.lock"), "a") as cerrojo, \
                    warnings.catch_warnings():
                fcntl.flock(cerrojo, fcntl.LOCK_EX)
                # Debian's Selenium warns of its own WebKitGTK driver's use
                # of its interface.
                warnings.simplefilter("ignore", DeprecationWarning)
                driver = WebKit(self, options=opciones,
                                executable_path=shutil.which("WebKitWebDriver"))
        finally:
            if antes is None:
                del os.environ["DISPLAY"]
            else:
                os.environ["DISPLAY"] = antes
        self.ventana(ancho, alto, driver=driver)
        return driver

    def ventana(self, ancho, alto, escala=1, driver=None):
        """Makes the page's window `ancho` by `alto` CSS pixels, at `escala`
        device pixels each (the browser's zoom)."""
        d = driver or self.driver
        if self.motor == "chromium":
            d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": ancho, "height": alto, "deviceScaleFactor": escala,
                "mobile": False})
        elif self.motor == "firefox":
            d.puente("ventana", ancho=ancho, alto=alto, escala=escala)
        else:
            if escala != 1:
                raise NotImplementedError("WebKitGTK's driver sets no zoom")
            # The window's size less its frame (MiniBrowser's toolbar) is
            # the page's; the window takes its new size a moment later.
            import time
            import unittest
            d.set_window_size(ancho, alto)
            marco = d.get_window_size()
            dentro = d.execute_script("return [innerWidth, innerHeight]")
            d.set_window_size(marco["width"] + ancho - dentro[0],
                              marco["height"] + alto - dentro[1])
            hasta = time.monotonic() + 5
            while dentro != [ancho, alto] and time.monotonic() < hasta:
                time.sleep(0.05)
                dentro = d.execute_script("return [innerWidth, innerHeight]")
            if dentro[0] > ancho:
                raise unittest.SkipTest(
                    "MiniBrowser's window is %d pixels wide at least" % dentro[0])
            if dentro != [ancho, alto]:
                raise RuntimeError("the window is %s, not %dx%d" %
                                   (dentro, ancho, alto))

    def _medios(self):
        if self.motor == "chromium":
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "media": "print" if self.impreso else "",
                "features": [{"name": "prefers-color-scheme",
                              "value": self.oscuro or ""}]})
        else:
            self.driver.execute_script(EMULAR_MEDIOS, self.impreso, self.oscuro)

    def imprimir(self, si=True):
        """Lays the page out for paper (print media) or, with False, for
        the screen again."""
        self.impreso = si
        self._medios()

    def esquema(self, valor):
        """Makes the page prefer the colour scheme `valor` ("dark",
        "light"), or the browser's own with None; it lasts across loads."""
        self.oscuro = valor
        self._medios()

    def teclas(self, *teclas):
        """Presses each key (a character or a Selenium key code) in turn
        where the focus is; a string that starts with Shift ("\ue008")
        holds it for the rest of the string."""
        if self.motor == "firefox":
            self.driver.puente("teclas", teclas=list(teclas))
            return
        from selenium.webdriver.common.action_chains import ActionChains
        acciones = ActionChains(self.driver)
        for t in teclas:
            if t.startswith("\ue008"):
                acciones.key_down("\ue008").send_keys(t[1:]).key_up("\ue008")
            else:
                acciones.send_keys(t)
        acciones.perform()

    def mover(self, dx, dy):
        """Moves the mouse by dx, dy pixels."""
        if self.motor == "firefox":
            self.driver.puente("mover", dx=dx, dy=dy)
            return
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).move_by_offset(dx, dy).perform()

    def sobre(self, elemento):
        """Puts the mouse over the middle of `elemento`."""
        if self.motor == "firefox":
            self.driver.puente("sobre", e=elemento.ref)
            return
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).move_to_element(elemento).perform()

    def captura(self, elemento):
        """The pixels of `elemento` on screen, as PNG."""
        if self.motor != "webkit":
            return elemento.screenshot_as_png
        # WebKitGTK's driver paints a shared piece (use) black: the
        # window's pixels are cut to its box instead.
        caja = self.driver.execute_script(
            "arguments[0].scrollIntoView({block: 'center', inline: 'center'});"
            "const r = arguments[0].getBoundingClientRect(), e = devicePixelRatio;"
            "return [r.left, r.top, r.right, r.bottom].map("
            "(v, i) => Math.round(v * e));", elemento)
        filas = pixeles_png(self.driver.get_screenshot_as_png())
        return png([fila[caja[0]:caja[2]] for fila in filas[caja[1]:caja[3]]])

    def pdf(self, ancho, alto):
        """The page printed on paper `ancho` by `alto` inches, as PDF."""
        if self.motor == "firefox":
            datos = self.driver.puente("pdf", ancho=ancho, alto=alto)
        elif self.motor == "chromium":
            datos = self.driver.execute_cdp_cmd("Page.printToPDF", {
                "paperWidth": ancho, "paperHeight": alto})["data"]
        else:
            raise NotImplementedError("WebKitGTK's driver does not print")
        return base64.b64decode(datos)

    def errores(self):
        """The errors the page's console took since the last call."""
        if self.motor == "firefox":
            return self.driver.puente("errores")
        if self.motor == "chromium":
            return [e for e in self.driver.get_log("browser")
                    if e["level"] == "SEVERE"]
        raise NotImplementedError("WebKitGTK's driver keeps no console")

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
            if self.x is not None:
                self.x.terminate()
                self.x.wait()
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


try:
    from selenium.webdriver import WebKitGTK as _WebKitGTK
except ImportError:  # falta() says so
    _WebKitGTK = object


class WebKit(_WebKitGTK):
    """WebKitGTK's driver, which takes the media the Navegador that owns
    it emulates again on every page it loads."""

    def __init__(self, navegador, **argumentos):
        self.navegador = navegador
        super().__init__(**argumentos)

    def get(self, url):
        super().get(url)
        n = self.navegador
        if n.impreso or n.oscuro is not None:
            n._medios()


class Firefox:
    """Firefox behind the part of Selenium's WebDriver interface the tests
    use, through puente_firefox.js. It owns the node process, which owns
    the browser."""

    def __init__(self, navegador, ancho, alto, con_guion):
        self.navegador = navegador
        entorno = dict(os.environ, NODE_PATH=modulos_node())
        self.proceso = subprocess.Popen(
            ["node", PUENTE, shutil.which("firefox-esr"), str(ancho), str(alto),
             "1" if con_guion else "0", navegador.perfil],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=entorno,
            text=True, encoding="utf-8")
        self.pedidos = 0
        self._respuesta(0)
        self.switch_to = _Cambiar(self)

    def _respuesta(self, id):
        linea = self.proceso.stdout.readline()
        if not linea:
            raise RuntimeError("the Firefox bridge ended")
        r = json.loads(linea)
        assert r["id"] == id, (r, id)
        if "error" in r:
            from selenium.common import exceptions
            tipo = {"nosuch": exceptions.NoSuchElementException,
                    "stale": exceptions.StaleElementReferenceException,
                    "nosuchframe": exceptions.NoSuchFrameException,
                    "noalert": exceptions.NoAlertPresentException}.get(
                        r.get("tipo"), exceptions.WebDriverException)
            raise tipo(r["error"])
        return r.get("valor")

    def puente(self, op, **datos):
        """Runs operation `op` of the bridge and returns its value."""
        self.pedidos += 1
        datos.update(id=self.pedidos, op=op)
        self.proceso.stdin.write(json.dumps(datos) + "\n")
        self.proceso.stdin.flush()
        return self._desde(self._respuesta(self.pedidos))

    def _desde(self, v):
        if isinstance(v, dict) and set(v) == {"elemento"}:
            return Elemento(self, v)
        if isinstance(v, list):
            return [self._desde(x) for x in v]
        return v

    @staticmethod
    def _hacia(v):
        if isinstance(v, Elemento):
            return v.ref
        if isinstance(v, (list, tuple)):
            return [Firefox._hacia(x) for x in v]
        return v

    def get(self, url):
        self.puente("get", url=url)
        n = self.navegador
        if n.impreso or n.oscuro is not None:
            n._medios()

    @property
    def current_url(self):
        return self.puente("url")

    def back(self):
        self.puente("atras")

    def forward(self):
        self.puente("adelante")

    def execute_script(self, cuerpo, *argumentos):
        return self.puente("script", cuerpo=cuerpo, asincrono=False,
                           argumentos=self._hacia(argumentos))

    def execute_async_script(self, cuerpo, *argumentos):
        return self.puente("script", cuerpo=cuerpo, asincrono=True,
                           argumentos=self._hacia(argumentos))

    def set_script_timeout(self, segundos):
        """Nothing to set: the bridge waits for a script as long as it
        runs (the test's own time limit still holds)."""

    def find_element(self, por, que):
        return self.puente("buscar", raiz=None, por=por, que=que, todos=False)

    def find_elements(self, por, que):
        return self.puente("buscar", raiz=None, por=por, que=que, todos=True)

    def get_screenshot_as_png(self):
        return base64.b64decode(self.puente("captura", e=None))

    def quit(self):
        try:
            self.puente("cerrar")
        finally:
            self.proceso.stdin.close()
            self.proceso.wait()
            self.proceso.stdout.close()


class _Cambiar:
    """Firefox's switch_to: frames and alerts."""

    def __init__(self, firefox):
        self.firefox = firefox

    def frame(self, cual):
        if isinstance(cual, Elemento):
            self.firefox.puente("marco", e=cual.ref)
        else:
            self.firefox.puente("marco", indice=cual)

    def default_content(self):
        self.firefox.puente("principal")

    @property
    def active_element(self):
        return self.firefox.execute_script("return document.activeElement")

    @property
    def alert(self):
        texto = self.firefox.puente("aviso")
        return type("Aviso", (), {"text": texto})()


class Elemento:
    """An element of a page in Firefox, as Selenium's WebElement: what the
    tests ask of one is asked of the page."""

    # Selenium's visible text, near enough: none for an element not shown.
    TEXTO = """const e = arguments[0];
        if (!e.checkVisibility({visibilityProperty: true})) return '';
        return (e.innerText !== undefined ? e.innerText : e.textContent)
            .replace(/\\u00a0/g, ' ').replace(/[ \\t]+\\n/g, '\\n').trim();"""

    def __init__(self, firefox, ref):
        self.firefox = firefox
        self.ref = ref

    def __eq__(self, otro):
        return isinstance(otro, Elemento) and self.firefox.execute_script(
            "return arguments[0] === arguments[1]", self, otro)

    def _script(self, cuerpo, *argumentos):
        return self.firefox.execute_script(cuerpo, self, *argumentos)

    @property
    def text(self):
        return self._script(self.TEXTO)

    @property
    def tag_name(self):
        return self._script("return arguments[0].localName")

    @property
    def rect(self):
        return self._script(
            "const r = arguments[0].getBoundingClientRect();"
            "return {x: r.left + scrollX, y: r.top + scrollY,"
            " width: r.width, height: r.height};")

    @property
    def screenshot_as_png(self):
        return base64.b64decode(self.firefox.puente("captura", e=self.ref))

    def get_attribute(self, nombre):
        return self._script(
            "const e = arguments[0], n = arguments[1];"
            "if (n in e && typeof e[n] !== 'object' && typeof e[n] !== 'function')"
            "  return typeof e[n] === 'boolean' ? (e[n] ? 'true' : null) : String(e[n]);"
            "return e.getAttribute(n);", nombre)

    def is_displayed(self):
        return self._script(
            "return arguments[0].checkVisibility({visibilityProperty: true,"
            " opacityProperty: true})")

    def is_selected(self):
        return self._script("return !!(arguments[0].checked || arguments[0].selected)")

    def click(self):
        self.firefox.puente("clic", e=self.ref)

    def send_keys(self, texto):
        self.firefox.puente("escribir", e=self.ref, texto=texto)

    def clear(self):
        self._script(
            "const e = arguments[0]; e.focus(); e.value = '';"
            "e.dispatchEvent(new Event('input', {bubbles: true}));"
            "e.dispatchEvent(new Event('change', {bubbles: true}));")

    def find_element(self, por, que):
        return self.firefox.puente("buscar", raiz=self.ref, por=por, que=que,
                                   todos=False)

    def find_elements(self, por, que):
        return self.firefox.puente("buscar", raiz=self.ref, por=por, que=que,
                                   todos=True)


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


def png(filas):
    """An 8-bit RGB PNG of `filas`, each a list of (r, g, b)."""
    def trozo(clase, cuerpo):
        return (struct.pack(">I", len(cuerpo)) + clase + cuerpo +
                struct.pack(">I", zlib.crc32(clase + cuerpo)))
    crudo = b"".join(b"\0" + bytes(c for p in fila for c in p) for fila in filas)
    return (b"\x89PNG\r\n\x1a\n" +
            trozo(b"IHDR", struct.pack(">IIBBBBB", len(filas[0]), len(filas),
                                       8, 2, 0, 0, 0)) +
            trozo(b"IDAT", zlib.compress(crudo)) + trozo(b"IEND", b""))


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
