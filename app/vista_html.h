// The page view of a trace: one self-contained XHTML5 page (inline CSS, SVG
// and script) that draws the list at every step and steps through them.
#ifndef LISTAS_APP_VISTA_HTML_H
#define LISTAS_APP_VISTA_HTML_H

#include <string>
#include <string_view>
#include <vector>

#include "paso.h"

// Appends to `salida` the text `texto` escaped for XHTML text and attribute
// values. Bytes that are not valid UTF-8, and control characters other than
// tab and newline, become U+FFFD, so the page stays well-formed.
void escaparHtml(std::string_view texto, std::string& salida);

// The page of `pasos`, traced from the input called `nombre`.
std::string paginaHtml(const std::vector<Paso>& pasos, std::string_view nombre);

#endif  // LISTAS_APP_VISTA_HTML_H
