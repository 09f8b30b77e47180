// SPDX-License-Identifier: MIT
// The views of a trace: the text, the JSON Lines and the page, made by the
// run's caller. The run feeds every view it is given the same way, step
// after step as it applies them, then tells them it has ended; no view is
// asked for anything but what it needs kept of the step to come.
#ifndef LISTAS_APP_VISTA_H
#define LISTAS_APP_VISTA_H

#include <string>
#include <string_view>

#include "error.h"
#include "paso.h"
#include "sistema.h"

namespace traza {

// A view's output could not be written. `error` is the errno value that
// says why, 0 when none is known; `que`, when there is one, is the whole
// message, else the run says the trace could not be written and why.
class FalloEscritura : public Error {
 public:
  explicit FalloEscritura(int error, const std::string& que = {})
      : Error(que), error(error) {}

  std::string mensaje() const override {
    if (*what() != '\0') {
      return what();
    }
    return "no se pudo escribir la traza: " + razonDelSistema(error);
  }

  int error;
};

// One way to show a trace. A view owns what it keeps of the steps, and keeps
// no more than it will write; the streams and files it writes to are the
// caller's, named when it is made.
class Vista {
 public:
  virtual ~Vista() = default;

  // What the view needs kept of the step to come, asked before each: how
  // many nodes of a chain it draws (0: all of them) and whether it shows
  // the walk's stops.
  virtual Detalle necesita() const = 0;

  // Shows `paso`, which the run gives each view in turn and then drops.
  // Throws FalloEscritura when the output fails.
  virtual void paso(const Paso& paso) = 0;

  // A help text asked for in the input, outside a session at the keyboard;
  // a view that holds steps alone leaves it out.
  virtual void ayuda(std::string_view texto) { static_cast<void>(texto); }

  // Sends out what it has written so far, before the run says something on
  // another stream or waits for a line. Throws FalloEscritura.
  virtual void vaciar() {}

  // The run has ended: `entera` when every line was traced, otherwise it
  // stopped at a bad line or a failure. Throws FalloEscritura.
  virtual void fin(bool entera) { static_cast<void>(entera); }
};

}  // namespace traza

#endif  // LISTAS_APP_VISTA_H
