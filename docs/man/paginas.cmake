# SPDX-License-Identifier: MIT
# Writes the man pages listas.1, listas-traza.1 and listas-corrige.1 from
# their sources in FUENTE, with VERSION in their footers and the paths of the installed
# example and licence under PREFIJO; DATOS and DOCUMENTOS are the data and
# documentation folders, relative to PREFIJO or absolute. Included when
# configuring, to write them into SALIDA for the build tree, and when
# installing, with MANUALES (the man folder, relative to PREFIJO or
# absolute), to install them for the prefix installed to. Installs into the
# same build tree may run side by side, so each writes its pages in a
# folder of its own under SALIDA.
cmake_policy(VERSION 3.22...3.25)  # cmake_install.cmake sets none
foreach(carpeta DATOS DOCUMENTOS MANUALES)
  if(IS_ABSOLUTE "${${carpeta}}")
    set(LISTAS_${carpeta} "${${carpeta}}")
  else()
    set(LISTAS_${carpeta} "${PREFIJO}/${${carpeta}}")
  endif()
endforeach()
set(PROJECT_VERSION "${VERSION}")
set(escritas "${SALIDA}")
if(DEFINED MANUALES)
  string(RANDOM LENGTH 12 azar)
  set(escritas "${SALIDA}/instalando-${azar}")
endif()
set(paginas)
foreach(pagina listas listas-traza listas-corrige)
  configure_file("${FUENTE}/${pagina}.1.in" "${escritas}/${pagina}.1" @ONLY)
  list(APPEND paginas "${escritas}/${pagina}.1")
endforeach()
if(DEFINED MANUALES)
  file(INSTALL DESTINATION "${LISTAS_MANUALES}/man1" TYPE FILE FILES ${paginas})
  file(REMOVE_RECURSE "${escritas}")
endif()
