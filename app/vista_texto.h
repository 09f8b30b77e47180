// The text view of a step: the operation and its result on one line, then
// the chain and, under it, where the cursor stands.
#ifndef LISTAS_APP_VISTA_TEXTO_H
#define LISTAS_APP_VISTA_TEXTO_H

#include <ostream>
#include <string>

#include "paso.h"

// Writes `paso` to `salida` as the text trace shows it; without `diagrama`,
// only the operation and its result.
void escribirTexto(const Paso& paso, std::ostream& salida,
                   bool diagrama = true);

#endif  // LISTAS_APP_VISTA_TEXTO_H
