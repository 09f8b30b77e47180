// SPDX-License-Identifier: MIT
#include "traza.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <variant>

#include "mensajes.h"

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

}  // namespace

Corrida::Corrida(std::string nombre, std::span<Vista* const> vistas,
                 std::ostream& errores, const Ajustes& ajustes)
    : nombre(std::move(nombre)),
      vistas(vistas),
      errores(errores),
      ajustes(ajustes) {}

Corrida::Efecto Corrida::linea(std::string texto, Cuentan cuentan) {
  LineaMala error;
  const Leida leida = revisarLinea(texto, error);
  return linea(leida, texto, error, cuentan);
}

Corrida::Efecto Corrida::linea(Leida leida, const std::string& texto,
                               const LineaMala& error, Cuentan cuentan) {
  if (acabada) {
    return Efecto::acabada;
  }
  // A line that may not count is read with a copy, kept if it does.
  std::optional<Lector> copia;
  Lector& lee = cuentan == Cuentan::todas ? lector : copia.emplace(lector);
  const LineaLeida actual = lee.leer(leida, texto, error);
  Efecto efecto = Efecto::acabada;
  try {
    efecto = aplicar(actual, leida);
  } catch (const Error& e) {
    parar(e);
    return Efecto::acabada;
  }
  if (copia && cuenta(efecto, cuentan)) {
    lector = std::move(*copia);
  }
  return efecto;
}

Corrida::Efecto Corrida::aplicar(const LineaLeida& actual, Leida leida) {
  const Lectura& lectura = actual.lectura;
  if (std::holds_alternative<std::monostate>(lectura)) {
    return Efecto::blanca;
  }
  if (std::holds_alternative<Comentario>(lectura)) {
    return Efecto::comentario;  // the caption of an operation to come
  }
  if (const auto* operacion = std::get_if<Operacion>(&lectura)) {
    Paso paso = seguimiento.aplicar(*operacion, detalleDe(vistas));
    paso.numero = actual.numero;
    paso.texto = actual.texto;
    paso.comentario = actual.leyenda;
    paso.preguntas = actual.preguntas;
    if (const auto error = responder(paso, l)) {
      // A teacher's answer the class contradicts ends a trace; a session
      // has applied the step already, so it says so and shows the step.
      if (!ajustes.interactiva) {
        decirMala(actual.numero, *error, false);
        return Efecto::mala;
      }
      decirMala(actual.numero, *error, true);
    }
    for (Vista* v : vistas) {
      v->paso(paso);
    }
    return Efecto::paso;
  }
  if (const auto* ayuda = std::get_if<Ayuda>(&lectura)) {
    const std::string_view texto =
        ayuda->de ? textoAyuda(*ayuda->de) : textoAyuda();
    // At the keyboard the help is for the learner, never the trace.
    if (ajustes.interactiva && ajustes.indicador != nullptr) {
      *ajustes.indicador << texto << std::flush;
    } else {
      for (Vista* v : vistas) {
        v->ayuda(texto);
      }
    }
    return Efecto::ayuda;
  }
  // A session goes on after a bad line, whose message is the learner's to
  // read at the terminal; not after input that cannot be read.
  decirMala(actual.citada != 0 ? actual.citada : actual.numero,
            std::get<LineaMala>(lectura).razon,
            ajustes.interactiva && leida != Leida::error);
  return Efecto::mala;
}

void Corrida::decirMala(long linea, const std::string& razon, bool sigue) {
  vaciarVistas();
  const std::string numero = std::to_string(linea);
  decir(sigue && ajustes.indicador != nullptr ? *ajustes.indicador : errores,
        (nombre.empty() ? "línea " + numero : nombre + ':' + numero) + ": " +
            razon);
  if (!sigue) {
    acabada = true;
    estado = 2;
    for (Vista* v : vistas) {
      v->fin(false);
    }
  }
}

void Corrida::vaciarVistas() {
  for (Vista* v : vistas) {
    v->vaciar();
  }
}

void Corrida::vaciar() {
  if (acabada) {
    return;
  }
  try {
    vaciarVistas();
  } catch (const Error& e) {
    parar(e);
  }
}

void Corrida::parar(const Error& error) {
  acabada = true;
  for (Vista* v : vistas) {
    try {
      v->fin(false);
    } catch (const Error&) {
      // The first failure is the one said.
    }
  }
  decir(errores, error.mensaje());
  estado = error.estado();
}

int Corrida::terminar() {
  if (!acabada && !ajustes.interactiva) {
    if (const long pregunta = lector.preguntaPendiente(); pregunta != 0) {
      try {
        decirMala(pregunta,
                  "la pregunta no tiene su operación debajo: la entrada "
                  "acaba antes",
                  false);
      } catch (const Error& e) {
        parar(e);
      }
    }
  }
  if (!acabada) {
    acabada = true;
    try {
      for (Vista* v : vistas) {
        v->fin(true);
      }
    } catch (const Error& e) {
      parar(e);
    }
  }
  return estado;
}

int trazar(std::istream& entrada, std::string nombre,
           std::span<Vista* const> vistas, std::ostream& errores,
           const Ajustes& ajustes) {
  Corrida corrida(std::move(nombre), vistas, errores, ajustes);
  std::ostream* const indicador =
      ajustes.interactiva ? ajustes.indicador : nullptr;
  const bool teclado = ajustes.interactiva && ajustes.teclado;
  if (indicador != nullptr) {
    *indicador << kSaludo << std::endl;
  }
  std::string linea;
  LineaMala mala;
  while (!corrida.acabo()) {
    if (indicador != nullptr) {
      corrida.vaciar();
      if (!teclado) {
        *indicador << kIndicador << std::flush;
      }
    }
    const Leida leida = teclado ? ajustes.teclado(linea, mala)
                                : leerLinea(entrada, linea, mala);
    if (leida == Leida::fin) {
      if (indicador != nullptr) {
        *indicador << std::endl;  // the shell's prompt starts a line of its own
      }
      break;
    }
    corrida.linea(leida, linea, mala);
    if (leida == Leida::larga && !corrida.acabo()) {
      entrada.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
  }
  return corrida.terminar();
}

}  // namespace traza
