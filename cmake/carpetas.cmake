# SPDX-License-Identifier: MIT
# The folders of an install, for the uninstall (desinstalar.cmake). Included
# by `cmake --install` with CARPETAS, every folder the install puts files in
# (relative to the prefix installed to, or absolute), and MODO:
#   registrar  before anything is installed: appends to REGISTRO each folder
#              the install is about to make, that is those of CARPETAS and
#              those above them, up to the first that exists;
#   comprobar  once everything is installed: fails when a file went into a
#              folder not in CARPETAS, whose making nothing recorded.
cmake_policy(VERSION 3.22...3.25)  # cmake_install.cmake sets none

# The folders of CARPETAS as the install writes them, DESTDIR included.
set(destinos)
foreach(carpeta IN LISTS CARPETAS)
  if(NOT IS_ABSOLUTE "${carpeta}")
    set(carpeta "${CMAKE_INSTALL_PREFIX}/${carpeta}")
  endif()
  set(carpeta "$ENV{DESTDIR}${carpeta}")
  cmake_path(NORMAL_PATH carpeta)
  string(REGEX REPLACE "(.)/$" "\\1" carpeta "${carpeta}")
  list(APPEND destinos "${carpeta}")
endforeach()

if(MODO STREQUAL "registrar")
  foreach(carpeta IN LISTS destinos)
    set(nuevas)
    while(NOT EXISTS "${carpeta}" AND NOT carpeta IN_LIST nuevas)
      list(APPEND nuevas "${carpeta}")
      cmake_path(GET carpeta PARENT_PATH carpeta)
    endwhile()
    foreach(nueva IN LISTS nuevas)
      file(APPEND "${REGISTRO}" "${nueva}\n")
    endforeach()
  endforeach()
elseif(MODO STREQUAL "comprobar")
  foreach(archivo IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    cmake_path(GET archivo PARENT_PATH carpeta)
    if(NOT carpeta IN_LIST destinos)
      message(FATAL_ERROR "${archivo} is installed into a folder the uninstall does not know")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "MODO must be registrar or comprobar, not '${MODO}'")
endif()
