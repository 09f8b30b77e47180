// SPDX-License-Identifier: MIT
// How the listas-traza page presents the step on show: its stop marked in
// its sentences and on its chain, the line of code the stop stands on,
// what a screen reader is told, and the step, its pointers and its entry
// in the list of steps kept in sight; and presentation, which shows the
// step on show alone, as large as the window holds (disposicion.js lays
// it out), and goes through the steps' stops with PageDown and PageUp.
// Part of the page's script (see pagina.js), written with it inside a
// CDATA section, so it never holds the three characters that end one.
var listasPresentacion = (function () {
  'use strict';

  // Where PageDown (d = 1) or PageUp (d = -1) goes in presentation, from
  // stop `marco` of step `actual` of `n`, whose stops are `cuantos(i)`:
  // each step's stops in turn, then its result, then the next step's
  // stops; {paso, marco} from 0, or null past either end.
  function destinoPresentado(d, actual, marco, n, cuantos) {
    var k = cuantos(actual);
    if (d > 0) {
      if (marco > 0) {
        return {paso: actual, marco: marco < k ? marco + 1 : 0};
      }
      return actual + 1 < n
          ? {paso: actual + 1, marco: cuantos(actual + 1) > 0 ? 1 : 0} : null;
    }
    if (marco === 0 && k > 0) {
      return {paso: actual, marco: k};
    }
    if (marco > 1) {
      return {paso: actual, marco: marco - 1};
    }
    return actual > 0 ? {paso: actual - 1, marco: 0} : null;
  }

  // The height at the window's top that a header staying there covers.
  function altoFijo() {
    var h = document.querySelector('body > header');
    return h && /^(sticky|fixed)$/.test(getComputedStyle(h).position)
        ? Math.max(0, h.getBoundingClientRect().bottom) : 0;
  }

  // Scrolls the page's own document, never a page it stands in (an
  // element's scrollIntoView or focus would scroll that one too), so that
  // the span from `arriba` to `abajo` (window coordinates) is in sight
  // below a header that stays at the top: all of it, or its top when it is
  // taller than the room.
  function alaVista(arriba, abajo) {
    var tope = 6 + altoFijo();
    var fondo = window.innerHeight - 6;
    var d = 0;
    if (arriba < tope || abajo - arriba > fondo - tope) {
      d = arriba - tope;
    } else if (abajo > fondo) {
      d = abajo - fondo;
    }
    if (Math.abs(d) >= 1) {
      window.scrollBy(0, d);
    }
  }

  // Presentation: on (activo true), off, or switched (undefined); view
  // `v`, when it has steps, keeps its step on show in sight.
  function presentar(activo, v) {
    var raiz = document.documentElement;
    if (activo === undefined) {
      activo = !raiz.classList.contains('presentando');
    }
    var boton = document.getElementById('presentar');
    if (boton) {
      boton.setAttribute('aria-pressed', String(activo));
    }
    if (window.listasDisposicion) {
      window.listasDisposicion.presentar(activo);
    } else {
      raiz.classList.toggle('presentando', activo);
    }
    if (v && v.activa()) {
      v.presentacion.seguir(true);
    }
  }
  function presentando() {
    return document.documentElement.classList.contains('presentando');
  }
  // The controls, hidden in presentation, show for a while after the
  // pointer moves.
  var relojMandos = null;
  function mostrarMandos() {
    var raiz = document.documentElement;
    raiz.classList.add('mandos-a-la-vista');
    clearTimeout(relojMandos);
    relojMandos = setTimeout(function () {
      raiz.classList.remove('mandos-a-la-vista');
    }, 2500);
  }

  // The presentation of view `v` (see pagina.js): it sets the step and the
  // stop on show in its state.
  function nueva(v) {
    var estado = v.estado;
    var pasos = estado.pasos;
    var indice = document.getElementById('indice');
    var narracion = document.getElementById('narracion');
    var codigo = document.getElementById('codigo');

    function decir(texto) {
      narracion.textContent = texto;
    }

    // Shows step i at stop k (0 for its result). While a question on it is
    // open, it shows only the chain before it and the operation.
    function mostrar(i, k) {
      i = Math.max(0, Math.min(estado.n - 1, i));
      estado.dibujar(i);
      var cuantos = estado.cuantosMarcos(i);
      var abierta = v.prediccion.abiertaEn(i);
      k = abierta ? 0 : Math.max(0, Math.min(cuantos, k));
      if (i !== estado.actual) {
        v.mandos.parar();
        if (v.prediccion.enCurso() && !abierta) {
          v.prediccion.dejar('sinResponder');
        }
        if (cuantos > 0) {
          v.mandos.antesDePaso(i, cuantos);
        }
      }
      if (estado.actual >= 0) {
        desmarcar(estado.actual);
      }
      estado.actual = i;
      estado.marco = k;
      pasos[i].setAttribute('aria-current', 'step');
      estado.entradas[i].setAttribute('aria-current', 'step');
      ponerMarco(i, k);
      ponerCodigo(i, k);
      // disposicion.js fits the step's drawings to the window in
      // presentation.
      if (window.listasDisposicion) {
        window.listasDisposicion.mostrado(pasos[i]);
      }
      var numero = k > 0 ? estado.numeros(i)[k - 1] : 0;  // in the walk
      v.mandos.mostrado(i, k, cuantos, abierta, numero);
      v.direccion.escribir(i, numero);
      if (abierta) {
        // the question says itself
      } else if (k > 0) {
        decir(dichoDeParada(estado.frases(i)[k - 1]));
      } else {
        decir('Paso ' + (i + 1) + ': ' + estado.textoDe(i, 'code.operacion') +
              '. Cambia: ' + estado.textoDe(i, '.cambios') + '. ' +
              estado.textoDe(i, '.cursor') + '.');
      }
      // Keeps the entry in sight inside the list of steps, without moving
      // the page itself.
      var e = estado.entradas[i];
      if (e.offsetTop < indice.scrollTop) {
        indice.scrollTop = e.offsetTop;
      } else if (e.offsetTop + e.offsetHeight > indice.scrollTop + indice.clientHeight) {
        indice.scrollTop = e.offsetTop + e.offsetHeight - indice.clientHeight;
      }
      verPunteros(i, k);
    }

    // Step i is no longer the one on show, nor any of its stops.
    function desmarcar(i) {
      pasos[i].removeAttribute('aria-current');
      estado.entradas[i].removeAttribute('aria-current');
      ponerMarco(i, 0);
    }

    // Keeps in sight the pointers of stop k of step i and the nodes they
    // stand on, or q and its node at the step's result. When they are too
    // far apart for the window, the walk's own pointers (p, p1, p2) come
    // first: q stands still while they move.
    function verPunteros(i, k) {
      var svg = Array.prototype.filter.call(
          pasos[i].querySelectorAll('svg.antes, svg.despues'),
          function (e) { return e.getClientRects().length > 0; })[0];
      if (!svg) {
        return;
      }
      var piezas = svg.querySelectorAll(k > 0 ? ':scope > g.marco.visto > use'
                                              : ':scope > use.q, :scope > text.qnulo');
      var escala = parseFloat(getComputedStyle(svg).getPropertyValue('--s')) || 1;
      var todos = {arriba: Infinity, abajo: -Infinity};
      var suyos = {arriba: Infinity, abajo: -Infinity};
      var abarcar = function (tramo, arriba, abajo) {
        tramo.arriba = Math.min(tramo.arriba, arriba);
        tramo.abajo = Math.max(tramo.abajo, abajo);
      };
      Array.prototype.forEach.call(piezas, function (u) {
        var r = u.getBoundingClientRect();
        if (r.width === 0 && r.height === 0) {
          return;
        }
        var tramos = [todos];
        if (!/^#d-(pq|nq)$/.test(u.getAttribute('href') || '') && u.tagName !== 'text') {
          tramos.push(suyos);
        }
        var m = /(?:^| )s([0-9]+)(?: |$)/.exec(u.getAttribute('class') || '');
        var g = m && svg.querySelector(':scope > g.s' + m[1]);
        var t = g && (g.querySelector('text') || g.querySelector('rect'));
        tramos.forEach(function (e) {
          abarcar(e, r.top, r.bottom);
          if (t) {
            // The node's box: its value stands in the middle of it.
            var c = t.getBoundingClientRect();
            var medio = (c.top + c.bottom) / 2;
            abarcar(e, medio - 22 * escala, medio + 22 * escala);
          }
        });
      });
      var cabe = suyos.abajo < suyos.arriba ||
          todos.abajo - todos.arriba <= window.innerHeight - altoFijo() - 12;
      var tramo = cabe ? todos : suyos;
      if (tramo.arriba < tramo.abajo) {
        alaVista(tramo.arriba, tramo.abajo);
      }
    }

    // Places the step on show right below the header, as a link to it
    // opens it: from the caption above its heading, if it has one, unless
    // the caption takes more than a third of the window.
    function verTitulo() {
      var s = pasos[estado.actual];
      var r = s.getBoundingClientRect();
      var h = s.querySelector('h2').getBoundingClientRect();
      var arriba = h.top - r.top > window.innerHeight / 3 ? h.top : r.top;
      alaVista(arriba, arriba + window.innerHeight);
    }

    // Marks stop k of step i as the one on show, or none for k = 0: its
    // sentence and its pointers, on the chain before the step or after it.
    function ponerMarco(i, k) {
      var li = estado.frases(i);
      var g = estado.grupos(i);
      for (var j = 0; j < li.length; ++j) {
        li[j].classList.toggle('visto', j === k - 1);
        if (g[j]) {
          g[j].classList.toggle('visto', j === k - 1);
        }
      }
      var tras = k > 0 && li[k - 1].classList.contains('tras');
      pasos[i].classList.toggle('en-marco', k > 0);
      // Before the walk's last stop, the step's result, change and cursor
      // lines are kept for its end when the learner asks so.
      pasos[i].classList.toggle('en-suspenso',
                                v.mandos.resultadoAlFinal() && k > 0 && k < li.length);
      pasos[i].classList.toggle('en-tras', tras);
      var antes = pasos[i].querySelector('svg.antes');
      if (antes) {
        antes.classList.toggle('con-marco', k > 0 && !tras);
      }
      var despues = pasos[i].querySelector('svg.despues');
      despues.classList.toggle('con-marco', tras);
      // The node released is drawn whole while it is unlinked, not freed,
      // and the node given unmarked until it is returned.
      despues.classList.toggle('sin-liberar',
          tras && / d-pp:suelto( |$)/.test(' ' + li[k - 1].getAttribute('data-p')));
      despues.classList.toggle('sin-dado', tras && li[k - 1].hasAttribute('data-sin-dado'));
    }

    // Puts the code of step i's operation in the code panel, as the page
    // holds it once for each operation, and marks the lines of stop k: the
    // line that has just run (aria-current), whose effect the drawing
    // shows, and the line that runs next (class "sigue").
    function ponerCodigo(i, k) {
      if (!codigo) {
        return;
      }
      var orden = pasos[i].getAttribute('data-orden');
      if (codigo.getAttribute('data-orden') !== orden) {
        var fuente = document.querySelector('#fuentes pre[data-orden="' + orden + '"]');
        while (codigo.firstChild) {
          codigo.removeChild(codigo.firstChild);
        }
        if (fuente) {
          Array.prototype.forEach.call(fuente.children, function (e) {
            codigo.appendChild(e.cloneNode(true));
          });
        }
        codigo.setAttribute('data-orden', orden);
        codigo.setAttribute('aria-label', 'Código de ' + orden);
      }
      var li = k > 0 ? estado.frases(i)[k - 1] : null;
      var linea = li ? li.getAttribute('data-linea') : null;
      var sigue = li ? li.getAttribute('data-sigue') : null;
      var marcada = null;
      var proxima = null;
      Array.prototype.forEach.call(codigo.children, function (e) {
        var n = e.getAttribute('data-linea');
        if (linea !== null && n === linea && !marcada) {
          e.setAttribute('aria-current', 'location');
          marcada = e;
        } else {
          e.removeAttribute('aria-current');
        }
        var es = sigue !== null && n === sigue && !proxima;
        e.classList.toggle('sigue', es);
        if (es) {
          proxima = e;
        }
      });
      if (marcada) {
        // In sight inside the panel, without moving the page.
        var arriba = marcada.offsetTop - codigo.offsetTop;
        if (arriba < codigo.scrollTop ||
            arriba + marcada.offsetHeight > codigo.scrollTop + codigo.clientHeight) {
          codigo.scrollTop = Math.max(0, arriba - codigo.clientHeight / 2);
        }
      }
    }

    // What a screen reader is told of stop `li`: its sentence, then the
    // code of its line, which the code panel marks only to the eye.
    function dichoDeParada(li) {
      var linea = codigo && codigo.querySelector(
          '[data-linea="' + li.getAttribute('data-linea') + '"]');
      return li.textContent + (linea ? '. Código: ' +
          linea.textContent.trim().replace(/\s+/g, ' ') : '');
    }

    // Keeps the pointers of the step on show in sight once it is laid out
    // again; in presentation, with the step's top at the window's when
    // `arriba`.
    function seguir(arriba) {
      if (estado.actual < 0) {
        return;
      }
      if (arriba && presentando()) {
        window.scrollBy(0, pasos[estado.actual].getBoundingClientRect().top);
      }
      verPunteros(estado.actual, estado.marco);
    }

    // Presentation's PageDown (d = 1) and PageUp (d = -1).
    function avanzar(d) {
      var actual = estado.actual;
      var f = v.prediccion.enCurso()
          ? (actual + d >= 0 && actual + d < estado.n ? {paso: actual + d, marco: 0} : null)
          : destinoPresentado(d, actual, estado.marco, estado.n, estado.cuantosMarcos);
      if (f) {
        v.mandos.parar();
        v.ir(f.paso, f.marco);
      }
    }

    return {
      mostrar: mostrar,
      desmarcar: desmarcar,
      verTitulo: verTitulo,
      seguir: seguir,
      avanzar: avanzar,
      // Marks the stop on show again, as Resultado al final was switched.
      remarcar: function () { ponerMarco(estado.actual, estado.marco); },
      // Marks stop k of the step on show, and does nothing else: the
      // stop on show stays the one the state holds (Guardar recorrido
      // draws each stop so, and marks that one again).
      marcar: function (k) { ponerMarco(estado.actual, k); },
      decir: decir,
      // What a screen reader was told last.
      dicho: function () { return narracion.textContent; },
    };
  }

  return {
    nueva: nueva,
    presentar: presentar,
    presentando: presentando,
    mostrarMandos: mostrarMandos,
    destinoPresentado: destinoPresentado,
  };
})();

if (typeof module !== 'undefined') {
  module.exports = listasPresentacion;
}
