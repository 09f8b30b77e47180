// SPDX-License-Identifier: MIT
// The live page's session (web/vivo.js) with the real module, checked
// against the native tracer: the page of the lines kept is the page of
// listas-traza --html on a file of those lines, and a refused line gets
// the message the tracer writes.
//   LISTAS_NUCLEO=listas-vivo-nucleo.js LISTAS_NATIVO=listas-traza
//   node --test vivo.test.js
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
assert.ok(nucleo && nativo, 'LISTAS_NUCLEO and LISTAS_NATIVO must be set');

// The native tracer on a file called `nombre` holding `lineas`: its page
// (null when it wrote none) and the first line of its messages.
function nativa(lineas, nombre = 'teclado') {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'listas-vivo-'));
  try {
    fs.writeFileSync(path.join(dir, nombre), lineas.join('\n'));
    const r = spawnSync(nativo, ['--html', 'p.html', nombre], { cwd: dir });
    const pagina = path.join(dir, 'p.html');
    return {
      pagina: fs.existsSync(pagina) ? fs.readFileSync(pagina, 'utf8') : null,
      mensaje: r.stderr.toString('utf8').split('\n')[0],
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

let trazar = null;
test.before(async () => {
  trazar = vivo.trazador(await require(nucleo)());
});

test('typed lines are kept and drawn as listas-traza --html draws them', () => {
  const s = new vivo.Sesion(trazar);
  const tecleadas = ['insPrimero 3', '  ', '# then at the end', 'insUltimo 5',
    '', 'exiOrden(4)', 'loBorramos 3', 'imprimir «fin» & <b>'];
  const esperadas = [];
  for (const linea of tecleadas) {
    const r = s.aplicar(linea);
    if (linea.trim() === '') {
      assert.deepStrictEqual(r, { ignorada: true });
    } else {
      esperadas.push(linea);
      assert.strictEqual(r.mensaje, null);
      assert.strictEqual(r.pagina, nativa(esperadas).pagina, linea);
    }
    assert.deepStrictEqual(s.lineas, esperadas);
  }
});

test('a bad line gets the tracer\'s message and leaves the session as it was', () => {
  const s = new vivo.Sesion(trazar);
  s.aplicar('insPrimero 1');
  s.aplicar('insPrimero 2');
  const antes = s.pagina;
  for (const mala of ['insPrimro 4', 'insUltimo', 'exiOrden 99999', 'vacia 3']) {
    const r = s.aplicar(mala);
    assert.strictEqual(r.mensaje,
      nativa(['insPrimero 1', 'insPrimero 2', mala]).mensaje, mala);
    assert.match(r.mensaje, /^listas-traza: teclado:3: /);
    assert.strictEqual(r.pagina, undefined);
    assert.deepStrictEqual(s.lineas, ['insPrimero 1', 'insPrimero 2']);
    assert.strictEqual(s.pagina, antes);
  }
  assert.strictEqual(s.aplicar('insPrimro 4').mensaje,
    'listas-traza: teclado:3: operación desconocida: «insPrimro»; ¿quiso decir insPrimero?');
});

test('undo takes back the last line, restart all of them', () => {
  const s = new vivo.Sesion(trazar);
  const lineas = ['insUltimo 1', '# two', 'insUltimo 2', 'loEncuentro 1'];
  lineas.forEach((l) => s.aplicar(l));
  for (let k = lineas.length - 1; k >= 0; --k) {
    const r = s.deshacer();
    assert.deepStrictEqual(s.lineas, lineas.slice(0, k));
    assert.strictEqual(r.pagina, nativa(lineas.slice(0, k)).pagina);
    assert.strictEqual(r.mensaje, null);
  }
  lineas.forEach((l) => s.aplicar(l));
  const r = s.reiniciar();
  assert.deepStrictEqual(s.lineas, []);
  assert.strictEqual(r.pagina, nativa([]).pagina);
});

test('the comments typed since the last step are the next one\'s caption', () => {
  const s = new vivo.Sesion(trazar);
  const casos = [
    ['# uno', ['uno']],
    ['  #   dos', ['uno', 'dos']],
    ['insPrimero 1', []],
    ['#tres', ['tres']],
  ];
  for (const [linea, pendiente] of casos) {
    s.aplicar(linea);
    assert.deepStrictEqual(s.leyendaPendiente(), pendiente, linea);
  }
  s.aplicar('insPrimero 2');
  assert.match(s.pagina, /<p class="comentario">tres<\/p>\n<h2 id="t2">/);
});

test('a file replaces the session, up to its first bad line', () => {
  const s = new vivo.Sesion(trazar);
  s.aplicar('insPrimero 9');
  const casos = [
    [['insUltimo 1', '', '# c', 'insUltimo 2'], null],
    [['insUltimo 1', 'insUltimo 2', 'insUltmo 3', 'insUltimo 4'], 3],
    [['bad'], 1],
    [['# only a comment', 'vacia', 'exiOrden x'], 3],
  ];
  for (const [lineas, mala] of casos) {
    const r = s.poner(lineas, 'mi traza: 1.txt');
    const buenas = mala === null ? lineas : lineas.slice(0, mala - 1);
    assert.deepStrictEqual(s.lineas, buenas);
    assert.strictEqual(r.pagina, nativa(buenas).pagina);
    assert.strictEqual(r.mensaje,
      mala === null ? null : nativa(lineas, 'mi traza: 1.txt').mensaje);
  }
});

test('the line a message names', () => {
  const casos = [
    ['listas-traza: teclado:3: operación desconocida: «x»\n', 'teclado', 3],
    ['listas-traza: a:b:12: falta el número de insUltimo\n', 'a:b', 12],
    ['listas-traza: a:b:12: x\n', 'a', null],
    ['listas-traza: no se pudo escribir la traza: x\n', 'teclado', null],
    ['', 'teclado', null],
  ];
  for (const [errores, nombre, linea] of casos) {
    assert.strictEqual(vivo.lineaMala(errores, nombre), linea, errores);
  }
});

test('each step\'s drawings are taken out of the page whole, in order', () => {
  const lineas = ['insUltimo 1', 'imprimir a </noscript> b', 'insUltimo 2',
    'loBorramos 1', 'vacia'];
  const pagina = trazar(lineas, 'teclado').pagina;
  const partes = vivo.apartarDibujos(pagina);
  assert.strictEqual(partes.dibujos.length, 5);
  const abre = '<noscript class="dibujos">';
  // Put back, the drawings give the page as it was.
  const trozos = partes.pagina.split(abre);
  assert.strictEqual(trozos.length, 6);
  assert.strictEqual(trozos.map((t, i) => (i === 0 ? t : partes.dibujos[i - 1] + t))
    .join(abre), pagina);
  for (const dibujo of partes.dibujos) {
    // What a step did and its list of stops stand with its drawings.
    assert.match(dibujo, /^\n<div class="despues">[^]*<svg [^]*<\/svg>\n$/);
    assert.ok(!dibujo.includes('noscript'));
  }
  assert.ok(!partes.pagina.includes('<svg xmlns="http://www.w3.org/2000/svg" class="cadena'));
});
