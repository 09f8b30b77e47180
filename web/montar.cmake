# SPDX-License-Identifier: MIT
# Writes SALIDA, the live page, from PLANTILLA (web/vivo.html): each
# @NAME@ there is replaced by the file the variable NAME names, the
# styles ESTILO_PAGINA and ESTILO_VIVO and the scripts GUION_PAGINA,
# GUION_DISPOSICION, GUION_DIBUJO, GUION_SESION, GUION_NUCLEO and
# GUION_VIVO, and the lines of the example EJEMPLO (examples/demo.txt) as
# text. It refuses a style that would end its element early, a script
# holding "</script" or "<!--" (which would end its element early or change
# how the rest is read), and a page over 1 MiB.
#   cmake -DPLANTILLA=vivo.html -DESTILO_PAGINA=a.css ... -DSALIDA=p.html
#         -P montar.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/incrustar.cmake)
foreach(nombre ESTILO_PAGINA ESTILO_VIVO GUION_PAGINA GUION_DISPOSICION
        GUION_DIBUJO GUION_SESION GUION_NUCLEO GUION_VIVO)
  file(READ "${${nombre}}" contenido)
  string(TOLOWER "${contenido}" minusculas)
  if(nombre MATCHES "^ESTILO")
    set(prohibidos "</style")
  else()
    set(prohibidos "</script" "<!--")
  endif()
  listas_rechazar("${${nombre}}" "${minusculas}" "which would break the live page"
    ${prohibidos})
  set(${nombre} "${contenido}")
endforeach()
# The example's lines, text of the page's element #demo: escaped, they may
# hold anything but a null character.
file(READ "${EJEMPLO}" ejemplo)
string(REPLACE "&" "&amp;" ejemplo "${ejemplo}")
string(REPLACE "<" "&lt;" ejemplo "${ejemplo}")
string(REPLACE ">" "&gt;" EJEMPLO "${ejemplo}")
configure_file("${PLANTILLA}" "${SALIDA}.nuevo" @ONLY)
file(SIZE "${SALIDA}.nuevo" bytes)
if(bytes GREATER 1048576)
  file(REMOVE "${SALIDA}.nuevo")
  message(FATAL_ERROR "${SALIDA}: ${bytes} bytes, over the 1 MiB the live page may take")
endif()
file(RENAME "${SALIDA}.nuevo" "${SALIDA}")
