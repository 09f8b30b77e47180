# SPDX-License-Identifier: MIT
# Builds and runs the small project in CONSUMIDOR against the list, in one of
# two ways, each in a folder of its own inside the build tree:
#   MODO=instalado  installs the project into a prefix and finds it there
#                   with find_package;
#   MODO=fuente     takes the checkout FUENTE in with FetchContent, then
#                   installs the consumer into a prefix: that holds the
#                   consumer's program alone, or with INSTALAR=ON (which
#                   sets LISTAS_INSTALL) the library's files too, but never
#                   the programs, which a subproject does not build.
#   cmake -DMODO=... -DBINARIO=... -DFUENTE=... -DCONSUMIDOR=...
#         -DCOMPILADOR=... [-DBANDERAS=...] [-DINSTALAR=ON] -P paquete.cmake
cmake_minimum_required(VERSION 3.22...3.25)
set(raiz "${BINARIO}/prueba-paquete-${MODO}")
if(INSTALAR)
  string(APPEND raiz "-instalando")
endif()
file(REMOVE_RECURSE "${raiz}")

function(ejecutar)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE estado)
  if(NOT estado EQUAL 0)
    string(REPLACE ";" " " orden "${ARGN}")
    message(FATAL_ERROR "failed (${estado}): ${orden}")
  endif()
endfunction()

if(MODO STREQUAL "instalado")
  ejecutar(${CMAKE_COMMAND} --install "${BINARIO}" --prefix "${raiz}/prefijo")
  set(origen "-DCMAKE_PREFIX_PATH=${raiz}/prefijo")
elseif(MODO STREQUAL "fuente")
  set(origen "-DLISTAS_FUENTE=${FUENTE}")
  if(INSTALAR)
    list(APPEND origen -DLISTAS_INSTALL=ON)
  endif()
else()
  message(FATAL_ERROR "MODO must be instalado or fuente, not '${MODO}'")
endif()
ejecutar(${CMAKE_COMMAND} -S "${CONSUMIDOR}" -B "${raiz}/build" ${origen}
         "-DCMAKE_CXX_COMPILER=${COMPILADOR}"
         "-DCMAKE_CXX_FLAGS=${BANDERAS}"
         "-DCMAKE_EXE_LINKER_FLAGS=${BANDERAS}")
ejecutar(${CMAKE_COMMAND} --build "${raiz}/build" --parallel)
ejecutar("${raiz}/build/app")

if(MODO STREQUAL "instalado")
  foreach(instalado bin/listas bin/listas-traza include/listas/lista.h
          share/listas/examples/demo.txt
          share/listas/gdb/listas_gdb.py share/doc/listas/LICENSE)
    if(NOT EXISTS "${raiz}/prefijo/${instalado}")
      message(FATAL_ERROR "not installed: ${instalado}")
    endif()
  endforeach()
endif()

if(MODO STREQUAL "fuente")
  # The default target built the library and the consumer, not the programs
  # nor the tracer's library.
  file(GLOB_RECURSE programas "${raiz}/build/listas" "${raiz}/build/listas-traza"
       "${raiz}/build/libtraza.a")
  if(programas)
    message(FATAL_ERROR "the subproject built its programs: ${programas}")
  endif()

  ejecutar(${CMAKE_COMMAND} --install "${raiz}/build" --prefix "${raiz}/prefijo")
  file(GLOB_RECURSE instalados LIST_DIRECTORIES false
       RELATIVE "${raiz}/prefijo" "${raiz}/prefijo/*")
  list(SORT instalados)
  message(STATUS "installed: ${instalados}")
  if(NOT INSTALAR AND NOT instalados STREQUAL "bin/app")
    message(FATAL_ERROR "the prefix holds more than the consumer's bin/app: ${instalados}")
  endif()
  if(INSTALAR)
    foreach(esperado bin/app include/listas/lista.h share/listas/gdb/listas_gdb.py
            share/doc/listas/LICENSE)
      if(NOT esperado IN_LIST instalados)
        message(FATAL_ERROR "not installed: ${esperado}")
      endif()
    endforeach()
    foreach(esperado "/liblista\\.a$" "/pkgconfig/listas\\.pc$"
            "/cmake/listas/listasConfigVersion\\.cmake$")
      set(hallados ${instalados})
      list(FILTER hallados INCLUDE REGEX "${esperado}")
      if(NOT hallados)
        message(FATAL_ERROR "nothing installed matches ${esperado}")
      endif()
    endforeach()
    list(FILTER instalados INCLUDE REGEX "^bin/listas|/man1/|/examples/")
    if(instalados)
      message(FATAL_ERROR "the programs, their pages or the example were installed: ${instalados}")
    endif()
  endif()

  # Left out of the default target, the programs can still be built by name.
  ejecutar(${CMAKE_COMMAND} --build "${raiz}/build" --target listas)
endif()
