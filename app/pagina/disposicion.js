// SPDX-License-Identifier: MIT
// The layout of the listas-traza page's drawings. The page draws each chain
// with 8 slots to a row; this script lays the drawings on show out again
// with as many slots to a row as their width holds at the size chosen with
// A+ and A− (or the keys + and -), kept from one visit to the next, so that
// a drawing wraps into more rows instead of shrinking. It rewrites the rules
// that place the slots (the style element #huecos, which gives the page's
// measures), the shared pieces whose link bends down at the end of a row,
// and, in each drawing, which nodes end a row, the rewired link, the band of
// a released node and the drawing's size. For print it lays every drawing
// out for the paper's width. The page writes it inside a CDATA section,
// after pagina.js, so it never holds the three characters that end one.
(function () {
  'use strict';
  var TAMANOS = [1, 1.25, 1.5, 1.75, 2, 2.5, 3];
  var CLAVE = 'listas-traza.tamano';
  // On paper: the CSS pixels a drawing may take, which A4 and Letter hold
  // at the browser's margins, and its scale there, at which 4 nodes fit a
  // row and the smallest text (13 units) stays above 8 points.
  var ANCHO_IMPRESO = 700;
  var ESCALA_IMPRESA = 0.88;
  var MENOR_PRESENTADA = 0.93;  // the smallest scale in presentation
  // The page's measures, from #huecos: the left edge of a row's first
  // slot, where a slot's origin stands in it, from one slot to the next,
  // from one row to the next, the middle of the first row, the room past a
  // row's last column, and the bands under a chain for a released node
  // and for a walk's pointers.
  var x0, centro, hueco, fila, y0, margen, bandaQuitado, bandaPunteros;
  var porFila = 8;  // the slots to a row the rules are written for
  var tamano = 1;
  var impreso = false;
  // In presentation, the scale of the step on show, fitted to the window.
  var presentando = false;
  var escalaPresentada = 1;

  function guardado() {
    try {
      var t = parseFloat(window.localStorage.getItem(CLAVE));
      return TAMANOS.indexOf(t) >= 0 ? t : 1;
    } catch (e) {
      return 1;  // no storage: the size lasts as long as the page
    }
  }
  function ponerTamano(t) {
    tamano = t;
    document.documentElement.style.setProperty('--zoom', String(t));
  }
  ponerTamano(guardado());

  // The scale of the drawings: the size chosen, the window's in
  // presentation, or that of paper.
  function escala() {
    return impreso ? ESCALA_IMPRESA : presentando ? escalaPresentada : tamano;
  }
  function columna(c) {
    return x0 + centro + c * hueco;
  }
  function anchoDe(columnas) {
    return columna(columnas) + margen;
  }
  // As vista_html.cpp draws it: a link to the next slot of the row, or,
  // at the end of a row, bent down to the first slot of the next one,
  // from `desde` units right of the slot's origin (94 for a node, 102 for
  // a mark of nodes left out), past the band of a released node when
  // `banda` says one stands between the two rows.
  function enlace(desde, fin, banda) {
    if (!fin) {
      return 'M' + desde + ' 0H' + (hueco - centro - 2);
    }
    var x = columna(porFila - 1);
    return 'M' + desde + ' 0H110V50H' + (x0 - 18 - x) + 'V' +
        (fila + (banda ? bandaQuitado : 0)) + 'H' + (x0 - 2 - x);
  }
  function huecoDe(e) {
    var m = /(?:^| )s([0-9]+)(?: |$)/.exec(e.getAttribute('class') || '');
    return m ? parseInt(m[1], 10) : -1;
  }

  // Rewrites the slots' rules and the shared pieces for k slots to a row.
  function reglas(k) {
    var estilo = document.getElementById('huecos');
    var n = parseInt(estilo.getAttribute('data-huecos'), 10);
    var v = [];
    for (var i = 0; i < n; ++i) {
      v.push('.s' + i + '{transform:translate(' + columna(i % k) + 'px,' +
             (y0 + Math.floor(i / k) * fila) + 'px)}');
      if (i > 0 && i % k === 0) {
        v.push('.nulo.s' + i + ',.fin.s' + i + '{transform:translate(' +
               columna(k) + 'px,' + (y0 + (i / k - 1) * fila) + 'px)}');
      }
    }
    porFila = k;
    estilo.textContent = v.join('\n');
    document.querySelector('#f path').setAttribute('d', enlace(94, true));
    document.querySelector('#ef path').setAttribute('d', enlace(102, true));
    var fb = document.querySelector('#fb path');
    var efb = document.querySelector('#efb path');
    if (fb && efb) {
      fb.setAttribute('d', enlace(94, true, true));
      efb.setAttribute('d', enlace(102, true, true));
    }
  }

  // Places what stands in a slot of drawing svg on a row after `banda`,
  // the row under which the band of a released node stands, lower by the
  // band, as vista_html.cpp does; the rest as the slots' rules place it.
  // The null mark, and a pointer on it (class "fin"), in a slot that starts
  // a row stands at the end of the row before.
  function bajoLaBanda(svg, banda) {
    var k = porFila;
    var v = svg.querySelectorAll(':scope > [class], :scope > g.marco > use[class]');
    for (var i = 0; i < v.length; ++i) {
      var h = huecoDe(v[i]);
      if (h < 0) {
        continue;
      }
      var atras = h > 0 && h % k === 0 &&
          (v[i].classList.contains('nulo') || v[i].classList.contains('fin'));
      var f = atras ? h / k - 1 : Math.floor(h / k);
      v[i].style.transform = banda >= 0 && f > banda
          ? 'translate(' + columna(atras ? k : h % k) + 'px,' +
            (y0 + f * fila + bandaQuitado) + 'px)'
          : '';
    }
  }

  // Lays one drawing out for the rules in force.
  function dibujo(svg) {
    var marca = porFila + ' ' + escala() + (impreso ? ' papel' : '');
    if (svg.getAttribute('data-dispuesto') === marca) {
      return;
    }
    svg.setAttribute('data-dispuesto', marca);
    var k = porFila;
    var grupos = svg.querySelectorAll(':scope > g.n, :scope > g.elididos');
    var huecos = grupos.length;
    var finDeFila = function (i) {
      return i % k === k - 1 && i + 1 < huecos;
    };
    var filas = Math.max(1, Math.ceil(huecos / k));
    // The band of a released node stands under the row of the slot it
    // stood in, under that slot (under the last one when the null mark
    // that took its place stands at the end of the row before).
    var quitado = svg.querySelector('g.quitado[data-hueco]');
    var h = quitado ? parseInt(quitado.getAttribute('data-hueco'), 10) : -1;
    var alFinal = h > 0 && h === huecos && h % k === 0;
    var banda = h < 0 ? -1 : alFinal ? h / k - 1 : Math.floor(h / k);
    var c = alFinal ? k - 1 : h % k;
    var sobreBanda = function (i) {
      return banda >= 0 && Math.floor(i / k) === banda;
    };
    for (var i = 0; i < huecos; ++i) {
      var nodo = grupos[i].classList.contains('n');
      var pieza = !finDeFila(i) ? (nodo ? '#n' : '#e')
          : sobreBanda(i) ? (nodo ? '#fb' : '#efb') : (nodo ? '#f' : '#ef');
      grupos[i].querySelector('use').setAttribute('href', pieza);
    }
    var cambio = svg.querySelector(':scope > g.enlace path');
    if (cambio) {
      var e = huecoDe(cambio.parentNode);
      cambio.setAttribute('d', enlace(94, finDeFila(e), sobreBanda(e)));
    }
    bajoLaBanda(svg, banda);
    var ancho = anchoDe(Math.min(huecos, k));
    var alto = filas * fila;
    // Room for the pointers of a walk's stops under the chain, on screen:
    // paper shows no stop.
    if (!impreso && (svg.classList.contains('antes') ||
                     svg.querySelector(':scope > g.marco'))) {
      alto += bandaPunteros;
    }
    if (quitado) {
      var yBanda = y0 + banda * fila + 90;
      quitado.setAttribute('transform', 'translate(' + columna(c) + ' 0)');
      quitado.parentNode.setAttribute('transform', 'translate(0 ' + yBanda + ')');
      // Its place in words, on two lines clear of the arrow of a pointer
      // on it: after the arrow in the first column, else ending before it.
      var lugar = quitado.parentNode.querySelector('text.aparte');
      lugar.classList.toggle('izquierda', c !== 0);
      Array.prototype.forEach.call(lugar.querySelectorAll('tspan'), function (t) {
        t.setAttribute('x', String(columna(c) + (c === 0 ? 8 : -20)));
      });
      ancho = Math.max(ancho, 300, columna(c) + 110);
      alto += bandaQuitado;
      // A pointer on the released node stands under it.
      var sueltos = svg.querySelectorAll(':scope > g.marco > use.suelto');
      for (var j = 0; j < sueltos.length; ++j) {
        sueltos[j].setAttribute('transform', 'translate(' + columna(c) + ' ' +
            yBanda + ')');
      }
    }
    svg.setAttribute('viewBox', '0 0 ' + ancho + ' ' + alto);
    svg.setAttribute('width', String(ancho * escala()));
    svg.setAttribute('height', String(alto * escala()));
  }

  // The slots to a row that fit `ancho` CSS pixels at the size chosen.
  function cabenEn(ancho) {
    return Math.max(1, Math.floor((ancho / escala() - anchoDe(0)) / hueco));
  }

  // The slots to a row and the scale that make the drawings of step
  // `paso` as large as the room `ancho` by `alto` holds: the widest of its
  // drawings decides, and the bands under it.
  function ajustar(paso, ancho, alto) {
    var huecos = 1;
    var bandas = 0;
    Array.prototype.forEach.call(paso.querySelectorAll('svg.cadena'), function (svg) {
      huecos = Math.max(huecos,
          svg.querySelectorAll(':scope > g.n, :scope > g.elididos').length);
      var b = svg.classList.contains('antes') || svg.querySelector(':scope > g.marco')
          ? bandaPunteros : 0;
      if (svg.querySelector('g.quitado[data-hueco]')) {
        b += bandaQuitado;
      }
      bandas = Math.max(bandas, b);
    });
    var mejor = {k: 1, escala: 0};
    for (var k = 1; k <= huecos; ++k) {
      var e = Math.min(ancho / anchoDe(Math.min(huecos, k)),
                       alto / (Math.ceil(huecos / k) * fila + bandas));
      if (e > mejor.escala) {
        mejor = {k: k, escala: e};
      }
    }
    // Never so small that the drawing's smallest text (13 px) comes under
    // 12: a chain too long for the window is drawn at that size, in as many
    // rows as its width takes, and scrolls.
    if (mejor.escala < MENOR_PRESENTADA) {
      mejor = {k: Math.max(1, Math.floor((ancho / MENOR_PRESENTADA - anchoDe(0)) / hueco)),
               escala: MENOR_PRESENTADA};
    }
    return mejor;
  }

  // The room for the drawing of a step in presentation: the first column
  // of its grid and the window's height less the step's padding, or, in a
  // narrow window that puts the sentence above it, the step's width (the
  // page scrolls down its rows).
  function salaDe(paso) {
    var estilo = getComputedStyle(paso);
    var alto = window.innerHeight - parseFloat(estilo.paddingTop) -
        parseFloat(estilo.paddingBottom);
    if (estilo.display !== 'grid') {
      return {ancho: paso.clientWidth - parseFloat(estilo.paddingLeft) -
                  parseFloat(estilo.paddingRight),
              alto: Infinity};
    }
    return {ancho: parseFloat(estilo.gridTemplateColumns), alto: alto};
  }

  // Lays out the drawings shown in `raiz` (a step, or the whole page) for
  // the width they have, or for paper while printing.
  function disponer(raiz) {
    var dibujos = (raiz || document).querySelectorAll('div.dibujos');
    if (dibujos.length === 0 || x0 === undefined) {
      return;
    }
    var ancho = impreso ? ANCHO_IMPRESO : dibujos[0].clientWidth;
    var k;
    if (presentando && !impreso && raiz && raiz.classList &&
        raiz.classList.contains('paso')) {
      var sala = salaDe(raiz);
      var ajuste = ajustar(raiz, sala.ancho, sala.alto);
      k = ajuste.k;
      escalaPresentada = ajuste.escala;
    } else if (ancho <= 0) {
      return;  // not on show: laid out when it is
    } else {
      k = cabenEn(ancho);
    }
    if (k !== porFila) {
      reglas(k);
    }
    for (var i = 0; i < dibujos.length; ++i) {
      var svgs = dibujos[i].querySelectorAll('svg.cadena');
      for (var j = 0; j < svgs.length; ++j) {
        dibujo(svgs[j]);
      }
    }
  }

  function enPantalla() {
    return document.querySelector('section.paso[aria-current]');
  }

  // The layouts of a narrower window for a window that is as narrow at the
  // size chosen, as pagina.css's media queries give them at the first size.
  function anchoEfectivo() {
    var raiz = document.documentElement;
    var ancho = window.innerWidth / tamano;
    raiz.classList.toggle('zoom-medio', tamano > 1 && ancho <= 1100);
    raiz.classList.toggle('zoom-estrecho', tamano > 1 && ancho <= 700);
  }

  // Keeps the header within a quarter of the window: compact when it would
  // take more (see .compacta), and gives its height to the style
  // (--alto-cabecera), where the sticky panels and a step's heading stand
  // below it.
  function cabecera() {
    var h = document.querySelector('body > header');
    if (!h || impreso) {
      return;
    }
    var raiz = document.documentElement;
    raiz.classList.remove('compacta');
    if (h.scrollHeight > window.innerHeight / 4) {
      raiz.classList.add('compacta');
    }
    raiz.style.setProperty('--alto-cabecera', h.getBoundingClientRect().height + 'px');
  }
  var observada = null;
  function observarCabecera() {
    var h = document.querySelector('body > header');
    if (!h || h === observada || typeof ResizeObserver === 'undefined') {
      return;
    }
    observada = h;
    // A question shown or a message under the live page's field changes
    // the header's height; the size it comes to is measured again.
    new ResizeObserver(function () {
      var antes = document.documentElement.classList.contains('compacta');
      cabecera();
      if (antes !== document.documentElement.classList.contains('compacta')) {
        disponer(enPantalla());
      }
    }).observe(h);
  }

  // Enters presentation (activo true) or leaves it, laying the step on
  // show out again for the room it has.
  function presentar(activo) {
    presentando = Boolean(activo);
    document.documentElement.classList.toggle('presentando', presentando);
    cabecera();
    disponer(enPantalla());
  }
  // Makes everything a size larger (d = 1) or smaller (d = -1).
  function ampliar(d) {
    var i = TAMANOS.indexOf(tamano) + d;
    if (i < 0 || i >= TAMANOS.length) {
      return;
    }
    ponerTamano(TAMANOS[i]);
    anchoEfectivo();
    cabecera();
    try {
      window.localStorage.setItem(CLAVE, String(tamano));
    } catch (e) {
      // kept for this visit only
    }
    actualizarMandos();
    disponer(enPantalla());
  }
  function actualizarMandos() {
    var mas = document.getElementById('mas');
    var menos = document.getElementById('menos');
    if (mas) {
      mas.disabled = tamano === TAMANOS[TAMANOS.length - 1];
      menos.disabled = tamano === TAMANOS[0];
    }
  }

  // Reads the page's measures from #huecos, whose rules place the slots
  // 8 to a row as the page writes them; false while it gives none.
  function medir() {
    var estilo = document.getElementById('huecos');
    var medidas = estilo && estilo.getAttribute('data-medidas');
    if (!medidas) {
      return false;
    }
    var m = medidas.split(' ').map(Number);
    x0 = m[0]; centro = m[1]; hueco = m[2]; fila = m[3]; y0 = m[4];
    margen = m[5]; bandaQuitado = m[6]; bandaPunteros = m[7];
    porFila = 8;
    return true;
  }

  document.addEventListener('DOMContentLoaded', function () {
    // The buttons may come later, with the steps (the live page).
    document.addEventListener('click', function (e) {
      var b = e.target.closest && e.target.closest('#mas, #menos');
      if (b) {
        ampliar(b.id === 'mas' ? 1 : -1);
      }
    });
    actualizarMandos();
    document.addEventListener('keydown', function (e) {
      var t = e.target;
      if (e.altKey || e.ctrlKey || e.metaKey || e.defaultPrevented ||
          (t && (t.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(t.tagName)))) {
        return;
      }
      var d = {'+': 1, '-': -1}[e.key];
      if (d !== undefined) {
        e.preventDefault();
        ampliar(d);
      }
    });
    var pendiente = false;
    window.addEventListener('resize', function () {
      if (!pendiente && !impreso) {
        pendiente = true;
        window.requestAnimationFrame(function () {
          pendiente = false;
          anchoEfectivo();
          cabecera();
          disponer(enPantalla());
        });
      }
    });
    // Registered after pagina.js's, which draws every step first.
    window.addEventListener('beforeprint', function () {
      impreso = true;
      disponer(document);
    });
    window.addEventListener('afterprint', function () {
      impreso = false;
      cabecera();
      disponer(enPantalla());
    });
    anchoEfectivo();
    cabecera();
    observarCabecera();
    if (medir()) {
      disponer(enPantalla());
    }
  });

  // Takes #huecos as its page wrote it again, as the live page does with
  // each page of steps it is given.
  function reescritas() {
    if (medir()) {
      actualizarMandos();
    }
    cabecera();
    observarCabecera();
  }

  // Readies the page's measures and its header before pagina.js shows a
  // step, which it then places in sight.
  function preparar() {
    if (x0 === undefined) {
      medir();
    }
    anchoEfectivo();
    cabecera();
    observarCabecera();
  }

  window.listasDisposicion = {disponer: disponer, ampliar: ampliar,
    reescritas: reescritas, presentar: presentar, preparar: preparar};
})();
