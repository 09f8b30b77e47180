# SPDX-License-Identifier: MIT
# The page's style and scripts, which the tracer's pages (app/) and the live
# page (web/) both hold inline: the style, and the scripts in the order the
# page runs them: the page's script, LISTAS_PAGINA_GUION, which the build
# writes from its parts one after the other (LISTAS_PAGINA_PARTES: the
# view's state, controls, Predecir and presentation, then pagina.js, which
# binds them, and zip.js, the archive the walk's slides are saved in);
# disposicion.js, which lays the drawings out; dibujo_svg.js, which saves
# the drawing on show and the slides of its walk. The parts stay plain scripts that share
# the page's global names, written as one.
#
# Included, it sets the lists and the command that writes the page's script
# in the including folder's build tree; run as a script, it is that command:
#   cmake "-DPARTES=a.js|b.js" -DSALIDA=pagina.js -P pagina.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  include(${CMAKE_CURRENT_LIST_DIR}/incrustar.cmake)
  string(REPLACE "|" ";" partes "${PARTES}")
  set(texto "")
  foreach(parte IN LISTS partes)
    file(READ "${parte}" trozo)
    # What the pages that hold the script refuse in it (app/pagina/
    # incrustar.cmake, web/montar.cmake), refused here in the part that
    # holds it. "]]>" goes alone: in a list after it, CMake would read the
    # semicolons as within brackets.
    string(TOLOWER "${trozo}" minusculas)
    listas_rechazar("${parte}" "${trozo}" "which would end the page's script" "]]>")
    listas_rechazar("${parte}" "${minusculas}" "which would end the page's script"
      "</script" "<!--")
    string(APPEND texto "${trozo}")
  endforeach()
  listas_escribir("${SALIDA}" "${texto}")
  return()
endif()

include_guard(DIRECTORY)
set(LISTAS_PAGINA_ESTILO ${PROJECT_SOURCE_DIR}/app/pagina/pagina.css)
set(LISTAS_PAGINA_PARTES
  ${PROJECT_SOURCE_DIR}/app/pagina/estado.js
  ${PROJECT_SOURCE_DIR}/app/pagina/mandos.js
  ${PROJECT_SOURCE_DIR}/app/pagina/prediccion.js
  ${PROJECT_SOURCE_DIR}/app/pagina/presentacion.js
  ${PROJECT_SOURCE_DIR}/app/pagina/pagina.js
  ${PROJECT_SOURCE_DIR}/app/pagina/zip.js)
set(LISTAS_PAGINA_GUION ${CMAKE_CURRENT_BINARY_DIR}/pagina/pagina.js)
set(LISTAS_PAGINA_DISPOSICION ${PROJECT_SOURCE_DIR}/app/pagina/disposicion.js)
set(LISTAS_PAGINA_DIBUJO ${PROJECT_SOURCE_DIR}/app/pagina/dibujo_svg.js)
set(LISTAS_PAGINA_RECURSOS ${LISTAS_PAGINA_ESTILO} ${LISTAS_PAGINA_GUION}
    ${LISTAS_PAGINA_DISPOSICION} ${LISTAS_PAGINA_DIBUJO})

string(REPLACE ";" "|" listas_partes "${LISTAS_PAGINA_PARTES}")
add_custom_command(OUTPUT ${LISTAS_PAGINA_GUION}
  COMMAND ${CMAKE_COMMAND} "-DPARTES=${listas_partes}"
    -DSALIDA=${LISTAS_PAGINA_GUION} -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${LISTAS_PAGINA_PARTES} ${CMAKE_CURRENT_LIST_FILE}
    ${CMAKE_CURRENT_LIST_DIR}/incrustar.cmake
  COMMENT "Writing the page's script from its parts"
  VERBATIM)
unset(listas_partes)
