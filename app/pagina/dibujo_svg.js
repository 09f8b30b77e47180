// SPDX-License-Identifier: MIT
// Guardar dibujo: writes the drawing on show, as it is laid out, with the
// stop on show and its pointers, as a standalone SVG file for slides,
// named for the trace and the step (02-insUltimo-paso-9.svg, and
// 02-insUltimo-paso-9.3.svg at its third stop, for a page of
// 02-insUltimo.txt; paso-9.svg for a page of lines with no file). The
// file holds no style sheet, class, shared piece or reference: every
// colour, stroke and font is an attribute of its element, computed from
// the page's style for the light scheme whatever the browser prefers; the
// shared pieces the page reuses (a node's box, q's arrow) are written out
// in each place, each arrow head as a path of its own, and each text as a
// text element.
// Guardar recorrido: writes each stop of the step on show as such a
// drawing on a slide of its own, under the stop's line of code and its
// sentence, all in one ZIP archive (zip.js): 02-insUltimo-paso-9-
// recorrido.zip, holding 02-insUltimo-paso-9.01.svg to
// 02-insUltimo-paso-9.14.svg, each stop numbered as in the page's address
// and padded with zeros, so that the slides sort in the walk's order.
// The page writes it inside a CDATA section, after
// disposicion.js, so it never holds the three characters that end one;
// nor does it hold the characters that would end a script element.
var listasDibujo = (function () {
  'use strict';
  var SVG = 'http://www.w3.org/2000/svg';
  // The attributes that place and shape each kind of element, copied as
  // they are.
  var GEOMETRIA = {
    g: [],
    rect: ['x', 'y', 'width', 'height', 'rx', 'ry'],
    circle: ['cx', 'cy', 'r'],
    ellipse: ['cx', 'cy', 'rx', 'ry'],
    line: ['x1', 'y1', 'x2', 'y2'],
    path: ['d'],
    polygon: ['points'],
    polyline: ['points'],
    text: ['x', 'y', 'dx', 'dy'],
    tspan: ['x', 'y', 'dx', 'dy'],
  };
  var TEXTO = ['font-family', 'font-size', 'font-weight', 'font-style',
               'text-anchor', 'dominant-baseline', 'text-decoration'];
  var TRAZO = ['stroke-width', 'stroke-dasharray', 'stroke-linecap',
               'stroke-linejoin'];

  // "rgb(29, 78, 216)" or "rgba(0, 0, 0, 0.5)" as {hex: '#1d4ed8', alfa},
  // or null for none.
  function color(c) {
    var m = /rgba?\(([^)]*)\)/.exec(c || '');
    if (!m) {
      return null;
    }
    var v = m[1].split(/[\s,\/]+/).filter(function (x) { return x !== ''; });
    var hex = '#';
    for (var i = 0; i < 3; ++i) {
      hex += ('0' + Math.round(parseFloat(v[i])).toString(16)).slice(-2);
    }
    return {hex: hex, alfa: v.length > 3 ? parseFloat(v[3]) : 1};
  }

  // A length as a number of user units: "1.5px" is 1.5.
  function numero(s) {
    return String(parseFloat(s));
  }

  // The custom properties the page's style gives its root outside any
  // media rule: the light scheme's colours (a dark scheme sets them again
  // inside one).
  function propiedadesClaras() {
    var v = {};
    Array.prototype.forEach.call(document.styleSheets, function (hoja) {
      var reglas;
      try {
        reglas = hoja.cssRules;
      } catch (e) {
        return;
      }
      Array.prototype.forEach.call(reglas, function (r) {
        if (r.type !== 1 || r.selectorText !== ':root') {
          return;
        }
        for (var i = 0; i < r.style.length; ++i) {
          var nombre = r.style[i];
          if (nombre.indexOf('--') === 0) {
            v[nombre] = r.style.getPropertyValue(nombre);
          }
        }
      });
    });
    v['--zoom'] = '1';
    return v;
  }

  // Puts in, in drawing `svg`, a copy of what each shared piece shows in
  // its place, so that every shape is an element whose style can be
  // read; a piece the style hides is left out.
  function desplegar(svg) {
    var usos;
    // A piece may hold pieces of its own (a node holds its box): they are
    // put in on the next round.
    while ((usos = svg.querySelectorAll('use')).length > 0) {
      Array.prototype.forEach.call(usos, ponerPieza);
    }
  }
  function ponerPieza(u) {
    var ref = document.getElementById((u.getAttribute('href') ||
        u.getAttributeNS('http://www.w3.org/1999/xlink', 'href') || '').slice(1));
    if (!ref || getComputedStyle(u).display === 'none') {
      u.parentNode.removeChild(u);
      return;
    }
    var g = document.createElementNS(SVG, 'g');
    Array.prototype.forEach.call(u.attributes, function (a) {
      if (a.localName !== 'href' && a.name !== 'x' && a.name !== 'y') {
        g.setAttribute(a.name, a.value);
      }
    });
    var dentro = document.createElementNS(SVG, 'g');
    var x = parseFloat(u.getAttribute('x')) || 0;
    var y = parseFloat(u.getAttribute('y')) || 0;
    if (x || y) {
      dentro.setAttribute('transform', 'translate(' + x + ' ' + y + ')');
    }
    // With its id, which the style's rules may name (#d-caja rect).
    dentro.appendChild(ref.cloneNode(true));
    g.appendChild(dentro);
    u.parentNode.replaceChild(g, u);
  }

  // The fill or stroke `cual` of computed style `cs`, on element `e` of
  // the file.
  function pintura(e, cs, cual) {
    var c = color(cs[cual]);
    if (!c || c.alfa === 0) {
      e.setAttribute(cual, 'none');
      return false;
    }
    e.setAttribute(cual, c.hex);
    var opacidad = c.alfa * parseFloat(cs[cual + 'Opacity']);
    if (opacidad < 1) {
      e.setAttribute(cual + '-opacity', String(+opacidad.toFixed(3)));
    }
    return true;
  }

  // The copy of marker `id` in the copy that holds element `e`.
  function copiaDe(e, id) {
    var svg = e.ownerSVGElement;
    while (svg && svg.ownerSVGElement) {
      svg = svg.ownerSVGElement;
    }
    var v = svg ? svg.querySelectorAll('defs.dibujo-svg-marcadores > marker') : [];
    for (var i = 0; i < v.length; ++i) {
      if (v[i].id === id) {
        return v[i];
      }
    }
    return null;
  }

  function transformacion(cs) {
    var t = cs.transform;
    return t && t !== 'none' ? t.replace(/,\s*/g, ' ') : null;
  }

  // Whether computed style `cs` shrinks its element away to a point, as
  // the style does with the form of a piece not shown (a link's straight
  // or bent form, one of the two places of a released node's words).
  function encogido(cs) {
    var m = /^matrix\(([^)]*)\)$/.exec(cs.transform || '');
    if (!m) {
      return false;
    }
    var v = m[1].split(',').map(parseFloat);
    return v[0] * v[3] - v[1] * v[2] === 0;
  }

  // The arrow head that marker `m` draws at the end of shape `f` (of the
  // page), as a path of the file with `transform` of its own: the marker's
  // shape placed at the end, turned along the last stretch and scaled by
  // the stroke's width, as markers are.
  function punta(f, m, anchoTrazo, transform, documento) {
    var forma = m.querySelector('path');
    if (!forma || !f.getTotalLength) {
      return null;
    }
    var largo = f.getTotalLength();
    var fin = f.getPointAtLength(largo);
    var antes = f.getPointAtLength(Math.max(0, largo - 0.5));
    var angulo = Math.atan2(fin.y - antes.y, fin.x - antes.x) * 180 / Math.PI;
    var caja = m.viewBox.baseVal;
    var escala = m.markerWidth.baseVal.value * anchoTrazo /
        (caja && caja.width ? caja.width : 1);
    var p = documento.createElementNS(SVG, 'path');
    p.setAttribute('d', forma.getAttribute('d'));
    p.setAttribute('transform', (transform ? transform + ' ' : '') +
        'translate(' + +fin.x.toFixed(3) + ' ' + +fin.y.toFixed(3) + ') rotate(' +
        +angulo.toFixed(3) + ') scale(' + +escala.toFixed(4) + ') translate(' +
        -m.refX.baseVal.value + ' ' + -m.refY.baseVal.value + ')');
    var cs = getComputedStyle(forma);
    pintura(p, cs, 'fill');
    p.setAttribute('stroke', 'none');
    return p;
  }

  // Writes element `e` of the copy, shown, into `padre` of the file, with
  // what its computed style gives it, and its children.
  function escribir(e, padre, documento) {
    var nombre = e.localName;
    if (e.namespaceURI !== SVG || !(nombre in GEOMETRIA)) {
      return;
    }
    var cs = getComputedStyle(e);
    if (cs.display === 'none' || cs.visibility !== 'visible' || encogido(cs)) {
      return;
    }
    var transform = transformacion(cs);
    var opaco = parseFloat(cs.opacity) >= 1;
    if (nombre === 'g' && !transform && opaco) {
      // A group that neither moves nor fades what it holds: its children
      // stand in its place.
      Array.prototype.forEach.call(e.children, function (h) {
        escribir(h, padre, documento);
      });
      return;
    }
    var s = documento.createElementNS(SVG, nombre);
    GEOMETRIA[nombre].forEach(function (a) {
      if (e.hasAttribute(a)) {
        s.setAttribute(a, e.getAttribute(a));
      }
    });
    if (transform) {
      s.setAttribute('transform', transform);
    }
    if (!opaco) {
      s.setAttribute('opacity', cs.opacity);
    }
    padre.appendChild(s);
    if (nombre === 'g') {
      Array.prototype.forEach.call(e.children, function (h) {
        escribir(h, s, documento);
      });
      return;
    }
    if (nombre === 'line') {
      s.setAttribute('fill', 'none');  // a line has nothing to fill
    } else {
      pintura(s, cs, 'fill');
    }
    if (nombre === 'text' || nombre === 'tspan') {
      TEXTO.forEach(function (p) {
        var v = p === 'text-decoration' ? cs.textDecorationLine : cs.getPropertyValue(p);
        if (p === 'font-size') {
          v = numero(v);
        }
        if (v && v !== 'none' && v !== 'normal' && v !== 'auto') {
          s.setAttribute(p, v);
        }
      });
      s.setAttribute('stroke', 'none');
      Array.prototype.forEach.call(e.childNodes, function (h) {
        if (h.nodeType === 3) {
          s.appendChild(documento.createTextNode(h.nodeValue));
        } else if (h.nodeType === 1) {
          escribir(h, s, documento);
        }
      });
      return;
    }
    if (pintura(s, cs, 'stroke')) {
      TRAZO.forEach(function (p) {
        var v = cs.getPropertyValue(p);
        if (p === 'stroke-width') {
          v = numero(v);
        } else if (p === 'stroke-dasharray') {
          v = v === 'none' ? '' : v.split(/[\s,]+/).map(numero).join(' ');
        } else if ((p === 'stroke-linecap' && v === 'butt') ||
                   (p === 'stroke-linejoin' && v === 'miter')) {
          v = '';
        }
        if (v) {
          s.setAttribute(p, v);
        }
      });
    }
    var marcador = /url\(["']?#([^"')]+)/.exec(cs.markerEnd || '');
    var m = marcador && copiaDe(e, marcador[1]);
    if (m) {
      var p = punta(e, m, parseFloat(cs.strokeWidth) || 1, transform, documento);
      if (p) {
        padre.appendChild(p);
      }
    }
  }

  // The standalone SVG document of drawing `origen` of the page.
  function documentoDe(origen) {
    // A copy beside the drawing, so that the page's rules reach it as they
    // reach the drawing, with the light scheme's colours on its root; out
    // of sight while it is read, then taken away.
    var copia = origen.cloneNode(true);
    var claras = propiedadesClaras();
    Object.keys(claras).forEach(function (p) {
      copia.style.setProperty(p, claras[p]);
    });
    copia.style.colorScheme = 'light';
    copia.style.position = 'absolute';
    copia.style.left = '-100000px';
    copia.style.top = '0';
    copia.style.backgroundColor = 'var(--papel)';
    copia.removeAttribute('id');
    // The arrow heads' markers, copied in with the ids the style names
    // them by (#d-mq path), so that they take the light colours too.
    var defs = document.createElementNS(SVG, 'defs');
    defs.setAttribute('class', 'dibujo-svg-marcadores');
    Array.prototype.forEach.call(document.querySelectorAll('marker[id]'), function (m) {
      defs.appendChild(m.cloneNode(true));
    });
    copia.appendChild(defs);
    origen.parentNode.insertBefore(copia, origen.nextSibling);
    try {
      desplegar(copia);
      var documento = document.implementation.createDocument(SVG, 'svg', null);
      var raiz = documento.documentElement;
      // The drawing's size in its units, and at the size chosen, as the
      // style lays it out.
      var medidas = getComputedStyle(origen);
      var caja = {x: 0, y: 0};
      ['ancho', 'alto', 'escala'].forEach(function (p) {
        caja[p] = +parseFloat(medidas.getPropertyValue('--' + p)).toFixed(3);
      });
      caja.width = caja.ancho;
      caja.height = caja.alto;
      raiz.setAttribute('width', String(+(caja.ancho * caja.escala).toFixed(3)));
      raiz.setAttribute('height', String(+(caja.alto * caja.escala).toFixed(3)));
      raiz.setAttribute('viewBox', '0 0 ' + caja.ancho + ' ' + caja.alto);
      var titulo = origen.querySelector('title');
      if (titulo) {
        var t = documento.createElementNS(SVG, 'title');
        t.appendChild(documento.createTextNode(titulo.textContent));
        raiz.appendChild(t);
      }
      var fondo = documento.createElementNS(SVG, 'rect');
      ['x', 'y', 'width', 'height'].forEach(function (a) {
        fondo.setAttribute(a, String(caja[a]));
      });
      var papel = color(getComputedStyle(copia).backgroundColor);
      fondo.setAttribute('fill', papel && papel.alfa > 0 ? papel.hex : '#ffffff');
      raiz.appendChild(fondo);
      Array.prototype.forEach.call(copia.children, function (h) {
        escribir(h, raiz, documento);
      });
      return documento;
    } finally {
      copia.parentNode.removeChild(copia);
    }
  }

  var CABECERA_XML = '<?xml version="1.0" encoding="UTF-8"?>\n';

  // The standalone SVG file of drawing `origen` of the page, as text.
  function svgDe(origen) {
    return CABECERA_XML + new XMLSerializer().serializeToString(documentoDe(origen)) + '\n';
  }

  // The drawing of step `paso` that is on show, or undefined.
  function dibujoVisible(paso) {
    return Array.prototype.filter.call(paso.querySelectorAll('svg.cadena'),
        function (s) { return s.getClientRects().length > 0; })[0];
  }

  // The drawing on show and the file's name: the step's, and the stop's
  // when one is on show (as the page's address numbers them).
  function enPantalla() {
    var paso = document.querySelector('section.paso[aria-current]');
    if (!paso) {
      return null;
    }
    var svg = dibujoVisible(paso);
    if (!svg) {
      return null;
    }
    var nombre = prefijo(document.body.getAttribute('data-traza')) + paso.id;
    var ol = paso.querySelector('ol.marcos');
    var frases = paso.querySelectorAll('ol.marcos li[data-linea]');
    for (var k = 0; k < frases.length; ++k) {
      if (frases[k].classList.contains('visto')) {
        nombre += '.' + listasEstado.numerosDeParadas(ol)[k];
        break;
      }
    }
    return {svg: svg, nombre: nombre + '.svg'};
  }

  // What the name of a drawing saved starts with: the name of the trace's
  // file, data-traza of the page's body, without its extension, and a
  // hyphen; nothing for a trace with no file.
  function prefijo(traza) {
    var base = (traza || '').replace(/\.[^.]*$/, '');
    return base ? base + '-' : '';
  }

  // The names of the slides of a walk whose stops listed are `numeros` in
  // it, for step `base` (02-insUltimo-paso-9): each stop's number padded
  // to the width of the last one's, and the archive's name.
  function nombresDeRecorrido(base, numeros) {
    var cifras = String(numeros[numeros.length - 1]).length;
    return {
      archivo: base + '-recorrido.zip',
      diapositivas: numeros.map(function (n) {
        var s = String(n);
        while (s.length < cifras) {
          s = '0' + s;
        }
        return base + '.' + s + '.svg';
      }),
    };
  }

  // Text `t` as XML holds it in a text node or in an attribute's quotes.
  function xml(t) {
    return String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;')
        .replace(/>/g, '&gt;').replace(/"/g, '&quot;');
  }

  function redondo(x) {
    return String(+x.toFixed(2));
  }

  // The words of `texto` in lines that `medir` finds no wider than
  // `ancho`; a word wider alone has a line of its own.
  function partir(texto, ancho, medir) {
    var lineas = [];
    var linea = '';
    texto.split(/\s+/).forEach(function (w) {
      if (w === '') {
        return;
      }
      var mas = linea === '' ? w : linea + ' ' + w;
      if (linea !== '' && medir(mas) > ancho) {
        lineas.push(linea);
        linea = w;
      } else {
        linea = mas;
      }
    });
    if (linea !== '') {
      lineas.push(linea);
    }
    return lineas;
  }

  // The slide of one stop, as the text of a standalone SVG file, from `d`:
  // its title (titulo); its line of code, number (numero) and text
  // (codigo), in a box as the code panel marks the line that has just
  // run; its sentence (frase); and under them the drawing, the text of an
  // svg element (dibujo) `ancho` by `alto` pixels. The texts take the
  // fonts d.fuentes.{codigo, frase} and the colours d.colores.{papel,
  // texto, tenue, realce, actual}; medir(texto, fuente, tamano) gives a
  // text's width in pixels, by which the texts are wrapped to the slide.
  var MARGEN = 24;
  var TAMANO = 18;  // the texts' size, in pixels
  var INTERLINEA = 1.4 * TAMANO;
  var ANCHO_MENOR = 800;
  function diapositiva(d) {
    var ancho = Math.max(ANCHO_MENOR, Math.ceil(d.ancho) + 2 * MARGEN);
    var util = ancho - 2 * MARGEN;
    var c = d.colores;
    var medirCodigo = function (t) { return d.medir(t, d.fuentes.codigo, TAMANO); };
    var medirFrase = function (t) { return d.medir(t, d.fuentes.frase, TAMANO); };
    var trozos = [];
    // A line of text whose top is `arriba`, at `x`: its baseline stands
    // where a line box of INTERLINEA puts it.
    function texto(t, x, arriba, fuente, color, grueso) {
      trozos.push('<text x="' + redondo(x) + '" y="' + redondo(arriba + TAMANO) +
          '" font-family="' + xml(fuente) + '" font-size="' + TAMANO + '"' +
          (grueso ? ' font-weight="700"' : '') + ' fill="' + color + '">' +
          xml(t) + '</text>');
    }
    var y = MARGEN;
    var relleno = 6;
    var sangria = relleno + medirCodigo(d.numero) + 0.6 * TAMANO;
    var codigo = partir(d.codigo, util - sangria - relleno, medirCodigo);
    var caja = Math.max(1, codigo.length) * INTERLINEA + 2 * relleno;
    trozos.push('<rect x="' + MARGEN + '" y="' + y + '" width="' + util + '" height="' +
        redondo(caja) + '" fill="' + c.realce + '" stroke="' + c.actual +
        '" stroke-width="2"/>');
    texto(d.numero, MARGEN + relleno, y + relleno, d.fuentes.codigo, c.tenue, false);
    codigo.forEach(function (l, j) {
      texto(l, MARGEN + sangria, y + relleno + j * INTERLINEA, d.fuentes.codigo,
            c.texto, true);
    });
    y += caja + 0.6 * TAMANO;
    partir(d.frase, util, medirFrase).forEach(function (l) {
      texto(l, MARGEN, y, d.fuentes.frase, c.texto, false);
      y += INTERLINEA;
    });
    y += 0.6 * TAMANO;
    trozos.push('<g transform="translate(' + redondo((ancho - d.ancho) / 2) + ' ' +
        redondo(y) + ')">' + d.dibujo + '</g>');
    var alto = Math.ceil(y + d.alto + MARGEN);
    return CABECERA_XML + '<svg xmlns="' + SVG + '" width="' + ancho + '" height="' +
        alto + '" viewBox="0 0 ' + ancho + ' ' + alto + '"><title>' + xml(d.titulo) +
        '</title><rect x="0" y="0" width="' + ancho + '" height="' + alto +
        '" fill="' + c.papel + '"/>' + trozos.join('') + '</svg>\n';
  }

  // The light scheme's colours of the slides' texts, each as #rrggbb.
  function coloresClaros() {
    var claras = propiedadesClaras();
    var prueba = document.createElement('span');
    document.body.appendChild(prueba);
    var v = {};
    try {
      ['papel', 'texto', 'tenue', 'realce', 'actual'].forEach(function (n) {
        prueba.style.color = claras['--' + n] || '';
        var x = color(getComputedStyle(prueba).color);
        v[n] = x ? x.hex : '#000000';
      });
    } finally {
      document.body.removeChild(prueba);
    }
    return v;
  }

  // The width of a text in the page's fonts, as a canvas measures it.
  var lienzo = null;
  function medir(texto, fuente, tamano) {
    lienzo = lienzo || document.createElement('canvas').getContext('2d');
    lienzo.font = tamano + 'px ' + fuente;
    return lienzo.measureText(texto).width;
  }

  // The slides of the walk of the step view `v` (see pagina.js) has on
  // show, each stop drawn as the page draws it: {archivo, diapositivas},
  // the archive's name and each slide's {nombre, datos}; null for a step
  // with no walk, or while a question on it is open. The stop on show is
  // marked again at the end.
  function recorrido(v) {
    var e = v.estado;
    var i = e.actual;
    if (i < 0 || e.cuantosMarcos(i) === 0 || v.prediccion.abiertaEn(i)) {
      return null;
    }
    var paso = e.pasos[i];
    var frases = e.frases(i);
    var numeros = e.numeros(i);
    var nombres = nombresDeRecorrido(
        prefijo(document.body.getAttribute('data-traza')) + paso.id, numeros);
    var fuente = document.querySelector('#fuentes pre[data-orden="' +
                                        paso.getAttribute('data-orden') + '"]');
    var colores = coloresClaros();
    var fuentes = {codigo: getComputedStyle(fuente || document.body).fontFamily,
                   frase: getComputedStyle(frases[0]).fontFamily};
    var titulo = paso.querySelector('h2').textContent;
    var diapositivas = [];
    try {
      for (var k = 1; k <= frases.length; ++k) {
        v.presentacion.marcar(k);
        var raiz = documentoDe(dibujoVisible(paso)).documentElement;
        var numero = frases[k - 1].getAttribute('data-linea');
        var linea = fuente && fuente.querySelector('[data-linea="' + numero + '"]');
        diapositivas.push({nombre: nombres.diapositivas[k - 1], datos: diapositiva({
          titulo: titulo + ' · parada ' + numeros[k - 1] + ' de ' + e.total(i),
          numero: numero,
          codigo: linea ? linea.textContent.trim() : '',
          frase: frases[k - 1].textContent,
          dibujo: new XMLSerializer().serializeToString(raiz),
          ancho: parseFloat(raiz.getAttribute('width')),
          alto: parseFloat(raiz.getAttribute('height')),
          fuentes: fuentes,
          colores: colores,
          medir: medir,
        })});
      }
    } finally {
      v.presentacion.marcar(e.marco);
    }
    return {archivo: nombres.archivo, diapositivas: diapositivas};
  }

  // Hands `datos` (text or bytes) to the browser's download, as file
  // `nombre` of type `tipo`.
  function descargar(datos, nombre, tipo) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([datos], {type: tipo}));
    a.download = nombre;
    a.hidden = true;
    document.body.appendChild(a);
    a.click();
    document.body.removeChild(a);
    // Once the download has it.
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
  }

  // Saves the drawing on show through the browser's download.
  function guardar() {
    var d = enPantalla();
    if (d) {
      descargar(svgDe(d.svg), d.nombre, 'image/svg+xml');
    }
  }

  // Saves the walk of the step view `v` has on show, as slides in a ZIP
  // archive, through the browser's download. mandos.js binds its button:
  // it needs the view, to mark each stop.
  function guardarRecorrido(v) {
    var r = recorrido(v);
    if (r) {
      descargar(listasZip.zip(r.diapositivas), r.archivo, 'application/zip');
    }
  }

  // The button stands among the page's controls, which the live page puts
  // in after this script runs: one listener on the document serves both.
  if (typeof document !== 'undefined') {
    document.addEventListener('click', function (e) {
      if (e.target && e.target.closest && e.target.closest('#guardar-dibujo')) {
        guardar();
      }
    });
  }

  return {svgDe: svgDe, enPantalla: enPantalla, guardar: guardar,
          guardarRecorrido: guardarRecorrido, recorrido: recorrido,
          diapositiva: diapositiva, nombresDeRecorrido: nombresDeRecorrido};
})();

if (typeof module !== 'undefined') {
  module.exports = listasDibujo;
}
