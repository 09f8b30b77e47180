# SPDX-License-Identifier: MIT
# axe-core, the accessibility engine the browser tests run over the pages,
# from the npm registry, installed into this build tree (never the source
# tree) when it is configured, once: LISTAS_AXE is the path of its
# axe.min.js. When npm is missing or the registry cannot be reached, the
# configure warns, and the tests that need the file report themselves as
# skipped.
set(listas_axe_version 4.14.1)
set(listas_axe_carpeta ${PROJECT_BINARY_DIR}/npm/axe-core)
set(LISTAS_AXE ${listas_axe_carpeta}/node_modules/axe-core/axe.min.js)
set(listas_axe_paquete ${listas_axe_carpeta}/node_modules/axe-core/package.json)

set(listas_axe_tiene "")
if(EXISTS ${listas_axe_paquete})
  file(READ ${listas_axe_paquete} listas_axe_json)
  string(JSON listas_axe_tiene ERROR_VARIABLE listas_axe_error
         GET "${listas_axe_json}" version)
endif()
if(NOT listas_axe_tiene STREQUAL listas_axe_version)
  find_program(LISTAS_NPM npm)
  set(listas_axe_estado "npm not found")
  if(LISTAS_NPM)
    message(STATUS "Installing axe-core ${listas_axe_version} into ${listas_axe_carpeta}")
    file(MAKE_DIRECTORY ${listas_axe_carpeta})
    execute_process(
      COMMAND ${LISTAS_NPM} install --prefix ${listas_axe_carpeta} --no-save
              --no-package-lock --no-audit --no-fund --ignore-scripts
              axe-core@${listas_axe_version}
      RESULT_VARIABLE listas_axe_estado OUTPUT_QUIET ERROR_VARIABLE listas_axe_salida)
  endif()
  if(NOT listas_axe_estado STREQUAL "0" OR NOT EXISTS ${LISTAS_AXE})
    message(WARNING "axe-core ${listas_axe_version} could not be installed "
                    "(${listas_axe_estado}): the accessibility tests will be skipped\n"
                    "${listas_axe_salida}")
  endif()
endif()
