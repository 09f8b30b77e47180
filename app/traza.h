// SPDX-License-Identifier: MIT
// Step-by-step tracing of list operations read as text, one per line.
#ifndef LISTAS_APP_TRAZA_H
#define LISTAS_APP_TRAZA_H

#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "mensajes.h"
#include "paso.h"
#include "vista.h"

namespace traza {

class Teclado;

// How a run is traced. It owns nothing: `indicador` is the caller's stream.
struct Opciones {
  // At most this many nodes of a chain are drawn; 0 draws every node.
  int nodos = 40;
  // Without it only the operations and their results are written.
  bool diagrama = true;
  // The text trace writes every frame of each walk.
  bool recorrido = false;
  // One JSON object per step, one a line, in place of the text trace; each
  // holds the whole chain.
  bool json = false;
  // A learner at the keyboard: a bad line is reported and the session goes
  // on with the list as it was.
  bool interactiva = false;
  // Where a session at the keyboard greets and prompts, if anywhere; never
  // the trace itself when that is not a terminal.
  std::ostream* indicador = nullptr;
  // The caller's reader of the lines typed at a terminal, which prompts
  // itself; without it lines are read from the input stream.
  Teclado* teclado = nullptr;
  // The text trace in colour, and wrapped to this many columns (0: never),
  // as for a terminal.
  bool color = false;
  int ancho = 0;
};

// Reads operations from `entrada` and applies each to one list, giving each
// step to every view of `vistas`, in order, and then telling them the run has
// ended. A bad line is reported as "listas-traza: NOMBRE:LINEA: reason" on
// `errores`, and ends the run unless the run is interactive; input that
// cannot be read and any Error (a view that cannot write, the tracer's own
// fault) end it too, said there as every message is. At the keyboard, the
// greeting, the prompt and the help go to `opciones.indicador` alone.
// Gives the exit status: 0 when every line was traced or the session ended,
// 2 for a bad line or a failed read or write, 3 for an ErrorInterno, such as
// a step that disagrees with its own walk.
int trazar(std::istream& entrada, const std::string& nombre,
           std::span<Vista* const> vistas, std::ostream& errores,
           const Opciones& opciones = {});

// Called with every step once the trace has written it.
using AlPaso = std::function<void(const Paso&)>;

// trazar with the text trace, or the JSON Lines, on `salida`, as `opciones`
// says, and `alPaso`, when there is one, after them.
int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores,
           const Opciones& opciones = {}, const AlPaso& alPaso = {});

}  // namespace traza

#endif  // LISTAS_APP_TRAZA_H
