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
file(READ "${ESTILO}" estilo)
foreach(prohibido "<" ">" "&")
  string(FIND "${estilo}" "${prohibido}" en)
  if(NOT en EQUAL -1)
    message(FATAL_ERROR "${ESTILO}: holds '${prohibido}', which the page cannot take in its style")
  endif()
endforeach()
foreach(guion "${GUION}" "${DISPOSICION}" "${DIBUJO}")
  file(READ "${guion}" texto)
  string(FIND "${texto}" "]]>" en)
  string(TOLOWER "${texto}" minusculas)
  string(FIND "${minusculas}" "</script" en2)
  if(NOT en EQUAL -1 OR NOT en2 EQUAL -1)
    message(FATAL_ERROR "${guion}: holds \"]]>\" or \"</script\", which would end the page's script")
  endif()
endforeach()

# Each file as a string literal of escaped bytes, 16 to a line, so no
# quoting of its text is needed.
function(bytes archivo variable)
  file(READ "${archivo}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1 " hex "${hex}")
  string(REGEX REPLACE "([^ ]+ [^ ]+ [^ ]+ [^ ]+ )" "\\1\n" hex "${hex}")
  string(REPLACE " " "" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" hex "${hex}")
  string(REGEX REPLACE "([^\n]+)" "\"\\1\"" hex "${hex}")
  set(${variable} "${hex}" PARENT_SCOPE)
endfunction()
bytes("${ESTILO}" bytes_estilo)
bytes("${GUION}" bytes_guion)
bytes("${DISPOSICION}" bytes_disposicion)
bytes("${DIBUJO}" bytes_dibujo)
set(texto "// Made by app/pagina/incrustar.cmake from pagina.css, pagina.js,
// disposicion.js and dibujo_svg.js.
#ifndef LISTAS_PAGINA_RECURSOS_H
#define LISTAS_PAGINA_RECURSOS_H

#include <string_view>

namespace traza::recursos {

inline constexpr char kEstiloBytes[] =
${bytes_estilo};
inline constexpr char kGuionBytes[] =
${bytes_guion};
inline constexpr char kDisposicionBytes[] =
${bytes_disposicion};
inline constexpr char kDibujoBytes[] =
${bytes_dibujo};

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
# Rewritten only when it changes, so that an unchanged file rebuilds nothing.
file(WRITE "${SALIDA}.nuevo" "${texto}")
file(COPY_FILE "${SALIDA}.nuevo" "${SALIDA}" ONLY_IF_DIFFERENT)
file(REMOVE "${SALIDA}.nuevo")
