# SPDX-License-Identifier: MIT
# npm packages the tests use, installed at configure time into the build
# tree (never the source tree), in ${LISTAS_NODE_MODULES}: one call a package.
#
#   listas_npm(puppeteer-core 24.43.1)
#
# Their install scripts are not run: neither needs one.
#
# sets listas_npm_<name> to the package's folder when it is there, and
# leaves it empty when npm is missing or the install failed (the tests that
# need it then show as skipped). A package already at its version is not
# fetched again. Each is saved in the folder's package.json, so that
# installing one keeps the others.
set(LISTAS_NODE_MODULES "${PROJECT_BINARY_DIR}/npm/node_modules")

function(listas_npm nombre version)
  set(carpeta "${LISTAS_NODE_MODULES}/${nombre}")
  set(listas_npm_${nombre} "" PARENT_SCOPE)
  if(EXISTS "${carpeta}/package.json")
    file(READ "${carpeta}/package.json" paquete)
    string(JSON instalada ERROR_VARIABLE sin_version GET "${paquete}" version)
    if(instalada STREQUAL version)
      set(listas_npm_${nombre} "${carpeta}" PARENT_SCOPE)
      return()
    endif()
  endif()
  find_program(LISTAS_NPM npm)
  if(NOT LISTAS_NPM)
    message(STATUS "npm not found: the tests that need ${nombre} will be skipped")
    return()
  endif()
  message(STATUS "Installing ${nombre}@${version} with npm into ${LISTAS_NODE_MODULES}")
  execute_process(
    COMMAND ${LISTAS_NPM} install --prefix "${PROJECT_BINARY_DIR}/npm" --save-exact
            --no-audit --no-fund --ignore-scripts --loglevel=error "${nombre}@${version}"
    RESULT_VARIABLE estado OUTPUT_QUIET ERROR_VARIABLE error)
  if(estado EQUAL 0 AND EXISTS "${carpeta}/package.json")
    set(listas_npm_${nombre} "${carpeta}" PARENT_SCOPE)
  else()
    message(STATUS "npm could not install ${nombre}@${version}: the tests that need it "
                   "will be skipped\n${error}")
  endif()
endfunction()
