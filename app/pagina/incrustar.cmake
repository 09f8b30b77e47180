# SPDX-License-Identifier: MIT
# Writes SALIDA, a header holding the page's style (ESTILO) and scripts
# (GUION; DISPOSICION, which lays the drawings out, and DIBUJO, which saves
# the drawing on show, written after it in the same script element) as
# byte arrays, for vista_html.cpp to write
# inline. It refuses what would end either early: the page is strict XML and
# is also read as HTML, so the style may hold no '<', '>' or '&' (its text is
# kept free of markup characters), and the scripts
# no "]]>" (the end of their CDATA section) and no "</script".
#   cmake -DESTILO=a.css -DGUION=a.js -DDISPOSICION=b.js -DDIBUJO=c.js
#         -DSALIDA=recursos.h -P incrustar.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/incrustar.cmake)
file(READ "${ESTILO}" estilo)
listas_rechazar("${ESTILO}" "${estilo}"
  "which the page cannot take in its style" "<" ">" "&")
foreach(guion "${GUION}" "${DISPOSICION}" "${DIBUJO}")
  file(READ "${guion}" texto)
  string(TOLOWER "${texto}" minusculas)
  listas_rechazar("${guion}" "${texto}" "which would end the page's script" "]]>")
  listas_rechazar("${guion}" "${minusculas}" "which would end the page's script"
    "</script")
endforeach()

listas_bytes("${ESTILO}" bytes_estilo)
listas_bytes("${GUION}" bytes_guion)
listas_bytes("${DISPOSICION}" bytes_disposicion)
listas_bytes("${DIBUJO}" bytes_dibujo)
set(texto "// Made by app/pagina/incrustar.cmake from pagina.css, pagina.js,
// disposicion.js and dibujo_svg.js.
#ifndef LISTAS_PAGINA_RECURSOS_H
#define LISTAS_PAGINA_RECURSOS_H

#include <string_view>

namespace traza::recursos {

// The page's script is longer than the 65,536 characters of a string
// literal a compiler must take; GCC and Clang take any length, and Clang
// would warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored \"-Woverlength-strings\"
inline constexpr char kEstiloBytes[] =
${bytes_estilo};
inline constexpr char kGuionBytes[] =
${bytes_guion};
inline constexpr char kDisposicionBytes[] =
${bytes_disposicion};
inline constexpr char kDibujoBytes[] =
${bytes_dibujo};
#pragma GCC diagnostic pop

// The page's style sheet and scripts, as their files hold them.
inline constexpr std::string_view kEstilo(kEstiloBytes,
                                          sizeof kEstiloBytes - 1);
inline constexpr std::string_view kGuion(kGuionBytes, sizeof kGuionBytes - 1);
inline constexpr std::string_view kDisposicion(kDisposicionBytes,
                                               sizeof kDisposicionBytes - 1);
inline constexpr std::string_view kDibujo(kDibujoBytes, sizeof kDibujoBytes - 1);

}  // namespace traza::recursos

#endif  // LISTAS_PAGINA_RECURSOS_H
")
listas_escribir("${SALIDA}" "${texto}")
