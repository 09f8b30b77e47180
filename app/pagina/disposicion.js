// SPDX-License-Identifier: MIT
// The size of the listas-traza page's drawings. The page's style lays
// each drawing out, with as many slots to a row as the step's width holds
// at the size chosen; this script chooses that size with A+ and A− (or the
// keys + and -), kept from one visit to the next, and, in presentation,
// the slots to a row and the scale that make the step on show as large as
// the window holds, which it gives the style as --k-elegido and
// --escala-elegida. It reads a drawing's size for a count of slots to a
// row from the style (--ancho-filas, --alto-filas, --bandas), and knows
// no measure of its own.
// The page writes it inside a CDATA section, after pagina.js, so it never
// holds the three characters that end one.
(function () {
  'use strict';
  var TAMANOS = [1, 1.25, 1.5, 1.75, 2, 2.5, 3];
  var CLAVE = 'listas-traza.tamano';
  var MENOR_PRESENTADA = 0.93;  // the smallest scale in presentation
  var tamano = 1;
  var impreso = false;
  var presentando = false;
  var ajustado = null;  // the step fitted to the window in presentation
  var salaAjustada = null;  // the room it was fitted to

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

  // The largest value of custom property `p` in `estilos`, the computed
  // styles of a step's drawings, and at least `menor`.
  function mayor(estilos, p, menor) {
    var v = menor;
    for (var j = 0; j < estilos.length; ++j) {
      v = Math.max(v, parseFloat(estilos[j].getPropertyValue(p)) || 0);
    }
    return v;
  }

  // The slots to a row and the scale that make the drawings of step
  // `paso` as large as the room `ancho` by `alto` holds, the same for all
  // of them, so that a stop drawn on the chain before the step and one on
  // the chain after it are drawn alike: the widest rows decide, and the
  // tallest under the deepest bands. Each drawing's style is asked for
  // once: what getComputedStyle gives follows every count of slots tried.
  function ajustar(paso, ancho, alto) {
    var estilos = Array.prototype.map.call(
        paso.querySelectorAll('svg.cadena'),
        function (svg) { return getComputedStyle(svg); });
    var huecos = mayor(estilos, '--n', 1);
    var mejor = {k: 1, escala: 0};
    var caben = 1;  // the most slots to a row at the smallest scale
    for (var k = 1; k <= huecos; ++k) {
      paso.style.setProperty('--k-elegido', String(k));
      var w = mayor(estilos, '--ancho-filas', 0);
      var h = mayor(estilos, '--alto-filas', 0) + mayor(estilos, '--bandas', 0);
      var e = Math.min(ancho / w, alto / h);
      if (e > mejor.escala) {
        mejor = {k: k, escala: e};
      }
      if (w * MENOR_PRESENTADA <= ancho) {
        caben = k;
      }
    }
    // Never so small that the drawing's smallest text (13 px) comes under
    // 12: a chain too long for the window is drawn at that size, in as many
    // rows as its width takes, and scrolls.
    if (mejor.escala < MENOR_PRESENTADA) {
      mejor = {k: caben, escala: MENOR_PRESENTADA};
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

  // Fits the drawings of `raiz`, the step on show, to the window in
  // presentation; out of it, the style lays them out alone. Only this
  // script lays the step out, once for each event that changes its room or
  // the step: a step shown (mostrado), presentation entered or left, a size
  // chosen, the window resized, the header resized. The last of these
  // follows the others too, in the same frame (a window resized or a size
  // chosen resizes the header): `siCambio` leaves the step as it is when
  // it was fitted last to the room it has now, as its drawings change only
  // as it is shown.
  function disponer(raiz, siCambio) {
    if (ajustado && (ajustado !== raiz || !presentando)) {
      ajustado.style.removeProperty('--k-elegido');
      ajustado.style.removeProperty('--escala-elegida');
      ajustado = null;
    }
    if (!presentando || !raiz || !raiz.classList ||
        !raiz.classList.contains('paso')) {
      return;
    }
    var sala = salaDe(raiz);
    if (siCambio && ajustado === raiz && sala.ancho === salaAjustada.ancho &&
        sala.alto === salaAjustada.alto) {
      return;
    }
    var ajuste = ajustar(raiz, sala.ancho, sala.alto);
    raiz.style.setProperty('--k-elegido', String(ajuste.k));
    raiz.style.setProperty('--escala-elegida', String(ajuste.escala));
    ajustado = raiz;
    salaAjustada = sala;
  }

  function enPantalla() {
    return document.querySelector('section.paso[aria-current]');
  }

  // The layouts of a narrower window for a window that is as narrow at the
  // size chosen, as pagina.css's media queries give them at the first size.
  function anchoEfectivo() {
    var raiz = document.documentElement;
    var ancho = window.innerWidth / tamano;
    raiz.classList.toggle('zoom-sin-indice', tamano > 1 && ancho >= 1000 && ancho < 1200);
    raiz.classList.toggle('zoom-medio', tamano > 1 && ancho < 1000);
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
    // the header's height; the size it comes to is measured again, and in
    // presentation, where a question asked stands over the step, the step
    // is fitted to the room left.
    new ResizeObserver(function () {
      var antes = document.documentElement.classList.contains('compacta');
      cabecera();
      if (presentando ||
          antes !== document.documentElement.classList.contains('compacta')) {
        disponer(enPantalla(), true);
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

  document.addEventListener('DOMContentLoaded', function () {
    // The buttons may come later, with the steps (the live page).
    document.addEventListener('click', function (e) {
      var b = e.target.closest && e.target.closest('#mas, #menos');
      if (b) {
        ampliar(b.id === 'mas' ? 1 : -1);
      }
    });
    actualizarMandos();
    // The window resized lays the step out once a frame, and the page's
    // script then keeps the pointers in sight (alRedimensionar).
    var pendiente = false;
    window.addEventListener('resize', function () {
      if (!pendiente && !impreso) {
        pendiente = true;
        window.requestAnimationFrame(function () {
          pendiente = false;
          anchoEfectivo();
          cabecera();
          disponer(enPantalla());
          if (trasRedimensionar) {
            trasRedimensionar();
          }
        });
      }
    });
    // The style lays the drawings out for paper; the header is left as
    // the screen has it.
    window.addEventListener('beforeprint', function () {
      impreso = true;
    });
    window.addEventListener('afterprint', function () {
      impreso = false;
      cabecera();
    });
    anchoEfectivo();
    cabecera();
    observarCabecera();
  });

  // Takes the controls and the header again, as the live page puts them
  // in with each page of steps it is given.
  function reescritas() {
    actualizarMandos();
    cabecera();
    observarCabecera();
  }

  // Readies the header before pagina.js shows a step, which it then
  // places in sight.
  function preparar() {
    anchoEfectivo();
    cabecera();
    observarCabecera();
  }

  // Step `paso` is shown, or shows another of its stops: in presentation it
  // is fitted to the window.
  function mostrado(paso) {
    disponer(paso);
  }

  // What runs after the step on show is laid out for a window resized: the
  // page's script keeps its pointers in sight.
  var trasRedimensionar = null;
  function alRedimensionar(fn) {
    trasRedimensionar = fn;
  }

  window.listasDisposicion = {mostrado: mostrado, ampliar: ampliar,
    reescritas: reescritas, presentar: presentar, preparar: preparar,
    alRedimensionar: alRedimensionar};
})();
