// SPDX-License-Identifier: MIT
// The script of the listas-traza page. It shows one step at a time, and
// within a step one stop of its walk, on the chain the stop speaks of, with
// its line marked in the code of the operation; it plays the stops, asks
// the learner to predict a step before showing it, and tells a screen
// reader what changed. It reads everything it shows from the page and sends
// nothing anywhere. The page writes it inside a CDATA section, so it never
// holds the three characters that end one (the build refuses them). It
// stands in the page's head: it marks the page as scripted at once, so that
// the steps not on show are never laid out, and waits for the body.
//
// It is made of parts, plain scripts the build writes one after the other
// (cmake/pagina.cmake lists them), this file last: estado.js, the steps and
// the one on show (listasEstado); mandos.js, the controls and the keys
// (listasMandos); prediccion.js, Predecir (listasPrediccion);
// presentacion.js, how the step on show is presented, and presentation
// (listasPresentacion). Each makes its part of a view, the object
// nuevaVista puts together here, which holds each part under its name and
// goes from step to step.
//
// listasPagina binds the page: its iniciar(opciones) binds it to the steps
// the document holds at the time; the page of listas-traza --html calls it
// once, the live page again each time it draws its steps anew. The
// listeners it leaves on the document are bound once and act on the steps
// of the last call. The parts that need no page are plain functions of
// each part, so that node can test them.
var listasPagina = (function () {
  'use strict';

  // The step and stop `hash` names, #paso-N or #paso-N.M from 1, as
  // {paso, marco} from 0 (marco 0 for the step's result), on a page of `n`
  // steps where step i's walk makes `marcos(i)` stops; null when it names
  // none. A stop past the walk names the step's result.
  function leerFragmento(hash, n, marcos) {
    var m = /^#paso-([1-9][0-9]*)(?:\.([1-9][0-9]*))?$/.exec(hash);
    if (!m) {
      return null;
    }
    var i = parseInt(m[1], 10) - 1;
    if (i >= n) {
      return null;
    }
    var k = m[2] ? parseInt(m[2], 10) : 0;
    return {paso: i, marco: k <= marcos(i) ? k : 0};
  }

  // The address of step i at stop k, from 0.
  function fragmento(i, k) {
    return '#paso-' + (i + 1) + (k > 0 ? '.' + k : '');
  }

  // Whether the query of an address (location.search) asks for the form
  // for another site's page: ?incrustada, alone or among other parameters.
  function incrustada(busqueda) {
    return /^\?(?:[^&]*&)*incrustada(?:=[^&]*)?(?:&|$)/.test(busqueda || '');
  }

  // The address the page of listas-traza --html keeps: #paso-N.M. While
  // the page loads, a browser scrolls to the fragment of its address as it
  // is at the time, and a page this one stands in with it: the address is
  // kept here (`ancla`) until the page has loaded, and written then.
  var ancla = null;
  function guardarAncla() {
    if (/^#paso-/.test(location.hash)) {
      ancla = location.hash;
      history.replaceState(history.state, '', location.href.replace(/#.*$/, ''));
    }
    window.addEventListener('load', function () {
      if (ancla !== null && location.hash !== ancla) {
        history.replaceState(history.state, '', ancla);
      }
      ancla = null;
    });
  }
  var direccionPorDefecto = {
    leer: function (n, marcos) {
      return leerFragmento(ancla !== null ? ancla : location.hash, n, marcos);
    },
    escribir: function (i, k) {
      var f = fragmento(i, k);
      if (document.readyState !== 'complete') {
        ancla = f;
      } else if (location.hash !== f) {
        history.replaceState(null, '', f);
      }
    },
  };

  // What the last call of iniciar bound, or null before the first.
  var vista = null;
  var ligado = false;

  // Binds the page to the steps in the document and shows one: the step
  // `opciones.inicial` names ({paso, marco} from 0, reached as a learner
  // reaches it, asking first when predicting), else the one the address
  // names, else the first. `opciones.direccion` reads and writes the
  // address: leer(n, marcos) gives {paso, marco} or null, where marcos(i)
  // is the number of stops step i's walk makes and marco the number in the
  // walk of the stop to show (0 for the result); escribir(i, m) follows
  // the step on show, at stop m of its walk; by default #paso-N.M. A stop
  // counts in the walk whether the page lists it or stands it in a mark of
  // stops left out, so that M is the number the stop counter shows.
  // `opciones.dibujos(i)`, when given, is the markup of step i's drawings,
  // for a page that keeps them out of its noscript elements.
  function iniciar(opciones) {
    opciones = opciones || {};
    if (vista) {
      vista.dejar();
    }
    vista = nuevaVista(opciones.direccion || direccionPorDefecto,
                       opciones.dibujos || null);
    if (!ligado) {
      ligar();
      ligado = true;
    }
    listasMandos.ligar(function () { return vista; });
    if (window.listasDisposicion) {
      window.listasDisposicion.preparar();
    }
    vista.empezar(opciones.inicial);
  }

  // The page's one listener of keys (listasMandos.alPulsar), on the
  // document from the start: + and - choose the size before any step is
  // bound.
  function ligarTeclas() {
    document.addEventListener('keydown', function (e) {
      listasMandos.alPulsar(e, vista);
    });
  }

  // The listeners on the document and the window, bound once.
  function ligar() {
    var presentacion = listasPresentacion;
    // Print shows every step.
    window.addEventListener('beforeprint', function () {
      vista.estado.dibujarTodos();
    });
    window.addEventListener('hashchange', function () {
      if (vista.activa()) {
        vista.alCambiarDireccion();
      }
    });
    ['mousemove', 'pointerdown'].forEach(function (evento) {
      document.addEventListener(evento, function () {
        if (presentacion.presentando()) {
          presentacion.mostrarMandos();
        }
      });
    });
    // disposicion.js lays the step out again for a window resized; its
    // pointers are then kept in sight.
    if (window.listasDisposicion) {
      window.listasDisposicion.alRedimensionar(function () {
        if (presentacion.presentando() && vista.activa()) {
          vista.presentacion.seguir(false);
        }
      });
    }
  }

  // The view of the steps the document holds now, read and written in the
  // address `direccion` (see iniciar), with step i's drawings from
  // `dibujos(i)` when given: its state (estado), controls (mandos),
  // Predecir (prediccion) and presentation (presentacion), and the moves
  // from step to step that take them all.
  function nuevaVista(direccion, dibujos) {
    var v = {direccion: direccion};
    var estado = v.estado = listasEstado.nuevo(dibujos);
    v.mandos = listasMandos.nuevos(v);
    v.prediccion = listasPrediccion.nueva(v);
    v.presentacion = listasPresentacion.nueva(v);

    // Whether there are steps to act on.
    v.activa = function () { return estado.n > 0; };
    // Whether the address is the page's own #paso-N.M.
    v.propia = function () { return direccion === direccionPorDefecto; };

    // Goes to step i at stop k: asks first when the learner predicts and
    // has not been asked on it yet.
    v.ir = function (i, k) {
      i = Math.max(0, Math.min(estado.n - 1, i));
      if (v.prediccion.preguntarAntes(i)) {
        return;
      }
      // Kept for its end, a step with a walk opens on its first stop
      // (presentation's PageDown does so anyway, and its PageUp goes back
      // to the result).
      if (k === 0 && i !== estado.actual && v.mandos.resultadoAlFinal() &&
          !listasPresentacion.presentando()) {
        k = Math.min(1, estado.cuantosMarcos(i));
      }
      v.presentacion.mostrar(i, k);
    };

    // Goes to the step and stop the address names, as a link followed or
    // Back gives it.
    v.alCambiarDireccion = function () {
      var f = direccion.leer(estado.n, estado.paradas);
      if (f) {
        if (f.paso === estado.actual) {
          v.mandos.parar();
          if (!v.prediccion.enCurso()) {
            v.presentacion.mostrar(f.paso, estado.listadaDe(f.paso, f.marco));
          }
        } else {
          v.ir(f.paso, estado.listadaDe(f.paso, f.marco));
        }
        v.presentacion.verTitulo();
      }
    };

    // Shows the first step: `inicial` as a learner goes to it, else the
    // one the address names, else step 1.
    v.empezar = function (inicial) {
      v.mandos.preparar();
      v.prediccion.ocultarRespuestas();
      if (estado.n === 0) {
        return;
      }
      if (inicial) {
        v.ir(inicial.paso, inicial.marco);
        return;
      }
      var f = direccion.leer(estado.n, estado.paradas);
      v.presentacion.mostrar(f ? f.paso : 0, f ? estado.listadaDe(f.paso, f.marco) : 0);
      if (f) {
        v.presentacion.verTitulo();
      }
    };

    // Stops what is under way, before the steps are bound anew; a
    // question open is left unanswered. The step on show is no longer
    // marked, so that a step kept in the page is not shown beside the one
    // the new binding shows.
    v.dejar = function () {
      v.mandos.parar();
      v.prediccion.terminar();
      if (estado.actual >= 0) {
        v.presentacion.desmarcar(estado.actual);
      }
    };

    return v;
  }

  return {
    iniciar: iniciar,
    ligarTeclas: ligarTeclas,
    guardarAncla: guardarAncla,
    leerFragmento: leerFragmento,
    fragmento: fragmento,
    incrustada: incrustada,
  };
})();

if (typeof module !== 'undefined') {
  module.exports = listasPagina;
} else {
  document.documentElement.classList.add('con-js');
  listasPagina.ligarTeclas();
  if (listasPagina.incrustada(location.search)) {
    document.documentElement.classList.add('incrustada');
  }
  // The live page binds the steps itself, each time it draws them.
  if (!document.documentElement.classList.contains('vivo')) {
    listasPagina.guardarAncla();
    document.addEventListener('DOMContentLoaded', function () {
      listasPagina.iniciar();
    });
  }
}
