// SPDX-License-Identifier: MIT
#include "traza.h"

#include <algorithm>
#include <limits>
#include <variant>
#include <vector>

#include <listas/lista.h>

#include "lector.h"
#include "lectura.h"
#include "terminal.h"
#include "vista_json.h"
#include "vista_texto.h"

namespace traza {

namespace {

// What every view needs kept of each step: the most nodes any draws (0 for
// all), the stops when any shows them (every one when any lists them all,
// not a page's few), and the chains (the one before the operation too) when
// any draws them.
Detalle detalleDe(std::span<Vista* const> vistas) {
  Detalle d{-1, false, false, false, false};
  for (const Vista* v : vistas) {
    const Detalle suyo = v->necesita();
    d.nodos =
        d.nodos == 0 || suyo.nodos == 0 ? 0 : std::max(d.nodos, suyo.nodos);
    d.recorrido = d.recorrido || suyo.recorrido;
    d.cadenas = d.cadenas || suyo.cadenas;
    d.antes = d.antes || (suyo.cadenas && suyo.antes);
    d.todas = d.todas || (suyo.recorrido && suyo.todas);
  }
  d.nodos = std::max(d.nodos, 0);
  return d;
}

// A view that hands each step to a function, with its frames and at most
// `nodos` nodes of each chain, as the page draws them.
class VistaLlamada : public Vista {
 public:
  VistaLlamada(const AlPaso& alPaso, int nodos)
      : alPaso(alPaso), nodos(nodos) {}
  Detalle necesita() const override { return {nodos, true}; }
  void paso(const Paso& paso) override { alPaso(paso); }

 private:
  const AlPaso& alPaso;
  int nodos;
};

// The run over the lines of the input, feeding the views.
class Corrida {
 public:
  Corrida(std::istream& entrada, const std::string& nombre,
          std::span<Vista* const> vistas, std::ostream& errores,
          const Opciones& opciones)
      : entrada(entrada),
        nombre(nombre),
        vistas(vistas),
        errores(errores),
        opciones(opciones),
        indicador(opciones.interactiva ? opciones.indicador : nullptr),
        teclado(opciones.interactiva ? opciones.teclado : nullptr),
        detalle(detalleDe(vistas)),
        seguimiento(l) {}

  int correr();

 private:
  // Ends the run on `error`: tells every view the run stopped short, which
  // sends out what it holds, then says the error. Gives its status.
  int parar(const Error& error);
  void vaciar() {
    for (Vista* v : vistas) {
      v->vaciar();
    }
  }
  int leer();

  std::istream& entrada;
  const std::string& nombre;
  std::span<Vista* const> vistas;
  std::ostream& errores;
  const Opciones& opciones;
  std::ostream* const indicador;
  Teclado* const teclado;
  const Detalle detalle;
  Lista l;
  Seguimiento seguimiento;
  Lector lector;
};

int Corrida::parar(const Error& error) {
  for (Vista* v : vistas) {
    try {
      v->fin(false);
    } catch (const Error&) {
      // The first failure is the one said.
    }
  }
  decir(errores, error.mensaje());
  return error.estado();
}

int Corrida::correr() {
  int estado = 0;
  try {
    estado = leer();
    for (Vista* v : vistas) {
      v->fin(estado == 0);
    }
  } catch (const Error& e) {
    return parar(e);
  }
  return estado;
}

int Corrida::leer() {
  if (indicador != nullptr) {
    *indicador << kSaludo << std::endl;
  }
  std::string linea;
  LineaMala mala;
  for (;;) {
    if (indicador != nullptr) {
      vaciar();
      if (teclado == nullptr) {
        *indicador << kIndicador << std::flush;
      }
    }
    const Leida leida = teclado != nullptr ? teclado->leer(linea, mala)
                                           : leerLinea(entrada, linea, mala);
    if (leida == Leida::fin) {
      if (indicador != nullptr) {
        *indicador << std::endl;  // the shell's prompt starts a line of its own
      }
      return 0;
    }
    LineaLeida actual = lector.leer(leida, linea, mala);
    const Lectura& lectura = actual.lectura;
    if (std::holds_alternative<std::monostate>(lectura) ||
        std::holds_alternative<Comentario>(lectura)) {
      continue;  // a blank line, or the caption of an operation to come
    }
    if (const auto* operacion = std::get_if<Operacion>(&lectura)) {
      Paso paso = seguimiento.aplicar(*operacion, detalle);
      paso.numero = actual.numero;
      paso.texto = actual.texto;
      paso.comentario = std::move(actual.leyenda);
      for (Vista* v : vistas) {
        v->paso(paso);
      }
      continue;
    }
    if (const auto* ayuda = std::get_if<Ayuda>(&lectura)) {
      const std::string_view texto =
          ayuda->de ? textoAyuda(*ayuda->de) : textoAyuda();
      // At the keyboard the help is for the learner, never the trace.
      if (indicador != nullptr) {
        *indicador << texto << std::flush;
      } else {
        for (Vista* v : vistas) {
          v->ayuda(texto);
        }
      }
      continue;
    }
    vaciar();
    // A session goes on after a bad line, whose message is the learner's to
    // read at the terminal.
    const bool sigue = opciones.interactiva && leida != Leida::error;
    decir(sigue && indicador != nullptr ? *indicador : errores,
          nombre + ':' + std::to_string(actual.numero) + ": " +
              std::get<LineaMala>(lectura).razon);
    if (!sigue) {
      return 2;
    }
    if (leida == Leida::larga) {
      entrada.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
  }
}

}  // namespace

int trazar(std::istream& entrada, const std::string& nombre,
           std::span<Vista* const> vistas, std::ostream& errores,
           const Opciones& opciones) {
  return Corrida(entrada, nombre, vistas, errores, opciones).correr();
}

int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores,
           const Opciones& opciones, const AlPaso& alPaso) {
  VistaTexto texto(
      salida,
      {opciones.diagrama, opciones.recorrido, opciones.color, opciones.ancho},
      opciones.nodos);
  VistaJson json(salida, opciones.recorrido);
  VistaLlamada llamada(alPaso, opciones.nodos);
  std::vector<Vista*> vistas{opciones.json ? static_cast<Vista*>(&json)
                                           : &texto};
  if (alPaso) {
    vistas.push_back(&llamada);
  }
  return trazar(entrada, nombre, vistas, errores, opciones);
}

}  // namespace traza
