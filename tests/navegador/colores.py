# SPDX-License-Identifier: MIT
"""What the browser tests of both pages share about colour: the contrast
of every text and mark on show, in the light and the dark scheme, and the
drawing saved as a standalone SVG file."""

import glob
import os
import re
import xml.etree.ElementTree as ET

import referencias

# WCAG 2: text at 4.5:1 against its background, marks (arrows, borders,
# pointers, the focus indicator) at 3:1.
MINIMO_TEXTO = 4.5
MINIMO_MARCA = 3.0

# Measures, in the page, every text and mark on show. A drawing's shared
# pieces (<use>) are first put in as real copies of what they show, so
# that each rectangle, arrow and label is an element of its own whose
# colour, and the fill drawn under it, the page can be asked for; a piece
# hidden by the style stays hidden. A colour's background is what is
# painted under it: in a drawing, the last filled shape before it under
# the point measured, else the page under the drawing; in the page, each
# ancestor's background, composited upward, with every opacity on the way
# (a faint mark and a disabled button are measured as they look).
MEDIR = r"""
const rgba = s => {
  const m = /rgba?\(([^)]*)\)/.exec(s || '');
  if (!m) return null;
  const v = m[1].split(/[\s,\/]+/).filter(x => x !== '').map(parseFloat);
  return [v[0], v[1], v[2], v.length > 3 ? v[3] : 1];
};
const sobre = (a, b) => {  // a over b, colours with alpha
  const al = a[3] + b[3] * (1 - a[3]);
  if (al === 0) return [0, 0, 0, 0];
  return [0, 1, 2].map(i => (a[i] * a[3] + b[i] * b[3] * (1 - a[3])) / al).concat([al]);
};
const lienzo = (() => {
  const c = rgba(getComputedStyle(document.body).backgroundColor);
  return c && c[3] === 1 ? c :
      (matchMedia('(prefers-color-scheme: dark)').matches ? [18, 18, 18, 1] : [255, 255, 255, 1]);
})();
// Colour c drawn inside element e, as it reaches the screen.
function componer(c, e) {
  for (; e && e.nodeType === 1; e = e.parentElement) {
    const cs = getComputedStyle(e);
    if (!(e instanceof SVGElement) || e instanceof SVGSVGElement) {
      const f = rgba(cs.backgroundColor);
      if (f) c = sobre(c, f);
    }
    const o = parseFloat(cs.opacity);
    if (o < 1) c = [c[0], c[1], c[2], c[3] * o];
  }
  return sobre(c, lienzo);
}
function opacidadHasta(e, tope) {
  let o = 1;
  for (; e && e !== tope; e = e.parentElement) o *= parseFloat(getComputedStyle(e).opacity);
  return o;
}
// A piece of a drawing the style shrinks away to a point is not shown:
// its transform, or one of a group it stands in, has no area (Firefox
// may give such a piece an unscaled screen matrix).
const plano = t => {
  const m = /^matrix\(([^)]*)\)$/.exec(t);
  if (!m) return false;
  const [a, b, c, d] = m[1].split(',').map(parseFloat);
  return a * d - b * c === 0;
};
const encogido = e => {
  if (!(e instanceof SVGGraphicsElement)) return false;
  for (let g = e; g && !(g instanceof SVGSVGElement); g = g.parentElement) {
    if (plano(getComputedStyle(g).transform)) return true;
  }
  const m = e.getScreenCTM();
  return Boolean(m) && m.a * m.d - m.b * m.c === 0;
};
// Shown: with a box, visible, not shrunk away, and not inside an element
// not displayed (to whose descendants WebKit still gives boxes).
const visible = e => e.getClientRects().length > 0 && e.checkVisibility() &&
    getComputedStyle(e).visibility === 'visible' && !encogido(e);
// The shared pieces of the drawings on show, put in as copies, with their
// ids, which the style names them by: the page holds them twice from now
// on, which referencias.py is told.
window.piezasCopiadas = true;
const dibujos = Array.from(document.querySelectorAll('svg.cadena')).filter(visible);
for (const svg of dibujos) {
  let usos;
  while ((usos = svg.querySelectorAll('use')).length > 0) {
    for (const u of usos) {
      const oculto = getComputedStyle(u).display === 'none';
      const g = document.createElementNS('http://www.w3.org/2000/svg', 'g');
      for (const a of u.attributes) {
        if (a.name !== 'href' && a.name !== 'x' && a.name !== 'y') g.setAttribute(a.name, a.value);
      }
      if (oculto) g.style.display = 'none';
      const x = parseFloat(u.getAttribute('x') || 0), y = parseFloat(u.getAttribute('y') || 0);
      const dentro = document.createElementNS('http://www.w3.org/2000/svg', 'g');
      if (x || y) dentro.setAttribute('transform', 'translate(' + x + ' ' + y + ')');
      const ref = document.querySelector(u.getAttribute('href'));
      if (ref) dentro.appendChild(ref.cloneNode(true));
      g.appendChild(dentro);
      u.parentNode.replaceChild(g, u);
    }
  }
}
const formas = 'rect, circle, ellipse, line, path, polygon, polyline';
// The fill painted under screen point (x, y) before element e of drawing
// svg, as it reaches the screen, or the page under the drawing.
function debajo(svg, e, x, y) {
  let bajo = null;
  for (const f of svg.querySelectorAll(formas)) {
    if (f === e || !(f.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING)) continue;
    if (!visible(f)) continue;
    const cs = getComputedStyle(f);
    const relleno = rgba(cs.fill);
    if (!relleno) continue;
    const m = f.getScreenCTM();
    if (!m) continue;
    const p = new DOMPoint(x, y).matrixTransform(m.inverse());
    if (f.isPointInFill(p)) bajo = f;
  }
  if (!bajo) return {color: componer([0, 0, 0, 0], svg), que: 'página'};
  const cs = getComputedStyle(bajo);
  const c = rgba(cs.fill);
  c[3] *= parseFloat(cs.fillOpacity);
  return {color: componer(c, bajo), que: bajo.tagName + '.' + (bajo.getAttribute('class') || '')};
}
function enPantalla(e, x, y) {
  return new DOMPoint(x, y).matrixTransform(e.getScreenCTM());
}
const v = [];
function anotar(tipo, que, texto, color, fondo, donde) {
  v.push({tipo: tipo, que: que, texto: texto,
          color: color.slice(0, 3).map(Math.round), fondo: fondo.slice(0, 3).map(Math.round),
          donde: donde});
}
// A colour drawn by element e of drawing svg at screen point p.
function enDibujo(tipo, svg, e, c, p, que, texto) {
  const b = debajo(svg, e, p.x, p.y);
  c = c.slice();
  c[3] *= opacidadHasta(e, svg);
  anotar(tipo, que, texto, sobre(c, b.color), b.color, b.que);
}
const nombre = e => e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') +
    (typeof e.className === 'string' && e.className ? '.' + e.className.trim().replace(/\s+/g, '.') : '');
for (const svg of dibujos) {
  for (const t of svg.querySelectorAll('text')) {
    if (!visible(t) || t.textContent.trim() === '') continue;
    const c = rgba(getComputedStyle(t).fill);
    if (!c) continue;
    c[3] *= parseFloat(getComputedStyle(t).fillOpacity);
    const r = t.getBoundingClientRect();
    enDibujo('texto', svg, t, c, {x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2},
             nombre(t.parentElement) + ' > ' + nombre(t), t.textContent);
  }
  for (const f of svg.querySelectorAll(formas)) {
    if (!visible(f) || f.closest('marker')) continue;
    const cs = getComputedStyle(f);
    const trazo = rgba(cs.stroke);
    const ancho = parseFloat(cs.strokeWidth);
    const que = nombre(f.parentElement) + ' > ' + nombre(f);
    if (trazo && ancho > 0) {
      trazo[3] *= parseFloat(cs.strokeOpacity);
      let p;
      if (f.tagName === 'rect') {
        // Just outside its left side: what the border stands against.
        p = enPantalla(f, f.x.baseVal.value - ancho / 2 - 1,
                       f.y.baseVal.value + f.height.baseVal.value / 2);
      } else {
        p = enPantalla(f, ...(() => {
          const q = f.getPointAtLength(f.getTotalLength() / 2);
          return [q.x, q.y];
        })());
      }
      enDibujo('marca', svg, f, trazo, p, que + ' (borde)', '');
    } else if (f.tagName === 'circle') {
      const relleno = rgba(cs.fill);
      if (relleno) {
        enDibujo('marca', svg, f, relleno,
                 enPantalla(f, f.cx.baseVal.value, f.cy.baseVal.value), que, '');
      }
    }
    // Its arrow head, in the colour of the marker's own shape.
    const punta = /url\(["']?#([^"')]+)/.exec(cs.markerEnd || '');
    if (punta && f.getTotalLength) {
      const marcador = document.getElementById(punta[1]);
      const forma = marcador && marcador.querySelector(formas);
      if (forma) {
        const largo = f.getTotalLength();
        const q = f.getPointAtLength(Math.max(0, largo - 3));
        enDibujo('marca', svg, f, rgba(getComputedStyle(forma).fill),
                 enPantalla(f, q.x, q.y), que + ' (punta #' + punta[1] + ')', '');
      }
    }
  }
}
// The page's texts: each text node shown, the generated text before an
// element (a code line's number), and what a field shows, its value or
// its placeholder.
const recorrido = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let n = recorrido.nextNode(); n; n = recorrido.nextNode()) {
  const e = n.parentElement;
  if (!e || n.textContent.trim() === '' || e.closest('svg, noscript, script, style, .solo-lector')) continue;
  if (!visible(e)) continue;
  const tramo = document.createRange();
  tramo.selectNodeContents(n);
  if (tramo.getClientRects().length === 0) continue;
  const c = rgba(getComputedStyle(e).color);
  anotar('texto', nombre(e), n.textContent.trim().slice(0, 60), componer(c, e),
         componer([0, 0, 0, 0], e), '');
}
for (const e of [document.body, ...document.body.querySelectorAll('*')]) {
  if (e instanceof SVGElement || !visible(e)) continue;
  const antes = getComputedStyle(e, '::before');
  if (antes.content && antes.content !== 'none' && antes.content !== 'normal' &&
      antes.content !== '""' && antes.display !== 'none') {
    anotar('texto', nombre(e) + '::before', antes.content.slice(0, 30),
           componer(rgba(antes.color), e), componer([0, 0, 0, 0], e), '');
  }
  if (e.tagName === 'INPUT' && ['text', 'number', 'search', ''].includes(e.type)) {
    const marcador = e.value === '' && e.placeholder;
    if (e.value !== '' || marcador) {
      const cs = marcador ? getComputedStyle(e, '::placeholder') : getComputedStyle(e);
      anotar('texto', nombre(e) + (marcador ? '::placeholder' : ''),
             marcador ? e.placeholder : e.value, componer(rgba(cs.color), e),
             componer([0, 0, 0, 0], e), '');
    }
  }
  const cs = getComputedStyle(e);
  // A focus ring of the page's own (the browser's "auto" ring is its own).
  if (cs.outlineStyle !== 'none' && cs.outlineStyle !== 'auto' && parseFloat(cs.outlineWidth) > 0) {
    anotar('marca', nombre(e) + ' (contorno)', '', componer(rgba(cs.outlineColor), e.parentElement),
           componer([0, 0, 0, 0], e.parentElement), '');
  }
  // The borders that make a mark: the legend's samples, a field's and a
  // control's edge (a field refused has a border of its own).
  if (e.matches('.muestra, input:not([type=range]):not([type=checkbox]):not([type=file]), label.archivo') &&
      cs.borderTopStyle !== 'none' && parseFloat(cs.borderTopWidth) > 0) {
    anotar('marca', nombre(e) + ' (borde)', '', componer(rgba(cs.borderTopColor), e.parentElement),
           componer([0, 0, 0, 0], e.parentElement), '');
  }
}
return v;
"""


def luminancia(c):
    def canal(x):
        x = x / 255
        return x / 12.92 if x <= 0.04045 else ((x + 0.055) / 1.055) ** 2.4
    r, g, b = (canal(x) for x in c[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def razon(a, b):
    """The WCAG contrast ratio of two sRGB colours."""
    la, lb = sorted((luminancia(a), luminancia(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def hexa(c):
    return "#%02x%02x%02x" % tuple(c[:3])


def claros():
    """The light scheme's colours, as the page's style gives them to its
    root, in #rrggbb, and white."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                           "..", "app", "pagina", "pagina.css"),
              encoding="utf-8") as f:
        estilo = f.read()
    raiz = re.search(r":root\{([^}]*)\}", estilo).group(1)
    v = {"#ffffff"}
    for c in re.findall(r"--[a-z-]+:#([0-9a-f]{3,6})\b", raiz):
        v.add("#" + ("".join(x * 2 for x in c) if len(c) == 3 else c))
    return v


class Colores:
    """For a unittest case with a driver in self.d."""

    def esquema(self, valor):
        """Makes the browser prefer the `valor` colour scheme."""
        self.nav.esquema(valor)

    def medir(self):
        """Every text and mark on show, with its colour, its background and
        their ratio."""
        referencias.revisar(self, "before the measure")
        medidas = self.d.execute_script(MEDIR)
        for m in medidas:
            m["razon"] = razon(m["color"], m["fondo"])
            m["minimo"] = MINIMO_TEXTO if m["tipo"] == "texto" else MINIMO_MARCA
        return medidas

    def recorrer(self, esquema):
        """Puts the page in the scheme `esquema` and measures it in each of
        the states of ESTADOS: (name, how to reach it, the texts it must
        show)."""
        self.esquema(esquema)
        for nombre, ir, debe in self.ESTADOS:
            with self.subTest(estado=nombre):
                ir(self)
                self.legibles(esquema + ": " + nombre, debe)

    def legibles(self, estado, debe=()):
        """Checks every text and mark on show against its minimum, naming
        each pair that falls short; and that the texts `debe` were among
        those measured, so that a state that no longer shows them fails."""
        medidas = self.medir()
        cortos = ["%s %s %r: %s on %s, %.2f:1 (%s) [%s]" % (
            m["tipo"], m["que"], m["texto"], hexa(m["color"]), hexa(m["fondo"]),
            m["razon"], m["minimo"], m["donde"])
            for m in medidas if m["razon"] < m["minimo"]]
        self.assertEqual(cortos, [], estado)
        vistos = {m["texto"] for m in medidas}
        for t in debe:
            self.assertTrue(any(t in x for x in vistos), (estado, t))
        return medidas

    def guardar_dibujo(self, carpeta):
        """Clicks Guardar dibujo, letting the browser download into
        `carpeta`, and gives the file's name and text."""
        self.d.execute_cdp_cmd("Browser.setDownloadBehavior", {
            "behavior": "allow", "downloadPath": carpeta})
        from selenium.common.exceptions import TimeoutException
        from selenium.webdriver.support.ui import WebDriverWait
        antes = set(os.listdir(carpeta))
        self.d.find_element("id", "guardar-dibujo").click()

        def escrito(_):
            # The new file once it is whole: the page writes it at once,
            # ending in a newline after the root's end tag.
            for nombre in set(os.listdir(carpeta)) - antes:
                if nombre.endswith(".crdownload"):
                    continue  # Chromium's, until the download ends
                try:
                    with open(os.path.join(carpeta, nombre), encoding="utf-8") as f:
                        texto = f.read()
                except (OSError, ValueError):
                    continue  # renamed or still being written
                if texto.endswith("</svg>\n"):
                    return nombre, texto
            return None
        try:
            return WebDriverWait(self.d, 10, poll_frequency=0.1).until(escrito)
        except TimeoutException:
            self.fail("no file downloaded: %s" % glob.glob(carpeta + "/*"))

    def misma_disposicion(self, selector, ruta):
        """Checks that the SVG file `ruta`, opened in the browser, draws
        each text where the drawing on show (`selector` picks it) draws it,
        and each shared piece's label inside the piece's box; the page is
        left."""
        pagina = self.d.execute_script(POSICIONES, selector)
        self.d.get("file://" + ruta)
        archivo = self.d.execute_script(POSICIONES, None)
        self.assertEqual(archivo["piezas"], [])
        for t, x, y in pagina["textos"]:
            cerca = [a for a in archivo["textos"] if a[0] == t and
                     abs(a[1] - x) < 1.5 and abs(a[2] - y) < 1.5]
            self.assertTrue(cerca, (t, x, y, archivo["textos"]))
        for t, x0, y0, x1, y1 in pagina["piezas"]:
            dentro = [a for a in archivo["textos"] if a[0] == t and
                      x0 <= a[1] <= x1 and y0 <= a[2] <= y1]
            self.assertTrue(dentro, (t, x0, y0, x1, y1, archivo["textos"]))
        self.assertEqual(len(archivo["textos"]),
                         len(pagina["textos"]) + len(pagina["piezas"]))

    def revisar_svg(self, texto, textos):
        """Checks a saved drawing: XML an SVG reader takes alone, with a
        viewBox, the texts `textos` as text elements, nothing it would
        fetch or look up elsewhere, and only the light scheme's colours.
        Gives the parsed root."""
        raiz = ET.fromstring(texto)
        svg = "{http://www.w3.org/2000/svg}"
        self.assertEqual(raiz.tag, svg + "svg")
        self.assertRegex(raiz.get("viewBox") or "", r"^0 0 [0-9.]+ [0-9.]+$")
        self.assertNotIn("url(", texto)
        self.assertNotRegex(texto, r"(?i)href|<script|<style|<use|<image|@import")
        dichos = [("".join(t.itertext())).strip() for t in raiz.iter(svg + "text")]
        for t in textos:
            self.assertIn(t, dichos)
        colores = set()
        for e in raiz.iter():
            for a in ("fill", "stroke"):
                v = e.get(a)
                if v and v != "none":
                    self.assertRegex(v, r"^#[0-9a-f]{6}$", (e.tag, a))
                    colores.add(v)
            self.assertNotIn("style", e.attrib)
            self.assertNotIn("class", e.attrib)
        self.assertTrue(colores, "no colours")
        self.assertLessEqual(colores, claros())
        return raiz


# The texts of a drawing, each with the middle of its box, in the units of
# the drawing (its size as the page's style lays it out, the viewBox of a
# file): those of the drawing on show in the page (and the
# boxes of its shared pieces that hold a label: q's arrow, p's, raiz), or
# those of the SVG document open.
POSICIONES = r"""
const svg = arguments[0] ? Array.from(document.querySelectorAll(arguments[0]))
    .filter(s => s.getClientRects().length > 0)[0] : document.documentElement;
const r = svg.getBoundingClientRect();
const medida = p => parseFloat(getComputedStyle(svg).getPropertyValue(p));
const vb = arguments[0] ? {width: medida('--ancho'), height: medida('--alto')}
                        : svg.viewBox.baseVal;
const x = v => (v - r.left) * vb.width / r.width;
const y = v => (v - r.top) * vb.height / r.height;
const textos = [], piezas = [];
for (const t of svg.querySelectorAll('text')) {
  if (t.getClientRects().length === 0 || t.textContent.trim() === '') continue;
  const c = t.getBoundingClientRect();
  if (c.width === 0 && c.height === 0) continue;  // shrunk away: not shown
  textos.push([t.textContent.trim(), x((c.left + c.right) / 2), y((c.top + c.bottom) / 2)]);
}
for (const u of svg.querySelectorAll('use')) {
  const ref = document.querySelector(u.getAttribute('href'));
  const t = ref && (ref.tagName === 'text' ? ref : ref.querySelector('text'));
  if (!t || u.getClientRects().length === 0) continue;
  const c = u.getBoundingClientRect();
  if (c.width === 0) continue;
  piezas.push([t.textContent.trim(), x(c.left), y(c.top), x(c.right), y(c.bottom)]);
}
return {textos: textos, piezas: piezas};
"""


def enlaces_svg(raiz):
    """The links a saved drawing holds: the paths of a link's straight or
    bent form, from the right edge of a node's box (94) or of a mark of
    nodes left out (102)."""
    return [p for p in raiz.iter("{http://www.w3.org/2000/svg}path")
            if re.match(r"^M(94|102) 0H1[12]0", p.get("d") or "")]


def textos_svg(raiz):
    return [("".join(t.itertext())).strip()
            for t in raiz.iter("{http://www.w3.org/2000/svg}text")]


def sin_espacios(s):
    return re.sub(r"\s+", " ", s).strip()
