// The script of the listas-traza page. It shows one step at a time, and
// within a step one frame of its walk; it plays the frames, asks the
// learner to predict a step before showing it, and tells a screen reader
// what changed. It reads everything it shows from the page and sends
// nothing anywhere. The page writes it inside a CDATA section, so it never
// holds the three characters that end one (the build refuses them). It
// stands in the page's head: it marks the page as scripted at once, so that
// the steps not on show are never laid out, and waits for the body.
//
// Everything is in listasPagina. Its iniciar(opciones) binds the page to
// the steps the document holds at the time; the page of listas-traza
// --html calls it once, the live page again each time it draws its steps
// anew. The listeners it leaves on the document are bound once and act on
// the steps of the last call. The parts that need no page are plain
// functions of listasPagina too, so that node can test them.
var listasPagina = (function () {
  'use strict';

  // The step and frame `hash` names, #paso-N or #paso-N.M from 1, as
  // {paso, marco} from 0 (marco 0 for the step's result), on a page of `n`
  // steps where step i has `marcos(i)` frames; null when it names none. A
  // frame past the walk names the step's result.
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

  // The address of step i at frame k, from 0.
  function fragmento(i, k) {
    return '#paso-' + (i + 1) + (k > 0 ? '.' + k : '');
  }

  // The frames of a step go round: its result (0), then each of its
  // `cuantos` frames in turn; d is 1 or -1.
  function vecino(marco, d, cuantos) {
    return (marco + d + cuantos + 1) % (cuantos + 1);
  }

  // The step a key takes the page to from step `actual` of `n`, or
  // undefined for a key that moves between steps not.
  function destinoDeTecla(tecla, actual, n) {
    return {ArrowLeft: actual - 1, ArrowRight: actual + 1, Home: 0,
            End: n - 1}[tecla];
  }

  // Whether a key pressed on element `e` is the element's own: a text
  // field that holds text keeps its arrows, Home and End.
  function campoConTexto(e) {
    if (!e || e.value === undefined || e.value === '') {
      return false;
    }
    var tipo = (e.type || '').toLowerCase();
    return e.tagName === 'TEXTAREA' ||
        (e.tagName === 'INPUT' && (tipo === 'text' || tipo === 'search'));
  }

  // The verdict on a prediction: each question's answer marked right or
  // wrong, as the page says it, and how many were right.
  function calificar(preguntas, respuestas) {
    var bien = 0;
    var dichos = preguntas.map(function (p, j) {
      var acierto = respuestas[j] === p.esperado;
      bien += acierto ? 1 : 0;
      return p.que + ': ' + (acierto ? '✓ bien' : '✗ no; ' + p.solucion);
    });
    return {texto: dichos.join('. ') + '.', bien: bien};
  }

  // What the frame counter says of a step with `cuantos` frames drawn out
  // of `vueltas` (a string, as the page holds it), at frame k whose walk's
  // number is `vuelta`.
  function contadorDeMarco(cuantos, vueltas, k, vuelta) {
    if (cuantos === 0) {
      return 'Sin recorrido';
    }
    if (k === 0) {
      return 'Resultado (' + vueltas + (vueltas === '1' ? ' vuelta)' : ' vueltas)');
    }
    return 'Vuelta ' + vuelta + ' de ' + vueltas;
  }

  // The address the page of listas-traza --html keeps: #paso-N.M.
  var direccionPorDefecto = {
    leer: function (n, marcos) {
      return leerFragmento(location.hash, n, marcos);
    },
    escribir: function (i, k) {
      var f = fragmento(i, k);
      if (location.hash !== f) {
        history.replaceState(null, '', f);
      }
    },
  };

  // The score of the predictions, kept across calls of iniciar.
  var bien = 0;
  var preguntadas = 0;
  // What the last call of iniciar bound, or null before the first.
  var vista = null;
  var ligado = false;

  // Binds the page to the steps in the document and shows one: the step
  // `opciones.inicial` names ({paso, marco} from 0, reached as a learner
  // reaches it, asking first when predicting), else the one the address
  // names, else the first. `opciones.direccion` reads and writes the
  // address: leer(n, marcos) gives {paso, marco} or null, escribir(i, k)
  // follows the step on show; by default #paso-N.M. `opciones.dibujos(i)`,
  // when given, is the markup of step i's drawings, for a page that keeps
  // them out of its noscript elements.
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
    ligarControles();
    vista.empezar(opciones.inicial);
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

  // The listeners on the controls and the steps: each acts on the view
  // bound last.
  function ligarControles() {
    var clics = {
      anterior: function (v) { v.ir(v.actual() - 1, 0); },
      siguiente: function (v) { v.ir(v.actual() + 1, 0); },
      'marco-anterior': function (v) { v.moverMarco(-1); },
      'marco-siguiente': function (v) { v.moverMarco(1); },
      reproducir: function (v) { v.alternar(); },
      'resp-null': function (v) { v.responder('null'); },
      'resp-true': function (v) { v.responder('TRUE'); },
      'resp-false': function (v) { v.responder('FALSE'); },
    };
    Object.keys(clics).forEach(function (id) {
      ligarUnaVez(document.getElementById(id), 'click', function () {
        if (vista.activa()) {
          clics[id](vista);
        }
      });
    });
    ligarUnaVez(document.getElementById('ritmo'), 'input', function () {
      vista.mostrarRitmo();
    });
    ligarUnaVez(document.getElementById('predecir'), 'change', function () {
      if (vista.activa()) {
        vista.alternarPrediccion();
      }
    });
    ligarUnaVez(document.querySelector('main'), 'click', function (e) {
      if (vista.activa()) {
        vista.pulsarNodo(e.target.closest('svg.antes g.n'));
      }
    });
  }

  // The listeners on the document and the window, bound once.
  function ligar() {
    // Print shows every step.
    window.addEventListener('beforeprint', function () {
      vista.dibujarTodos();
    });
    window.addEventListener('hashchange', function () {
      if (vista.activa()) {
        vista.alCambiarDireccion();
      }
    });
    document.addEventListener('keydown', function (e) {
      if (vista.activa()) {
        vista.tecla(e);
      }
    });
  }

  // The steps the document holds now, and what is on show of them.
  function nuevaVista(direccion, dibujos) {
    var pasos = document.querySelectorAll('section.paso');
    var indice = document.getElementById('indice');
    var entradas = document.querySelectorAll('#indice a');
    var contador = document.getElementById('contador');
    var anterior = document.getElementById('anterior');
    var siguiente = document.getElementById('siguiente');
    var contadorMarco = document.getElementById('contador-marco');
    var marcoAnterior = document.getElementById('marco-anterior');
    var marcoSiguiente = document.getElementById('marco-siguiente');
    var reproducir = document.getElementById('reproducir');
    var ritmo = document.getElementById('ritmo');
    var ritmoValor = document.getElementById('ritmo-valor');
    var predecir = document.getElementById('predecir');
    var aciertos = document.getElementById('aciertos');
    var prediccion = document.getElementById('prediccion');
    var pregunta = document.getElementById('pregunta');
    var veredicto = document.getElementById('veredicto');
    var respNull = document.getElementById('resp-null');
    var respTrue = document.getElementById('resp-true');
    var respFalse = document.getElementById('resp-false');
    var narracion = document.getElementById('narracion');
    var n = pasos.length;
    var actual = -1;
    var marco = 0;  // the frame on show, from 1; 0 for the step's result
    var reloj = null;  // the timer of the frames being played
    // The prediction under way: the step, its questions and the answers so
    // far; and the steps already predicted, which are not asked again.
    var prediciendo = null;
    var predichos = {};

    // Draws step i's chains, which the page holds as text inside a noscript
    // element while a script runs; a page read as XML holds them as elements.
    function dibujar(i) {
      var ns = pasos[i].querySelector('noscript.dibujos');
      if (!ns) {
        return;
      }
      var div = document.createElement('div');
      div.className = 'dibujos';
      if (dibujos) {
        div.innerHTML = dibujos(i);
      } else if (ns.firstElementChild) {
        while (ns.firstChild) {
          div.appendChild(ns.firstChild);
        }
      } else {
        div.innerHTML = ns.textContent;
      }
      ns.parentNode.replaceChild(div, ns);
    }

    function frases(i) {
      return pasos[i].querySelectorAll('ol.marcos li[data-vuelta]');
    }
    function cuantosMarcos(i) {
      return frases(i).length;
    }
    // How many frames the walk of step i has, drawn or not.
    function vueltas(i) {
      return pasos[i].querySelector('ol.marcos').getAttribute('data-vueltas');
    }
    function grupos(i) {
      return pasos[i].querySelectorAll('svg.antes g.marco');
    }
    function textoDe(i, selector) {
      var e = pasos[i].querySelector(selector);
      return e ? e.textContent : '';
    }
    function decir(texto) {
      narracion.textContent = texto;
    }

    function parar() {
      if (reloj !== null) {
        clearTimeout(reloj);
        reloj = null;
      }
      reproducir.setAttribute('aria-pressed', 'false');
      reproducir.textContent = '▶ Recorrer';
    }

    // Shows step i at frame k (0 for its result).
    function mostrar(i, k) {
      i = Math.max(0, Math.min(n - 1, i));
      dibujar(i);
      var cuantos = cuantosMarcos(i);
      k = Math.max(0, Math.min(cuantos, k));
      var otroPaso = i !== actual;
      if (otroPaso) {
        parar();
        terminarPrediccion();
      }
      if (actual >= 0) {
        pasos[actual].removeAttribute('aria-current');
        entradas[actual].removeAttribute('aria-current');
        ponerMarco(actual, 0);
      }
      actual = i;
      marco = k;
      pasos[i].setAttribute('aria-current', 'step');
      entradas[i].setAttribute('aria-current', 'step');
      ponerMarco(i, k);
      // disposicion.js lays the step's drawings out for the width on show.
      if (window.listasDisposicion) {
        window.listasDisposicion.disponer(pasos[i]);
      }
      contador.textContent = 'Paso ' + (i + 1) + ' de ' + n;
      anterior.disabled = i === 0;
      siguiente.disabled = i === n - 1;
      contadorMarco.textContent = contadorDeMarco(cuantos, cuantos && vueltas(i), k,
          k > 0 ? frases(i)[k - 1].getAttribute('data-vuelta') : null);
      marcoAnterior.disabled = marcoSiguiente.disabled = reproducir.disabled =
          cuantos === 0;
      direccion.escribir(i, k);
      if (k > 0) {
        decir(frases(i)[k - 1].textContent);
      } else {
        decir('Paso ' + (i + 1) + ': ' + textoDe(i, 'code.operacion') +
              '. Cambia: ' + textoDe(i, '.cambios') + '. ' +
              textoDe(i, '.cursor') + '.');
      }
      // Keeps the entry in sight inside the list of steps, without moving
      // the page itself.
      var e = entradas[i];
      if (e.offsetTop < indice.scrollTop) {
        indice.scrollTop = e.offsetTop;
      } else if (e.offsetTop + e.offsetHeight > indice.scrollTop + indice.clientHeight) {
        indice.scrollTop = e.offsetTop + e.offsetHeight - indice.clientHeight;
      }
    }

    // Marks frame k of step i as the one on show, or none for k = 0.
    function ponerMarco(i, k) {
      var li = frases(i);
      var g = grupos(i);
      for (var j = 0; j < li.length; ++j) {
        li[j].classList.toggle('visto', j === k - 1);
        if (g[j]) {
          g[j].classList.toggle('visto', j === k - 1);
        }
      }
      pasos[i].classList.toggle('en-marco', k > 0);
      var antes = pasos[i].querySelector('svg.antes');
      if (antes) {
        antes.classList.toggle('con-marco', k > 0);
      }
    }

    function moverMarco(d) {
      if (prediciendo) {
        return;
      }
      var cuantos = cuantosMarcos(actual);
      if (cuantos === 0) {
        return;
      }
      parar();
      mostrar(actual, vecino(marco, d, cuantos));
    }

    // Plays the frames of the step on show from the next one to its result,
    // one each pause.
    function tic() {
      var k = marco + 1;
      if (k > cuantosMarcos(actual)) {
        parar();
        mostrar(actual, 0);
        return;
      }
      mostrar(actual, k);
      reloj = setTimeout(tic, parseInt(ritmo.value, 10));
    }
    function alternar() {
      if (reloj !== null) {
        parar();
        return;
      }
      if (prediciendo || cuantosMarcos(actual) === 0) {
        return;
      }
      reproducir.setAttribute('aria-pressed', 'true');
      reproducir.textContent = '⏸ Parar';
      mostrar(actual, marco === 0 ? 1 : marco);
      reloj = setTimeout(tic, parseInt(ritmo.value, 10));
    }
    function mostrarRitmo() {
      ritmoValor.textContent = ritmo.value + ' ms';
    }

    // The questions on step i, from what the page says the step does.
    function preguntas(i) {
      dibujar(i);
      var s = pasos[i];
      var v = [];
      var op = textoDe(i, 'code.operacion');
      if (s.hasAttribute('data-prever-q')) {
        v.push({que: 'q', esperado: s.getAttribute('data-prever-q'),
                texto: '¿Dónde quedará q tras ' + op +
                       '? Pulse su nodo en la cadena, o null.',
                solucion: textoDe(i, '.cursor')});
      }
      if (s.hasAttribute('data-prever-resultado')) {
        v.push({que: 'resultado', esperado: s.getAttribute('data-prever-resultado'),
                texto: '¿Qué da ' + op + '? TRUE o FALSE.',
                solucion: textoDe(i, '.resultado')});
      }
      if (s.hasAttribute('data-prever-dado')) {
        v.push({que: 'nodo dado', esperado: s.getAttribute('data-prever-dado'),
                texto: '¿Qué nodo da ' + op + '? Pulse el nodo, o null.',
                solucion: textoDe(i, '.resultado')});
      }
      return s.querySelector('svg.antes') ? v : [];
    }

    // Goes to step i: asks first when the learner predicts and has not
    // predicted it yet.
    function ir(i, k) {
      i = Math.max(0, Math.min(n - 1, i));
      if (predecir.checked && i !== actual && !predichos[i] &&
          preguntas(i).length > 0) {
        mostrar(i, 0);
        empezarPrediccion(i);
        return;
      }
      mostrar(i, k);
    }

    function empezarPrediccion(i) {
      prediciendo = {paso: i, preguntas: preguntas(i), respuestas: []};
      pasos[i].classList.add('prediciendo');
      veredicto.textContent = '';
      prediccion.hidden = false;
      preguntar();
    }
    function preguntar() {
      var p = prediciendo.preguntas[prediciendo.respuestas.length];
      pregunta.textContent = p.texto;
      respNull.hidden = p.que === 'resultado';
      respTrue.hidden = respFalse.hidden = p.que !== 'resultado';
      decir(p.texto);
    }
    // Ends a prediction left unanswered, counting nothing.
    function terminarPrediccion() {
      if (prediciendo) {
        pasos[prediciendo.paso].classList.remove('prediciendo');
        prediciendo = null;
        prediccion.hidden = true;
      }
    }
    function responder(valor) {
      if (!prediciendo) {
        return;
      }
      prediciendo.respuestas.push(valor);
      if (prediciendo.respuestas.length < prediciendo.preguntas.length) {
        preguntar();
        return;
      }
      var i = prediciendo.paso;
      var juicio = calificar(prediciendo.preguntas, prediciendo.respuestas);
      preguntadas += prediciendo.preguntas.length;
      bien += juicio.bien;
      predichos[i] = true;
      pasos[i].classList.remove('prediciendo');
      prediciendo = null;
      respNull.hidden = respTrue.hidden = respFalse.hidden = true;
      pregunta.textContent = 'Paso ' + (i + 1) + ':';
      veredicto.textContent = juicio.texto;
      aciertos.textContent = 'Aciertos: ' + bien + ' de ' + preguntadas;
      mostrar(i, 0);
      decir(veredicto.textContent + ' ' + aciertos.textContent + '. ' +
            narracion.textContent);
    }
    // A click on node g of a drawing, which answers where a node is asked.
    function pulsarNodo(g) {
      if (!g || !prediciendo ||
          prediciendo.preguntas[prediciendo.respuestas.length].que === 'resultado') {
        return;
      }
      if (pasos[prediciendo.paso].contains(g)) {
        responder(g.getAttribute('data-l'));
      }
    }

    function alCambiarDireccion() {
      var f = direccion.leer(n, cuantosMarcos);
      if (f) {
        if (f.paso === actual) {
          parar();
          if (!prediciendo) {
            mostrar(f.paso, f.marco);
          }
        } else {
          ir(f.paso, f.marco);
        }
      }
    }

    function tecla(e) {
      if (e.altKey || e.ctrlKey || e.metaKey || e.shiftKey || e.defaultPrevented) {
        return;
      }
      // The pause's slider, and a text field that holds text, keep their
      // own keys.
      if (e.target === ritmo || campoConTexto(e.target)) {
        return;
      }
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        moverMarco(e.key === 'ArrowDown' ? 1 : -1);
        return;
      }
      var destino = destinoDeTecla(e.key, actual, n);
      if (destino === undefined) {
        return;
      }
      e.preventDefault();
      ir(destino, 0);
    }

    // Shows the first step: `inicial` as a learner goes to it, else the
    // one the address names, else step 1.
    function empezar(inicial) {
      mostrarRitmo();
      respNull.hidden = respTrue.hidden = respFalse.hidden = true;
      if (n === 0) {
        contador.textContent = 'Sin pasos';
        contadorMarco.textContent = '';
        anterior.disabled = siguiente.disabled = true;
        marcoAnterior.disabled = marcoSiguiente.disabled = reproducir.disabled = true;
        return;
      }
      if (inicial) {
        ir(inicial.paso, inicial.marco);
        return;
      }
      var f = direccion.leer(n, cuantosMarcos);
      mostrar(f ? f.paso : 0, f ? f.marco : 0);
    }

    return {
      empezar: empezar,
      // Whether there are steps to act on.
      activa: function () { return n > 0; },
      actual: function () { return actual; },
      // Stops what is under way, before the steps are bound anew.
      dejar: function () {
        parar();
        terminarPrediccion();
        prediccion.hidden = true;
      },
      dibujarTodos: function () {
        for (var i = 0; i < n; ++i) {
          dibujar(i);
        }
      },
      ir: ir,
      moverMarco: moverMarco,
      alternar: alternar,
      mostrarRitmo: mostrarRitmo,
      responder: responder,
      pulsarNodo: pulsarNodo,
      alternarPrediccion: function () {
        if (!predecir.checked) {
          var i = actual;
          terminarPrediccion();
          mostrar(i, 0);
        }
        prediccion.hidden = !prediciendo;
      },
      alCambiarDireccion: alCambiarDireccion,
      tecla: tecla,
    };
  }

  return {
    iniciar: iniciar,
    leerFragmento: leerFragmento,
    fragmento: fragmento,
    vecino: vecino,
    destinoDeTecla: destinoDeTecla,
    campoConTexto: campoConTexto,
    calificar: calificar,
    contadorDeMarco: contadorDeMarco,
  };
})();

if (typeof module !== 'undefined') {
  module.exports = listasPagina;
} else {
  document.documentElement.classList.add('con-js');
  // The live page binds the steps itself, each time it draws them.
  if (!document.documentElement.classList.contains('vivo')) {
    document.addEventListener('DOMContentLoaded', function () {
      listasPagina.iniciar();
    });
  }
}
