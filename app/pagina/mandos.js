// SPDX-License-Identifier: MIT
// The controls of the listas-traza page: the step and stop counters, the
// buttons that move between steps and stops, playing the stops at the
// pause chosen, Resultado al final; the listeners on the controls, and the
// page's one listener of keys, with the one rule of which keys a field
// keeps. Part of the page's script (see pagina.js), written with it inside
// a CDATA section, so it never holds the three characters that end one.
var listasMandos = (function () {
  'use strict';

  // The stops of a step go round: its result (0), then each of its
  // `cuantos` stops in turn; d is 1 or -1.
  function vecino(marco, d, cuantos) {
    return (marco + d + cuantos + 1) % (cuantos + 1);
  }

  // The step a key takes the page to from step `actual` of `n`, or
  // undefined for a key that moves between steps not.
  function destinoDeTecla(tecla, actual, n) {
    return {ArrowLeft: actual - 1, ArrowRight: actual + 1, Home: 0,
            End: n - 1}[tecla];
  }

  // The name of element `e`'s tag in capitals: a page read as XML (as
  // WebKitGTK reads a file that declares its namespace) names an input
  // "input", one read as HTML "INPUT".
  function etiqueta(e) {
    return String((e && e.tagName) || '').toUpperCase();
  }

  // Whether element `e` is a text field that holds text, where the arrows,
  // Home and End move the caret.
  function campoConTexto(e) {
    if (!e || e.value === undefined || e.value === '') {
      return false;
    }
    var tipo = (e.type || '').toLowerCase();
    return etiqueta(e) === 'TEXTAREA' ||
        (etiqueta(e) === 'INPUT' && (tipo === 'text' || tipo === 'search'));
  }

  // Whether key `tecla` pressed on element `e` is the element's own, not
  // the page's: the one rule of every key the page takes. In a field (any
  // but a box ticked, so that P still presents from Predecir) a key that
  // writes a character (P, + and -) is the field's; the arrows, Home, End,
  // PageUp and PageDown are a slider's and a number's field's, which they
  // move, and a text field's while it holds text. Any other key (Escape)
  // is the page's.
  function teclaDelCampo(e, tecla) {
    var tipo = String((e && e.type) || '').toLowerCase();
    var campo = Boolean(e) && (e.isContentEditable === true ||
        /^(TEXTAREA|SELECT)$/.test(etiqueta(e)) ||
        (etiqueta(e) === 'INPUT' && tipo !== 'checkbox'));
    if (!campo) {
      return false;
    }
    if (tecla.length === 1) {
      return true;
    }
    if (!/^(Arrow(Left|Right|Up|Down)|Home|End|Page(Up|Down))$/.test(tecla)) {
      return false;
    }
    return (etiqueta(e) === 'INPUT' && (tipo === 'range' || tipo === 'number')) ||
        campoConTexto(e);
  }

  // What the stop counter says of a step with `cuantos` stops listed out
  // of `total` (a string, as the page holds it), at stop k whose number in
  // the walk is `numero`.
  function contadorDeMarco(cuantos, total, k, numero) {
    if (cuantos === 0) {
      return 'Sin recorrido';
    }
    if (k === 0) {
      return 'Resultado (' + total + (total === '1' ? ' parada)' : ' paradas)');
    }
    return 'Parada ' + numero + ' de ' + total;
  }

  // The controls of view `v` (see pagina.js), on the steps of its state.
  function nuevos(v) {
    var contador = document.getElementById('contador');
    var anterior = document.getElementById('anterior');
    var siguiente = document.getElementById('siguiente');
    var contadorMarco = document.getElementById('contador-marco');
    var marcoAnterior = document.getElementById('marco-anterior');
    var marcoSiguiente = document.getElementById('marco-siguiente');
    var reproducir = document.getElementById('reproducir');
    var guardar = document.getElementById('guardar-dibujo');  // dibujo_svg.js
    var guardarRecorrido = document.getElementById('guardar-recorrido');  // the same
    var ritmo = document.getElementById('ritmo');
    var ritmoValor = document.getElementById('ritmo-valor');
    var suspenso = document.getElementById('suspenso');
    var reloj = null;  // the timer of the stops being played

    // Makes control e at least as wide as the widest of `textos` would
    // make it, in its own em so that it scales with the page's size, and
    // never narrower than it was: a control whose text changes then moves
    // nothing after it from under the mouse.
    function fijarAncho(e, textos) {
      var antes = e.textContent;
      var tamano = parseFloat(getComputedStyle(e).fontSize) || 16;
      var ancho = parseFloat(e.style.minWidth) || 0;
      textos.forEach(function (t) {
        e.textContent = t;
        ancho = Math.max(ancho, e.getBoundingClientRect().width / tamano);
      });
      e.textContent = antes;
      e.style.minWidth = Math.ceil(ancho * 100) / 100 + 'em';
    }

    // The controls before the first step is shown; with no steps, each
    // says so and none acts.
    function preparar() {
      mostrarRitmo();
      fijarAncho(reproducir, ['▶ Recorrer', '⏸ Parar']);
      if (v.estado.n === 0) {
        contador.textContent = 'Sin pasos';
        contadorMarco.textContent = '';
        anterior.disabled = siguiente.disabled = guardar.disabled = true;
        marcoAnterior.disabled = marcoSiguiente.disabled = reproducir.disabled = true;
        guardarRecorrido.disabled = true;
      }
    }

    // Step i, with `cuantos` stops listed, is about to be shown: the stop
    // counter is made as wide as the widest it gets for it, the result or
    // the last stop (the page's digits are all as wide).
    function antesDePaso(i, cuantos) {
      var t = v.estado.total(i);
      fijarAncho(contadorMarco, [contadorDeMarco(cuantos, t, 0, null),
                                 contadorDeMarco(cuantos, t, 1, t)]);
    }

    // What the controls say of step i shown at stop k, the stop `numero`
    // of its walk, of its `cuantos` listed; while a question on it is open
    // (`abierta`) its stops can be neither counted nor moved through.
    function mostrado(i, k, cuantos, abierta, numero) {
      var n = v.estado.n;
      contador.textContent = 'Paso ' + (i + 1) + ' de ' + n;
      anterior.disabled = i === 0;
      siguiente.disabled = i === n - 1;
      guardar.disabled = false;
      contadorMarco.textContent = abierta ? '' : contadorDeMarco(cuantos,
          cuantos && v.estado.total(i), k, k > 0 ? String(numero) : null);
      marcoAnterior.disabled = marcoSiguiente.disabled = reproducir.disabled =
          cuantos === 0 || abierta;
      // A walk is saved as the learner sees it: not while asked of.
      guardarRecorrido.disabled = cuantos === 0 || abierta;
    }

    function parar() {
      if (reloj !== null) {
        clearTimeout(reloj);
        reloj = null;
      }
      reproducir.setAttribute('aria-pressed', 'false');
      reproducir.textContent = '▶ Recorrer';
    }

    // Shows the stop d after the one on show (d is 1 or -1), round through
    // the result; not while a question is open.
    function moverMarco(d) {
      var e = v.estado;
      if (v.prediccion.enCurso()) {
        return;
      }
      var cuantos = e.cuantosMarcos(e.actual);
      if (cuantos === 0) {
        return;
      }
      parar();
      v.presentacion.mostrar(e.actual, vecino(e.marco, d, cuantos));
    }

    // Plays the stops of the step on show from the next one to its result,
    // one each pause.
    function tic() {
      var e = v.estado;
      var k = e.marco + 1;
      if (k > e.cuantosMarcos(e.actual)) {
        parar();
        v.presentacion.mostrar(e.actual, 0);
        return;
      }
      v.presentacion.mostrar(e.actual, k);
      reloj = setTimeout(tic, parseInt(ritmo.value, 10));
    }
    function alternar() {
      var e = v.estado;
      if (reloj !== null) {
        parar();
        return;
      }
      if (v.prediccion.enCurso() || e.cuantosMarcos(e.actual) === 0) {
        return;
      }
      reproducir.setAttribute('aria-pressed', 'true');
      reproducir.textContent = '⏸ Parar';
      v.presentacion.mostrar(e.actual, e.marco === 0 ? 1 : e.marco);
      reloj = setTimeout(tic, parseInt(ritmo.value, 10));
    }
    // The pause on show. Its output is a live region, which says again
    // whatever is put in it: it is written only when it changes.
    function mostrarRitmo() {
      var texto = ritmo.value + ' ms';
      if (ritmoValor.textContent !== texto) {
        ritmoValor.textContent = texto;
      }
    }

    return {
      preparar: preparar,
      antesDePaso: antesDePaso,
      mostrado: mostrado,
      parar: parar,
      moverMarco: moverMarco,
      alternar: alternar,
      mostrarRitmo: mostrarRitmo,
      // Whether a step's result, change and cursor lines are kept for the
      // end of its walk (Resultado al final).
      resultadoAlFinal: function () { return suspenso.checked; },
    };
  }

  // Binds `fn` to event `evento` of element `e`, once for each element
  // whatever the calls of iniciar: controls kept across them keep one
  // listener, and those put in anew get theirs.
  var ligados = new WeakMap();
  function ligarUnaVez(e, evento, fn) {
    if (!e) {
      return;
    }
    var hechos = ligados.get(e) || {};
    if (!hechos[evento]) {
      hechos[evento] = true;
      ligados.set(e, hechos);
      e.addEventListener(evento, fn);
    }
  }

  // The listeners on the controls and the steps the document holds now:
  // each acts on the view `vigente()` gives, the one bound last.
  function ligar(vigente) {
    var clics = {
      anterior: function (v) { v.ir(v.estado.actual - 1, 0); },
      siguiente: function (v) { v.ir(v.estado.actual + 1, 0); },
      'marco-anterior': function (v) { v.mandos.moverMarco(-1); },
      'marco-siguiente': function (v) { v.mandos.moverMarco(1); },
      reproducir: function (v) { v.mandos.alternar(); },
      presentar: function (v) { listasPresentacion.presentar(undefined, v); },
      'guardar-recorrido': function (v) { listasDibujo.guardarRecorrido(v); },
      'resp-null': function (v) { v.prediccion.responder('null'); },
      'resp-true': function (v) { v.prediccion.responder('TRUE'); },
      'resp-false': function (v) { v.prediccion.responder('FALSE'); },
      'resp-vueltas-ok': function (v) { v.prediccion.responderNumero(); },
      'resp-impreso-ok': function (v) { v.prediccion.responderTexto(); },
      'resp-ver': function (v) { v.prediccion.ver(); },
    };
    Object.keys(clics).forEach(function (id) {
      ligarUnaVez(document.getElementById(id), 'click', function () {
        if (vigente().activa()) {
          clics[id](vigente());
        }
      });
    });
    // A step picked in the list of steps goes in the address as a link
    // would, but the page places its heading itself: a link's own scroll
    // also scrolls a page this one stands in.
    ligarUnaVez(document.getElementById('indice'), 'click', function (e) {
      var a = e.target.closest && e.target.closest('a[href^="#paso-"]');
      if (!a || e.button !== 0 || e.ctrlKey || e.metaKey || e.shiftKey ||
          e.altKey || !vigente().activa() || !vigente().propia()) {
        return;
      }
      e.preventDefault();
      if (location.hash !== a.getAttribute('href')) {
        history.pushState(null, '', a.getAttribute('href'));
      }
      vigente().alCambiarDireccion();
    });
    ligarUnaVez(document.getElementById('ritmo'), 'input', function () {
      vigente().mandos.mostrarRitmo();
    });
    ligarUnaVez(document.getElementById('predecir'), 'change', function () {
      if (vigente().activa()) {
        vigente().prediccion.alternar();
      }
    });
    ligarUnaVez(document.getElementById('suspenso'), 'change', function () {
      if (vigente().activa()) {
        vigente().presentacion.remarcar();
      }
    });
    // A node of the chain before the step, or its null mark, answers where
    // a node is asked: clicked, or with Enter or Space once it has focus
    // (alPulsar).
    ligarUnaVez(document.querySelector('main'), 'click', function (e) {
      if (vigente().activa()) {
        vigente().prediccion.pulsarNodo(
            e.target.closest('svg.antes g.n, svg.antes g.nulo'));
      }
    });
  }

  // The page's one listener of keys, on the document from the start, for
  // view `v`, the one bound last (null before the first). Enter answers in
  // the number's field and the text field, and Enter or Space on a node
  // asked; + and - choose the size (disposicion.js), even before any step
  // is bound; with the steps, Escape leaves presentation, P switches it,
  // PageDown and PageUp go through it, the up and down arrows go round the
  // stops, and the left and right ones, Home and End, between steps. A key
  // that is a field's own stays the field's (teclaDelCampo), and one with
  // Alt, Control or Meta, or taken already, is left alone, as is one with
  // Shift, but for + (which most keyboards write with it) and -.
  function alPulsar(e, v) {
    var t = e.target;
    v = v && v.activa() ? v : null;
    var nodo = t && t.closest && t.closest('main svg.antes g[tabindex]');
    if (v && e.key === 'Enter' && t === document.getElementById('resp-vueltas')) {
      e.preventDefault();
      v.prediccion.responderNumero();
      return;
    }
    if (v && e.key === 'Enter' && t === document.getElementById('resp-impreso')) {
      e.preventDefault();
      v.prediccion.responderTexto();
      return;
    }
    if (v && nodo && (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      v.prediccion.pulsarNodo(nodo);
      return;
    }
    if (e.altKey || e.ctrlKey || e.metaKey || e.defaultPrevented) {
      return;
    }
    var d = {'+': 1, '-': -1}[e.key];
    if (d !== undefined) {
      if (!teclaDelCampo(t, e.key) && window.listasDisposicion) {
        e.preventDefault();
        window.listasDisposicion.ampliar(d);
      }
      return;
    }
    if (v && !e.shiftKey) {
      teclaDePasos(e, v);
    }
  }

  // The keys of the steps of view `v`, for alPulsar.
  function teclaDePasos(e, v) {
    var presentacion = listasPresentacion;
    if (e.key === 'Escape' && presentacion.presentando()) {
      e.preventDefault();
      presentacion.presentar(false, v);
      return;
    }
    if (teclaDelCampo(e.target, e.key)) {
      return;
    }
    if (e.key === 'p' || e.key === 'P') {
      e.preventDefault();
      presentacion.presentar(undefined, v);
      return;
    }
    if ((e.key === 'PageDown' || e.key === 'PageUp') && presentacion.presentando()) {
      e.preventDefault();
      v.presentacion.avanzar(e.key === 'PageDown' ? 1 : -1);
      return;
    }
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      v.mandos.moverMarco(e.key === 'ArrowDown' ? 1 : -1);
      return;
    }
    var destino = destinoDeTecla(e.key, v.estado.actual, v.estado.n);
    if (destino === undefined) {
      return;
    }
    e.preventDefault();
    v.ir(destino, 0);
  }

  return {
    nuevos: nuevos,
    ligar: ligar,
    alPulsar: alPulsar,
    vecino: vecino,
    destinoDeTecla: destinoDeTecla,
    campoConTexto: campoConTexto,
    teclaDelCampo: teclaDelCampo,
    contadorDeMarco: contadorDeMarco,
  };
})();

if (typeof module !== 'undefined') {
  module.exports = listasMandos;
}
