# SPDX-License-Identifier: MIT
"""The two rules every page the browser tests open keeps, in any state: no
id is given twice, and every reference a drawing makes (a shared piece's
<use href>, a marker, in markup or in the style) names a shared piece of
the drawings, whose ids all start with "d-", which no other id takes.

vigilar(caso) makes a test check them on every page its driver leaves and
on the one it ends on; revisar(caso) checks the page open now."""

# The drawings' shared pieces stand in a <defs>; the frames of the same
# origin are looked into too. Gives what breaks a rule, one line each.
FALTAS = r"""
const PREFIJO = 'd-';
const SVG = 'http://www.w3.org/2000/svg';
const faltas = [];
const revisar = (doc, donde) => {
  const pieza = e => e !== null && e.namespaceURI === SVG &&
      e.id.startsWith(PREFIJO) && e.closest('defs') !== null;
  const veces = new Map();
  for (const e of doc.querySelectorAll('[id]')) {
    veces.set(e.id, (veces.get(e.id) || 0) + 1);
    if (e.id.startsWith(PREFIJO) && !pieza(e)) {
      faltas.push(donde + 'id "' + e.id + '" on ' + e.localName +
                  ', which is no shared piece');
    }
  }
  for (const [id, n] of veces) {
    if (n > 1) faltas.push(donde + 'id "' + id + '" given ' + n + ' times');
  }
  const apunta = (de, id, que) => {
    const e = doc.getElementById(id);
    if (!pieza(e) || (que && e.localName !== que)) {
      faltas.push(donde + de + ' names #' + id + ', which is ' +
                  (e ? e.localName + (e.id ? '#' + e.id : '') : 'nothing') +
                  (que ? ', not a ' + que : ', not a shared piece'));
    }
  };
  for (const u of doc.querySelectorAll('use')) {
    const h = u.getAttribute('href') ||
        u.getAttributeNS('http://www.w3.org/1999/xlink', 'href') || '';
    apunta('<use href="' + h + '">', h.replace(/^#/, ''), null);
  }
  // A marker or paint the style gives by url(#id), in a rule or a custom
  // property, and each element's computed one.
  const URL = /url\(\s*["']?[^"')#]*#([^"')\s]+)/g;
  const MARCAS = ['marker-start', 'marker-mid', 'marker-end'];
  const valores = (de, texto, que) => {
    for (const m of texto.matchAll(URL)) apunta(de, m[1], que);
  };
  const reglas = lista => {
    for (const r of lista) {
      if (r.cssRules) reglas(r.cssRules);
      if (!r.style) continue;
      for (let i = 0; i < r.style.length; ++i) {
        const p = r.style[i];
        valores('the style\'s ' + (r.selectorText || '') + ' {' + p + '}',
                r.style.getPropertyValue(p), MARCAS.includes(p) ? 'marker' : null);
      }
    }
  };
  for (const hoja of doc.styleSheets) {
    try {
      reglas(hoja.cssRules);
    } catch (e) {
      // a sheet of another origin
    }
  }
  const vista = doc.defaultView;
  for (const e of doc.querySelectorAll('svg *')) {
    const cs = vista.getComputedStyle(e);
    for (const p of MARCAS.concat(['fill', 'stroke', 'clip-path', 'mask', 'filter'])) {
      valores(e.localName + (e.getAttribute('class') ? '.' + e.getAttribute('class') : '') +
              ' {' + p + '}', cs.getPropertyValue(p),
              MARCAS.includes(p) ? 'marker' : null);
    }
  }
  for (const f of doc.querySelectorAll('iframe')) {
    let dentro = null;
    try {
      dentro = f.contentDocument;
    } catch (e) {
      // a frame of another origin
    }
    if (dentro) revisar(dentro, donde + 'iframe ' + (f.id || f.src) + ': ');
  }
};
// The browser's own pages (a new tab's) are not the tests', nor is a page
// the colours' measure has put copies of the pieces in (it checks the page
// before).
if (['file:', 'http:'].includes(location.protocol) && !window.piezasCopiadas) {
  revisar(document, '');
}
return Array.from(new Set(faltas));
"""


def revisar(caso, estado=None):
    """Checks the page open in caso.d keeps both rules; `estado` names it
    in the failure."""
    from selenium.common.exceptions import UnexpectedAlertPresentException
    try:
        faltas = caso.d.execute_script(FALTAS)
    except UnexpectedAlertPresentException:
        return  # the test itself sees the alert
    if faltas:
        caso.fail("%s (%s):\n%s" % (
            estado or "the page", caso.d.execute_script("return location.href")[:200],
            "\n".join(faltas)))


def vigilar(caso):
    """Makes caso.d.get check the page it leaves; caso's tearDown calls
    revisar for the page the test ends on."""
    ir = caso.d.get

    def get(url):
        revisar(caso, "before going to " + url[:100])
        ir(url)
    caso.d.get = get


def revisar_estados(caso, estados):
    """Brings the page to each state of `estados` in turn, (name, function
    that brings it) pairs, and checks it there, each as a subtest."""
    for nombre, ir in estados:
        with caso.subTest(estado=nombre):
            ir()
            revisar(caso, nombre)
