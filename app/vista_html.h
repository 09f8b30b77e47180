// The page view of a trace: one self-contained XHTML5 page (inline CSS, SVG
// and script) that draws the list at every step and steps through them.
#ifndef LISTAS_APP_VISTA_HTML_H
#define LISTAS_APP_VISTA_HTML_H

#include <string>
#include <string_view>
#include <vector>

#include "paso.h"
#include "vista.h"

// Appends to `salida` the text `texto` escaped for XHTML text and attribute
// values. Bytes that are not valid UTF-8, and control characters other than
// tab and newline, become U+FFFD, so the page stays well-formed.
void escaparHtml(std::string_view texto, std::string& salida);

// The page of `pasos`, traced from the input called `nombre`.
std::string paginaHtml(const std::vector<Paso>& pasos, std::string_view nombre);

// The page as a view: it draws every step it is given and, when the run
// ends whole, writes the page to `ruta`, whole or not at all; a run that
// stopped early leaves `ruta` as it was.
class VistaPagina : public Vista {
 public:
  // Draws at most `nodos` nodes of each chain; 0 draws them all.
  VistaPagina(std::string ruta, std::string nombre, int nodos)
      : ruta(std::move(ruta)), nombre(std::move(nombre)), nodos(nodos) {}
  Detalle necesita() const override { return {nodos, true}; }
  void paso(const Paso& paso) override { pasos.push_back(paso); }
  void fin(bool entera) override;

 private:
  std::string ruta;
  std::string nombre;
  int nodos;
  std::vector<Paso> pasos;
};

#endif  // LISTAS_APP_VISTA_HTML_H
