# SPDX-License-Identifier: MIT
# Removes what `cmake --install` of this build tree put in place: the files
# listed in MANIFIESTO (install_manifest.txt), then the folders listed in
# REGISTRO (carpetas.cmake) that the install made, deepest first, once they
# are empty and only if they held one of those files. A folder that held
# anything else, or that was there before, stays. Run by the target
# uninstall: cmake -DMANIFIESTO=... -DREGISTRO=... -P desinstalar.cmake
cmake_minimum_required(VERSION 3.22...3.25)
if(NOT EXISTS "${MANIFIESTO}")
  message(FATAL_ERROR "nothing to uninstall: ${MANIFIESTO} is not there (run cmake --install first)")
endif()
file(STRINGS "${MANIFIESTO}" archivos)
foreach(archivo IN LISTS archivos)
  if(EXISTS "${archivo}" OR IS_SYMLINK "${archivo}")
    message(STATUS "Removing: ${archivo}")
    file(REMOVE "${archivo}")
    if(EXISTS "${archivo}" OR IS_SYMLINK "${archivo}")
      message(FATAL_ERROR "cannot remove ${archivo}")
    endif()
  endif()
endforeach()

set(carpetas)
if(EXISTS "${REGISTRO}")
  file(STRINGS "${REGISTRO}" carpetas)
endif()
list(REMOVE_DUPLICATES carpetas)
# Sorted backwards, a folder comes before the folder that holds it.
list(SORT carpetas ORDER DESCENDING)
foreach(carpeta IN LISTS carpetas)
  if(NOT IS_DIRECTORY "${carpeta}" OR IS_SYMLINK "${carpeta}")
    continue()
  endif()
  set(suya FALSE)
  foreach(archivo IN LISTS archivos)
    string(FIND "${archivo}" "${carpeta}/" en)
    if(en EQUAL 0)
      set(suya TRUE)
      break()
    endif()
  endforeach()
  file(GLOB dentro LIST_DIRECTORIES true "${carpeta}/*" "${carpeta}/.*")
  if(suya AND NOT dentro)
    message(STATUS "Removing: ${carpeta}/")
    file(REMOVE_RECURSE "${carpeta}")
  endif()
endforeach()
file(REMOVE "${MANIFIESTO}" "${REGISTRO}")
