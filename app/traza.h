// Step-by-step tracing of list operations read as text, one per line.
#ifndef LISTAS_APP_TRAZA_H
#define LISTAS_APP_TRAZA_H

#include <istream>
#include <ostream>
#include <string>

// Reads operations from `entrada` and applies each to one list, writing to
// `salida` the operation, its result and the chain after it. Stops at the
// first bad line with "listas-traza: NOMBRE:LINEA: reason" on `errores`.
// Gives the exit status: 0 when every line was traced, 2 otherwise.
int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores);

#endif  // LISTAS_APP_TRAZA_H
