// SPDX-License-Identifier: MIT
// A ZIP archive of files stored whole, without compression, as Guardar
// recorrido downloads the slides of a walk in: SVG text, which every
// unzipper reads back as it was. Each file has a local header and its
// bytes, then the central directory lists them all, then its end record.
// Names are written in UTF-8 and say so (bit 11 of the flags); no name nor
// size needs the ZIP64 records, which this writer refuses to need. Part of
// the page's script (see pagina.js), written with it inside a CDATA
// section, so it never holds the three characters that end one.
var listasZip = (function () {
  'use strict';

  // CRC-32 as ZIP uses it: the reflected polynomial 0xEDB88320, one entry
  // of the table for each byte.
  var TABLA = (function () {
    var t = new Uint32Array(256);
    for (var n = 0; n < 256; ++n) {
      var c = n;
      for (var k = 0; k < 8; ++k) {
        c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      }
      t[n] = c >>> 0;
    }
    return t;
  })();

  function crc32(bytes) {
    var c = 0xFFFFFFFF;
    for (var i = 0; i < bytes.length; ++i) {
      c = TABLA[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    }
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  // Date `fecha` as MS-DOS keeps it, in local time to two seconds:
  // {hora, dia}. A date before 1980, the first it can say, is 1980-01-01.
  function fechaDos(fecha) {
    if (fecha.getFullYear() < 1980) {
      return {hora: 0, dia: (1 << 5) | 1};
    }
    return {
      hora: (fecha.getHours() << 11) | (fecha.getMinutes() << 5) |
          (fecha.getSeconds() >> 1),
      dia: ((fecha.getFullYear() - 1980) << 9) | ((fecha.getMonth() + 1) << 5) |
          fecha.getDate(),
    };
  }

  var UTF8 = 0x0800;  // the flag that says a name is UTF-8
  var MAXIMO = 0xFFFFFFFF;  // the largest size or offset without ZIP64

  // The archive of `archivos`, each {nombre, datos} with datos text
  // (written as UTF-8) or bytes, dated `fecha` (now by default), as bytes.
  function zip(archivos, fecha) {
    var cuando = fechaDos(fecha || new Date());
    var codificador = new TextEncoder();
    var piezas = archivos.map(function (a) {
      var datos = typeof a.datos === 'string' ? codificador.encode(a.datos) : a.datos;
      return {nombre: codificador.encode(a.nombre), datos: datos, crc: crc32(datos)};
    });
    if (piezas.length > 0xFFFF) {
      throw new RangeError('too many files for a ZIP archive without ZIP64');
    }
    var locales = 0;
    var directorio = 0;
    piezas.forEach(function (p) {
      locales += 30 + p.nombre.length + p.datos.length;
      directorio += 46 + p.nombre.length;
    });
    if (locales > MAXIMO || directorio > MAXIMO) {
      throw new RangeError('files too large for a ZIP archive without ZIP64');
    }
    var bytes = new Uint8Array(locales + directorio + 22);
    var vista = new DataView(bytes.buffer);
    var i = 0;
    function u16(v) { vista.setUint16(i, v, true); i += 2; }
    function u32(v) { vista.setUint32(i, v, true); i += 4; }
    function poner(b) { bytes.set(b, i); i += b.length; }
    // The fields a local header and the directory's entry share, from
    // the version needed to extract (1.0: stored) to the name's length.
    function comunes(p) {
      u16(10);
      u16(UTF8);
      u16(0);  // stored
      u16(cuando.hora);
      u16(cuando.dia);
      u32(p.crc);
      u32(p.datos.length);  // compressed
      u32(p.datos.length);
      u16(p.nombre.length);
      u16(0);  // no extra field
    }
    piezas.forEach(function (p) {
      p.desde = i;
      u32(0x04034B50);
      comunes(p);
      poner(p.nombre);
      poner(p.datos);
    });
    piezas.forEach(function (p) {
      u32(0x02014B50);
      u16(20);  // made by version 2.0, of MS-DOS: no permissions of its own
      comunes(p);
      u16(0);  // no comment
      u16(0);  // disk 0
      u16(0);  // internal attributes
      u32(0);  // external attributes
      u32(p.desde);
      poner(p.nombre);
    });
    u32(0x06054B50);
    u16(0);  // this disk
    u16(0);  // the directory's disk
    u16(piezas.length);
    u16(piezas.length);
    u32(directorio);
    u32(locales);
    u16(0);  // no comment
    return bytes;
  }

  return {zip: zip, crc32: crc32};
})();

if (typeof module !== 'undefined') {
  module.exports = listasZip;
}
