// SPDX-License-Identifier: MIT
// What the system said when a call failed, in the words of the tracer's
// messages.
#ifndef LISTAS_APP_SISTEMA_H
#define LISTAS_APP_SISTEMA_H

#include <string>

namespace traza {

// The reason for the errno value `error`, in Spanish: the tracer's own words
// for the errors it meets most (a missing file, a full disk, ...), else the
// C library's in a Spanish locale when one is installed, else the C
// library's own text. Messages give it last, after a colon. 0 gives "error
// de escritura", the reason for a write that failed without saying why.
std::string razonDelSistema(int error);

}  // namespace traza

#endif  // LISTAS_APP_SISTEMA_H
