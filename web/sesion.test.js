// SPDX-License-Identifier: MIT
// The live session's address and the reading of a trace file.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const textoDeTraza = require('./sesion.js');

test('an address gives back the lines and the step it was made of', () => {
  const casos = [
    [[], null],
    [['insPrimero 3'], null],
    [['insPrimero 3', 'exiOrden -4'], 2],
    [['imprimir a & b = c # ¿y?', '', '# nota', 'loBorramos 7'], 4],
    [['imprimir 100% «ó» \t fin'], 1],
  ];
  for (const [lineas, paso] of casos) {
    const hash = textoDeTraza.direccion(lineas, paso);
    assert.match(hash, /^#traza=[^&\n ]*(&paso=[1-9][0-9]*)?$/);
    assert.deepStrictEqual(textoDeTraza.leerDireccion(hash), { lineas, paso });
  }
});

test('an address that holds no session gives null', () => {
  for (const hash of ['', '#', '#paso-3', '#trazas=a', '#otra=1']) {
    assert.strictEqual(textoDeTraza.leerDireccion(hash), null, hash);
  }
});

test('a session address that cannot be read says so', () => {
  for (const hash of ['#traza', '#traza=%FF', '#traza=%E0%A4%A', '#traza=%',
    '#traza=a&paso=0', '#traza=a&paso=x', '#traza=a&otro=1', '#traza&paso=1']) {
    assert.deepStrictEqual(textoDeTraza.leerDireccion(hash), { ilegible: true }, hash);
  }
});

test('a trace file is split into lines as the tracer reads it', () => {
  const casos = [
    ['', []],
    ['insPrimero 1\n', ['insPrimero 1']],
    ['insPrimero 1\r\nvacia', ['insPrimero 1', 'vacia']],
    ['\ufeffinsPrimero 1\n\nvacia\n', ['insPrimero 1', '', 'vacia']],
    ['a\r\n\r\n', ['a', '']],
  ];
  for (const [texto, lineas] of casos) {
    assert.deepStrictEqual(textoDeTraza.lineasDeArchivo(texto), lineas,
      JSON.stringify(texto));
  }
});
