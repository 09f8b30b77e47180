// SPDX-License-Identifier: MIT
// The live page's script: the learner types operations one at a time, and
// the tracer's core (ListasNucleo, in WebAssembly), which keeps the list
// between lines, gives back the parts of the page listas-traza --html
// would write that changed: the sections of the new step and of the one
// before it, whose drawings end now, their items in the list of steps, the
// slot rules and the code. The page puts them in and the page's own script
// (listasPagina) shows them; a step's drawings not given are asked for
// when the step is shown. The session is the lines applied, in order (a
// Traza); the address holds it (textoDeTraza, in sesion.js). An empty
// session shows the empty list, the operations with an example each, and
// the example's lines to open. The parts that need no page are plain
// functions, so that node can test them with the real module.
'use strict';

var vivo = (function () {
  // The name the lines typed are traced under; the module's messages name
  // them by their number alone ("línea 2").
  var kTeclado = 'teclado';
  // The most steps whose drawings are asked for at once.
  var kDibujosALaVez = 64;

  // The tracer's core, from the module's instance: its calls with their
  // bytes put in the module's memory, each giving the module's answer.
  function nucleo(modulo) {
    var codificador = new TextEncoder();
    function respuesta(puntero) {
      return JSON.parse(modulo.UTF8ToString(puntero));
    }
    // Calls fn(pointer, length) with `bytes` in the module's memory.
    function conBytes(bytes, fn) {
      var p = modulo._malloc(Math.max(1, bytes.length));
      try {
        modulo.HEAPU8.set(bytes, p);
        return fn(p, bytes.length);
      } finally {
        modulo._free(p);
      }
    }
    return {
      marco: function () {
        return respuesta(modulo._listas_marco());
      },
      linea: function (texto) {
        return conBytes(codificador.encode(texto), function (p, n) {
          return respuesta(modulo._listas_linea(p, n));
        });
      },
      // Lines from `bytes`, as a file called `nombre` holds them.
      poner: function (bytes, nombre, desde, mostrar) {
        return conBytes(bytes, function (p, n) {
          return conBytes(codificador.encode(nombre), function (q, m) {
            return respuesta(modulo._listas_poner(p, n, q, m, desde, mostrar));
          });
        });
      },
      dibujos: function (desde, hasta) {
        return respuesta(modulo._listas_dibujos(desde, hasta)).dibujos;
      },
    };
  }

  // The trace the learner makes, traced by the tracer's core `nucleo`: the
  // page's side of the session the module keeps. It owns its lines, applied
  // in order, and the drawings of the steps it has been given. Each change
  // gives back what the page must change: {mensaje} alone when a line was
  // refused, {ayuda} for the help asked for, {ignorada} for a blank line;
  // otherwise the module's parts ({pasos, desde, secciones, entradas,
  // huecos, fuentes}, when the steps changed) and a mensaje when only some
  // lines were taken. The module keeps one session: a new one starts it
  // again.
  function Traza(nucleo) {
    this.nucleo = nucleo;
    this.lineas = [];
    this.pasos = 0;
    this.guardados = {};  // the drawings of step i, as its page holds them
    this.leyenda = '';  // the caption of the next step, as the module keeps it
    nucleo.poner(new Uint8Array(0), kTeclado, 0, 0);
  }

  // Takes in the parts an answer `r` gives.
  Traza.prototype.tomar = function (r) {
    this.leyenda = r.leyenda;
    if (r.secciones === undefined) {
      return;
    }
    for (var i = r.desde; i < this.pasos; ++i) {
      delete this.guardados[i];
    }
    this.pasos = r.pasos;
    var guardados = this.guardados;
    Object.keys(r.dibujos || {}).forEach(function (i) {
      guardados[i] = r.dibujos[i];
    });
  };

  // Starts again with `lineas`, traced as a file called `nombre` holding
  // `bytes` (the lines joined by newlines, when not given), up to the
  // first bad one, on step `mostrar` (from 1; 0 for the last). The page
  // keeps at most its first `desde` steps, as many as the lines start as
  // the session's did (the answer's desde).
  Traza.prototype.poner = function (lineas, nombre, mostrar, bytes, desde) {
    nombre = nombre || kTeclado;
    if (!bytes) {
      bytes = new TextEncoder().encode(lineas.join('\n'));
    }
    var r = this.nucleo.poner(bytes, nombre, desde || 0, mostrar || 0);
    this.lineas = lineas.slice(0, r.lineas);
    this.tomar(r);
    r.mensaje = r.mensaje || null;
    return r;
  };

  // Applies one typed line after the others: blank, it is ignored; bad,
  // the session stays as it was and the message is given; asking for
  // help, the help is given; else it is kept (a comment too: it is the
  // caption of the next step).
  Traza.prototype.aplicar = function (linea) {
    var r = this.nucleo.linea(linea);
    if (r.ignorada) {
      return {ignorada: true};
    }
    if (r.estado === 3) {
      // The tracer's own fault: the session is traced again as it was.
      var mensaje = r.mensaje;
      r = this.poner(this.lineas, kTeclado, 0, null, 0);
      r.mensaje = mensaje;
      return r;
    }
    if (r.guardada) {
      this.lineas.push(linea);
    }
    this.tomar(r);
    r.mensaje = r.mensaje || null;
    return r;
  };

  // Takes the last line applied back: the last step, or the last line of
  // the caption typed for the next one. The list is traced again, without
  // drawing more than the step then last, and the page keeps the steps
  // before it.
  Traza.prototype.deshacer = function () {
    return this.poner(this.lineas.slice(0, -1), kTeclado, 0, null,
                      Math.max(0, this.pasos - 2));
  };

  Traza.prototype.reiniciar = function () {
    return this.poner([]);
  };

  // The drawings of step i, from the tracer when they were not given. The
  // tracer draws them by tracing the lines again from the start, so it is
  // asked for those of the steps around i too, kDibujosALaVez at most, as
  // one walking through the steps goes on to them: a walk back through n
  // steps traces the session again n / kDibujosALaVez times, not n.
  Traza.prototype.dibujos = function (i) {
    if (this.guardados[i] === undefined) {
      var mitad = kDibujosALaVez / 2;
      var desde = Math.max(0, Math.min(i - mitad, this.pasos - kDibujosALaVez));
      this.guardar(desde, Math.min(this.pasos, desde + kDibujosALaVez) - 1);
    }
    return this.guardados[i];
  };

  // Asks the tracer for the drawings of every step at once, as printing
  // shows them all.
  Traza.prototype.dibujarTodos = function () {
    if (this.pasos > 0) {
      this.guardar(0, this.pasos - 1);
    }
  };

  // Keeps the drawings of steps desde to hasta, from the tracer.
  Traza.prototype.guardar = function (desde, hasta) {
    var dibujos = this.nucleo.dibujos(desde, hasta);
    var guardados = this.guardados;
    Object.keys(dibujos).forEach(function (i) {
      guardados[i] = dibujos[i];
    });
  };

  // The lines of the next step's caption: those of the comments kept since
  // the last step that have any text.
  Traza.prototype.leyendaPendiente = function () {
    return this.leyenda ? this.leyenda.split('\n') : [];
  };

  return {
    Traza: Traza,
    nucleo: nucleo,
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
    var ayuda = d.getElementById('ayuda');
    var pendiente = d.getElementById('pendiente');
    var aviso = d.getElementById('aviso');
    var traza = null;
    var marco = null;  // the page's frame, from the tracer
    var puestas = {huecos: null, fuentes: null};  // as last put in
    // The sessions Reiniciar cleared, the last at the end, each {lineas,
    // paso}: Deshacer on the empty list brings the last one back.
    var reiniciadas = [];
    // How long a notice (#aviso) stays.
    var kAvisoMs = 4000;
    var plazoAviso = null;
    // Whether the message shown is that of the line in the field, which
    // goes when the field is emptied.
    var mensajeDeLinea = false;

    // Keeps the address on show in the browser's history, so that Back
    // gives back a session about to be replaced; the address that follows
    // replaces the copy.
    function guardarDireccion() {
      escribirPendiente();
      if (traza.lineas.length > 0) {
        history.pushState(null, '', location.href);
      }
    }

    // Writing a long address costs the browser tens of milliseconds, so
    // one longer than this is written once the step is painted.
    var kDireccionInmediata = 4096;
    // The address to write then, and the one on show when it was asked
    // for: an address the learner puts in meanwhile wins.
    var porEscribir = null;
    function escribirPendiente() {
      var p = porEscribir;
      porEscribir = null;
      if (p && location.hash === p.vista && location.hash !== p.nueva) {
        history.replaceState(null, '', p.nueva);
      }
    }

    // Makes the address that of the session, with step `paso` (from 1) on
    // show; an empty session has the bare page's, but an address that
    // could not be read is left for the learner to see.
    function ponerDireccion(paso) {
      if (traza.lineas.length === 0) {
        porEscribir = null;
        var s = textoDeTraza.leerDireccion(location.hash);
        if (location.hash !== '' && !(s && s.ilegible)) {
          history.replaceState(null, '', location.pathname + location.search);
        }
        return;
      }
      var nueva = textoDeTraza.direccion(traza.lineas, paso);
      porEscribir = {nueva: nueva, vista: location.hash};
      if (nueva.length < kDireccionInmediata) {
        escribirPendiente();
        return;
      }
      var p = porEscribir;
      var luego = function () {
        if (porEscribir === p) {
          escribirPendiente();
        }
      };
      // After the next frame, or soon where frames are not drawn (a page
      // out of sight).
      requestAnimationFrame(function () {
        setTimeout(luego, 0);
      });
      setTimeout(luego, 250);
    }

    // The address as the page's script reads and writes it: &paso=N, and
    // the #paso-N of the links of the list of steps, which it turns into
    // the session's own form.
    var direccion = {
      leer: function (n, marcos) {
        var s = textoDeTraza.leerDireccion(location.hash);
        if (s && s.ilegible) {
          return null;
        }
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

    // Shows the message `texto`, or none; `deLinea` when it is that of the
    // line in the field.
    function decir(texto, deLinea) {
      mensaje.textContent = texto || '';
      mensaje.hidden = !texto;
      mensajeDeLinea = Boolean(texto && deLinea);
      entrada.setAttribute('aria-invalid', mensajeDeLinea ? 'true' : 'false');
    }

    // Shows the notice `texto` for a while.
    function avisar(texto) {
      clearTimeout(plazoAviso);
      aviso.textContent = texto;
      plazoAviso = setTimeout(function () {
        aviso.textContent = '';
      }, kAvisoMs);
    }

    var kIlegible = 'No se puede leer la sesión de la dirección: no tiene ' +
        'la forma #traza=LÍNEAS&paso=N, o sus LÍNEAS no están bien ' +
        'codificadas (%XX de UTF-8).';

    // The nodes the markup `texto` makes, read where no script runs.
    function nodos(texto) {
      var plantilla = d.createElement('template');
      plantilla.innerHTML = texto;
      return plantilla.content;
    }

    // Puts in the page's frame: the controls, the drawings' shared pieces
    // and the body with no steps.
    function ponerMarco() {
      d.getElementById('mandos').appendChild(nodos(marco.mandos));
      d.body.insertBefore(nodos(marco.definiciones), d.getElementById('cuerpo'));
      var cuerpo = nodos(marco.cuerpo).firstElementChild;
      cuerpo.id = 'cuerpo';
      d.body.replaceChild(cuerpo, d.getElementById('cuerpo'));
    }

    // Removes the children of `padre` from its `desde`-th element of
    // `selector` on, with what follows it, in one change of the document.
    function cortarDesde(padre, selector, desde) {
      var v = padre.querySelectorAll(':scope > ' + selector);
      if (desde < v.length) {
        var tramo = d.createRange();
        tramo.setStartBefore(v[desde]);
        tramo.setEndAfter(padre.lastChild);
        tramo.deleteContents();
      }
    }

    // What main holds without steps: the empty list drawn, the operations
    // with an example each that fills the field, and the example's lines
    // to open.
    function inicio() {
      var t = d.getElementById('plantilla-inicio').content.cloneNode(true);
      var figura = t.querySelector('figure');
      var dibujo = nodos(marco.vacia).firstElementChild;
      dibujo.setAttribute('class', 'cadena vacia');  // not hidden as a step's first
      figura.insertBefore(dibujo, figura.firstChild);
      var lista = t.getElementById('operaciones');
      marco.operaciones.forEach(function (o) {
        var li = d.createElement('li');
        var boton = d.createElement('button');
        boton.type = 'button';
        boton.className = 'poner';
        boton.setAttribute('data-linea', o.ejemplo);
        boton.setAttribute('aria-label', 'Poner ' + o.ejemplo + ' en el campo');
        var codigo = d.createElement('code');
        codigo.textContent = o.ejemplo;
        boton.appendChild(codigo);
        var uso = d.createElement('code');
        uso.className = 'uso';
        uso.textContent = o.uso;
        li.appendChild(boton);
        li.appendChild(d.createTextNode(' '));
        li.appendChild(uso);
        li.appendChild(d.createTextNode(': ' + o.que));
        lista.appendChild(li);
      });
      return t;
    }

    // Puts the parts `r` gives in the page: the steps from r.desde on, and
    // the slot rules and the code when they changed.
    function ponerPartes(r) {
      var main = d.querySelector('#cuerpo main');
      var lista = d.querySelector('#indice ol');
      var vacio = d.getElementById('inicio');
      if (vacio) {
        main.removeChild(vacio);
      }
      cortarDesde(main, 'section.paso', r.desde);
      cortarDesde(lista, 'li', r.desde);
      main.appendChild(nodos(r.secciones.join('')));
      lista.appendChild(nodos(r.entradas.join('')));
      if (r.pasos === 0) {
        main.appendChild(inicio());
      }
      // The slot rules, put in again only when the tracer's change.
      if (r.huecos !== puestas.huecos) {
        puestas.huecos = r.huecos;
        var huecos = nodos(r.huecos).firstElementChild;
        var mio = d.getElementById('huecos');
        mio.textContent = huecos.textContent;
        mio.setAttribute('data-huecos', huecos.getAttribute('data-huecos'));
        if (window.listasDisposicion) {
          window.listasDisposicion.reescritas();
        }
      }
      if (r.fuentes !== puestas.fuentes) {
        puestas.fuentes = r.fuentes;
        d.getElementById('fuentes').innerHTML = r.fuentes;
      }
    }

    // Binds the page's script to the steps, on step `paso` (from 0; the
    // last one when it is null).
    function iniciar(paso) {
      var n = traza.pasos;
      var leyenda = traza.leyendaPendiente();
      pendiente.textContent = leyenda.length ? 'Leyenda del próximo paso: ' +
          leyenda.join(' / ') : '';
      listasPagina.iniciar({
        direccion: direccion,
        dibujos: function (i) { return traza.dibujos(i); },
        inicial: n === 0 ? null : {paso: paso === null ? n - 1 : paso, marco: 0},
      });
      if (n === 0) {
        ponerDireccion(null);
      }
    }

    // Shows what a change of the session gave; `deLinea` when it came from
    // the line in the field.
    function mostrar(r, paso, deLinea) {
      if (r.ignorada) {
        return;
      }
      decir(r.mensaje, deLinea);
      ayuda.textContent = r.ayuda || '';
      ayuda.hidden = !r.ayuda;
      if (r.ayuda) {
        // In sight, under the header, which may stay over the page's top.
        var tapada = Math.max(0, d.querySelector('body > header')
            .getBoundingClientRect().bottom) - ayuda.getBoundingClientRect().top;
        if (tapada > 0) {
          window.scrollBy(0, -tapada);
        }
      }
      if (r.secciones !== undefined) {
        ponerPartes(r);
        iniciar(paso === undefined ? null : paso);
      } else if (r.guardada) {
        iniciar(null);  // a comment: the caption of the next step
      }
    }

    // Opens the session an address holds: its lines, up to a bad one, and
    // its step, or the last; one that cannot be read opens the empty list
    // and says so.
    function abrirDireccion() {
      var s = textoDeTraza.leerDireccion(location.hash);
      if (!s) {
        return false;
      }
      nombrar(null);
      if (s.ilegible) {
        mostrar(traza.reiniciar());
        decir(kIlegible);
        return true;
      }
      // The steps of the lines it shares with the session on show stay.
      var r = traza.poner(s.lineas, vivo.kTeclado, s.paso || 0, null,
                          traza.pasos);
      mostrar(r, s.paso ? s.paso - 1 : null);
      return true;
    }

    // Opens a trace file on its first step, as the page of listas-traza
    // --html opens: its bytes go to the tracer as they are, so that the
    // tracer says what it says of them; the session keeps their lines as
    // text.
    function abrirArchivo(archivo) {
      if (!archivo) {
        return;
      }
      var lector = new FileReader();
      lector.onload = function () {
        var bytes = new Uint8Array(lector.result);
        var lineas = textoDeTraza.lineasDeArchivo(new TextDecoder().decode(bytes));
        guardarDireccion();
        mostrar(traza.poner(lineas, archivo.name, 1, bytes), 0);
        nombrar(archivo.name);
        avisar('Abierto: ' + archivo.name);
      };
      lector.onerror = function () {
        decir('No se puede leer ' + archivo.name);
      };
      lector.readAsArrayBuffer(archivo);
    }

    // Names the session after the file `archivo` it was opened from, as
    // the drawings saved are named (dibujo_svg.js); none for lines typed.
    function nombrar(archivo) {
      if (archivo) {
        d.body.setAttribute('data-traza', archivo);
      } else {
        d.body.removeAttribute('data-traza');
      }
    }

    function copiar() {
      escribirPendiente();
      var enlace = location.href;
      var hecho = function () {
        avisar('Enlace copiado');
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
        avisar(copiado ? 'Enlace copiado'
            : 'Copie el enlace del campo (Ctrl+C)');
      };
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(enlace).then(hecho, aMano);
      } else {
        aMano();
      }
    }

    // Starts over with the empty list, keeping the session it clears for
    // Deshacer, and for Back when `guardar`.
    function reiniciar(guardar) {
      if (traza.lineas.length > 0) {
        var actual = d.querySelector('section.paso[aria-current]');
        reiniciadas.push({
          lineas: traza.lineas.slice(),
          paso: actual ? parseInt(actual.id.slice('paso-'.length), 10) : null,
        });
        if (guardar) {
          guardarDireccion();
        }
        avisar('Lista vacía: Deshacer recupera la sesión');
      }
      nombrar(null);
      mostrar(traza.reiniciar());
    }

    function arrancar(modulo) {
      var n = vivo.nucleo(modulo);
      traza = new vivo.Traza(n);
      marco = n.marco();
      ponerMarco();
      // Printing shows every step: their drawings are asked for at once,
      // before the page's script puts them in one by one.
      window.addEventListener('beforeprint', function () {
        traza.dibujarTodos();
      });
      window.addEventListener('hashchange', function () {
        var s = textoDeTraza.leerDireccion(location.hash);
        if (s && s.ilegible) {
          decir(kIlegible);
          return;
        }
        if (!s) {
          // The bare page's address, as Back or Forward may give it, is
          // the empty list; a #paso-N is the page script's.
          if (location.hash === '' && traza.lineas.length > 0) {
            reiniciar(false);
          }
          return;
        }
        if (s.lineas.join('\n') !== traza.lineas.join('\n')) {
          abrirDireccion();
          return;
        }
        // The same session: the page's script goes to the step named, and
        // an address that names none gets the one on show.
        var actual = d.querySelector('section.paso[aria-current]');
        if (actual && !(s.paso && s.paso <= traza.pasos)) {
          ponerDireccion(parseInt(actual.id.slice('paso-'.length), 10));
        }
      });
      entrada.addEventListener('keydown', function (e) {
        if (e.key !== 'Enter' || e.isComposing) {
          return;
        }
        e.preventDefault();
        var r = traza.aplicar(entrada.value);
        if (r.ignorada) {
          entrada.value = '';
          decir(null);
          avisar('Escriba una operación, como ' + marco.operaciones[0].ejemplo +
                 ', y pulse Enter; «ayuda» las muestra todas.');
          return;
        }
        if (!r.mensaje) {
          entrada.value = '';
        }
        mostrar(r, undefined, true);
      });
      entrada.addEventListener('input', function () {
        if (mensajeDeLinea && entrada.value === '') {
          decir(null);
        }
      });
      d.getElementById('deshacer').addEventListener('click', function () {
        if (traza.lineas.length === 0 && reiniciadas.length > 0) {
          var s = reiniciadas.pop();
          var r = traza.poner(s.lineas, vivo.kTeclado, s.paso || 0);
          mostrar(r, s.paso && s.paso <= r.pasos ? s.paso - 1 : null);
          avisar('Sesión recuperada');
          return;
        }
        mostrar(traza.deshacer());
      });
      d.getElementById('reiniciar').addEventListener('click', function () {
        reiniciar(true);
        entrada.focus();
      });
      // The first view's buttons: an operation's example goes into the
      // field; the example opens the lines of demo.txt, as a file called
      // so holds them, on their first step.
      d.addEventListener('click', function (e) {
        var boton = e.target.closest && e.target.closest('#inicio button');
        if (!boton) {
          return;
        }
        if (boton.id === 'ejemplo') {
          var texto = d.getElementById('demo').content.textContent;
          guardarDireccion();
          mostrar(traza.poner(textoDeTraza.lineasDeArchivo(texto),
                               'demo.txt', 1), 0);
          nombrar('demo.txt');
          avisar('Abierto: demo.txt');
        } else if (boton.hasAttribute('data-linea')) {
          entrada.value = boton.getAttribute('data-linea');
          decir(null);
          entrada.focus();
          entrada.setSelectionRange(entrada.value.length, entrada.value.length);
        }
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
        mostrar(traza.reiniciar());
      }
      entrada.disabled = false;
      // In a frame the host page keeps the keyboard until the learner
      // clicks in this one.
      if (window.top === window.self) {
        entrada.focus();
      }
      d.documentElement.setAttribute('data-listo', '');
    }

    ListasNucleo().then(arrancar, function (e) {
      decir('No se pudo cargar el trazador: ' + e);
    });
  })();
}
