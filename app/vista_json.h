// The machine-readable view of a step: one JSON object on one line (JSON
// Lines), for teachers' own tools and graders.
#ifndef LISTAS_APP_VISTA_JSON_H
#define LISTAS_APP_VISTA_JSON_H

#include <ostream>

#include "paso.h"
#include "vista.h"

// Writes `paso` to `salida` as one JSON object and a newline. The step must
// hold its whole chain and its walk. Text that is not UTF-8 is written with
// U+FFFD in place of the bytes that are not.
void escribirJson(const Paso& paso, std::ostream& salida);

// The JSON Lines as a view: one object a step, written as it comes, with the
// whole chain; the walk's stops only when `recorrido`. The stream is the
// caller's.
class VistaJson : public Vista {
 public:
  VistaJson(std::ostream& salida, bool recorrido)
      : salida(salida), recorrido(recorrido) {}
  Detalle necesita() const override { return {0, recorrido}; }
  void paso(const Paso& paso) override;
  void vaciar() override;
  void fin(bool) override { vaciar(); }

 private:
  std::ostream& salida;
  bool recorrido;
};

#endif  // LISTAS_APP_VISTA_JSON_H
