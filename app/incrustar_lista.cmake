# SPDX-License-Identifier: MIT
# Writes SALIDA, a header holding the list's header (FUENTE), byte for byte,
# for the tracer to show the operations' code and to find the line of each
# statement its walks stop at.
#   cmake -DFUENTE=lista.h -DSALIDA=fuente_lista.h -P incrustar_lista.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/incrustar.cmake)
listas_bytes("${FUENTE}" hex)
listas_escribir("${SALIDA}" "// Made by app/incrustar_lista.cmake from list/listas/lista.h.
#ifndef LISTAS_FUENTE_LISTA_H
#define LISTAS_FUENTE_LISTA_H

#include <string_view>

namespace traza {

inline constexpr char kListaBytes[] =
${hex};

// listas/lista.h as the library ships it.
inline constexpr std::string_view kFuenteLista(kListaBytes,
                                               sizeof kListaBytes - 1);

}  // namespace traza

#endif  // LISTAS_FUENTE_LISTA_H
")
