// SPDX-License-Identifier: MIT
// The machine-readable view of a step: one JSON object on one line (JSON
// Lines), for teachers' own tools and graders.
#ifndef LISTAS_APP_VISTA_JSON_H
#define LISTAS_APP_VISTA_JSON_H

#include <ostream>
#include <string>
#include <string_view>

#include "paso.h"
#include "vista.h"

namespace traza {

// Appends `t` to `s` as a JSON string, in quotes, with U+FFFD in place of
// each malformed UTF-8 sequence. O(length of t).
void textoJson(std::string& s, std::string_view t);

// The JSON Lines as a view: each step written as it comes, as one object
// and a newline, with the whole chain; the walk's stops only when
// `recorrido`. Text that is not UTF-8 is written with U+FFFD in place of
// each malformed sequence. The stream is the caller's; the view owns only
// the line it is writing, whose memory it keeps for the next one. A step
// costs the length of what it writes.
class VistaJson : public Vista {
 public:
  VistaJson(std::ostream& salida, bool recorrido)
      : salida(salida), recorrido(recorrido) {}
  Detalle necesita() const override { return {0, recorrido, true, false}; }
  void paso(const Paso& paso) override;
  void vaciar() override;
  void fin(bool) override { vaciar(); }

 private:
  std::ostream& salida;
  bool recorrido;
  std::string linea;
};

}  // namespace traza

#endif  // LISTAS_APP_VISTA_JSON_H
