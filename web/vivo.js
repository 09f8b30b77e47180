// SPDX-License-Identifier: MIT
// The live page's script: the learner types operations one at a time, and
// each line applied is traced, with every line before it, by the tracer's
// core (ListasNucleo, in WebAssembly), which gives the page listas-traza
// --html would write; its steps are put in this page and the page's own
// script (listasPagina) shows them. The session is the lines applied, in
// order; the address holds it (sesion.js). The parts that need no page are
// plain functions, so that node can test them with the real module.
'use strict';

var vivo = (function () {
  // The name the lines typed are traced under, as in the tracer's messages.
  var kTeclado = 'teclado';

  // Whether `linea` is a comment, as the tracer reads one.
  function esComentario(linea) {
    return /^[ \t]*#/.test(linea);
  }
  function esBlanca(linea) {
    return /^[ \t]*$/.test(linea);
  }

  // The line, from 1, that the tracer's message `errores` about input
  // `nombre` names, or null when it names none.
  function lineaMala(errores, nombre) {
    var prefijo = 'listas-traza: ' + nombre + ':';
    if (errores.indexOf(prefijo) !== 0) {
      return null;
    }
    var m = /^([1-9][0-9]*): /.exec(errores.slice(prefijo.length));
    return m ? parseInt(m[1], 10) : null;
  }

  // The first line of the tracer's messages, for the learner.
  function primerMensaje(errores) {
    return errores.split('\n')[0];
  }

  // A session with the tracer `trazar(lineas, nombre)`, which gives
  // {estado, errores, pagina}. It owns its lines; each change gives back
  // what the page must show: {pagina} when the lines traced, {mensaje} when
  // a line was refused, or both when only some lines were taken.
  function Sesion(trazar) {
    this.trazar = trazar;
    this.lineas = [];
    this.pagina = null;
  }

  // Traces `lineas` and keeps them when every one traced; else keeps the
  // ones before the bad line and gives the message about it.
  // Messages name the lines `nombre` (a file's name); the page is always
  // that of the lines typed, as when the address is opened again.
  Sesion.prototype.poner = function (lineas, nombre) {
    nombre = nombre || kTeclado;
    var r = this.trazar(lineas, nombre);
    var mensaje = null;
    if (r.estado !== 0) {
      var mala = lineaMala(r.errores, nombre);
      lineas = mala === null ? [] : lineas.slice(0, mala - 1);
      mensaje = primerMensaje(r.errores);
    }
    if (r.estado !== 0 || nombre !== kTeclado) {
      r = this.trazar(lineas, kTeclado);
    }
    this.lineas = lineas;
    this.pagina = r.pagina;
    return {pagina: r.pagina, mensaje: mensaje};
  };

  // Applies one typed line after the others: blank, it is ignored; bad,
  // the session stays as it was and the message is given; else it is kept
  // (a comment too: it is the caption of the next step).
  Sesion.prototype.aplicar = function (linea) {
    if (esBlanca(linea)) {
      return {ignorada: true};
    }
    var r = this.trazar(this.lineas.concat([linea]), kTeclado);
    if (r.estado !== 0) {
      return {mensaje: primerMensaje(r.errores)};
    }
    this.lineas = this.lineas.concat([linea]);
    this.pagina = r.pagina;
    return {pagina: r.pagina, mensaje: null};
  };

  // Takes the last line applied back: the last step, or the last line of
  // the caption typed for the next one. The list is rebuilt by tracing the
  // lines left.
  Sesion.prototype.deshacer = function () {
    return this.poner(this.lineas.slice(0, -1));
  };

  Sesion.prototype.reiniciar = function () {
    return this.poner([]);
  };

  // The comment lines typed since the last step: the next step's caption.
  Sesion.prototype.leyendaPendiente = function () {
    var v = [];
    for (var i = this.lineas.length - 1; i >= 0 && esComentario(this.lineas[i]); --i) {
      v.unshift(this.lineas[i].replace(/^[ \t]*#[ \t]*/, ''));
    }
    return v;
  };

  // The tracer's core as `trazar`, from the module's instance.
  function trazador(modulo) {
    var f = modulo.cwrap('listas_trazar', 'string', ['string', 'string']);
    return function (lineas, nombre) {
      return JSON.parse(f(lineas.join('\n'), nombre));
    };
  }

  // A page the module gave, with each step's drawings taken out of its
  // noscript element: {pagina, dibujos}, the drawings in the steps' order.
  // The page escapes every text it holds, so "</noscript>" only ends one.
  function apartarDibujos(pagina) {
    var abre = '<noscript class="dibujos">';
    var cierra = '</noscript>';
    var trozos = pagina.split(abre);
    var dibujos = [];
    for (var i = 1; i < trozos.length; ++i) {
      var fin = trozos[i].indexOf(cierra);
      dibujos.push(trozos[i].slice(0, fin));
      trozos[i] = trozos[i].slice(fin);
    }
    return {pagina: trozos.join(abre), dibujos: dibujos};
  }

  return {
    apartarDibujos: apartarDibujos,
    Sesion: Sesion,
    trazador: trazador,
    lineaMala: lineaMala,
    esComentario: esComentario,
    kTeclado: kTeclado,
  };
})();

if (typeof module !== 'undefined') {
  module.exports = vivo;
} else {
  (function () {
    var d = document;
    var entrada = d.getElementById('entrada');
    var mensaje = d.getElementById('mensaje');
    var pendiente = d.getElementById('pendiente');
    var aviso = d.getElementById('aviso');
    var sesion = null;
    var paginaPuesta = null;  // the page whose steps are in the document

    // Makes the address that of the session, with step `paso` (from 1) on
    // show; an empty session has the bare page's.
    function ponerDireccion(paso) {
      if (sesion.lineas.length === 0) {
        if (location.hash !== '') {
          history.replaceState(null, '', location.pathname + location.search);
        }
        return;
      }
      var nueva = window.sesion.direccion(sesion.lineas, paso);
      if (location.hash !== nueva) {
        history.replaceState(null, '', nueva);
      }
    }

    // The address as the page's script reads and writes it: &paso=N, and
    // the #paso-N of the links of the list of steps, which it turns into
    // the session's own form.
    var direccion = {
      leer: function (n, marcos) {
        var s = window.sesion.leerDireccion(location.hash);
        if (s) {
          return s.paso && s.paso <= n ? {paso: s.paso - 1, marco: 0} : null;
        }
        var f = listasPagina.leerFragmento(location.hash, n, marcos);
        return f ? {paso: f.paso, marco: 0} : null;
      },
      escribir: function (i) {
        ponerDireccion(i + 1);
      },
    };

    function decir(texto) {
      mensaje.textContent = texto || '';
      mensaje.hidden = !texto;
      entrada.setAttribute('aria-invalid', texto ? 'true' : 'false');
    }

    // Puts the steps of the session's page in this one, and shows step
    // `paso` (from 0; the last one when it is null).
    function dibujar(paso) {
      var pagina = sesion.pagina;
      // The drawings are kept as text, out of the page, and the page's
      // script draws only the step it shows: reading or putting in every
      // step's drawings would cost more than the rest together. The rest
      // is read in a template, where no script runs.
      var partes = vivo.apartarDibujos(pagina);
      var plantilla = d.createElement('template');
      plantilla.innerHTML = partes.pagina;
      var doc = plantilla.content;
      var primera = paginaPuesta === null;
      if (primera) {
        // The controls and the shared pieces of the drawings are the same
        // on every page; they are taken once, and keep their state.
        var mandos = d.getElementById('mandos');
        Array.prototype.forEach.call(doc.querySelectorAll('header > :not(h1)'), function (e) {
          mandos.appendChild(d.adoptNode(e));
        });
        var defs = Array.prototype.filter.call(doc.children, function (e) {
          return e.localName === 'svg';
        })[0];
        d.body.insertBefore(d.adoptNode(defs), d.getElementById('cuerpo'));
      }
      // The rules that place the slots, with the measures they are made of.
      var huecos = doc.getElementById('huecos');
      var mio = d.getElementById('huecos');
      mio.textContent = huecos.textContent;
      ['data-huecos', 'data-medidas'].forEach(function (a) {
        mio.setAttribute(a, huecos.getAttribute(a));
      });
      if (window.listasDisposicion) {
        window.listasDisposicion.reescritas();
      }
      var cuerpo = d.adoptNode(doc.querySelector('div.cuerpo'));
      cuerpo.id = 'cuerpo';
      d.body.replaceChild(cuerpo, d.getElementById('cuerpo'));
      paginaPuesta = pagina;
      var n = cuerpo.querySelectorAll('section.paso').length;
      var leyenda = sesion.leyendaPendiente();
      pendiente.textContent = leyenda.length ? 'Leyenda del próximo paso: ' +
          leyenda.join(' / ') : '';
      listasPagina.iniciar({
        direccion: direccion,
        dibujos: function (i) { return partes.dibujos[i]; },
        inicial: n === 0 ? null : {paso: paso === null ? n - 1 : paso, marco: 0},
      });
      if (n === 0) {
        ponerDireccion(null);
      }
    }

    // Shows what a change of the session gave.
    function mostrar(r, paso) {
      if (r.ignorada) {
        return;
      }
      decir(r.mensaje);
      if (r.pagina !== undefined && r.pagina !== null) {
        dibujar(paso === undefined ? null : paso);
      }
    }

    // Opens the session an address holds: its lines, up to a bad one, and
    // its step, or the last.
    function abrirDireccion() {
      var s = window.sesion.leerDireccion(location.hash);
      if (!s) {
        return false;
      }
      var r = sesion.poner(s.lineas);
      mostrar(r, s.paso ? s.paso - 1 : null);
      return true;
    }

    function abrirArchivo(archivo) {
      if (!archivo) {
        return;
      }
      var lector = new FileReader();
      lector.onload = function () {
        var lineas = window.sesion.lineasDeArchivo(String(lector.result));
        mostrar(sesion.poner(lineas, archivo.name));
        aviso.textContent = 'Abierto: ' + archivo.name;
      };
      lector.onerror = function () {
        decir('No se puede leer ' + archivo.name);
      };
      lector.readAsText(archivo);
    }

    function copiar() {
      var enlace = location.href;
      var hecho = function () {
        aviso.textContent = 'Enlace copiado';
      };
      var aMano = function () {
        // Without the clipboard's interface, a field holding the address
        // is selected and copied, and left for Ctrl+C when that fails too.
        var campo = d.getElementById('enlace');
        campo.value = enlace;
        campo.hidden = false;
        campo.focus();
        campo.select();
        var copiado = false;
        try {
          copiado = d.execCommand('copy');
        } catch (e) {
          copiado = false;
        }
        aviso.textContent = copiado ? 'Enlace copiado'
            : 'Copie el enlace del campo (Ctrl+C)';
      };
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(enlace).then(hecho, aMano);
      } else {
        aMano();
      }
    }

    function arrancar(modulo) {
      sesion = new vivo.Sesion(vivo.trazador(modulo));
      window.addEventListener('hashchange', function () {
        var s = window.sesion.leerDireccion(location.hash);
        if (!s) {
          return;
        }
        if (s.lineas.join('\n') !== sesion.lineas.join('\n')) {
          abrirDireccion();
          return;
        }
        // The same session: the page's script goes to the step named, and
        // an address that names none gets the one on show.
        var n = d.querySelectorAll('section.paso').length;
        var actual = d.querySelector('section.paso[aria-current]');
        if (actual && !(s.paso && s.paso <= n)) {
          ponerDireccion(parseInt(actual.id.slice('paso-'.length), 10));
        }
      });
      entrada.addEventListener('keydown', function (e) {
        if (e.key !== 'Enter' || e.isComposing) {
          return;
        }
        e.preventDefault();
        var r = sesion.aplicar(entrada.value);
        if (!r.mensaje) {
          entrada.value = '';
        }
        mostrar(r);
      });
      d.getElementById('deshacer').addEventListener('click', function () {
        mostrar(sesion.deshacer());
      });
      d.getElementById('reiniciar').addEventListener('click', function () {
        mostrar(sesion.reiniciar());
        entrada.focus();
      });
      d.getElementById('copiar').addEventListener('click', copiar);
      d.getElementById('archivo').addEventListener('change', function (e) {
        abrirArchivo(e.target.files[0]);
        e.target.value = '';
      });
      d.addEventListener('dragover', function (e) {
        e.preventDefault();
        d.body.classList.add('soltando');
      });
      d.addEventListener('dragleave', function (e) {
        if (e.target === d.documentElement || e.target === d.body) {
          d.body.classList.remove('soltando');
        }
      });
      d.addEventListener('drop', function (e) {
        e.preventDefault();
        d.body.classList.remove('soltando');
        if (e.dataTransfer && e.dataTransfer.files.length > 0) {
          abrirArchivo(e.dataTransfer.files[0]);
        }
      });
      if (!abrirDireccion()) {
        mostrar(sesion.reiniciar());
      }
      entrada.disabled = false;
      entrada.focus();
      d.documentElement.setAttribute('data-listo', '');
    }

    ListasNucleo().then(arrancar, function (e) {
      decir('No se pudo cargar el trazador: ' + e);
    });
  })();
}
