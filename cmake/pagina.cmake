# SPDX-License-Identifier: MIT
# The page's style and scripts, which the tracer's pages (app/) and the live
# page (web/) both hold inline: the style, and the scripts in the order the
# page runs them (pagina.js, disposicion.js which lays the drawings out,
# dibujo_svg.js which saves the drawing on show).
set(LISTAS_PAGINA_ESTILO ${PROJECT_SOURCE_DIR}/app/pagina/pagina.css)
set(LISTAS_PAGINA_GUION ${PROJECT_SOURCE_DIR}/app/pagina/pagina.js)
set(LISTAS_PAGINA_DISPOSICION ${PROJECT_SOURCE_DIR}/app/pagina/disposicion.js)
set(LISTAS_PAGINA_DIBUJO ${PROJECT_SOURCE_DIR}/app/pagina/dibujo_svg.js)
set(LISTAS_PAGINA_RECURSOS ${LISTAS_PAGINA_ESTILO} ${LISTAS_PAGINA_GUION}
    ${LISTAS_PAGINA_DISPOSICION} ${LISTAS_PAGINA_DIBUJO})
