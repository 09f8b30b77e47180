// SPDX-License-Identifier: MIT
// The parts of the page's script (app/pagina/) that need no page: reading
// an address (pagina.js), going round the frames, the keys and the frame
// counter (mandos.js), the stops' numbers in their walk (estado.js), the
// order of presentation (presentacion.js) and the verdict on a prediction,
// with the check of a learner's answer to a teacher's question
// (prediccion.js).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const pagina = require('../app/pagina/pagina.js');
const mandos = require('../app/pagina/mandos.js');
const estado = require('../app/pagina/estado.js');
const presentacion = require('../app/pagina/presentacion.js');
const prediccion = require('../app/pagina/prediccion.js');

test('an address names a step and a frame, within the page', () => {
  // Three steps, with 0, 4 and 2 frames.
  const marcos = (i) => [0, 4, 2][i];
  const casos = [
    ['#paso-1', { paso: 0, marco: 0 }],
    ['#paso-2.4', { paso: 1, marco: 4 }],
    ['#paso-2.5', { paso: 1, marco: 0 }],
    ['#paso-3.1', { paso: 2, marco: 1 }],
    ['#paso-1.1', { paso: 0, marco: 0 }],
    ['#paso-4', null],
    ['#paso-0', null],
    ['#paso-01', null],
    ['#paso-2.0', null],
    ['#paso-2.', null],
    ['#paso-2x', null],
    ['', null],
    ['#traza=vacia&paso=1', null],
  ];
  for (const [hash, esperado] of casos) {
    assert.deepStrictEqual(pagina.leerFragmento(hash, 3, marcos), esperado, hash);
  }
  for (const [i, k] of [[0, 0], [1, 4], [2, 1]]) {
    assert.deepStrictEqual(pagina.leerFragmento(pagina.fragmento(i, k), 3, marcos),
      { paso: i, marco: k });
  }
});

test('the frames go round through the result, both ways', () => {
  for (const cuantos of [1, 3, 7]) {
    const adelante = [0];
    const atras = [0];
    for (let j = 0; j < cuantos + 1; ++j) {
      adelante.push(mandos.vecino(adelante[adelante.length - 1], 1, cuantos));
      atras.push(mandos.vecino(atras[atras.length - 1], -1, cuantos));
    }
    // Each way passes every frame once and comes back to the result.
    assert.deepStrictEqual(adelante.slice(0, -1).slice().sort((a, b) => a - b),
      [...Array(cuantos + 1).keys()]);
    assert.strictEqual(adelante[adelante.length - 1], 0);
    assert.deepStrictEqual(atras.slice(1).reverse(), adelante.slice(0, -1));
    assert.strictEqual(adelante[1], 1);
    assert.strictEqual(atras[1], cuantos);
  }
});

test('keys move between steps, the others do not', () => {
  const casos = [
    ['ArrowLeft', 4, 9, 3], ['ArrowRight', 4, 9, 5], ['Home', 4, 9, 0],
    ['End', 4, 9, 8], ['Enter', 4, 9, undefined], ['a', 4, 9, undefined],
    ['ArrowDown', 4, 9, undefined],
  ];
  for (const [tecla, actual, n, esperado] of casos) {
    assert.strictEqual(mandos.destinoDeTecla(tecla, actual, n), esperado, tecla);
  }
});

test('a text field that holds text keeps its keys', () => {
  const casos = [
    [{ tagName: 'INPUT', type: 'text', value: 'insPrimero 3' }, true],
    [{ tagName: 'INPUT', type: 'search', value: 'x' }, true],
    [{ tagName: 'TEXTAREA', type: 'textarea', value: 'x' }, true],
    [{ tagName: 'INPUT', type: 'text', value: '' }, false],
    [{ tagName: 'INPUT', type: 'range', value: '300' }, false],
    [{ tagName: 'INPUT', type: 'checkbox', value: 'on' }, false],
    [{ tagName: 'BUTTON', type: 'button', value: '' }, false],
    [{ tagName: 'MAIN' }, false],
    // A page read as XML names its tags in small letters.
    [{ tagName: 'input', type: 'text', value: 'x' }, true],
    [{ tagName: 'textarea', type: 'textarea', value: 'x' }, true],
    [{ tagName: 'input', type: 'checkbox', value: 'on' }, false],
    [null, false],
  ];
  for (const [e, esperado] of casos) {
    assert.strictEqual(mandos.campoConTexto(e), esperado, JSON.stringify(e));
  }
});

test('a key is the field\'s own or the page\'s by one rule', () => {
  const texto = { tagName: 'INPUT', type: 'text', value: 'insPrimero 3' };
  const vacio = { tagName: 'INPUT', type: 'text', value: '' };
  const pausa = { tagName: 'INPUT', type: 'range', value: '300' };
  const numero = { tagName: 'INPUT', type: 'number', value: '' };
  const casilla = { tagName: 'INPUT', type: 'checkbox', value: 'on' };
  const archivo = { tagName: 'INPUT', type: 'file', value: '' };
  const editable = { tagName: 'DIV', isContentEditable: true };
  const lista = { tagName: 'SELECT', value: 'a' };
  const area = { tagName: 'TEXTAREA', type: 'textarea', value: '' };
  const boton = { tagName: 'BUTTON', type: 'button', value: '' };
  // A page read as XML names its tags in small letters.
  const xml = { tagName: 'input', type: 'text', value: '' };
  const casos = [
    // A key that writes a character is any field's but a box ticked's.
    [vacio, 'p', true], [vacio, '+', true], [texto, 'P', true], [pausa, '-', true],
    [editable, 'p', true], [lista, 'p', true], [archivo, 'p', true], [xml, '+', true],
    [casilla, 'p', false], [casilla, '+', false], [boton, 'p', false], [null, '-', false],
    // The arrows, Home, End and the page keys move a slider, a number and
    // a text that is there; elsewhere they are the page's.
    [texto, 'ArrowLeft', true], [texto, 'Home', true], [texto, 'PageDown', true],
    [pausa, 'ArrowRight', true], [pausa, 'PageUp', true], [numero, 'ArrowUp', true],
    [vacio, 'ArrowDown', false], [vacio, 'End', false], [area, 'ArrowUp', false],
    [Object.assign({}, area, { value: 'x' }), 'ArrowUp', true],
    [editable, 'ArrowDown', false], [lista, 'ArrowDown', false],
    [archivo, 'ArrowDown', false], [casilla, 'ArrowDown', false], [null, 'Home', false],
    // Escape, and any other key that writes nothing, is the page's.
    [texto, 'Escape', false], [pausa, 'Escape', false], [numero, 'Enter', false],
  ];
  for (const [e, tecla, esperado] of casos) {
    assert.strictEqual(mandos.teclaDelCampo(e, tecla), esperado,
      JSON.stringify(e) + ' ' + tecla);
  }
});

test('the frame counter', () => {
  const casos = [
    [0, null, 0, null, 'Sin recorrido'],
    [4, '4', 0, null, 'Resultado (4 paradas)'],
    [1, '1', 0, null, 'Resultado (1 parada)'],
    [2, '50', 2, '49', 'Parada 49 de 50'],
  ];
  for (const [cuantos, total, k, numero, esperado] of casos) {
    assert.strictEqual(mandos.contadorDeMarco(cuantos, total, k, numero), esperado);
  }
});

test('a prediction is marked answer by answer', () => {
  const preguntas = [
    { que: 'q', esperado: '3', solucion: 'q pasa del 5.º nodo al 3.º nodo' },
    { que: 'resultado', esperado: 'TRUE', solucion: 'TRUE (ya estaba: sube su cuenta)' },
    { que: 'nodo devuelto', esperado: 'null', solucion: 'null' },
  ];
  const casos = [
    [['3', 'TRUE', 'null'], 3, 'q: ✓ bien. resultado: ✓ bien. nodo devuelto: ✓ bien.'],
    [['2', 'TRUE', '4'], 1,
      'q: ✗ no; q pasa del 5.º nodo al 3.º nodo. resultado: ✓ bien. nodo devuelto: ✗ no; null.'],
    [['3', 'FALSE', 'null'], 2,
      'q: ✓ bien. resultado: ✗ no; TRUE (ya estaba: sube su cuenta). nodo devuelto: ✓ bien.'],
  ];
  for (const [respuestas, bien, texto] of casos) {
    assert.deepStrictEqual(prediccion.calificar(preguntas, respuestas), { texto, bien });
  }
});

test('each step asks the kinds its trace makes worth asking', () => {
  // A step: its operation and the answers its section gives, by kind.
  const paso = (orden, respuestas) => ({ orden, respuestas });
  const casos = [
    ['each operation asks its own kinds, in its order', [
      paso('insPrimero', { q: '2', lugar: '1' }),
      paso('insUltimo', { q: '3', vueltas: '4', lugar: '4' }),
      paso('vacia', { q: '3', vacia: '0' }),
      paso('imprimir', { q: '3', impreso: '9(1),' }),
      paso('loEncuentro', { q: '1', vueltas: '2', dado: '2' }),
      paso('loBorramos', { q: 'null', vueltas: '1', dado: 'null' }),
      paso('exiOrden', { q: '4', cuenta: '2', resultado: 'TRUE', lugar: '3', vueltas: '3' }),
      paso('vacia', { q: 'null', vacia: '1' }),
      paso('imprimir', { q: 'null', impreso: '' }),
      paso('insPrimero', { q: 'null', lugar: '1' }),
      paso('exiOrden', { q: 'null', cuenta: '1', resultado: 'FALSE', lugar: '1' }),
    ], [['lugar', 'q'], ['q', 'vueltas', 'lugar'], ['vacia', 'q'], ['impreso', 'q'],
      ['q', 'vueltas', 'dado'], ['q', 'vueltas', 'dado'],
      // At most three, the operation's first; and q stays null where
      // nothing moves it, which is not worth asking.
      ['cuenta', 'resultado', 'lugar'], ['vacia'], ['impreso'], ['lugar'],
      ['cuenta', 'resultado', 'lugar']]],
    // q is null on every step: asked on none; a kind on one step alone is
    // asked there.
    ['q null throughout', [
      paso('cadena', {}),
      paso('insPrimero', { q: 'null', lugar: '1' }),
      paso('insUltimo', { q: 'null', lugar: '4' }),
      paso('exiOrden', { q: 'null', vueltas: '2', resultado: 'TRUE', lugar: '2', cuenta: '2' }),
    ], [[], ['lugar'], ['lugar'], ['cuenta', 'resultado', 'lugar']]],
    // The same answer on every step: the kind is left for the others; a
    // step with nothing else asks its first.
    ['a kind whose answer never changes', [
      paso('exiOrden', { q: 'null', vueltas: '2', resultado: 'TRUE', lugar: '2', cuenta: '2' }),
      paso('exiOrden', { q: 'null', vueltas: '3', resultado: 'TRUE', lugar: '3', cuenta: '2' }),
      paso('exiOrden', { q: 'null', vueltas: '2', resultado: 'TRUE', lugar: '2', cuenta: '32767' }),
    ], [['cuenta', 'lugar', 'vueltas'], ['cuenta', 'lugar', 'vueltas'],
      ['cuenta', 'lugar', 'vueltas']]],
    ['nothing changes', [
      paso('insPrimero', { q: 'null', lugar: '1' }),
      paso('insPrimero', { q: 'null', lugar: '1' }),
    ], [['lugar'], ['lugar']]],
    ['nothing changes but at the top of the count', [
      paso('exiOrden', { q: 'null', vueltas: '2', resultado: 'TRUE', lugar: '2', cuenta: '32767' }),
      paso('exiOrden', { q: 'null', vueltas: '2', resultado: 'TRUE', lugar: '2', cuenta: '32767' }),
    ], [['cuenta'], ['cuenta']]],
    // A kind is judged on every step that has it, whatever their
    // operations: the place of a node linked in is 1, then 2.
    ['a kind across operations', [
      paso('insPrimero', { q: 'null', lugar: '1' }),
      paso('exiOrden', { q: 'null', vueltas: '1', resultado: 'FALSE', lugar: '2', cuenta: '1' }),
    ], [['lugar'], ['cuenta', 'resultado', 'lugar']]],
    // Where q ends is worth asking where q moves, even to null; and on a
    // step that leaves it on its node. The places and the nodes returned
    // are the same on every step.
    ['q moved by the walks', [
      paso('vacia', { q: 'null', vacia: '1' }),
      paso('insUltimo', { q: 'null', lugar: '1' }),
      paso('vacia', { q: 'null', vacia: '0' }),
      paso('loBorramos', { q: 'null', vueltas: '1', dado: 'null' }),
      paso('loEncuentro', { q: '2', vueltas: '3', dado: 'null' }),
      paso('insPrimero', { q: '2', lugar: '1' }),
    ], [['vacia'], ['q'], ['vacia'], ['q', 'vueltas'], ['q', 'vueltas'], ['q']]],
    // A step the page gives no answer on asks nothing; cadena, where its
    // caption asks, asks where q ends, its only kind.
    ['set up', [paso('cadena', { q: 'null' }), paso('cadena', {}), paso('imprimir', { q: 'null' })],
      [['q'], [], ['q']]],
  ];
  for (const [nombre, pasos, esperado] of casos) {
    assert.deepStrictEqual(prediccion.elegir(pasos), esperado, nombre);
  }
});

test('a step\'s answers are read from its section, as the learner gives them', () => {
  const seccion = (atributos) => ({
    hasAttribute: (a) => Object.prototype.hasOwnProperty.call(atributos, a),
    getAttribute: (a) => atributos[a],
  });
  const casos = [
    [{ 'data-orden': 'insPrimero' }, {}],
    [{ 'data-prever-q': 'null', 'data-prever-lugar': '1' }, { q: 'null', lugar: '1' }],
    [{ 'data-prever-vacia': '0', 'data-prever-vueltas': '3', 'data-prever-dado': '2',
       'data-prever-resultado': 'FALSE', 'data-prever-cuenta': '1' },
      { vacia: '0', vueltas: '3', dado: '2', resultado: 'FALSE', cuenta: '1' }],
    // imprimir's line, its blanks aside.
    [{ 'data-prever-impreso': '2(3), 5(1), 7(2),  ' }, { impreso: '2(3),5(1),7(2),' }],
    [{ 'data-prever-impreso': ' ' }, { impreso: '' }],
  ];
  for (const [atributos, esperado] of casos) {
    assert.deepStrictEqual(prediccion.respuestasDe(seccion(atributos)), esperado);
  }
  // What a learner writes for imprimir is right whatever its blanks, and
  // only with every node, its count and its comma.
  const linea = prediccion.sinBlancos('2(3), 5(1), 7(2),  ');
  const escritos = [
    ['2(3), 5(1), 7(2), ', true], ['2(3),5(1),7(2),', true], ['  2(3) ,\t5(1), 7(2),', true],
    ['2(3), 5(1), 7(2)', false], ['2, 5, 7,', false], ['2(3), 5(2), 7(2),', false], ['', false],
  ];
  for (const [escrito, bien] of escritos) {
    assert.strictEqual(prediccion.calificar([{ que: 'imprimir', esperado: linea, solucion: '' }],
      [prediccion.sinBlancos(escrito)]).bien, bien ? 1 : 0, escrito);
  }
});

test('a stop\'s number in its walk counts the stops a mark stands for', () => {
  const parada = { hasAttribute: (a) => a === 'data-linea', textContent: 'q = raiz;' };
  const marca = (texto) => ({ hasAttribute: () => false, textContent: texto });
  const casos = [
    [null, []],
    [[], []],
    [[parada, parada, parada], [1, 2, 3]],
    [[parada, marca('… 168 paradas …'), parada], [1, 170]],
    [[marca('… 1.234 paradas …'), parada, marca('… 2 paradas …'), parada], [1235, 1238]],
  ];
  for (const [hijos, esperado] of casos) {
    assert.deepStrictEqual(estado.numerosDeParadas(hijos && { children: hijos }), esperado);
  }
});

test('presentation goes through each step\'s stops, then its result', () => {
  // Three steps, with 2, 0 and 1 stops.
  const cuantos = (i) => [2, 0, 1][i];
  const recorrer = (d, desde) => {
    const v = [];
    for (let f = desde; f !== null;) {
      f = presentacion.destinoPresentado(d, f.paso, f.marco, 3, cuantos);
      v.push(f);
    }
    return v;
  };
  assert.deepStrictEqual(recorrer(1, { paso: 0, marco: 1 }), [
    { paso: 0, marco: 2 }, { paso: 0, marco: 0 }, { paso: 1, marco: 0 },
    { paso: 2, marco: 1 }, { paso: 2, marco: 0 }, null]);
  assert.deepStrictEqual(recorrer(-1, { paso: 2, marco: 0 }), [
    { paso: 2, marco: 1 }, { paso: 1, marco: 0 }, { paso: 0, marco: 0 },
    { paso: 0, marco: 2 }, { paso: 0, marco: 1 }, null]);
});

test('the score counts every question asked', () => {
  const casos = [
    [{ bien: 0, mal: 0, sinResponder: 0, vistas: 0 }, 'Aciertos: 0 de 0'],
    [{ bien: 2, mal: 1, sinResponder: 0, vistas: 0 }, 'Aciertos: 2 de 3'],
    [{ bien: 2, mal: 1, sinResponder: 1, vistas: 1 },
      'Aciertos: 2 de 5 · 1 sin responder · 1 vista'],
    [{ bien: 0, mal: 0, sinResponder: 0, vistas: 2 }, 'Aciertos: 0 de 2 · 2 vistas'],
  ];
  for (const [cuenta, esperado] of casos) {
    assert.strictEqual(prediccion.textoAciertos(cuenta), esperado);
  }
});

// disposicion.js in a page made of stand-ins: a step of two drawings, of 6
// and 9 slots, whose style gives their measures for the count of slots to a
// row chosen (as pagina.css does), and a header. It counts the layouts (the
// scale chosen being set) and the computed styles asked for.
function paginaDeEnsayo() {
  const vm = require('node:vm');
  const fs = require('node:fs');
  const path = require('node:path');
  const cuenta = { disposiciones: 0, estilos: 0, seguidas: 0 };
  const oyentes = {};
  const marcos = [];
  let observador = null;
  const propiedades = (registro) => ({
    setProperty(p, v) {
      registro[p] = v;
      if (p === '--escala-elegida') {
        ++cuenta.disposiciones;
      }
    },
    removeProperty(p) { delete registro[p]; },
  });
  const clases = () => {
    const s = new Set();
    return {
      add: (c) => s.add(c), remove: (c) => s.delete(c), contains: (c) => s.has(c),
      toggle: (c, si) => (si ? s.add(c) : s.delete(c)),
    };
  };
  const delPaso = {};
  const paso = { classList: { contains: (c) => c === 'paso' }, style: propiedades(delPaso),
    clientWidth: 1000 };
  const dibujos = [6, 9].map((n) => ({ n }));
  paso.querySelectorAll = () => dibujos;
  const cabecera = { scrollHeight: 60, getBoundingClientRect: () => ({ height: 60 }) };
  const ventana = {
    innerWidth: 1280, innerHeight: 800,
    localStorage: { getItem: () => null, setItem() {} },
    addEventListener: (e, fn) => { (oyentes[e] = oyentes[e] || []).push(fn); },
    requestAnimationFrame: (fn) => marcos.push(fn),
  };
  const contexto = {
    window: ventana,
    document: {
      documentElement: { style: propiedades({}), classList: clases() },
      addEventListener: (e, fn) => { (oyentes[e] = oyentes[e] || []).push(fn); },
      querySelector: (s) => ({ 'body > header': cabecera,
        'section.paso[aria-current]': paso })[s] || null,
      getElementById: () => null,
    },
    ResizeObserver: function (fn) { observador = fn; this.observe = () => {}; },
    getComputedStyle(e) {
      ++cuenta.estilos;
      if (e === paso) {
        return { display: 'grid', gridTemplateColumns: '900px 200px', paddingTop: '16px',
          paddingBottom: '16px', paddingLeft: '24px', paddingRight: '24px' };
      }
      // Live, as a browser's: it follows the count chosen on the step.
      return { getPropertyValue(p) {
        const k = Number(delPaso['--k-elegido'] || 8);
        return String({ '--n': e.n, '--ancho-filas': 148 + 156 * Math.min(e.n, k),
          '--alto-filas': 130 * Math.max(1, Math.ceil(e.n / k)), '--bandas': 44 }[p]);
      } };
    },
  };
  vm.createContext(contexto);
  vm.runInContext(fs.readFileSync(path.join(__dirname, '../app/pagina/disposicion.js'),
    'utf8'), contexto);
  oyentes.DOMContentLoaded.forEach((fn) => fn());
  const disposicion = ventana.listasDisposicion;
  disposicion.alRedimensionar(() => ++cuenta.seguidas);
  return {
    disposicion, cuenta, paso: delPaso, ventana,
    // What a change of the header's size, or a window resized, runs.
    cabeceraCambiada: () => observador(),
    redimensionar: () => {
      oyentes.resize.forEach((fn) => fn());
      marcos.splice(0).forEach((fn) => fn());
      observador();
    },
    // Counts from now.
    contar: () => Object.assign(cuenta, { disposiciones: 0, estilos: 0, seguidas: 0 }),
  };
}

test('presentation lays the step out once for each event, asking each style once', () => {
  const p = paginaDeEnsayo();
  p.contar();
  p.disposicion.mostrado({ classList: { contains: () => true } });
  assert.strictEqual(p.cuenta.disposiciones, 0, 'out of presentation the style lays it out');
  p.disposicion.presentar(true);
  // The step's style, and each drawing's once, whatever the counts tried.
  assert.deepStrictEqual([p.cuenta.disposiciones, p.cuenta.estilos], [1, 3]);
  const elegido = [p.paso['--k-elegido'], p.paso['--escala-elegida']];
  assert.ok(Number(elegido[0]) >= 1 && Number(elegido[0]) <= 9, elegido[0]);
  assert.ok(Number(elegido[1]) > 0, elegido[1]);
  p.contar();
  p.cabeceraCambiada();
  assert.strictEqual(p.cuenta.disposiciones, 0, 'the same room: nothing to lay out');
  p.redimensionar();
  assert.deepStrictEqual([p.cuenta.disposiciones, p.cuenta.seguidas], [1, 1],
    'a window resized, which resizes the header too');
  p.contar();
  p.ventana.innerHeight = 500;
  p.cabeceraCambiada();
  assert.strictEqual(p.cuenta.disposiciones, 1, 'less room: laid out again');
  p.contar();
  p.disposicion.ampliar(1);
  p.cabeceraCambiada();
  assert.strictEqual(p.cuenta.disposiciones, 1, 'a size chosen');
  p.contar();
  p.disposicion.presentar(false);
  assert.strictEqual(p.cuenta.disposiciones, 0);
  assert.strictEqual(p.paso['--escala-elegida'], undefined, 'out of presentation, unfitted');
});

test('one listener takes every key, by the one rule of a field\'s keys', () => {
  const hechos = [];
  const anotar = (que) => (...a) => hechos.push([que, ...a]);
  const numero = { tagName: 'INPUT', type: 'number', value: '', closest: () => null };
  let presentando = false;
  globalThis.document = { getElementById: (id) => (id === 'resp-vueltas' ? numero : null) };
  globalThis.window = { listasDisposicion: { ampliar: anotar('ampliar') } };
  globalThis.listasPresentacion = { presentando: () => presentando,
    presentar: (activo) => hechos.push(['presentar', activo]) };
  const vista = (activa) => ({
    activa: () => activa, estado: { actual: 2, n: 5 }, ir: anotar('ir'),
    mandos: { moverMarco: anotar('moverMarco') },
    prediccion: { responderNumero: anotar('responderNumero'), pulsarNodo: anotar('nodo') },
    presentacion: { avanzar: anotar('avanzar') },
  });
  const cuerpo = { tagName: 'BODY', closest: () => null };
  const vacio = { tagName: 'INPUT', type: 'text', value: '', closest: () => null };
  const texto = { tagName: 'INPUT', type: 'text', value: 'insPrimero 3', closest: () => null };
  const casilla = { tagName: 'INPUT', type: 'checkbox', value: 'on', closest: () => null };
  const nodo = { tagName: 'g',
    closest: (s) => (s === 'main svg.antes g[tabindex]' ? nodo : null) };
  const casos = [
    // [key, target, modifiers, presenting, view active (null: no view), what it does]
    ['+', cuerpo, { shiftKey: true }, false, true, ['ampliar', 1]],
    ['-', cuerpo, {}, false, null, ['ampliar', -1]],
    ['+', casilla, {}, false, false, ['ampliar', 1]],
    ['+', vacio, {}, false, true, null],
    ['+', cuerpo, { ctrlKey: true }, false, true, null],
    ['p', casilla, {}, false, true, ['presentar', undefined]],
    ['P', cuerpo, { shiftKey: true }, false, true, null],
    ['p', vacio, {}, false, true, null],
    ['p', cuerpo, {}, false, false, null],
    ['Escape', texto, {}, true, true, ['presentar', false]],
    ['Escape', cuerpo, {}, false, true, null],
    ['ArrowDown', vacio, {}, false, true, ['moverMarco', 1]],
    ['ArrowUp', cuerpo, {}, false, true, ['moverMarco', -1]],
    ['ArrowDown', numero, {}, false, true, null],
    ['ArrowLeft', texto, {}, false, true, null],
    ['ArrowRight', cuerpo, {}, false, true, ['ir', 3, 0]],
    ['End', vacio, {}, false, true, ['ir', 4, 0]],
    ['ArrowRight', cuerpo, { altKey: true }, false, true, null],
    ['ArrowRight', cuerpo, { defaultPrevented: true }, false, true, null],
    ['ArrowRight', cuerpo, {}, false, false, null],
    ['PageDown', cuerpo, {}, true, true, ['avanzar', 1]],
    ['PageUp', casilla, {}, true, true, ['avanzar', -1]],
    ['PageDown', cuerpo, {}, false, true, null],
    ['Enter', numero, { shiftKey: true }, false, true, ['responderNumero']],
    ['Enter', numero, {}, false, false, null],
    [' ', nodo, {}, false, true, ['nodo', nodo]],
    ['Enter', nodo, { ctrlKey: true }, false, true, ['nodo', nodo]],
    ['a', cuerpo, {}, false, true, null],
  ];
  try {
    for (const [key, target, mods, presenta, activa, esperado] of casos) {
      hechos.length = 0;
      presentando = presenta;
      let tomada = false;
      const e = Object.assign({ key, target, altKey: false, ctrlKey: false, metaKey: false,
        shiftKey: false, defaultPrevented: false,
        preventDefault: () => { tomada = true; } }, mods);
      mandos.alPulsar(e, activa === null ? null : vista(activa));
      const que = key + ' ' + JSON.stringify(mods) + ' on ' + target.tagName;
      assert.deepStrictEqual(hechos, esperado ? [esperado] : [], que);
      assert.strictEqual(tomada, esperado !== null, que);
    }
  } finally {
    delete globalThis.document;
    delete globalThis.window;
    delete globalThis.listasPresentacion;
  }
});

test('a teacher\'s question is checked as the tracer checks it', () => {
  // The table preguntas_test.cpp runs against the tracer's check.
  const fs = require('node:fs');
  const path = require('node:path');
  const tabla = fs.readFileSync(path.join(__dirname, '..', 'tests', 'aciertos.tsv'), 'utf8');
  let casos = 0;
  for (const linea of tabla.split('\n')) {
    if (linea === '' || linea.startsWith('#')) {
      continue;
    }
    const c = linea.split('\t').map((t) => t.replace(/\\t/g, '\t'));
    assert.strictEqual(c.length, 6, linea);
    const m = {
      tipo: c[0], es: c[1] === '-' ? null : c[1], respuesta: c[2] === '-' ? null : c[2],
      opciones: c[3] === '-' ? [] : Array(parseInt(c[3], 10)).fill('o'),
    };
    const dicho = prediccion.acierta(m, c[4]);
    assert.strictEqual(dicho === null ? 'nada' : dicho ? 'bien' : 'mal', c[5], linea);
    ++casos;
  }
  assert.ok(casos > 40);
});

test('a teacher\'s questions are marked and said with the page\'s own', () => {
  const maestra = (tipo, es, respuesta, opciones) => prediccion.preguntaMaestra({
    tipo, es, respuesta, como: '', texto: '¿' + tipo + '?', opciones: opciones || [],
    solucion: 'la de ' + tipo,
  });
  const preguntas = [
    maestra('da', 'lugar', '2'),
    maestra('opciones', null, '1', ['a', 'b']),
    maestra('abierta', null, null),
    { que: 'q', esperado: '3', solucion: 'en el 3.º' },
  ];
  assert.deepStrictEqual(preguntas.map((p) => p.control), ['nodo', 'opciones', 'abierta', undefined]);
  const casos = [
    [['nodo 2', '1', prediccion.VISTA, '3'], 3,
      '«¿da?»: ✓ bien. «¿opciones?»: ✓ bien. «¿abierta?»: vista; la de abierta. q: ✓ bien.'],
    [['3', '2'], 0,
      '«¿da?»: ✗ no; la de da. «¿opciones?»: ✗ no; la de opciones. ' +
      '«¿abierta?»: sin responder; la de abierta. q: sin responder; en el 3.º.'],
  ];
  for (const [respuestas, bien, texto] of casos) {
    assert.deepStrictEqual(prediccion.calificar(preguntas, respuestas), { texto, bien });
  }
});
