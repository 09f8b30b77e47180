// Step-by-step tracing of list operations read as text, one per line.
#ifndef LISTAS_APP_TRAZA_H
#define LISTAS_APP_TRAZA_H

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "paso.h"

// Reads operations from `entrada` and applies each to one list, writing to
// `salida` the operation, its result and the chain after it. Stops at the
// first bad line with "listas-traza: NOMBRE:LINEA: reason" on `errores`.
// Gives the exit status: 0 when every line was traced, 2 otherwise.
int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores);

// As above, and also appends every step traced, in order, to `pasos` when it
// is not null.
int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores,
           std::vector<Paso>* pasos);

#endif  // LISTAS_APP_TRAZA_H
