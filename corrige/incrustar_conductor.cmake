# SPDX-License-Identifier: MIT
# Writes SALIDA, a header holding the driver's source (FUENTE), byte for
# byte, which listas-corrige writes into each work folder to build it there
# with the student's files.
#   cmake -DFUENTE=conductor.cpp -DSALIDA=fuente_conductor.h -P incrustar_conductor.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/incrustar.cmake)
listas_bytes("${FUENTE}" hex)
listas_escribir("${SALIDA}" "// Made by corrige/incrustar_conductor.cmake from corrige/conductor.cpp.
#ifndef LISTAS_FUENTE_CONDUCTOR_H
#define LISTAS_FUENTE_CONDUCTOR_H

#include <string_view>

namespace corrige {

inline constexpr char kConductorBytes[] =
${hex};

// The driver's source, as this program builds it.
inline constexpr std::string_view kFuenteConductor(kConductorBytes,
                                                   sizeof kConductorBytes - 1);

}  // namespace corrige

#endif  // LISTAS_FUENTE_CONDUCTOR_H
")
