// The script of the listas-traza page. It shows one step at a time, and
// within a step one frame of its walk; it plays the frames, asks the
// learner to predict a step before showing it, and tells a screen reader
// what changed. It reads everything it shows from the page and sends
// nothing anywhere. The page writes it inside a CDATA section, so it never
// holds the three characters that end one (the build refuses them). It
// stands in the page's head: it marks the page as scripted at once, so that
// the steps not on show are never laid out, and waits for the body.
document.documentElement.classList.add('con-js');
document.addEventListener('DOMContentLoaded', function () {
  'use strict';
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
  var bien = 0;
  var preguntadas = 0;
  if (n === 0) {
    contador.textContent = 'Sin pasos';
    anterior.disabled = siguiente.disabled = true;
    marcoAnterior.disabled = marcoSiguiente.disabled = reproducir.disabled = true;
    return;
  }

  // Draws step i's chains, which the page holds as text inside a noscript
  // element while a script runs; a page read as XML holds them as elements.
  function dibujar(i) {
    var ns = pasos[i].querySelector('noscript.dibujos');
    if (!ns) {
      return;
    }
    var div = document.createElement('div');
    div.className = 'dibujos';
    if (ns.firstElementChild) {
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

  // The step and frame an address names: #paso-N or #paso-N.M, from 1.
  function delFragmento() {
    var m = /^#paso-([1-9][0-9]*)(?:\.([1-9][0-9]*))?$/.exec(location.hash);
    if (!m) {
      return null;
    }
    var i = parseInt(m[1], 10) - 1;
    if (i >= n) {
      return null;
    }
    var k = m[2] ? parseInt(m[2], 10) : 0;
    return {paso: i, marco: k <= frases(i).length ? k : 0};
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
    var cuantos = frases(i).length;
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
    contador.textContent = 'Paso ' + (i + 1) + ' de ' + n;
    anterior.disabled = i === 0;
    siguiente.disabled = i === n - 1;
    contadorMarco.textContent = cuantos === 0 ? 'Sin recorrido'
        : k === 0 ? 'Resultado (' + vueltas(i) + (vueltas(i) === '1' ? ' vuelta)' : ' vueltas)')
        : 'Vuelta ' + frases(i)[k - 1].getAttribute('data-vuelta') + ' de ' +
          vueltas(i);
    marcoAnterior.disabled = marcoSiguiente.disabled = reproducir.disabled =
        cuantos === 0;
    var fragmento = '#paso-' + (i + 1) + (k > 0 ? '.' + k : '');
    if (location.hash !== fragmento) {
      history.replaceState(null, '', fragmento);
    }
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

  // The frames of a step go round: its result, then each frame in turn.
  function moverMarco(d) {
    if (prediciendo) {
      return;
    }
    var cuantos = frases(actual).length;
    if (cuantos === 0) {
      return;
    }
    parar();
    mostrar(actual, (marco + d + cuantos + 1) % (cuantos + 1));
  }

  // Plays the frames of the step on show from the next one to its result,
  // one each pause.
  function tic() {
    var cuantos = frases(actual).length;
    var k = marco + 1;
    if (k > cuantos) {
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
    if (prediciendo || frases(actual).length === 0) {
      return;
    }
    reproducir.setAttribute('aria-pressed', 'true');
    reproducir.textContent = '⏸ Parar';
    if (marco === 0) {
      mostrar(actual, 1);
    } else {
      mostrar(actual, marco);
    }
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
    var dichos = [];
    prediciendo.preguntas.forEach(function (p, j) {
      var acierto = prediciendo.respuestas[j] === p.esperado;
      preguntadas += 1;
      bien += acierto ? 1 : 0;
      dichos.push(p.que + ': ' + (acierto ? '✓ bien' : '✗ no; ' + p.solucion));
    });
    predichos[i] = true;
    pasos[i].classList.remove('prediciendo');
    prediciendo = null;
    respNull.hidden = respTrue.hidden = respFalse.hidden = true;
    pregunta.textContent = 'Paso ' + (i + 1) + ':';
    veredicto.textContent = dichos.join('. ') + '.';
    aciertos.textContent = 'Aciertos: ' + bien + ' de ' + preguntadas;
    mostrar(i, 0);
    decir(veredicto.textContent + ' ' + aciertos.textContent + '. ' +
          narracion.textContent);
  }

  anterior.addEventListener('click', function () { ir(actual - 1, 0); });
  siguiente.addEventListener('click', function () { ir(actual + 1, 0); });
  marcoAnterior.addEventListener('click', function () { moverMarco(-1); });
  marcoSiguiente.addEventListener('click', function () { moverMarco(1); });
  reproducir.addEventListener('click', alternar);
  ritmo.addEventListener('input', mostrarRitmo);
  predecir.addEventListener('change', function () {
    if (!predecir.checked) {
      var i = actual;
      terminarPrediccion();
      mostrar(i, 0);
    }
    prediccion.hidden = !prediciendo;
  });
  respNull.addEventListener('click', function () { responder('null'); });
  respTrue.addEventListener('click', function () { responder('TRUE'); });
  respFalse.addEventListener('click', function () { responder('FALSE'); });
  document.querySelector('main').addEventListener('click', function (e) {
    if (!prediciendo || prediciendo.preguntas[prediciendo.respuestas.length].que ===
        'resultado') {
      return;
    }
    var g = e.target.closest('svg.antes g.n');
    if (g && pasos[prediciendo.paso].contains(g)) {
      responder(g.getAttribute('data-l'));
    }
  });
  // Print shows every step.
  window.addEventListener('beforeprint', function () {
    for (var i = 0; i < n; ++i) {
      dibujar(i);
    }
  });
  window.addEventListener('hashchange', function () {
    var f = delFragmento();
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
  });
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey || e.shiftKey || e.defaultPrevented) {
      return;
    }
    // The pause's slider keeps its own keys.
    if (e.target === ritmo) {
      return;
    }
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      moverMarco(e.key === 'ArrowDown' ? 1 : -1);
      return;
    }
    var destino = {ArrowLeft: actual - 1, ArrowRight: actual + 1, Home: 0, End: n - 1}[e.key];
    if (destino === undefined) {
      return;
    }
    e.preventDefault();
    ir(destino, 0);
  });
  mostrarRitmo();
  respNull.hidden = respTrue.hidden = respFalse.hidden = true;
  var f = delFragmento();
  mostrar(f ? f.paso : 0, f ? f.marco : 0);
});
