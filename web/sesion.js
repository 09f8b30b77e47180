// SPDX-License-Identifier: MIT
// The live page's trace as text (textoDeTraza): the address that holds the
// lines the learner has applied, in order, "#traza=" and the lines joined
// by a newline and percent-encoded, then "&paso=N" when a step is on show;
// and the lines of a trace file. Plain functions, with no page around
// them, so that node can test them.
'use strict';

var textoDeTraza = (function () {
  // The address of `lineas`, with step `paso` (from 1) on show, if any.
  function direccion(lineas, paso) {
    var texto = '#traza=' + encodeURIComponent(lineas.join('\n'));
    return paso ? texto + '&paso=' + paso : texto;
  }

  // The session an address holds, {lineas, paso}; null when it holds none
  // (no "#traza"); {ilegible: true} when it names one that cannot be read:
  // malformed percent-encoding, or anything but a step number after it.
  function leerDireccion(hash) {
    if (!/^#traza(?:[=&]|$)/.test(hash)) {
      return null;
    }
    var m = /^#traza=([^&]*)(?:&paso=([1-9][0-9]*))?$/.exec(hash);
    if (!m) {
      return {ilegible: true};
    }
    var texto;
    try {
      texto = decodeURIComponent(m[1]);
    } catch (e) {
      return {ilegible: true};
    }
    return {
      lineas: texto === '' ? [] : texto.split('\n'),
      paso: m[2] ? parseInt(m[2], 10) : null,
    };
  }

  // The lines of a trace file, as the tracer reads them: split at LF, a CR
  // before it dropped, a byte-order mark at the start skipped, and no empty
  // last line for the final newline.
  function lineasDeArchivo(texto) {
    if (texto.charCodeAt(0) === 0xfeff) {
      texto = texto.slice(1);
    }
    var lineas = texto.split('\n').map(function (l) {
      return l.endsWith('\r') ? l.slice(0, -1) : l;
    });
    if (lineas.length > 0 && lineas[lineas.length - 1] === '') {
      lineas.pop();
    }
    return lineas;
  }

  return { direccion: direccion, leerDireccion: leerDireccion,
    lineasDeArchivo: lineasDeArchivo };
})();

if (typeof module !== 'undefined') {
  module.exports = textoDeTraza;
}
