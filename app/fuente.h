// SPDX-License-Identifier: MIT
// The code of the list's operations as listas/lista.h holds it, taken from
// the header when the tracer is built: the lines each operation's definition
// spans, and the line of every statement its walk stops at.
#ifndef LISTAS_APP_FUENTE_H
#define LISTAS_APP_FUENTE_H

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "orden.h"

namespace traza {

// A statement of one of the list's operations where a debugger stepping
// through it line by line stops, in the order of the header. Each is one
// line of lista.h; the closing brace of a function is a stop of its own.
enum class Sentencia : std::uint8_t {
  vacia,       // the whole of vacia, on one line
  insPrimero,  // the whole of insPrimero, on one line
  // insUltimo
  ultSiVacia,
  ultRaiz,
  ultVuelve,
  ultP,
  ultMientras,
  ultQ,
  ultAvanza,
  ultEnlaza,
  ultFin,
  // exiOrden
  ordSiVacia,
  ordRaizSola,
  ordVuelveSola,
  ordSiMayor,
  ordRaizDelante,
  ordVuelveDelante,
  ordP1,
  ordP2,
  ordMientras,
  ordP2Sigue,
  ordP1Sigue,
  ordSiIgual,
  ordSiTope,
  ordSube,
  ordVuelveTrue,
  ordSiMenor,
  ordP2Ultimo,
  ordP1Nulo,
  ordEnlaza,
  ordVuelveFalse,
  ordFin,
  // loBorramos
  borLlama,
  borSiNulo,
  borVuelveNulo,
  borSiRaiz,
  borRaiz,
  borSiQ,
  borQNulo,
  borLiberaPrimero,
  borVuelvePrimero,
  borEnlaza,
  borLibera,
  borVuelveQ,
  borFin,
  // loEncuentro
  encP,
  encMientras,
  encQ,
  encAvanza,
  encVuelve,
  encFin,
};

// One line of lista.h: its number, from 1, and its text without the
// newline.
struct LineaFuente {
  int numero = 0;
  std::string_view texto;
};

// The line of lista.h that holds `s`.
int lineaDe(Sentencia s);

// The text of `s` as lista.h has it, without its indentation.
std::string_view textoDe(Sentencia s);

// The lines of the definition of `orden` in lista.h, from the line that
// names it to its closing brace; empty for imprimir, which is defined
// outside the header, and for cadena, which is the tracer's, made of
// insPrimero. loBorramos calls loEncuentro, whose lines are its own.
std::span<const LineaFuente> codigoDe(Orden orden);

// The operation whose definition holds the line `numero` of lista.h, if
// any.
std::optional<Orden> ordenDeLinea(int numero);

}  // namespace traza

#endif  // LISTAS_APP_FUENTE_H
