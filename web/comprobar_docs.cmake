# SPDX-License-Identifier: MIT
# Fails when GUARDADA (docs/listas-vivo.html, the page the repository
# holds) is not, byte for byte, CONSTRUIDA (the page this build wrote),
# and says which command writes it again.
#   cmake -DCONSTRUIDA=listas-vivo.html -DGUARDADA=docs/listas-vivo.html
#         -DORDEN="cmake --build build-web --target vivo-docs" -P comprobar_docs.cmake
if(NOT EXISTS "${GUARDADA}")
  message(FATAL_ERROR "${GUARDADA} is missing; write it with: ${ORDEN}")
endif()
file(SHA256 "${CONSTRUIDA}" construida)
file(SHA256 "${GUARDADA}" guardada)
if(NOT construida STREQUAL guardada)
  file(SIZE "${CONSTRUIDA}" bytes_construida)
  file(SIZE "${GUARDADA}" bytes_guardada)
  message(FATAL_ERROR
    "${GUARDADA} (${bytes_guardada} bytes) is not the live page this code "
    "builds (${CONSTRUIDA}, ${bytes_construida} bytes). Write it again with:\n"
    "  ${ORDEN}\n"
    "and commit it with the change that moved it.")
endif()
message(STATUS "${GUARDADA} is the live page this code builds")
