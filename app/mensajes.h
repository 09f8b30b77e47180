// SPDX-License-Identifier: MIT
// What the tracer says to its user besides the trace: its messages, and the
// greeting and prompt of a session at the keyboard.
#ifndef LISTAS_APP_MENSAJES_H
#define LISTAS_APP_MENSAJES_H

#include <ostream>
#include <string_view>

namespace traza {

// Says `mensaje` on `errores` as every message of the tracer is said: one
// line, after "listas-traza: ".
void decir(std::ostream& errores, std::string_view mensaje);

// The lines that greet a learner at the keyboard, within 80 columns.
inline constexpr std::string_view kSaludo =
    "listas-traza: escriba una operación por línea; «ayuda» las muestra,\n"
    "«ayuda insUltimo» explica una y Ctrl-D termina.";

// What a session at the keyboard shows before reading each line.
inline constexpr std::string_view kIndicador = "> ";

}  // namespace traza

#endif  // LISTAS_APP_MENSAJES_H
