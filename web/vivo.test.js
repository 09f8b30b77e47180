// SPDX-License-Identifier: MIT
// The live page's session (web/vivo.js) with the real module, checked
// against the native tracer: the parts the module gives, put together as
// the page puts them in, are the body of the page listas-traza --html
// writes of the same lines, whether the lines come one at a time, are
// taken back, or come from an address or a file; a refused line, or a
// file the tracer refuses, gets the message the tracer writes.
//   LISTAS_NUCLEO=listas-vivo-nucleo.js LISTAS_NATIVO=listas-traza
//   LISTAS_FUENTE=. node --test vivo.test.js
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const vivo = require('./vivo.js');

const nucleo = process.env.LISTAS_NUCLEO;
const nativo = process.env.LISTAS_NATIVO;
const fuente = process.env.LISTAS_FUENTE;
assert.ok(nucleo && nativo && fuente,
  'LISTAS_NUCLEO, LISTAS_NATIVO and LISTAS_FUENTE must be set');

// The native tracer on a file called `nombre` holding `bytes` (a Buffer,
// or lines joined by newlines): its page (null when it wrote none), its
// text trace and the first line of its messages.
function nativa(bytes, nombre = 'teclado') {
  if (Array.isArray(bytes)) {
    bytes = Buffer.from(bytes.join('\n'));
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'listas-vivo-'));
  try {
    fs.writeFileSync(path.join(dir, nombre), bytes);
    const r = spawnSync(nativo, ['--html', 'p.html', nombre], { cwd: dir });
    const pagina = path.join(dir, 'p.html');
    return {
      pagina: fs.existsSync(pagina) ? fs.readFileSync(pagina, 'utf8') : null,
      salida: r.stdout.toString('utf8'),
      mensaje: r.stderr.toString('utf8').split('\n')[0],
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The steps the native tracer gives `bytes` (a Buffer, or lines joined by
// newlines), as its JSON trace writes them.
function pasosNativos(bytes) {
  if (Array.isArray(bytes)) {
    bytes = Buffer.from(bytes.join('\n'));
  }
  const r = spawnSync(nativo, ['--json', '-'], { input: bytes });
  return r.stdout.toString('utf8').split('\n').filter((l) => l !== '')
    .map((l) => JSON.parse(l));
}

// The native tracer's message `mensaje` on line `n` of the file called
// teclado, as the live page says it of a typed line: by its number alone.
function tecleado(mensaje, n) {
  const nombrada = 'listas-traza: teclado:' + n + ': ';
  assert.ok(mensaje.startsWith(nombrada), mensaje);
  return 'listas-traza: línea ' + n + ': ' + mensaje.slice(nombrada.length);
}

// What a native page's body holds from its steps on, and its slot rules.
function cuerpoNativo(pagina) {
  const desde = pagina.indexOf('<div class="cuerpo">');
  return {
    cuerpo: pagina.slice(desde, pagina.indexOf('</body>', desde)),
    huecos: /<style id="huecos"[^]*?<\/style>\n/.exec(pagina)[0],
  };
}

// The page as the live page holds it, from the parts the module gives:
// each answer replaces the steps from its "desde" on.
class Armada {
  constructor(marco) {
    this.marco = marco;
    this.secciones = [];
    this.entradas = [];
    this.dibujos = {};
    this.huecos = null;
    this.fuentes = null;
  }

  tomar(r) {
    if (r.secciones === undefined) {
      return;
    }
    assert.strictEqual(r.desde + r.secciones.length, r.pasos);
    this.secciones.splice(r.desde, Infinity, ...r.secciones);
    this.entradas.splice(r.desde, Infinity, ...r.entradas);
    for (const i of Object.keys(this.dibujos)) {
      if (Number(i) >= r.desde) {
        delete this.dibujos[i];
      }
    }
    Object.assign(this.dibujos, r.dibujos);
    this.huecos = r.huecos;
    this.fuentes = r.fuentes;
  }

  // The body, each step's drawings as given or, when not given, as the
  // session gives them when the step is shown.
  cuerpo(traza) {
    const vacio = '<noscript class="dibujos"></noscript>';
    const main = this.secciones.map((s, i) => {
      const d = this.dibujos[i] !== undefined ? this.dibujos[i] : traza.dibujos(i);
      assert.ok(s.includes(vacio), s);
      return s.replace(vacio, '<noscript class="dibujos">' + d + '</noscript>');
    }).join('') || this.marco.sinPasos;
    return this.marco.cuerpo
      .replace('<main>\n', '<main>\n' + main)
      .replace('<ol>\n', '<ol>\n' + this.entradas.join(''))
      .replace('<div id="fuentes">\n</div>', '<div id="fuentes">' + this.fuentes + '</div>');
  }
}

// Checks that `armada` is the body of the native page of `lineas`.
function igualQueNativa(armada, traza, lineas, mensaje) {
  const esperada = cuerpoNativo(nativa(lineas).pagina);
  assert.strictEqual(armada.cuerpo(traza), esperada.cuerpo, mensaje);
  assert.strictEqual(armada.huecos, esperada.huecos, mensaje);
}

let modulo = null;
let nuevo = null;
test.before(async () => {
  modulo = await require(nucleo)();
  nuevo = () => {
    const n = vivo.nucleo(modulo);
    return { traza: new vivo.Traza(n), armada: new Armada(n.marco()) };
  };
});

test('typed lines are kept, and each gives the steps it changed as listas-traza --html writes them', () => {
  const { traza, armada } = nuevo();
  const tecleadas = ['insPrimero 3', '  ', '# then at the end', 'insUltimo 5',
    '', 'exiOrden(4)', 'loBorramos 3', 'imprimir «fin» & <b>'];
  const esperadas = [];
  for (const linea of tecleadas) {
    const r = traza.aplicar(linea);
    if (linea.trim() === '') {
      assert.deepStrictEqual(r, { ignorada: true });
      continue;
    }
    esperadas.push(linea);
    assert.strictEqual(r.mensaje, null);
    armada.tomar(r);
    if (!linea.startsWith('#')) {
      // The new step and the one before it, both with their drawings.
      assert.strictEqual(r.desde, Math.max(0, r.pasos - 2));
      assert.deepStrictEqual(Object.keys(r.dibujos).map(Number),
        r.pasos > 1 ? [r.pasos - 2, r.pasos - 1] : [0]);
    }
    assert.deepStrictEqual(traza.lineas, esperadas);
    igualQueNativa(armada, traza, esperadas, linea);
  }
});

test('steps appended one at a time on a long chain end the drawing before as the next step names its nodes', () => {
  const { traza, armada } = nuevo();
  const lineas = [];
  for (let i = 1; i <= 50; ++i) {
    lineas.push('insUltimo ' + i);
  }
  lineas.push('loEncuentro 25', 'exiOrden 26', 'loBorramos 24', 'insPrimero 0');
  for (const linea of lineas) {
    armada.tomar(traza.aplicar(linea));
  }
  igualQueNativa(armada, traza, lineas);
});

test('a bad line gets the tracer\'s message and leaves the session as it was', () => {
  const { traza, armada } = nuevo();
  armada.tomar(traza.aplicar('insPrimero 1'));
  armada.tomar(traza.aplicar('insPrimero 2'));
  for (const mala of ['insPrimro 4', 'insUltimo', 'exiOrden 99999', 'vacia 3',
    'ins\0Primero 4']) {
    const r = traza.aplicar(mala);
    assert.strictEqual(r.mensaje, tecleado(
      nativa(['insPrimero 1', 'insPrimero 2', mala]).mensaje, 3), mala);
    assert.match(r.mensaje, /^listas-traza: línea 3: /);
    assert.strictEqual(r.secciones, undefined);
    assert.deepStrictEqual(traza.lineas, ['insPrimero 1', 'insPrimero 2']);
  }
  // Put right, it is line 3 of the list as it was.
  armada.tomar(traza.aplicar('insPrimero 4'));
  igualQueNativa(armada, traza, ['insPrimero 1', 'insPrimero 2', 'insPrimero 4']);
});

test('help asked for is given as the tracer prints it, and is not kept', () => {
  const { traza, armada } = nuevo();
  armada.tomar(traza.aplicar('# caption'));
  for (const linea of ['ayuda', 'ayuda insUltimo', '  ayuda   loBorramos']) {
    const r = traza.aplicar(linea);
    assert.strictEqual(r.ayuda, nativa([linea]).salida, linea);
    assert.ok(r.ayuda.length > 40);
    assert.strictEqual(r.mensaje, null);
    assert.strictEqual(r.guardada, false);
    assert.strictEqual(r.secciones, undefined);
    assert.deepStrictEqual(traza.lineas, ['# caption']);
  }
  assert.match(traza.aplicar('ayuda insUltmo').mensaje, /^listas-traza: línea 2: /);
  // The caption and the line numbers are those of the lines kept.
  armada.tomar(traza.aplicar('insUltimo 1'));
  igualQueNativa(armada, traza, ['# caption', 'insUltimo 1']);
});

test('the caption waiting for the next step is the one the tracer gives that step', () => {
  const { traza } = nuevo();
  // What the native tracer gives a step after the session's lines.
  const esperada = () =>
    pasosNativos(traza.lineas.concat(['insUltimo 1'])).pop().comentario;
  // An empty comment adds no line; a bad line, help and a blank line typed
  // are not kept, so they keep nothing from the step.
  for (const l of ['insPrimero 2', '# a', '#', '  #   b  ', 'insUltmo 1', 'ayuda', '   ']) {
    traza.aplicar(l);
  }
  assert.strictEqual(traza.leyendaPendiente().length, 2);
  assert.strictEqual(traza.leyendaPendiente().join('\n'), esperada());
  traza.deshacer();
  assert.strictEqual(traza.leyendaPendiente().length, 1);
  assert.strictEqual(traza.leyendaPendiente().join('\n'), esperada());
  traza.aplicar('insUltimo 3');
  assert.deepStrictEqual(traza.leyendaPendiente(), []);
  // A file's lines, kept whatever they hold: a blank line keeps the
  // comments above it from the step.
  const bytes = Buffer.from('\ufeff# c\r\n\r\n# d\r\n#\r\n');
  const lineas = require('./sesion.js').lineasDeArchivo(new TextDecoder().decode(bytes));
  traza.poner(lineas, 'f.txt', 0, bytes);
  assert.strictEqual(traza.leyendaPendiente().length, 1);
  assert.strictEqual(traza.leyendaPendiente().join('\n'), pasosNativos(
    Buffer.concat([bytes, Buffer.from('insUltimo 1\n')])).pop().comentario);
});

test('cadena starts a session; typed after a step it gets the tracer\'s message, and once undone it may start it again', () => {
  const { traza, armada } = nuevo();
  assert.match(traza.aplicar('ayuda').ayuda, /\n {2}cadena N N \.\.\. {3}/);
  assert.strictEqual(traza.aplicar('ayuda cadena').ayuda, nativa(['ayuda cadena']).salida);
  for (const l of ['# ¿Dónde queda q?', 'cadena 3 1 4', 'insUltimo 5']) {
    armada.tomar(traza.aplicar(l));
  }
  igualQueNativa(armada, traza, ['# ¿Dónde queda q?', 'cadena 3 1 4', 'insUltimo 5']);
  const r = traza.aplicar('cadena 9');
  assert.strictEqual(r.mensaje, tecleado(
    nativa(['# ¿Dónde queda q?', 'cadena 3 1 4', 'insUltimo 5', 'cadena 9']).mensaje, 4));
  assert.match(r.mensaje, /^listas-traza: línea 4: solo puede haber una cadena, .* línea 2$/);
  assert.deepStrictEqual(traza.lineas, ['# ¿Dónde queda q?', 'cadena 3 1 4', 'insUltimo 5']);
  armada.tomar(traza.deshacer());
  armada.tomar(traza.deshacer());
  armada.tomar(traza.aplicar('cadena(9, 8)'));
  igualQueNativa(armada, traza, ['# ¿Dónde queda q?', 'cadena(9, 8)']);
});

test('undo takes back the last line and gives only the step then last; restart all of them', () => {
  const { traza, armada } = nuevo();
  const lineas = ['insUltimo 1', '# two', 'insUltimo 2', 'loEncuentro 1', 'insUltimo 3'];
  lineas.forEach((l) => armada.tomar(traza.aplicar(l)));
  for (let k = lineas.length - 1; k >= 0; --k) {
    const r = traza.deshacer();
    assert.strictEqual(r.mensaje, null);
    assert.ok(r.secciones.length <= 2, JSON.stringify(r.secciones.length));
    // The step before the one then last is drawn again, not left to be
    // traced anew when shown.
    if (r.desde > 0) {
      assert.ok(r.dibujos[r.desde - 1] !== undefined, String(k));
    }
    armada.tomar(r);
    assert.deepStrictEqual(traza.lineas, lineas.slice(0, k));
    igualQueNativa(armada, traza, lineas.slice(0, k), 'undo to ' + k);
  }
  lineas.forEach((l) => armada.tomar(traza.aplicar(l)));
  armada.tomar(traza.reiniciar());
  assert.deepStrictEqual(traza.lineas, []);
  igualQueNativa(armada, traza, []);
});

test('a session opened draws the step on show and the one before; the rest are drawn when asked for', () => {
  const lineas = [];
  for (let i = 1; i <= 45; ++i) {
    lineas.push(i % 7 === 0 ? 'loEncuentro ' + (i - 3) : 'insUltimo ' + i);
  }
  for (const [mostrar, dibujados] of [[0, [43, 44]], [10, [8, 9]], [1, [0]], [99, [43, 44]]]) {
    const { traza, armada } = nuevo();
    const r = traza.poner(lineas, vivo.kTeclado, mostrar);
    assert.strictEqual(r.mensaje, null);
    assert.strictEqual(r.pasos, 45);
    assert.deepStrictEqual(Object.keys(r.dibujos).map(Number), dibujados, String(mostrar));
    armada.tomar(r);
    igualQueNativa(armada, traza, lineas);
  }
});

test('drawings asked for one at a time are traced a block at a time, each the one the step alone gets', () => {
  const lineas = [];
  for (let i = 1; i <= 150; ++i) {
    lineas.push(i % 5 === 0 ? 'loEncuentro ' + (i - 2) : 'insPrimero ' + i);
  }
  const n = vivo.nucleo(modulo);
  const pedidos = [];
  const contado = Object.assign({}, n, {
    dibujos: (desde, hasta) => { pedidos.push([desde, hasta]); return n.dibujos(desde, hasta); },
  });
  const traza = new vivo.Traza(contado);
  traza.poner(lineas, vivo.kTeclado, 0);
  // Walking back from the last step, and then forward from the first.
  const orden = [];
  for (let i = 149; i >= 0; --i) orden.push(i);
  for (let i = 0; i < 150; ++i) orden.push(i);
  const vistos = orden.map((i) => traza.dibujos(i));
  assert.ok(pedidos.length <= 4, JSON.stringify(pedidos));
  for (const [desde, hasta] of pedidos) {
    assert.ok(desde >= 0 && hasta < 150 && hasta - desde < 64, JSON.stringify(pedidos));
  }
  for (const i of [0, 1, 63, 64, 100, 148, 149]) {
    assert.strictEqual(vistos[149 - i], n.dibujos(i, i)[i], 'step ' + i);
    assert.strictEqual(vistos[150 + i], vistos[149 - i], 'step ' + i);
  }
});

test('a session opened over another keeps the steps of the lines they start with, but the last', () => {
  const tecleadas = [];
  for (let i = 1; i <= 45; ++i) {
    tecleadas.push(i % 9 === 0 ? 'loEncuentro ' + (i - 4) : 'insUltimo ' + i);
  }
  tecleadas.splice(20, 0, '# caption');
  const casos = [
    // [lines opened, step shown, steps the page keeps]
    [tecleadas.concat(['loBorramos 44', 'insUltimo 99']), 0, 44],
    [tecleadas.concat(['loBorramos 44', 'insUltimo 99']), 1, 44],
    [tecleadas.slice(0, 10).concat(['insPrimero 7'], tecleadas.slice(10)), 3, 9],
    [tecleadas.slice(0, 20).concat(['# another'], tecleadas.slice(21)), 0, 19],
    [tecleadas.slice(0, 5), 0, 4],
    [['insPrimero 1'].concat(tecleadas), 0, 0],
  ];
  for (const [lineas, mostrar, guardados] of casos) {
    const { traza, armada } = nuevo();
    tecleadas.forEach((l) => armada.tomar(traza.aplicar(l)));
    const r = traza.poner(lineas, vivo.kTeclado, mostrar, null, traza.pasos);
    assert.strictEqual(r.mensaje, null);
    assert.strictEqual(r.desde, guardados, lineas.length + ' lines');
    armada.tomar(r);
    igualQueNativa(armada, traza, lineas, lineas.length + ' lines');
  }
});

test('a file\'s bytes are read as the tracer reads them, up to the first bad line', () => {
  const casos = [
    ['crlf y bom', Buffer.from('\ufeffinsUltimo 1\r\n\r\n# c\r\ninsUltimo 2\r\n'), null],
    ['nulo', Buffer.from('insUltimo 1\ninsUltimo 2\ninsUl\0timo 3\ninsUltimo 4\n'), 3],
    ['no utf-8', Buffer.concat([Buffer.from('insUltimo 1\ninsUltimo'),
      Buffer.from([0xff, 0xfe]), Buffer.from(' 2\ninsUltimo 3\n')]), 2],
    ['no utf-8 en imprimir', Buffer.concat([Buffer.from('insUltimo 1\nimprimir a'),
      Buffer.from([0xe9]), Buffer.from('b\ninsUltimo 3')]), null],
    ['larga', Buffer.from('insUltimo 1\nimprimir ' + 'x'.repeat(5000) + '\nvacia\n'), 2],
    ['binario', Buffer.from([0x7f, 0x45, 0x4c, 0x46, 0x02, 0x01, 0x00, 0x00, 0x0a, 0x00]), 1],
  ];
  for (const [que, bytes, mala] of casos) {
    const { traza, armada } = nuevo();
    armada.tomar(traza.aplicar('insPrimero 9'));
    const lineas = require('./sesion.js').lineasDeArchivo(new TextDecoder().decode(bytes));
    const r = traza.poner(lineas, 'mi traza: 1.txt', 0, bytes);
    armada.tomar(r);
    const esperado = nativa(bytes, 'mi traza: 1.txt');
    assert.strictEqual(r.mensaje, mala === null ? null : esperado.mensaje, que);
    assert.strictEqual(r.mala === undefined ? null : r.mala, mala, que);
    const buenas = mala === null ? lineas : lineas.slice(0, mala - 1);
    assert.deepStrictEqual(traza.lineas, buenas, que);
    // The page of the lines kept, which the address then holds.
    igualQueNativa(armada, traza, buenas, que);
    if (mala === null) {
      assert.strictEqual(armada.cuerpo(traza), cuerpoNativo(esperado.pagina).cuerpo, que);
    }
  }
});

test('every input of the fuzz corpus and of examples/ opens as the tracer traces it', () => {
  const entradas = [
    ...fs.readdirSync(path.join(fuente, 'tests/fuzz/corpus'))
      .map((f) => path.join(fuente, 'tests/fuzz/corpus', f)),
    ...fs.readdirSync(path.join(fuente, 'examples'), { recursive: true })
      .filter((f) => f.endsWith('.txt'))
      .map((f) => path.join(fuente, 'examples', f)),
  ];
  assert.ok(entradas.length > 10, 'no corpus or examples found');
  for (const entrada of entradas) {
    const bytes = fs.readFileSync(entrada);
    const { traza, armada } = nuevo();
    const lineas = require('./sesion.js').lineasDeArchivo(new TextDecoder().decode(bytes));
    const r = traza.poner(lineas, 'entrada', 0, bytes);
    armada.tomar(r);
    const esperado = nativa(bytes, 'entrada');
    assert.strictEqual(r.mensaje === null ? '' : r.mensaje, esperado.mensaje, entrada);
    if (esperado.pagina !== null) {
      assert.strictEqual(armada.cuerpo(traza), cuerpoNativo(esperado.pagina).cuerpo, entrada);
      assert.strictEqual(armada.huecos, cuerpoNativo(esperado.pagina).huecos, entrada);
    }
  }
});

test('the module holds none of the page\'s style and scripts, which the page holds once', () => {
  const js = fs.readFileSync(nucleo, 'utf8');
  const wasm = Buffer.from(/base64,([A-Za-z0-9+/=]+)/.exec(js)[1], 'base64');
  assert.ok(wasm.includes('marco-anterior'), 'the controls are in the module');
  for (const f of ['app/pagina/pagina.css', 'app/pagina/estado.js', 'app/pagina/mandos.js',
                   'app/pagina/prediccion.js', 'app/pagina/presentacion.js',
                   'app/pagina/pagina.js', 'app/pagina/disposicion.js',
                   'app/pagina/dibujo_svg.js']) {
    const texto = fs.readFileSync(path.join(fuente, f));
    for (let i = 0; i + 64 <= texto.length; i += 997) {
      const trozo = texto.subarray(i, i + 64);
      assert.ok(!wasm.includes(trozo) && !js.includes(trozo.toString()), f + ' at ' + i);
    }
  }
});

test('the frame offers each operation the help lists, with a line the tracer takes as it', () => {
  const marco = vivo.nucleo(modulo).marco();
  // The operations, in the help's first paragraph: the form of a question
  // follows.
  const ayuda = nativa(['ayuda']).salida.split('\n\n')[0];
  const usos = ayuda.split('\n').filter((l) => /^ {2}\S/.test(l))
    .map((l) => l.trim().split(/ {2,}/)[0]);
  assert.deepStrictEqual(marco.operaciones.map((o) => o.uso), usos);
  for (const o of marco.operaciones) {
    assert.ok(o.que.length > 0, o.uso);
    assert.strictEqual(o.ejemplo.split(' ')[0], o.nombre);
    // Traced alone, the example is that operation's step, or the help.
    const nativo = nativa([o.ejemplo]);
    assert.strictEqual(nativo.mensaje, '', o.ejemplo);
    const { traza } = nuevo();
    const r = traza.aplicar(o.ejemplo);
    assert.strictEqual(r.mensaje, null, o.ejemplo);
    if (r.ayuda !== undefined) {
      assert.strictEqual(r.ayuda, nativo.salida, o.ejemplo);
    } else {
      assert.strictEqual(r.pasos, 1, o.ejemplo);
      assert.match(r.secciones[0], new RegExp('data-orden="' + o.nombre + '"'));
    }
  }
  // The empty list, drawn on its own: raiz, the null mark with the index
  // the slot rules would give it, and no id a step's drawing uses.
  assert.match(marco.vacia, /^<svg [^>]*class="cadena[^]*<use href="#d-raiz"\/>[^]*<\/svg>$/);
  assert.match(marco.vacia, /<g class="nulo" style="--i:0">/);
  assert.doesNotMatch(marco.vacia, /id="d\d+"|\bs\d+"/);
});
