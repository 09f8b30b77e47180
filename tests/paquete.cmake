# Installs the project into a prefix inside the build tree, then configures,
# builds and runs a small project that finds it with find_package.
#   cmake -DBINARIO=... -DCONSUMIDOR=... -DCOMPILADOR=...
#         [-DBANDERAS=...] -P paquete.cmake
set(raiz "${BINARIO}/prueba-paquete")
file(REMOVE_RECURSE "${raiz}")

function(ejecutar)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE estado)
  if(NOT estado EQUAL 0)
    string(REPLACE ";" " " orden "${ARGN}")
    message(FATAL_ERROR "failed (${estado}): ${orden}")
  endif()
endfunction()

ejecutar(${CMAKE_COMMAND} --install "${BINARIO}" --prefix "${raiz}/prefijo")
ejecutar(${CMAKE_COMMAND} -S "${CONSUMIDOR}" -B "${raiz}/build"
         "-DCMAKE_PREFIX_PATH=${raiz}/prefijo"
         "-DCMAKE_CXX_COMPILER=${COMPILADOR}"
         "-DCMAKE_CXX_FLAGS=${BANDERAS}"
         "-DCMAKE_EXE_LINKER_FLAGS=${BANDERAS}")
ejecutar(${CMAKE_COMMAND} --build "${raiz}/build")
ejecutar("${raiz}/build/app")
foreach(instalado bin/listas bin/listas-traza include/listas/lista.h
                  share/listas/gdb/listas_gdb.py)
  if(NOT EXISTS "${raiz}/prefijo/${instalado}")
    message(FATAL_ERROR "not installed: ${instalado}")
  endif()
endforeach()
