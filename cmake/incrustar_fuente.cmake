# SPDX-License-Identifier: MIT
# Writes SALIDA, a header holding the text of FUENTE, byte for byte, as the
# std::string_view NOMBRE in the namespace ESPACIO: the list's header, which
# the tracer shows and finds its walks' lines in, and the grader's driver,
# which listas-corrige writes into each work folder.
#   cmake -DFUENTE=lista.h -DSALIDA=fuente_lista.h -DESPACIO=traza
#         -DNOMBRE=kFuenteLista -P incrustar_fuente.cmake
include(${CMAKE_CURRENT_LIST_DIR}/incrustar.cmake)
listas_bytes("${FUENTE}" hex)
get_filename_component(archivo "${FUENTE}" NAME)
get_filename_component(cabecera "${SALIDA}" NAME)
string(MAKE_C_IDENTIFIER "LISTAS_${cabecera}" guarda)
string(TOUPPER "${guarda}" guarda)
listas_escribir("${SALIDA}" "// Made by cmake/incrustar_fuente.cmake from ${archivo}.
#ifndef ${guarda}
#define ${guarda}

#include <string_view>

namespace ${ESPACIO} {

inline constexpr char ${NOMBRE}Bytes[] =
${hex};

// ${archivo}, byte for byte.
inline constexpr std::string_view ${NOMBRE}(${NOMBRE}Bytes,
                                            sizeof ${NOMBRE}Bytes - 1);

}  // namespace ${ESPACIO}

#endif  // ${guarda}
")
