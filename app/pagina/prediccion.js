// SPDX-License-Identifier: MIT
// Predecir on the listas-traza page: with it ticked, a step not yet asked
// about shows first only the chain before it and the operation, with
// questions on what it will do (where q will stand, how many times its
// loop checks its condition, what it returns, what vacia gives, what
// imprimir writes, the place of the node it links in, the count it
// leaves), answered with the buttons, the number's field, the text field
// or a node of the chain; before them, the questions a teacher wrote above
// the step in the trace file, each with its own control, checked against
// the class's answer the page holds; each answer is marked, and the score
// kept. Part
// of the page's script (see pagina.js), written with it inside a CDATA
// section, so it never holds the three characters that end one.
var listasPrediccion = (function () {
  'use strict';

  // The kinds of question, each with the attribute of a step's section
  // that gives its answer (the page writes it where the step has one) and
  // the control that answers it: a node of the chain before or null
  // ('nodo'), TRUE or FALSE ('logico'), the number's field ('numero') or
  // the text field ('texto').
  var TIPOS = {
    q: {atributo: 'data-prever-q', control: 'nodo'},
    vueltas: {atributo: 'data-prever-vueltas', control: 'numero'},
    resultado: {atributo: 'data-prever-resultado', control: 'logico'},
    dado: {atributo: 'data-prever-dado', control: 'nodo'},
    vacia: {atributo: 'data-prever-vacia', control: 'numero'},
    impreso: {atributo: 'data-prever-impreso', control: 'texto'},
    lugar: {atributo: 'data-prever-lugar', control: 'numero'},
    cuenta: {atributo: 'data-prever-cuenta', control: 'numero'},
  };

  // The kinds each operation may ask, in the order it asks them, the one
  // its step makes most worth asking first.
  var PREFERIDOS = {
    insPrimero: ['lugar', 'q'],
    insUltimo: ['q', 'vueltas', 'lugar'],
    exiOrden: ['cuenta', 'resultado', 'lugar', 'vueltas', 'q'],
    loEncuentro: ['q', 'vueltas', 'dado'],
    loBorramos: ['q', 'vueltas', 'dado'],
    vacia: ['vacia', 'q'],
    imprimir: ['impreso', 'q'],
    cadena: ['q'],
  };

  // The operations that never move q.
  var QUIETA = {insPrimero: true, exiOrden: true, vacia: true, imprimir: true,
                cadena: true};

  // The most questions a step asks.
  var MAS_PREGUNTAS = 3;

  // A teacher's question, as its step's section writes it (a div of
  // div.preguntas): its kind (q, da, nodos, valor, cuenta, nuevo, imprime,
  // opciones or abierta), for da what the class gives (es: lugar, numero or
  // logico), the class's answer as a learner types it (null where the
  // class has none to give, and for an open question), how it is answered
  // (como), its text, its options and its answer in words (solucion), the
  // item of div.respuestas in the same place.
  function maestrasDe(s) {
    var dichas = s.querySelectorAll(':scope > div.respuestas > p');
    return Array.prototype.map.call(
        s.querySelectorAll(':scope > div.preguntas > div[data-tipo]'), function (e, j) {
          var r = dichas[j];
          return {
            tipo: e.getAttribute('data-tipo'),
            es: e.getAttribute('data-es'),
            respuesta: e.getAttribute('data-respuesta'),
            como: e.getAttribute('data-como') || '',
            texto: e.querySelector('.texto').textContent,
            opciones: Array.prototype.map.call(e.querySelectorAll('ol.opciones > li'),
                                               function (li) { return li.textContent; }),
            // After its label, "Respuesta:" and a blank.
            solucion: r ? r.textContent.slice(r.firstChild.textContent.length + 1) : '',
          };
        });
  }

  // The checks of a learner's answer to a teacher's question, as the
  // tracer makes them (acierta, in pregunta.cpp): the blanks around a text
  // are spaces and tabs; a whole number is decimal, with a sign only when
  // negative; letter case is changed in ASCII alone.
  function recortada(t) {
    return String(t).replace(/^[ \t]+|[ \t]+$/g, '');
  }
  var LARGO_MIN = -(BigInt(2) ** BigInt(63));
  var LARGO_MAX = BigInt(2) ** BigInt(63) - BigInt(1);
  // The whole number `t` in [menor, mayor] (BigInt), as text with no
  // leading zeros, or null.
  function numero(t, menor, mayor) {
    if (!/^-?[0-9]+$/.test(t)) {
      return null;
    }
    var n = BigInt(t);
    return n < menor || n > mayor ? null : String(n);
  }
  // A place on the chain, from 1, or null.
  function lugarLeido(t) {
    return t === 'null' ? 'null' : numero(t, BigInt(1), BigInt(2147483647));
  }
  function mayusculas(t) {
    return t.replace(/[a-z]/g, function (c) { return c.toUpperCase(); });
  }
  function minusculas(t) {
    return t.replace(/[A-Z]/g, function (c) { return c.toLowerCase(); });
  }

  // Whether `texto`, typed by a learner, is the class's answer to the
  // teacher's question `m` (maestrasDe); null when it is no answer of the
  // question's kind, as for any answer to an open question. A place is
  // its number or null (for a result, also "nodo N", in any letter case),
  // TRUE and FALSE in any letter case, a choice its option's number,
  // imprime's line as the trace writes it, the blanks around it aside.
  function acierta(m, texto) {
    var dato = recortada(texto);
    var leida = null;
    var t = m.tipo;
    if (t === 'q' || t === 'nuevo') {
      leida = lugarLeido(dato);
    } else if (t === 'da' && m.es === 'logico') {
      var l = mayusculas(dato);
      leida = l === 'TRUE' || l === 'FALSE' ? l : null;
    } else if (t === 'da' && m.es === 'lugar') {
      var d = minusculas(dato);
      var blanco = d.search(/[ \t]/);
      leida = blanco >= 0 && d.slice(0, blanco) === 'nodo'
          ? lugarLeido(recortada(d.slice(blanco))) : lugarLeido(d);
    } else if (t === 'da' || t === 'nodos' || t === 'valor' || t === 'cuenta') {
      leida = numero(dato, LARGO_MIN, LARGO_MAX);
    } else if (t === 'imprime') {
      leida = dato;
    } else if (t === 'opciones') {
      leida = numero(dato, BigInt(1), BigInt(m.opciones.length));
    } else {
      return null;
    }
    if (leida === null) {
      return null;
    }
    return m.respuesta !== null && leida === m.respuesta;
  }

  // The control that answers each kind of a teacher's question (as TIPOS
  // gives the page's own), and what the question adds on how to answer
  // it: a place after the step ('lugar'), which may be one no drawing
  // before it holds, is typed, or null; the node a result gives was on
  // the chain before, where it is chosen ('nodo'), or its place typed.
  var CONTROLES = {
    q: 'lugar', nuevo: 'lugar', nodos: 'numero', valor: 'numero', cuenta: 'numero',
    imprime: 'texto', opciones: 'opciones', abierta: 'abierta',
  };
  var COMO = {
    lugar: 'Escriba el número del nodo, desde 1, o elija null.',
    nodo: 'Elija su nodo en la cadena, o null, o escriba su número.',
    logico: 'TRUE o FALSE.',
    numero: 'Escriba el número.',
    texto: 'Escriba la línea.',
    opciones: 'Elija una opción.',
    abierta: 'Piénsela y pulse Ver respuesta.',
  };
  function controlDe(m) {
    return m.tipo === 'da' ? {lugar: 'nodo', logico: 'logico'}[m.es] || 'numero'
                           : CONTROLES[m.tipo];
  }

  // The question Predecir asks of teacher's question `m`, as preguntaDe
  // makes the page's own: named in the verdict by its text.
  function preguntaMaestra(m) {
    var control = controlDe(m);
    return {tipo: m.tipo, control: control, maestra: m, que: '«' + m.texto + '»',
            texto: m.texto + ' ' + COMO[control], solucion: m.solucion};
  }

  // The page's own kinds a teacher's question of each kind asks already,
  // which are then not asked again: the same question, answered otherwise
  // (where q ends is a place on the chain after the step for the teacher,
  // on the chain before for the page).
  var YA_PREGUNTADOS = {
    q: ['q'], da: ['resultado', 'dado', 'vacia'], imprime: ['impreso'], nuevo: ['lugar'],
  };

  // What a learner gives to an open question by asking to see its answer.
  var VISTA = {};

  // A line as imprimir writes it, for comparing: the blanks in it are not
  // what is asked.
  function sinBlancos(t) {
    return String(t).replace(/\s+/g, '');
  }

  // The answers the page gives on section `s`, by kind, as the learner
  // gives them.
  function respuestasDe(s) {
    var r = {};
    Object.keys(TIPOS).forEach(function (tipo) {
      if (s.hasAttribute(TIPOS[tipo].atributo)) {
        var a = s.getAttribute(TIPOS[tipo].atributo);
        r[tipo] = tipo === 'impreso' ? sinBlancos(a) : a;
      }
    });
    return r;
  }

  // The kinds asked on each of `pasos`, the steps of a trace, each
  // {orden, respuestas} (respuestasDe): those its operation may ask and
  // the page answers, in the operation's order, at most MAS_PREGUNTAS of
  // them, leaving out those that teach nothing here: a kind whose answer
  // is the same on every step of the trace that has it (two at least), and
  // where q ends on an operation that never moves it when it is null. A
  // step with nothing else still asks its first kind.
  function elegir(pasos) {
    var vistas = {};  // of each kind, its answers in the trace
    pasos.forEach(function (p) {
      Object.keys(p.respuestas).forEach(function (tipo) {
        (vistas[tipo] = vistas[tipo] || []).push(p.respuestas[tipo]);
      });
    });
    var igual = {};
    Object.keys(vistas).forEach(function (tipo) {
      var v = vistas[tipo];
      igual[tipo] = v.length > 1 && v.every(function (a) { return a === v[0]; });
    });
    return pasos.map(function (p) {
      var tiene = (PREFERIDOS[p.orden] || []).filter(function (tipo) {
        return p.respuestas.hasOwnProperty(tipo);
      });
      var elegidos = tiene.filter(function (tipo) {
        return !igual[tipo] &&
            !(tipo === 'q' && QUIETA[p.orden] && p.respuestas.q === 'null');
      });
      return (elegidos.length > 0 ? elegidos : tiene.slice(0, 1))
          .slice(0, MAS_PREGUNTAS);
    });
  }

  // The question of kind `tipo` on a step of operation `orden`, written
  // `op`, whose answer is `esperado`, `crudo` as its section writes it:
  // what it asks (texto), its name in the verdict (que), its control, and
  // what the page says when it is missed (solucion, from
  // `textoDe(selector)`, the text of the step's element).
  function preguntaDe(tipo, esperado, orden, op, crudo, textoDe) {
    var x = op.slice(op.indexOf('(') + 1, -1);  // exiOrden(x)
    var p = {tipo: tipo, control: TIPOS[tipo].control, esperado: esperado};
    if (tipo === 'q') {
      p.que = 'q';
      p.texto = '¿Dónde quedará q tras ' + op + '? Elija su nodo en la cadena, o null.';
      p.solucion = textoDe('.cursor');
    } else if (tipo === 'vueltas') {
      // loBorramos has no loop of its own: it is loEncuentro's, which it
      // calls.
      var bucle = orden === 'loBorramos'
          ? 'del bucle de loEncuentro, al que llama ' : 'del bucle en ';
      p.que = 'condición del bucle';
      p.texto = '¿Cuántas veces se comprueba la condición ' + bucle + op +
                '? Escriba el número.';
      p.solucion = 'se comprueba ' + esperado + (esperado === '1' ? ' vez' : ' veces');
    } else if (tipo === 'resultado') {
      p.que = 'resultado';
      p.texto = '¿Qué devuelve ' + op + '? TRUE o FALSE.';
      p.solucion = textoDe('.resultado');
    } else if (tipo === 'dado') {
      p.que = 'nodo devuelto';
      p.texto = '¿Qué nodo devuelve ' + op + '? Elija el nodo, o null.';
      p.solucion = textoDe('.resultado');
    } else if (tipo === 'vacia') {
      p.que = 'vacia';
      p.texto = '¿Qué da ' + op + '? Escriba el número: 1 o 0.';
      p.solucion = textoDe('.resultado');
    } else if (tipo === 'impreso') {
      p.que = 'imprimir';
      p.texto = '¿Qué escribe ' + op + ' en la línea que sigue a su leyenda? ' +
                'Escriba la línea.';
      p.solucion = 'escribe «' + crudo.trim() + '»';
    } else if (tipo === 'lugar') {
      p.que = 'lugar del nodo';
      p.texto = (orden === 'exiOrden'
          ? '¿En qué lugar de la cadena estará, tras ' + op +
            ', el primer nodo de valor ' + x + '?'
          : '¿En qué lugar de la cadena quedará el nodo nuevo de ' + op + '?') +
          ' Escriba el número, de 1 en adelante.';
      p.solucion = 'el ' + esperado + '.º nodo';
    } else {
      p.que = 'cuenta';
      p.texto = '¿Qué cuenta tendrá, tras ' + op + ', el primer nodo de valor ' +
                x + '? Escriba el número.';
      p.solucion = 'queda en ' + esperado;
    }
    return p;
  }

  // The verdict on a prediction: each question's answer marked right or
  // wrong, or left unanswered, as the page says it, and how many were right.
  // A teacher's question (p.maestra) is checked as the tracer checks it;
  // an open one's answer, seen (VISTA), is said.
  function calificar(preguntas, respuestas) {
    var bien = 0;
    var dichos = preguntas.map(function (p, j) {
      if (j >= respuestas.length) {
        return p.que + ': sin responder; ' + p.solucion;
      }
      if (respuestas[j] === VISTA) {
        return p.que + ': vista; ' + p.solucion;
      }
      var acierto = p.maestra ? acierta(p.maestra, respuestas[j]) === true
                              : respuestas[j] === p.esperado;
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
    var respTexto = document.getElementById('resp-texto');
    var respImpreso = document.getElementById('resp-impreso');
    var respOpciones = document.getElementById('resp-opciones');
    var respVer = document.getElementById('resp-ver');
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

    // The kinds asked on each step (elegir), once they are needed.
    var elegidos = null;

    // The questions on step i: the teacher's, then the page's own, from
    // what the page says the step does, but those a teacher's asks.
    function preguntas(i) {
      if (elegidos === null) {
        elegidos = elegir(Array.prototype.map.call(pasos, function (s) {
          return {orden: s.getAttribute('data-orden'), respuestas: respuestasDe(s)};
        }));
      }
      v.estado.dibujar(i);
      var s = pasos[i];
      var maestras = maestrasDe(s);
      if (!s.querySelector('svg.antes')) {
        return maestras.map(preguntaMaestra);
      }
      var respuestas = respuestasDe(s);
      var op = v.estado.textoDe(i, 'code.operacion');
      var ya = {};
      maestras.forEach(function (m) {
        (YA_PREGUNTADOS[m.tipo] || []).forEach(function (tipo) { ya[tipo] = true; });
      });
      return maestras.map(preguntaMaestra).concat(elegidos[i].filter(function (tipo) {
        return !ya[tipo];
      }).map(function (tipo) {
        return preguntaDe(tipo, respuestas[tipo], s.getAttribute('data-orden'), op,
                        s.getAttribute(TIPOS[tipo].atributo),
                        function (selector) { return v.estado.textoDe(i, selector); });
      }));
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

    // The question open, the next one not answered.
    function abierta() {
      return prediciendo.preguntas[prediciendo.respuestas.length];
    }

    // Shows the next question and the controls that answer it.
    function preguntar() {
      var p = abierta();
      var c = p.control;
      pregunta.textContent = p.texto;
      var nodo = c === 'nodo';
      respNull.hidden = !nodo && c !== 'lugar';
      respTrue.hidden = respFalse.hidden = c !== 'logico';
      respNumero.hidden = !(c === 'numero' || c === 'lugar' || (nodo && p.maestra));
      respTexto.hidden = c !== 'texto';
      respVer.hidden = c !== 'abierta';
      ponerOpciones(c === 'opciones' ? p.maestra.opciones : []);
      // A value may be negative, a place starts at 1, the rest at 0.
      if (p.tipo === 'valor') {
        respVueltas.removeAttribute('min');
      } else {
        respVueltas.setAttribute('min', c === 'lugar' || nodo ? '1' : '0');
      }
      respVueltas.value = respImpreso.value = '';
      respVueltas.removeAttribute('aria-invalid');
      veredicto.textContent = '';
      nodosComoMandos(prediciendo.paso, nodo);
      v.presentacion.decir(p.texto);
    }

    // The buttons of a choice's options, `opciones`, each answering with
    // its number; none when there are none.
    function ponerOpciones(opciones) {
      while (respOpciones.firstChild) {
        respOpciones.removeChild(respOpciones.firstChild);
      }
      opciones.forEach(function (texto, k) {
        var b = document.createElement('button');
        b.type = 'button';
        b.textContent = (k + 1) + '. ' + texto;
        b.addEventListener('click', function () {
          if (prediciendo && abierta().control === 'opciones') {
            responder(String(k + 1));
          }
        });
        respOpciones.appendChild(b);
      });
      respOpciones.hidden = opciones.length === 0;
    }

    // Hides the ways to answer, as when no question is open.
    function ocultarRespuestas() {
      respNull.hidden = respTrue.hidden = respFalse.hidden = respNumero.hidden =
          respTexto.hidden = respVer.hidden = true;
      ponerOpciones([]);
    }

    // Ends the prediction under way, before all its questions were
    // answered: the answers given are marked, the rest counted as left
    // unanswered (`como` 'sinResponder') or seen ('vistas').
    function dejar(como) {
      var p = prediciendo;
      var juicio = calificar(p.preguntas, p.respuestas);
      var vistas = p.respuestas.filter(function (r) { return r === VISTA; }).length;
      cuenta.bien += juicio.bien;
      cuenta.mal += p.respuestas.length - juicio.bien - vistas;
      cuenta.vistas += vistas;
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
    // question: the number's field, the text field, TRUE, a choice's first
    // option, Ver respuesta, or the first node of the chain (null when it
    // has none).
    function enfocarPregunta() {
      var control = abierta().control;
      var e = control === 'numero' || control === 'lugar' ? respVueltas
          : control === 'texto' ? respImpreso
          : control === 'logico' ? respTrue
          : control === 'opciones' ? respOpciones.firstChild
          : control === 'abierta' ? respVer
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
    // What the learner is told of `escrito`, typed in `campo`, which does
    // not answer the question as `como` says it is answered.
    function rechazar(campo, escrito, como) {
      // Said on screen, beside the field, as to a screen reader.
      veredicto.textContent = escrito === '' ? 'Escriba ' + como + '.'
          : '«' + escrito + '» no vale: escriba ' + como + '.';
      campo.setAttribute('aria-invalid', 'true');
      v.presentacion.decir(veredicto.textContent);
      campo.focus({preventScroll: true});
    }
    function responderNumero() {
      if (!prediciendo || respNumero.hidden) {
        return;
      }
      var m = abierta().maestra;
      if (m) {
        var escrito = recortada(respVueltas.value);
        if (acierta(m, escrito) === null) {
          rechazar(respVueltas, escrito, m.como);
          return;
        }
        responder(escrito);
        return;
      }
      var n = respVueltas.value.trim();
      if (!/^[0-9]+$/.test(n)) {
        rechazar(respVueltas, n, 'un número entero, de 0 en adelante');
        return;
      }
      responder(String(parseInt(n, 10)));
    }
    // The line imprimir writes, as the learner wrote it; an empty one is
    // an answer too, the line of an empty chain.
    function responderTexto() {
      if (!prediciendo || respTexto.hidden) {
        return;
      }
      responder(abierta().maestra ? respImpreso.value : sinBlancos(respImpreso.value));
    }
    // Ver respuesta, on an open question: its answer is said once the
    // step is, and it counts as seen.
    function ver() {
      if (prediciendo && abierta().control === 'abierta') {
        responder(VISTA);
      }
    }
    // A click on node or null mark g of a drawing, which answers where a
    // node is asked.
    function pulsarNodo(g) {
      if (!g || !prediciendo || !pasos[prediciendo.paso].contains(g)) {
        return;
      }
      if (abierta().control === 'nodo') {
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
      responderTexto: responderTexto,
      ver: ver,
      pulsarNodo: pulsarNodo,
      alternar: alternar,
      terminar: terminar,
    };
  }

  return {nueva: nueva, calificar: calificar, textoAciertos: textoAciertos,
          respuestasDe: respuestasDe, elegir: elegir, preguntaDe: preguntaDe,
          sinBlancos: sinBlancos, maestrasDe: maestrasDe, acierta: acierta,
          preguntaMaestra: preguntaMaestra, VISTA: VISTA};
})();

if (typeof module !== 'undefined') {
  module.exports = listasPrediccion;
}
