// SPDX-License-Identifier: MIT
// The tracer compiled to WebAssembly, run by node, against the native
// tracer: on every input of the fuzz corpus and of examples/, with each way
// of tracing, both must write the same trace, the same messages, the same
// page, and end with the same status. (web/vivo.test.js opens the same
// inputs in the live page's module.)
//   LISTAS_WASM=listas-traza.js LISTAS_NATIVO=listas-traza LISTAS_FUENTE=.
//   node --test diferencial.test.js
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const wasm = process.env.LISTAS_WASM;
const nativo = process.env.LISTAS_NATIVO;
const fuente = process.env.LISTAS_FUENTE;
for (const [nombre, valor] of Object.entries({ wasm, nativo, fuente })) {
  assert.ok(valor, `${nombre} is not set: see the head of this file`);
}

const entradas = [
  ...fs.readdirSync(path.join(fuente, 'tests/fuzz/corpus'))
    .map((f) => path.join(fuente, 'tests/fuzz/corpus', f)),
  ...fs.readdirSync(path.join(fuente, 'examples'))
    .filter((f) => f.endsWith('.txt'))
    .map((f) => path.join(fuente, 'examples', f)),
];

// Each way of tracing; PAGINA stands for a page of the run's own.
const maneras = [
  [],
  ['--json'],
  ['--recorrido'],
  ['--nodos', '3'],
  ['--sin-diagrama'],
  ['--html', 'PAGINA'],
];

// Runs `programa` with `argumentos` on the FILE `entrada`, or with no FILE
// and `entrada` as standard input, and gives what a user sees of it.
function correr(programa, argumentos, entrada, porEntradaEstandar = false) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'listas-web-'));
  try {
    const pagina = path.join(dir, 'pagina.html');
    const args = argumentos.map((a) => (a === 'PAGINA' ? pagina : a));
    const orden = programa.endsWith('.js') ? process.execPath : programa;
    const todos = programa.endsWith('.js') ? [programa, ...args] : args;
    const r = spawnSync(orden, porEntradaEstandar ? todos : [...todos, entrada], {
      input: porEntradaEstandar ? fs.readFileSync(entrada) : '',
      maxBuffer: 256 * 1024 * 1024,
    });
    return {
      estado: r.status,
      salida: r.stdout.toString('latin1'),
      errores: r.stderr.toString('latin1'),
      pagina: fs.existsSync(pagina) ? fs.readFileSync(pagina, 'latin1') : null,
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

for (const entrada of entradas) {
  test(path.relative(fuente, entrada), () => {
    for (const manera of maneras) {
      for (const porEntradaEstandar of [false, true]) {
        assert.deepStrictEqual(correr(wasm, manera, entrada, porEntradaEstandar),
          correr(nativo, manera, entrada, porEntradaEstandar),
          `${manera.join(' ')} ${porEntradaEstandar ? '< ' : ''}${entrada}`);
      }
    }
  });
}

test('options and usage errors', () => {
  for (const argumentos of [['-h'], ['--version'], ['--nodos', 'x'],
    ['--bogus'], ['a', 'b'], ['/no/such/file']]) {
    const esperado = correr(nativo, argumentos, '/dev/null', true);
    assert.deepStrictEqual(correr(wasm, argumentos, '/dev/null', true),
      esperado, argumentos.join(' '));
  }
});
