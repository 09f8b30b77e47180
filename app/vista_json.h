// The machine-readable view of a step: one JSON object on one line (JSON
// Lines), for teachers' own tools and graders.
#ifndef LISTAS_APP_VISTA_JSON_H
#define LISTAS_APP_VISTA_JSON_H

#include <ostream>

#include "paso.h"

// Writes `paso` to `salida` as one JSON object and a newline. The step must
// hold its whole chain and its walk. Text that is not UTF-8 is written with
// U+FFFD in place of the bytes that are not.
void escribirJson(const Paso& paso, std::ostream& salida);

#endif  // LISTAS_APP_VISTA_JSON_H
