// SPDX-License-Identifier: MIT
// Predecir on the listas-traza page: with it ticked, a step not yet asked
// about shows first only the chain before it and the operation, with
// questions on what it will do (where q will stand, how many times its
// loop checks its condition, what it returns), answered with the buttons,
// the number's field or a node of the chain; each answer is marked, and
// the score kept. Part of the page's script (see pagina.js), written with
// it inside a CDATA section, so it never holds the three characters that
// end one.
var listasPrediccion = (function () {
  'use strict';

  // The verdict on a prediction: each question's answer marked right or
  // wrong, or left unanswered, as the page says it, and how many were right.
  function calificar(preguntas, respuestas) {
    var bien = 0;
    var dichos = preguntas.map(function (p, j) {
      if (j >= respuestas.length) {
        return p.que + ': sin responder; ' + p.solucion;
      }
      var acierto = respuestas[j] === p.esperado;
      bien += acierto ? 1 : 0;
      return p.que + ': ' + (acierto ? '✓ bien' : '✗ no; ' + p.solucion);
    });
    return {texto: dichos.join('. ') + '.', bien: bien};
  }

  // The score: every question asked, right, wrong, left unanswered by
  // moving on, and seen before answering by switching Predecir off.
  function textoAciertos(cuenta) {
    var total = cuenta.bien + cuenta.mal + cuenta.sinResponder + cuenta.vistas;
    var v = 'Aciertos: ' + cuenta.bien + ' de ' + total;
    if (cuenta.sinResponder > 0) {
      v += ' · ' + cuenta.sinResponder + ' sin responder';
    }
    if (cuenta.vistas > 0) {
      v += ' · ' + cuenta.vistas + (cuenta.vistas === 1 ? ' vista' : ' vistas');
    }
    return v;
  }

  // The score of the predictions, kept across calls of iniciar.
  var cuenta = {bien: 0, mal: 0, sinResponder: 0, vistas: 0};

  // The prediction of view `v` (see pagina.js), on the steps of its state.
  function nueva(v) {
    var pasos = v.estado.pasos;
    var predecir = document.getElementById('predecir');
    var aciertos = document.getElementById('aciertos');
    var prediccion = document.getElementById('prediccion');
    var pregunta = document.getElementById('pregunta');
    var veredicto = document.getElementById('veredicto');
    var respNull = document.getElementById('resp-null');
    var respTrue = document.getElementById('resp-true');
    var respFalse = document.getElementById('resp-false');
    var respNumero = document.getElementById('resp-numero');
    var respVueltas = document.getElementById('resp-vueltas');
    // The control that moves on to the next step, whose question is the
    // next thing to answer.
    var siguiente = document.getElementById('siguiente');
    // The prediction under way: the step, its questions and the answers so
    // far; and the steps already asked, which are not asked again.
    var prediciendo = null;
    var predichos = {};

    // Whether a question on step i is open.
    function abiertaEn(i) {
      return prediciendo !== null && prediciendo.paso === i;
    }

    // The questions on step i, from what the page says the step does.
    function preguntas(i) {
      v.estado.dibujar(i);
      var textoDe = v.estado.textoDe;
      var s = pasos[i];
      var p = [];
      var op = textoDe(i, 'code.operacion');
      if (s.hasAttribute('data-prever-q')) {
        p.push({que: 'q', esperado: s.getAttribute('data-prever-q'),
                texto: '¿Dónde quedará q tras ' + op +
                       '? Elija su nodo en la cadena, o null.',
                solucion: textoDe(i, '.cursor')});
      }
      if (s.hasAttribute('data-prever-vueltas')) {
        var veces = s.getAttribute('data-prever-vueltas');
        // loBorramos has no loop of its own: it is loEncuentro's, which
        // it calls.
        var bucle = s.getAttribute('data-orden') === 'loBorramos'
                        ? 'del bucle de loEncuentro, al que llama ' : 'del bucle en ';
        p.push({que: 'condición del bucle', esperado: veces,
                texto: '¿Cuántas veces se comprueba la condición ' + bucle +
                       op + '? Escriba el número.',
                solucion: 'se comprueba ' + veces + (veces === '1' ? ' vez' : ' veces')});
      }
      if (s.hasAttribute('data-prever-resultado')) {
        p.push({que: 'resultado', esperado: s.getAttribute('data-prever-resultado'),
                texto: '¿Qué devuelve ' + op + '? TRUE o FALSE.',
                solucion: textoDe(i, '.resultado')});
      }
      if (s.hasAttribute('data-prever-dado')) {
        p.push({que: 'nodo devuelto', esperado: s.getAttribute('data-prever-dado'),
                texto: '¿Qué nodo devuelve ' + op + '? Elija el nodo, o null.',
                solucion: textoDe(i, '.resultado')});
      }
      return s.querySelector('svg.antes') ? p : [];
    }

    // Asks on step i, which the learner is going to, when Predecir is on
    // and the step was not asked on yet: shows it with its first question.
    // Whether it asked.
    function preguntarAntes(i) {
      if (!predecir.checked || i === v.estado.actual || predichos[i]) {
        return false;
      }
      var p = preguntas(i);
      if (p.length === 0) {
        return false;
      }
      if (prediciendo) {
        dejar('sinResponder');
      }
      predichos[i] = true;
      prediciendo = {paso: i, preguntas: p, respuestas: []};
      pasos[i].classList.add('prediciendo');
      veredicto.textContent = '';
      prediccion.hidden = false;
      v.presentacion.mostrar(i, 0);
      preguntar();
      return true;
    }

    // The nodes of the chain before the step on show, and its null mark,
    // as controls a keyboard reaches while a node is asked, named by their
    // place and value; plain drawing otherwise. A drawing that holds
    // controls is a group of them, no longer one picture.
    function nodosComoMandos(i, activos) {
      var antes = pasos[i].querySelector('svg.antes');
      if (!antes) {
        return;
      }
      antes.setAttribute('role', activos ? 'group' : 'img');
      Array.prototype.forEach.call(antes.querySelectorAll('g.n, g.nulo'), function (g) {
        var nombre = g.querySelector(':scope > title');
        if (nombre) {
          g.removeChild(nombre);
        }
        if (!activos) {
          g.removeAttribute('tabindex');
          g.removeAttribute('role');
          return;
        }
        var t = g.querySelectorAll('text');
        g.setAttribute('tabindex', '0');
        g.setAttribute('role', 'button');
        // Named by a title, which a pointer shows too: the value and the
        // count drawn in a node are what it holds, not a label of it.
        nombre = document.createElementNS('http://www.w3.org/2000/svg', 'title');
        nombre.textContent = g.classList.contains('nulo') ? 'null' :
            v.estado.lugarDe(g) + '.º nodo, valor ' + t[0].textContent +
            ', cuenta ' + t[1].textContent;
        g.insertBefore(nombre, g.firstChild);
      });
    }

    function preguntar() {
      var p = prediciendo.preguntas[prediciendo.respuestas.length];
      pregunta.textContent = p.texto;
      var nodo = p.que === 'q' || p.que === 'nodo devuelto';
      respNull.hidden = !nodo;
      respTrue.hidden = respFalse.hidden = p.que !== 'resultado';
      respNumero.hidden = p.que !== 'condición del bucle';
      respVueltas.value = '';
      respVueltas.removeAttribute('aria-invalid');
      veredicto.textContent = '';
      nodosComoMandos(prediciendo.paso, nodo);
      v.presentacion.decir(p.texto);
    }

    // Hides the ways to answer, as when no question is open.
    function ocultarRespuestas() {
      respNull.hidden = respTrue.hidden = respFalse.hidden = respNumero.hidden = true;
    }

    // Ends the prediction under way, before all its questions were
    // answered: the answers given are marked, the rest counted as left
    // unanswered (`como` 'sinResponder') or seen ('vistas').
    function dejar(como) {
      var p = prediciendo;
      var juicio = calificar(p.preguntas, p.respuestas);
      cuenta.bien += juicio.bien;
      cuenta.mal += p.respuestas.length - juicio.bien;
      cuenta[como] += p.preguntas.length - p.respuestas.length;
      cerrar();
      aciertos.textContent = textoAciertos(cuenta);
      return juicio;
    }
    function cerrar() {
      pasos[prediciendo.paso].classList.remove('prediciendo');
      nodosComoMandos(prediciendo.paso, false);
      prediciendo = null;
      ocultarRespuestas();
    }

    function responder(valor) {
      if (!prediciendo) {
        return;
      }
      prediciendo.respuestas.push(valor);
      if (prediciendo.respuestas.length < prediciendo.preguntas.length) {
        preguntar();
        enfocarPregunta();
        return;
      }
      cerrarPregunta('sinResponder', ':');
      // The next thing to answer is the next step's question.
      (siguiente.disabled ? veredicto : siguiente).focus({preventScroll: true});
    }
    // The focus, once an answer is given, on what answers the next
    // question: the number's field, TRUE, or the first node of the chain
    // (null when it has none).
    function enfocarPregunta() {
      var que = prediciendo.preguntas[prediciendo.respuestas.length].que;
      var e = que === 'condición del bucle' ? respVueltas
          : que === 'resultado' ? respTrue
          : pasos[prediciendo.paso].querySelector('svg.antes g[tabindex]') || respNull;
      e.focus({preventScroll: true});
    }
    // Ends the question open on its step, the questions left counted
    // `como`, and shows the step under `cabecera` with the verdict.
    function cerrarPregunta(como, cabecera) {
      var i = prediciendo.paso;
      var juicio = dejar(como);
      pregunta.textContent = 'Paso ' + (i + 1) + cabecera;
      veredicto.textContent = juicio.texto;
      v.presentacion.mostrar(i, 0);
      v.presentacion.decir(veredicto.textContent + ' ' + aciertos.textContent + '. ' +
                           v.presentacion.dicho());
    }
    function responderNumero() {
      if (!prediciendo || respNumero.hidden) {
        return;
      }
      var n = respVueltas.value.trim();
      if (!/^[0-9]+$/.test(n)) {
        // Said on screen, beside the field, as to a screen reader.
        veredicto.textContent = n === ''
            ? 'Escriba un número entero, de 0 en adelante.'
            : '«' + n + '» no vale: escriba un número entero, de 0 en adelante.';
        respVueltas.setAttribute('aria-invalid', 'true');
        v.presentacion.decir(veredicto.textContent);
        respVueltas.focus({preventScroll: true});
        return;
      }
      responder(String(parseInt(n, 10)));
    }
    // A click on node or null mark g of a drawing, which answers where a
    // node is asked.
    function pulsarNodo(g) {
      if (!g || !prediciendo || !pasos[prediciendo.paso].contains(g)) {
        return;
      }
      var que = prediciendo.preguntas[prediciendo.respuestas.length].que;
      if (que === 'q' || que === 'nodo devuelto') {
        responder(g.classList.contains('nulo') ? 'null' : v.estado.lugarDe(g));
      }
    }

    // Predecir switched: off while a question is open shows the step, the
    // questions left counted as seen; on asks from the next step.
    function alternar() {
      if (!predecir.checked && prediciendo) {
        cerrarPregunta('vistas', ' (visto antes de responder):');
        return;
      }
      prediccion.hidden = !predecir.checked || !veredicto.textContent;
    }

    // Stops the prediction, before the steps are bound anew: a question
    // open is left unanswered, and the panel hidden.
    function terminar() {
      if (prediciendo) {
        dejar('sinResponder');
      }
      prediccion.hidden = true;
    }

    return {
      // Whether a question is open, on any step.
      enCurso: function () { return prediciendo !== null; },
      abiertaEn: abiertaEn,
      preguntarAntes: preguntarAntes,
      ocultarRespuestas: ocultarRespuestas,
      dejar: dejar,
      responder: responder,
      responderNumero: responderNumero,
      pulsarNodo: pulsarNodo,
      alternar: alternar,
      terminar: terminar,
    };
  }

  return {nueva: nueva, calificar: calificar, textoAciertos: textoAciertos};
})();

if (typeof module !== 'undefined') {
  module.exports = listasPrediccion;
}
