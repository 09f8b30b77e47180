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
// Everything is in listasPagina. Its iniciar(opciones) binds the page to
// the steps the document holds at the time; the page of listas-traza
// --html calls it once, the live page again each time it draws its steps
// anew. The listeners it leaves on the document are bound once and act on
// the steps of the last call. The parts that need no page are plain
// functions of listasPagina too, so that node can test them.
var listasPagina = (function () {
  'use strict';

  // The number in its walk of each stop listed in `ol` (a step's
  // ol.marcos), in order, from 1: a mark of stops left out, "… 168
  // paradas …", stands for that many.
  function numerosDeParadas(ol) {
    var v = [];
    var k = 0;
    Array.prototype.forEach.call(ol ? ol.children : [], function (li) {
      if (li.hasAttribute('data-linea')) {
        v.push(++k);
      } else {
        k += parseInt(li.textContent.replace(/[^0-9]/g, ''), 10) || 0;
      }
    });
    return v;
  }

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

  // Whether the query of an address (location.search) asks for the form
  // for another site's page: ?incrustada, alone or among other parameters.
  function incrustada(busqueda) {
    return /^\?(?:[^&]*&)*incrustada(?:=[^&]*)?(?:&|$)/.test(busqueda || '');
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

  // Presentation: on (activo true), off, or switched (undefined).
  function presentar(activo) {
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
    if (vista && vista.activa()) {
      vista.seguir(true);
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

  // The score of the predictions, kept across calls of iniciar.
  var cuenta = {bien: 0, mal: 0, sinResponder: 0, vistas: 0};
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
    ligarControles();
    if (window.listasDisposicion) {
      window.listasDisposicion.preparar();
    }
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
      presentar: function () { presentar(); },
      'resp-null': function (v) { v.responder('null'); },
      'resp-true': function (v) { v.responder('TRUE'); },
      'resp-false': function (v) { v.responder('FALSE'); },
      'resp-vueltas-ok': function (v) { v.responderNumero(); },
    };
    Object.keys(clics).forEach(function (id) {
      ligarUnaVez(document.getElementById(id), 'click', function () {
        if (vista.activa()) {
          clics[id](vista);
        }
      });
    });
    // A step picked in the list of steps goes in the address as a link
    // would, but the page places its heading itself: a link's own scroll
    // also scrolls a page this one stands in.
    ligarUnaVez(document.getElementById('indice'), 'click', function (e) {
      var a = e.target.closest && e.target.closest('a[href^="#paso-"]');
      if (!a || e.button !== 0 || e.ctrlKey || e.metaKey || e.shiftKey ||
          e.altKey || !vista.activa() || !vista.propia()) {
        return;
      }
      e.preventDefault();
      if (location.hash !== a.getAttribute('href')) {
        history.pushState(null, '', a.getAttribute('href'));
      }
      vista.alCambiarDireccion();
    });
    ligarUnaVez(document.getElementById('ritmo'), 'input', function () {
      vista.mostrarRitmo();
    });
    ligarUnaVez(document.getElementById('predecir'), 'change', function () {
      if (vista.activa()) {
        vista.alternarPrediccion();
      }
    });
    ligarUnaVez(document.getElementById('suspenso'), 'change', function () {
      if (vista.activa()) {
        vista.remarcar();
      }
    });
    // A node of the chain before the step, or its null mark, answers where
    // a node is asked: clicked, or with Enter or Space once it has focus
    // (alPulsar).
    ligarUnaVez(document.querySelector('main'), 'click', function (e) {
      if (vista.activa()) {
        vista.pulsarNodo(e.target.closest('svg.antes g.n, svg.antes g.nulo'));
      }
    });
  }

  // The page's one listener of keys, on the document from the start, for
  // the view bound last. Enter answers in the number's field, and Enter
  // or Space on a node asked; + and - choose the size (disposicion.js),
  // even before any step is bound; with the steps, Escape leaves
  // presentation, P switches it, PageDown and PageUp go through it, the
  // up and down arrows go round the stops, and the left and right ones,
  // Home and End, between steps. A key that is a field's own stays the
  // field's (teclaDelCampo), and one with Alt, Control or Meta, or taken
  // already, is left alone, as is one with Shift, but for + (which most
  // keyboards write with it) and -.
  function alPulsar(e) {
    var t = e.target;
    var v = vista && vista.activa() ? vista : null;
    var nodo = t && t.closest && t.closest('main svg.antes g[tabindex]');
    if (v && e.key === 'Enter' && t === document.getElementById('resp-vueltas')) {
      e.preventDefault();
      v.responderNumero();
      return;
    }
    if (v && nodo && (e.key === 'Enter' || e.key === ' ')) {
      e.preventDefault();
      v.pulsarNodo(nodo);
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
      v.tecla(e);
    }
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
    ['mousemove', 'pointerdown'].forEach(function (evento) {
      document.addEventListener(evento, function () {
        if (presentando()) {
          mostrarMandos();
        }
      });
    });
    // disposicion.js lays the step out again for a window resized; its
    // pointers are then kept in sight.
    if (window.listasDisposicion) {
      window.listasDisposicion.alRedimensionar(function () {
        if (presentando() && vista.activa()) {
          vista.seguir(false);
        }
      });
    }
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
    var guardar = document.getElementById('guardar-dibujo');  // dibujo_svg.js
    var ritmo = document.getElementById('ritmo');
    var ritmoValor = document.getElementById('ritmo-valor');
    var predecir = document.getElementById('predecir');
    var suspenso = document.getElementById('suspenso');
    var aciertos = document.getElementById('aciertos');
    var prediccion = document.getElementById('prediccion');
    var pregunta = document.getElementById('pregunta');
    var veredicto = document.getElementById('veredicto');
    var respNull = document.getElementById('resp-null');
    var respTrue = document.getElementById('resp-true');
    var respFalse = document.getElementById('resp-false');
    var respNumero = document.getElementById('resp-numero');
    var respVueltas = document.getElementById('resp-vueltas');
    var narracion = document.getElementById('narracion');
    var codigo = document.getElementById('codigo');
    var n = pasos.length;
    var actual = -1;
    var marco = 0;  // the stop on show, from 1; 0 for the step's result
    var reloj = null;  // the timer of the stops being played
    // The prediction under way: the step, its questions and the answers so
    // far; and the steps already asked, which are not asked again.
    var prediciendo = null;
    var predichos = {};

    // Draws step i's chain and the chain before it, which is the drawing
    // of the step before.
    function dibujar(i) {
      poner(i);
      cadenaAntes(i);
    }

    // Puts in step i's list of stops and the drawing of its chain, which
    // the page holds as text inside a noscript element while a script runs
    // (a page read as XML holds them as elements), so that the steps not on
    // show cost nothing to open.
    function poner(i) {
      var ns = pasos[i].querySelector('noscript.dibujos');
      if (ns) {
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
        ponerGrupos(i);
      }
    }

    // Makes the group of pointers of each stop of step i listed, from what
    // its item says of them (data-p: "d-pp:3" is the piece #d-pp in slot
    // 3, ":fin" on the null mark, "d-pp:suelto" on the node released, not
    // yet freed, ":liberado" once freed), in the drawing of the chain the
    // stop stands on.
    function ponerGrupos(i) {
      var svg = 'http://www.w3.org/2000/svg';
      var antes = pasos[i].querySelector('svg.antes');
      var despues = pasos[i].querySelector('svg.despues');
      Array.prototype.forEach.call(frases(i), function (li) {
        var g = document.createElementNS(svg, 'g');
        g.setAttribute('class', 'marco');
        (li.getAttribute('data-p') || '').split(' ').forEach(function (t) {
          if (t === '') {
            return;
          }
          var partes = t.split(':');
          var u = document.createElementNS(svg, 'use');
          u.setAttribute('href', '#' + partes[0]);
          if (partes[1] === 'suelto' || partes[1] === 'liberado') {
            u.setAttribute('class', 'suelto');
          } else if (partes[1] !== undefined) {
            u.setAttribute('class', 's' + partes[1] + (partes[2] ? ' fin' : ''));
          }
          g.appendChild(u);
        });
        (li.classList.contains('tras') ? despues : antes).appendChild(g);
      });
    }

    // The count a mark of things left out stands for: "… 1.234 nodos …".
    function cuentaDe(marca) {
      return parseInt(marca.replace(/[^0-9]/g, ''), 10) || 0;
    }

    // The place on its chain of node g of a drawing, from 1: the nodes
    // before it, and the nodes the marks before it stand for.
    function lugarDe(g) {
      var lugar = 1;
      var v = g.parentNode.querySelectorAll(':scope > g.n, :scope > g.elididos');
      for (var j = 0; j < v.length && v[j] !== g; ++j) {
        lugar += v[j].classList.contains('n') ? 1 : cuentaDe(v[j].textContent);
      }
      return String(lugar);
    }

    // Puts in step i's drawing of the chain before it, which holds only
    // the stops of its walk on that chain, the chain itself: a copy of the
    // drawing of the step before (of the chain the page starts on, for the
    // first), without the marks of what that step changed nor its stops.
    function cadenaAntes(i) {
      var antes = pasos[i].querySelector('svg.antes');
      if (!antes || antes.hasAttribute('data-cadena')) {
        return;
      }
      var previa;
      if (i > 0) {
        poner(i - 1);
        previa = pasos[i - 1].querySelector('svg.despues');
      } else {
        previa = pasos[0].querySelector('svg.inicial');
      }
      if (!previa) {
        return;
      }
      var copia = previa.cloneNode(true);
      Array.prototype.forEach.call(copia.querySelectorAll('.efecto, g.marco'),
          function (e) { e.parentNode.removeChild(e); });
      Array.prototype.forEach.call(copia.querySelectorAll('g.n'), function (g) {
        g.classList.remove('nuevo', 'subida', 'dado');
      });
      var titulo = copia.querySelector('title');
      if (titulo) {
        titulo.id = 'a' + (i + 1);
        titulo.textContent = 'Antes del paso: ' + titulo.textContent;
        antes.setAttribute('aria-labelledby', titulo.id);
      }
      // The style lays it out from its count of slots; the band of the
      // node released is not in it.
      antes.style.setProperty('--n', copia.style.getPropertyValue('--n'));
      var primero = antes.firstChild;
      while (copia.firstChild) {
        antes.insertBefore(copia.firstChild, primero);
      }
      antes.setAttribute('data-cadena', '');
    }

    function frases(i) {
      poner(i);
      return pasos[i].querySelectorAll('ol.marcos li[data-linea]');
    }
    // The number in the walk of each stop step i lists, from 1: one after
    // the other, and past a mark as many as it stands for.
    function numeros(i) {
      return numerosDeParadas(pasos[i].querySelector('ol.marcos'));
    }
    function cuantosMarcos(i) {
      return frases(i).length;
    }
    // The stops of step i's walk, listed or not, as a number.
    function paradas(i) {
      return cuantosMarcos(i) > 0 ? parseInt(total(i), 10) : 0;
    }
    // The stop of step i listed for stop m of its walk, from 1: that one,
    // or, for a stop a mark stands for, the first listed after it; 0 for
    // the result, and for a stop past the last one listed.
    function listadaDe(i, m) {
      var v = m > 0 ? numeros(i) : [];
      for (var k = 0; k < v.length; ++k) {
        if (v[k] >= m) {
          return k + 1;
        }
      }
      return 0;
    }
    // How many stops the walk of step i makes, listed or not.
    function total(i) {
      return pasos[i].querySelector('ol.marcos').getAttribute('data-marcos');
    }
    // The groups of pointers of step i's stops, in order: those on the
    // chain before it, then those on the chain after it.
    function grupos(i) {
      return pasos[i].querySelectorAll('svg.antes g.marco, svg.despues g.marco');
    }
    function textoDe(i, selector) {
      var e = pasos[i].querySelector(selector);
      return e ? e.textContent : '';
    }
    function decir(texto) {
      narracion.textContent = texto;
    }
    // Whether a question on step i is open.
    function preguntando(i) {
      return prediciendo !== null && prediciendo.paso === i;
    }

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

    function parar() {
      if (reloj !== null) {
        clearTimeout(reloj);
        reloj = null;
      }
      reproducir.setAttribute('aria-pressed', 'false');
      reproducir.textContent = '▶ Recorrer';
    }

    // Shows step i at stop k (0 for its result). While a question on it is
    // open, it shows only the chain before it and the operation.
    function mostrar(i, k) {
      i = Math.max(0, Math.min(n - 1, i));
      dibujar(i);
      var cuantos = cuantosMarcos(i);
      var abierta = preguntando(i);
      k = abierta ? 0 : Math.max(0, Math.min(cuantos, k));
      if (i !== actual) {
        parar();
        if (prediciendo && !abierta) {
          dejarPrediccion('sinResponder');
        }
      }
      if (i !== actual && cuantos > 0) {
        // The widest its stop counter gets: the result, or the last stop
        // (the page's digits are all as wide).
        var t = total(i);
        fijarAncho(contadorMarco, [contadorDeMarco(cuantos, t, 0, null),
                                   contadorDeMarco(cuantos, t, 1, t)]);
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
      ponerCodigo(i, k);
      // disposicion.js fits the step's drawings to the window in
      // presentation.
      if (window.listasDisposicion) {
        window.listasDisposicion.mostrado(pasos[i]);
      }
      contador.textContent = 'Paso ' + (i + 1) + ' de ' + n;
      anterior.disabled = i === 0;
      siguiente.disabled = i === n - 1;
      guardar.disabled = false;
      var numero = k > 0 ? numeros(i)[k - 1] : 0;  // in the walk
      contadorMarco.textContent = abierta ? '' : contadorDeMarco(cuantos,
          cuantos && total(i), k, k > 0 ? String(numero) : null);
      marcoAnterior.disabled = marcoSiguiente.disabled = reproducir.disabled =
          cuantos === 0 || abierta;
      direccion.escribir(i, numero);
      if (abierta) {
        // the question says itself
      } else if (k > 0) {
        decir(dichoDeParada(frases(i)[k - 1]));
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
      verPunteros(i, k);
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
      var abarcar = function (v, arriba, abajo) {
        v.arriba = Math.min(v.arriba, arriba);
        v.abajo = Math.max(v.abajo, abajo);
      };
      Array.prototype.forEach.call(piezas, function (u) {
        var r = u.getBoundingClientRect();
        if (r.width === 0 && r.height === 0) {
          return;
        }
        var v = [todos];
        if (!/^#d-(pq|nq)$/.test(u.getAttribute('href') || '') && u.tagName !== 'text') {
          v.push(suyos);
        }
        var m = /(?:^| )s([0-9]+)(?: |$)/.exec(u.getAttribute('class') || '');
        var g = m && svg.querySelector(':scope > g.s' + m[1]);
        var t = g && (g.querySelector('text') || g.querySelector('rect'));
        v.forEach(function (e) {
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
      var v = cabe ? todos : suyos;
      if (v.arriba < v.abajo) {
        alaVista(v.arriba, v.abajo);
      }
    }

    // Places the step on show right below the header, as a link to it
    // opens it: from the caption above its heading, if it has one, unless
    // the caption takes more than a third of the window.
    function verTitulo() {
      var s = pasos[actual];
      var r = s.getBoundingClientRect();
      var h = s.querySelector('h2').getBoundingClientRect();
      var arriba = h.top - r.top > window.innerHeight / 3 ? h.top : r.top;
      alaVista(arriba, arriba + window.innerHeight);
    }

    // Marks stop k of step i as the one on show, or none for k = 0: its
    // sentence and its pointers, on the chain before the step or after it.
    function ponerMarco(i, k) {
      var li = frases(i);
      var g = grupos(i);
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
                                suspenso.checked && k > 0 && k < li.length);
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
      var li = k > 0 ? frases(i)[k - 1] : null;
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

    // Plays the stops of the step on show from the next one to its result,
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
    // The pause on show. Its output is a live region, which says again
    // whatever is put in it: it is written only when it changes.
    function mostrarRitmo() {
      var texto = ritmo.value + ' ms';
      if (ritmoValor.textContent !== texto) {
        ritmoValor.textContent = texto;
      }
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
                       '? Elija su nodo en la cadena, o null.',
                solucion: textoDe(i, '.cursor')});
      }
      if (s.hasAttribute('data-prever-vueltas')) {
        var veces = s.getAttribute('data-prever-vueltas');
        // loBorramos has no loop of its own: it is loEncuentro's, which
        // it calls.
        var bucle = s.getAttribute('data-orden') === 'loBorramos'
                        ? 'del bucle de loEncuentro, al que llama ' : 'del bucle en ';
        v.push({que: 'condición del bucle', esperado: veces,
                texto: '¿Cuántas veces se comprueba la condición ' + bucle +
                       op + '? Escriba el número.',
                solucion: 'se comprueba ' + veces + (veces === '1' ? ' vez' : ' veces')});
      }
      if (s.hasAttribute('data-prever-resultado')) {
        v.push({que: 'resultado', esperado: s.getAttribute('data-prever-resultado'),
                texto: '¿Qué devuelve ' + op + '? TRUE o FALSE.',
                solucion: textoDe(i, '.resultado')});
      }
      if (s.hasAttribute('data-prever-dado')) {
        v.push({que: 'nodo devuelto', esperado: s.getAttribute('data-prever-dado'),
                texto: '¿Qué nodo devuelve ' + op + '? Elija el nodo, o null.',
                solucion: textoDe(i, '.resultado')});
      }
      return s.querySelector('svg.antes') ? v : [];
    }

    // Goes to step i: asks first when the learner predicts and has not
    // been asked on it yet.
    function ir(i, k) {
      i = Math.max(0, Math.min(n - 1, i));
      if (predecir.checked && i !== actual && !predichos[i]) {
        var v = preguntas(i);
        if (v.length > 0) {
          if (prediciendo) {
            dejarPrediccion('sinResponder');
          }
          predichos[i] = true;
          prediciendo = {paso: i, preguntas: v, respuestas: []};
          pasos[i].classList.add('prediciendo');
          veredicto.textContent = '';
          prediccion.hidden = false;
          mostrar(i, 0);
          preguntar();
          return;
        }
      }
      // Kept for its end, a step with a walk opens on its first stop
      // (presentation's PageDown does so anyway, and its PageUp goes back
      // to the result).
      if (k === 0 && i !== actual && suspenso.checked && !presentando()) {
        k = Math.min(1, cuantosMarcos(i));
      }
      mostrar(i, k);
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
            lugarDe(g) + '.º nodo, valor ' + t[0].textContent +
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
      decir(p.texto);
    }

    // Ends the prediction under way, before all its questions were
    // answered: the answers given are marked, the rest counted as left
    // unanswered (`como` 'sinResponder') or seen ('vistas').
    function dejarPrediccion(como) {
      var p = prediciendo;
      var juicio = calificar(p.preguntas, p.respuestas);
      cuenta.bien += juicio.bien;
      cuenta.mal += p.respuestas.length - juicio.bien;
      cuenta[como] += p.preguntas.length - p.respuestas.length;
      cerrarPrediccion();
      aciertos.textContent = textoAciertos(cuenta);
      return juicio;
    }
    function cerrarPrediccion() {
      pasos[prediciendo.paso].classList.remove('prediciendo');
      nodosComoMandos(prediciendo.paso, false);
      prediciendo = null;
      respNull.hidden = respTrue.hidden = respFalse.hidden = respNumero.hidden = true;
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
      var juicio = dejarPrediccion(como);
      pregunta.textContent = 'Paso ' + (i + 1) + cabecera;
      veredicto.textContent = juicio.texto;
      mostrar(i, 0);
      decir(veredicto.textContent + ' ' + aciertos.textContent + '. ' +
            narracion.textContent);
    }
    function responderNumero() {
      if (!prediciendo || respNumero.hidden) {
        return;
      }
      var v = respVueltas.value.trim();
      if (!/^[0-9]+$/.test(v)) {
        // Said on screen, beside the field, as to a screen reader.
        veredicto.textContent = v === ''
            ? 'Escriba un número entero, de 0 en adelante.'
            : '«' + v + '» no vale: escriba un número entero, de 0 en adelante.';
        respVueltas.setAttribute('aria-invalid', 'true');
        decir(veredicto.textContent);
        respVueltas.focus({preventScroll: true});
        return;
      }
      responder(String(parseInt(v, 10)));
    }
    // A click on node or null mark g of a drawing, which answers where a
    // node is asked.
    function pulsarNodo(g) {
      if (!g || !prediciendo || !pasos[prediciendo.paso].contains(g)) {
        return;
      }
      var que = prediciendo.preguntas[prediciendo.respuestas.length].que;
      if (que === 'q' || que === 'nodo devuelto') {
        responder(g.classList.contains('nulo') ? 'null' : lugarDe(g));
      }
    }

    // Predecir switched: off while a question is open shows the step, the
    // questions left counted as seen; on asks from the next step.
    function alternarPrediccion() {
      if (!predecir.checked && prediciendo) {
        cerrarPregunta('vistas', ' (visto antes de responder):');
        return;
      }
      prediccion.hidden = !predecir.checked || !veredicto.textContent;
    }

    function alCambiarDireccion() {
      var f = direccion.leer(n, paradas);
      if (f) {
        if (f.paso === actual) {
          parar();
          if (!prediciendo) {
            mostrar(f.paso, listadaDe(f.paso, f.marco));
          }
        } else {
          ir(f.paso, listadaDe(f.paso, f.marco));
        }
        verTitulo();
      }
    }

    // Presentation's PageDown (d = 1) and PageUp (d = -1).
    function avanzar(d) {
      var f = prediciendo ? (actual + d >= 0 && actual + d < n
                                 ? {paso: actual + d, marco: 0} : null)
                          : destinoPresentado(d, actual, marco, n, cuantosMarcos);
      if (f) {
        parar();
        ir(f.paso, f.marco);
      }
    }

    // The keys of the steps (alPulsar has left out those it keeps).
    function tecla(e) {
      if (e.key === 'Escape' && presentando()) {
        e.preventDefault();
        presentar(false);
        return;
      }
      if (teclaDelCampo(e.target, e.key)) {
        return;
      }
      if (e.key === 'p' || e.key === 'P') {
        e.preventDefault();
        presentar();
        return;
      }
      if ((e.key === 'PageDown' || e.key === 'PageUp') && presentando()) {
        e.preventDefault();
        avanzar(e.key === 'PageDown' ? 1 : -1);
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
      fijarAncho(reproducir, ['▶ Recorrer', '⏸ Parar']);
      respNull.hidden = respTrue.hidden = respFalse.hidden = respNumero.hidden = true;
      if (n === 0) {
        contador.textContent = 'Sin pasos';
        contadorMarco.textContent = '';
        anterior.disabled = siguiente.disabled = guardar.disabled = true;
        marcoAnterior.disabled = marcoSiguiente.disabled = reproducir.disabled = true;
        return;
      }
      if (inicial) {
        ir(inicial.paso, inicial.marco);
        return;
      }
      var f = direccion.leer(n, paradas);
      mostrar(f ? f.paso : 0, f ? listadaDe(f.paso, f.marco) : 0);
      if (f) {
        verTitulo();
      }
    }

    return {
      empezar: empezar,
      // Whether there are steps to act on.
      activa: function () { return n > 0; },
      // Whether the address is the page's own #paso-N.M.
      propia: function () { return direccion === direccionPorDefecto; },
      // Keeps the pointers of the step on show in sight once it is laid
      // out again; in presentation, with the step's top at the window's
      // when `arriba`.
      seguir: function (arriba) {
        if (actual < 0) {
          return;
        }
        if (arriba && presentando()) {
          window.scrollBy(0, pasos[actual].getBoundingClientRect().top);
        }
        verPunteros(actual, marco);
      },
      actual: function () { return actual; },
      // Stops what is under way, before the steps are bound anew; a
      // question open is left unanswered. The step on show is no longer
      // marked, so that a step kept in the page is not shown beside the
      // one the new binding shows.
      dejar: function () {
        parar();
        if (prediciendo) {
          dejarPrediccion('sinResponder');
        }
        prediccion.hidden = true;
        if (actual >= 0) {
          pasos[actual].removeAttribute('aria-current');
          entradas[actual].removeAttribute('aria-current');
          ponerMarco(actual, 0);
        }
      },
      dibujarTodos: function () {
        for (var i = 0; i < n; ++i) {
          dibujar(i);
        }
      },
      // Marks the stop on show again, as Resultado al final was switched.
      remarcar: function () { ponerMarco(actual, marco); },
      ir: ir,
      moverMarco: moverMarco,
      alternar: alternar,
      mostrarRitmo: mostrarRitmo,
      responder: responder,
      responderNumero: responderNumero,
      pulsarNodo: pulsarNodo,
      alternarPrediccion: alternarPrediccion,
      alCambiarDireccion: alCambiarDireccion,
      tecla: tecla,
    };
  }

  return {
    iniciar: iniciar,
    alPulsar: alPulsar,
    guardarAncla: guardarAncla,
    leerFragmento: leerFragmento,
    fragmento: fragmento,
    numerosDeParadas: numerosDeParadas,
    vecino: vecino,
    destinoDeTecla: destinoDeTecla,
    destinoPresentado: destinoPresentado,
    incrustada: incrustada,
    campoConTexto: campoConTexto,
    teclaDelCampo: teclaDelCampo,
    calificar: calificar,
    contadorDeMarco: contadorDeMarco,
    textoAciertos: textoAciertos,
  };
})();

if (typeof module !== 'undefined') {
  module.exports = listasPagina;
} else {
  document.documentElement.classList.add('con-js');
  document.addEventListener('keydown', listasPagina.alPulsar);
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
