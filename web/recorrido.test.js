// SPDX-License-Identifier: MIT
// Guardar recorrido without a browser: the ZIP archive zip.js writes, read
// back by a real unzipper (python3's zipfile, and Debian's unzip when it is
// there), and the slides dibujo_svg.js makes of a walk's stops, each a
// standalone SVG file with its line of code and its sentence.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const listasZip = require('../app/pagina/zip.js');
const listasDibujo = require('../app/pagina/dibujo_svg.js');

// Reads `bytes`, a ZIP archive, with python3's zipfile: its testzip()
// (every CRC-32 checked) and each member's name, date and bytes (base64).
function leerConPython(bytes) {
  const programa = `
import base64, io, json, sys, zipfile
with zipfile.ZipFile(io.BytesIO(sys.stdin.buffer.read())) as z:
    print(json.dumps({"malo": z.testzip(), "miembros": [
        {"nombre": i.filename, "fecha": list(i.date_time),
         "comprimido": i.compress_type, "datos": base64.b64encode(z.read(i)).decode()}
        for i in z.infolist()]}))`;
  const r = childProcess.spawnSync('python3', ['-c', programa], {input: Buffer.from(bytes)});
  assert.strictEqual(r.status, 0, String(r.stderr));
  return JSON.parse(r.stdout);
}

// Tests `bytes` with Debian's unzip -t, and gives what it says, or null
// when there is no unzip.
function probarConUnzip(bytes) {
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'listas-zip-'));
  try {
    const ruta = path.join(carpeta, 'a.zip');
    fs.writeFileSync(ruta, bytes);
    const r = childProcess.spawnSync('unzip', ['-t', ruta]);
    if (r.error && r.error.code === 'ENOENT') {
      return null;
    }
    assert.strictEqual(r.status, 0, String(r.stdout) + String(r.stderr));
    return String(r.stdout);
  } finally {
    fs.rmSync(carpeta, {recursive: true, force: true});
  }
}

test('CRC-32 gives the check values of the standard', () => {
  const casos = [
    ['', 0x00000000],
    ['a', 0xE8B7BE43],
    ['123456789', 0xCBF43926],
    ['The quick brown fox jumps over the lazy dog', 0x414FA339],
  ];
  for (const [texto, esperado] of casos) {
    assert.strictEqual(listasZip.crc32(Buffer.from(texto)), esperado, texto);
  }
});

test('an unzipper reads back every file, its name and its bytes', () => {
  const binario = new Uint8Array(70000);
  for (let i = 0; i < binario.length; ++i) {
    binario[i] = (i * 7919) % 251;
  }
  const casos = [
    ['none', []],
    ['one empty file', [{nombre: 'vacio.svg', datos: ''}]],
    ['text, bytes and a name in UTF-8', [
      {nombre: 'paso-2.01.svg', datos: '<svg>línea — ñ</svg>\n'},
      {nombre: 'ejercicio-número-3.svg', datos: 'ü'},
      {nombre: 'datos.bin', datos: binario},
    ]],
  ];
  const fecha = new Date(2024, 4, 17, 13, 45, 31);
  for (const [que, archivos] of casos) {
    const bytes = listasZip.zip(archivos, fecha);
    const leido = leerConPython(bytes);
    assert.strictEqual(leido.malo, null, que);
    assert.deepStrictEqual(leido.miembros.map((m) => m.nombre),
      archivos.map((a) => a.nombre), que);
    leido.miembros.forEach((m, i) => {
      const datos = archivos[i].datos;
      assert.deepStrictEqual(Buffer.from(m.datos, 'base64'),
        typeof datos === 'string' ? Buffer.from(datos, 'utf8') : Buffer.from(datos), m.nombre);
      assert.strictEqual(m.comprimido, 0, m.nombre);  // stored
      // To two seconds, as MS-DOS keeps a date.
      assert.deepStrictEqual(m.fecha, [2024, 5, 17, 13, 45, 30], m.nombre);
    });
    // unzip -t calls an archive of no files empty, and fails it.
    const dicho = archivos.length > 0 ? probarConUnzip(bytes) : null;
    if (dicho !== null) {
      assert.match(dicho, /No errors detected/, que);
    }
  }
});

test('a date before 1980 is written as the first a ZIP archive can say', () => {
  const leido = leerConPython(listasZip.zip([{nombre: 'a', datos: 'x'}],
    new Date(1970, 0, 1)));
  assert.deepStrictEqual(leido.miembros[0].fecha, [1980, 1, 1, 0, 0, 0]);
});

test('a walk\'s slides are named after the trace and each stop, in the walk\'s order', () => {
  const casos = [
    ['02-insUltimo-paso-2', [1, 2, 3], '02-insUltimo-paso-2-recorrido.zip',
     ['02-insUltimo-paso-2.1.svg', '02-insUltimo-paso-2.2.svg', '02-insUltimo-paso-2.3.svg']],
    // Ten stops and more: padded, so that 2 sorts before 10.
    ['paso-9', [1, 2, 10], 'paso-9-recorrido.zip',
     ['paso-9.01.svg', 'paso-9.02.svg', 'paso-9.10.svg']],
    // Stops a mark stands for are left out: numbered as in the walk.
    ['paso-41', [1, 2, 102, 103], 'paso-41-recorrido.zip',
     ['paso-41.001.svg', 'paso-41.002.svg', 'paso-41.102.svg', 'paso-41.103.svg']],
  ];
  for (const [base, numeros, archivo, diapositivas] of casos) {
    const n = listasDibujo.nombresDeRecorrido(base, numeros);
    assert.strictEqual(n.archivo, archivo, base);
    assert.deepStrictEqual(n.diapositivas, diapositivas, base);
    assert.deepStrictEqual(n.diapositivas.slice().sort(), diapositivas, base);
  }
});

const FRASE = 'Línea 205 ejecutada: q toma p: el 1.º nodo — ahora p en el 1.º nodo [4|1], ' +
    'q en el 1.º nodo';

// A slide as the page makes it, with a monospaced measure of its texts
// (each character 0.6 of the size), from what `d` changes.
function diapositiva(d) {
  return listasDibujo.diapositiva(Object.assign({
    titulo: 'Paso 2: insUltimo(9) · parada 3 de 14',
    numero: '205',
    codigo: 'q = p;',
    frase: FRASE,
    dibujo: '<svg xmlns="http://www.w3.org/2000/svg" width="300" height="120" ' +
        'viewBox="0 0 300 120"><rect x="0" y="0" width="300" height="120" fill="#ffffff"/>' +
        '<text x="10" y="20" fill="#1d4ed8">q</text></svg>',
    ancho: 300,
    alto: 120,
    fuentes: {codigo: 'ui-monospace, "DejaVu Sans Mono", monospace', frase: 'system-ui, sans-serif'},
    colores: {papel: '#ffffff', texto: '#1c1c1c', tenue: '#555555', realce: '#eef2ff',
              actual: '#1d4ed8'},
    medir: (t, fuente, tamano) => t.length * 0.6 * tamano,
  }, d));
}

// What python3's ElementTree reads of each SVG file of `textos`: its root,
// size and viewBox, its title, its texts, its colours, and whether it
// holds anything it would fetch or look up elsewhere.
function leerSvg(textos) {
  const programa = `
import json, re, sys
import xml.etree.ElementTree as ET
S = "{http://www.w3.org/2000/svg}"
v = []
for texto in json.load(sys.stdin):
    raiz = ET.fromstring(texto)
    v.append({"raiz": raiz.tag, "ancho": float(raiz.get("width")),
              "alto": float(raiz.get("height")), "viewBox": raiz.get("viewBox"),
              "titulo": raiz.find(S + "title").text,
              "textos": ["".join(t.itertext()) for t in raiz.iter(S + "text")],
              "colores": sorted({e.get(a) for e in raiz.iter() for a in ("fill", "stroke")
                                 if e.get(a) and e.get(a) != "none"}),
              "fuera": bool(re.search(r"(?i)href|url\\(|<script|<style|<use|<image",
                                      texto))})
print(json.dumps(v))`;
  const r = childProcess.spawnSync('python3', ['-c', programa],
    {input: JSON.stringify(textos)});
  assert.strictEqual(r.status, 0, String(r.stderr));
  return JSON.parse(r.stdout);
}

test('a slide stands alone with its stop\'s line of code and sentence', () => {
  const largo = 'p es null: sale del bucle; q está en el último nodo, ' +
      'y <su> siguiente & el "nuevo" '.repeat(4);
  const casos = [
    ['a short sentence', {}],
    ['a sentence wider than the slide, with markup characters', {frase: largo}],
    ['a drawing wider than the slide\'s least', {ancho: 1400, alto: 300}],
  ];
  const hechas = casos.map(([, d]) => diapositiva(d));
  const leidas = leerSvg(hechas);
  casos.forEach(([que, d], i) => {
    const l = leidas[i];
    const frase = d.frase || FRASE;
    assert.ok(hechas[i].startsWith('<?xml version="1.0" encoding="UTF-8"?>\n<svg '), que);
    assert.strictEqual(l.raiz, '{http://www.w3.org/2000/svg}svg', que);
    assert.strictEqual(l.viewBox, '0 0 ' + l.ancho + ' ' + l.alto, que);
    assert.strictEqual(l.fuera, false, que);
    assert.strictEqual(l.titulo, 'Paso 2: insUltimo(9) · parada 3 de 14', que);
    // The line's number and its code, then the sentence, wrapped to the
    // slide in lines of whole words, then the drawing's texts.
    assert.strictEqual(l.textos[0], '205', que);
    assert.strictEqual(l.textos[1], 'q = p;', que);
    assert.strictEqual(l.textos[l.textos.length - 1], 'q', que);
    const lineas = l.textos.slice(2, -1);
    assert.strictEqual(lineas.join(' '), frase.trim().split(/\s+/).join(' '), que);
    for (const linea of lineas) {
      assert.ok(linea.length * 0.6 * 18 <= l.ancho - 48 || !/ /.test(linea), que + ': ' + linea);
    }
    assert.ok(l.ancho >= (d.ancho || 300) + 48, que);
    assert.ok(l.alto >= (d.alto || 120) + 18 * 1.4 * (lineas.length + 1), que);
    assert.deepStrictEqual(l.colores, ['#1c1c1c', '#1d4ed8', '#555555', '#eef2ff', '#ffffff'], que);
  });
  // Wrapped to the slide's width: the short sentence in two lines of the
  // least width, in one beside a wide drawing; the long one in more.
  assert.deepStrictEqual(leidas.map((l) => l.textos.length - 3), [2, 3, 1]);
});

test('the slides of a walk, zipped, unzip to the files as made', () => {
  const nombres = listasDibujo.nombresDeRecorrido('02-insUltimo-paso-2', [1, 2, 3]);
  const archivos = nombres.diapositivas.map((nombre, k) => ({
    nombre: nombre,
    datos: diapositiva({numero: String(203 + k), frase: 'Parada ' + (k + 1)}),
  }));
  const leido = leerConPython(listasZip.zip(archivos));
  assert.strictEqual(leido.malo, null);
  const textos = leido.miembros.map((m) => Buffer.from(m.datos, 'base64').toString('utf8'));
  assert.deepStrictEqual(textos, archivos.map((a) => a.datos));
  assert.deepStrictEqual(leerSvg(textos).map((l) => [l.textos[0], l.textos[2]]),
    [['203', 'Parada 1'], ['204', 'Parada 2'], ['205', 'Parada 3']]);
});
