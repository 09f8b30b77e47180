// Step-by-step tracing of list operations read as text, one per line.
#ifndef LISTAS_APP_TRAZA_H
#define LISTAS_APP_TRAZA_H

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "paso.h"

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
};

// Called with every step once the trace has written it; it may take the
// step's contents.
using AlPaso = std::function<void(Paso&)>;

// Reads operations from `entrada` and applies each to one list, writing each
// step to `salida` (as text, or as JSON) and then handing it to `alPaso`
// when there is one; a step handed on holds its walk. With JSON, `ayuda`
// writes its help only to the prompt's stream, so `salida` holds objects
// alone. A bad line is reported
// as "listas-traza: NOMBRE:LINEA: reason" on `errores`, and ends the run
// unless the run is interactive; input that cannot be read and a trace that
// cannot be written end it too. Gives the exit status: 0 when every line was
// traced or the session ended, 2 for a bad line or a failed read or write, 3
// when a step disagrees with its own walk (the tracer's fault).
int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores,
           const Opciones& opciones = {}, const AlPaso& alPaso = {});

// The line that greets a learner at the keyboard.
inline constexpr std::string_view kSaludo =
    "listas-traza: escriba una operación por línea; «ayuda» las muestra y "
    "Ctrl-D termina.";

// What a session at the keyboard shows before reading each line.
inline constexpr std::string_view kIndicador = "> ";

#endif  // LISTAS_APP_TRAZA_H
