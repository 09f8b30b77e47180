# Builds and runs the small project in CONSUMIDOR against the list, in one of
# two ways, each in a folder of its own inside the build tree:
#   MODO=instalado  installs the project into a prefix and finds it there
#                   with find_package;
#   MODO=fuente     takes the checkout FUENTE in with FetchContent.
#   cmake -DMODO=... -DBINARIO=... -DFUENTE=... -DCONSUMIDOR=...
#         -DCOMPILADOR=... [-DBANDERAS=...] -P paquete.cmake
set(raiz "${BINARIO}/prueba-paquete-${MODO}")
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
else()
  message(FATAL_ERROR "MODO must be instalado or fuente, not '${MODO}'")
endif()
ejecutar(${CMAKE_COMMAND} -S "${CONSUMIDOR}" -B "${raiz}/build" "${origen}"
         "-DCMAKE_CXX_COMPILER=${COMPILADOR}"
         "-DCMAKE_CXX_FLAGS=${BANDERAS}"
         "-DCMAKE_EXE_LINKER_FLAGS=${BANDERAS}")
ejecutar(${CMAKE_COMMAND} --build "${raiz}/build" --parallel)
ejecutar("${raiz}/build/app")

if(MODO STREQUAL "instalado")
  foreach(instalado bin/listas bin/listas-traza include/listas/lista.h
          share/listas/examples/demo.txt
          share/listas/gdb/listas_gdb.py)
    if(NOT EXISTS "${raiz}/prefijo/${instalado}")
      message(FATAL_ERROR "not installed: ${instalado}")
    endif()
  endforeach()
endif()
