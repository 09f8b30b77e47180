# SPDX-License-Identifier: MIT
# What the scripts that put a file's text into a build output share, for
# them to include(): app/pagina/incrustar.cmake and incrustar_fuente.cmake
# write C++ headers of byte arrays, web/montar.cmake the live page.

# Fails, naming ARCHIVO and why (MOTIVO), when TEXTO holds any of the
# strings after them. The search is as the text is: pass it lowercased to
# find a tag in any case.
function(listas_rechazar archivo texto motivo)
  foreach(prohibido IN LISTS ARGN)
    string(FIND "${texto}" "${prohibido}" en)
    if(NOT en EQUAL -1)
      message(FATAL_ERROR "${archivo}: holds \"${prohibido}\", ${motivo}")
    endif()
  endforeach()
endfunction()

# Sets VARIABLE to the bytes of ARCHIVO as C++ string literals of escaped
# bytes, 16 to a line, so no quoting of its text is needed.
function(listas_bytes archivo variable)
  file(READ "${archivo}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])" "\\1 " hex "${hex}")
  string(REGEX REPLACE "([^ ]+ [^ ]+ [^ ]+ [^ ]+ )" "\\1\n" hex "${hex}")
  string(REPLACE " " "" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" hex "${hex}")
  string(REGEX REPLACE "([^\n]+)" "\"\\1\"" hex "${hex}")
  set(${variable} "${hex}" PARENT_SCOPE)
endfunction()

# Writes TEXTO to SALIDA only when it changes, so that an unchanged file
# rebuilds nothing.
function(listas_escribir salida texto)
  file(WRITE "${salida}.nuevo" "${texto}")
  file(COPY_FILE "${salida}.nuevo" "${salida}" ONLY_IF_DIFFERENT)
  file(REMOVE "${salida}.nuevo")
endfunction()
