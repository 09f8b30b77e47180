// SPDX-License-Identifier: MIT
// The page view of a trace: one self-contained XHTML5 page (inline CSS, SVG
// and script) that draws the list at every step, shows the code of the
// operation beside the drawing and steps through the walk stop by stop.
#ifndef LISTAS_APP_VISTA_HTML_H
#define LISTAS_APP_VISTA_HTML_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "escritura.h"
#include "paso.h"
#include "vista.h"

namespace traza {

// Appends to `salida` the text `texto` escaped for XHTML text and attribute
// values. Bytes that are not valid UTF-8, and control characters other than
// tab and newline, become U+FFFD, so the page stays well-formed.
void escaparHtml(std::string_view texto, std::string& salida);

// Writes the page of a trace as its steps come. It owns the page's text and
// appends each step's XHTML to it at once, setting it aside in an unnamed
// temporary file piece by piece, and so the list of steps (a line each): its
// head, which holds the rules for the widest drawing, can be written only
// at the end. Of a step it keeps only the drawing of its chain after it,
// until the next step comes: that chain is the one the next step's walk
// starts on, and the drawing must show the nodes that walk names. Each
// chain is drawn once. Memory is the head, a piece of the text and of the
// list of steps, and one step's drawing, however many steps come; the
// temporary files hold the page's text once. Throws FalloEscritura, with
// the errno that says why, when they fail.
class Pagina {
 public:
  // The page of the input called `nombre`.
  explicit Pagina(std::string_view nombre);
  ~Pagina();
  Pagina(const Pagina&) = delete;
  Pagina& operator=(const Pagina&) = delete;

  // Appends `paso`, the step after the last one given.
  void paso(const Paso& paso);

  // Ends the page and gives its text; no step may follow.
  std::string terminar();
  // Ends the page and writes its text to `escritura`, which it does not
  // end; no step may follow. O(the page).
  void terminar(EscrituraEntera& escritura);

 private:
  class Escritor;
  friend class PaginaEnPartes;
  std::unique_ptr<Escritor> escritor;
};

// One step of a page, in the parts PaginaEnPartes gives.
struct PasoEscrito {
  // Its section, with its noscript element for its drawings left empty.
  std::string seccion;
  // Its item in the list of steps.
  std::string entrada;
  // What that noscript element holds in the page of the steps so far, when
  // its drawings were asked for; else empty.
  std::string dibujos;
  // The same of the step before, final now that this step is known; empty
  // when there is none or its drawings were not asked for.
  std::string previo;
};

// The page of a trace in parts, for a page that holds its head, style and
// scripts itself and puts the steps in as they come: the live page. Put
// together, the parts are the page Pagina writes of the same steps. It
// owns what it keeps: the list of steps' operations used, the drawing of
// the last chain and the last step's stops on it, which the next step may
// widen. A step's drawings cost what the step walked; a step without them,
// its section alone.
class PaginaEnPartes {
 public:
  PaginaEnPartes();
  ~PaginaEnPartes();
  PaginaEnPartes(const PaginaEnPartes&) = delete;
  PaginaEnPartes& operator=(const PaginaEnPartes&) = delete;

  // The page's controls, which its header holds after its title.
  static std::string mandos();
  // The shared pieces of the drawings, an svg element the steps refer to.
  static std::string definiciones();
  // The page's body with no steps: its main element, the list of steps and
  // the code, in a div of class "cuerpo".
  static std::string cuerpo();
  // What main holds when there are no steps.
  static std::string_view sinPasos();
  // The drawing of the empty list, raiz -> null with q = null, as a step
  // draws it, standing on its own: its title's id is "vacia-d", and its
  // slot carries its index itself, for no slot rules place it.
  static std::string vacia();

  // Appends `paso`, the step after the last one given, writing its drawings
  // (and ending those of the step before) only when `dibujos` is set.
  PasoEscrito paso(const Paso& paso, bool dibujos);

  // The style element of the slot rules, for every drawing of the steps so
  // far, drawn or not.
  std::string huecos() const;
  // What the code panel's #fuentes holds: the code of each operation used.
  std::string fuentes();

 private:
  std::unique_ptr<Pagina::Escritor> escritor;
};

// The page of `pasos`, traced from the input called `nombre`: the page
// VistaPagina writes of the same steps.
std::string paginaHtml(const std::vector<Paso>& pasos, std::string_view nombre);

// The page as a view: it appends every step it is given to the page and,
// when the run ends whole, writes the page to `escritura`, the caller's,
// and ends it, so that the destination holds the page whole; a run that
// stopped early writes nothing, and the caller's writer, destroyed
// unended, leaves the destination as it was.
class VistaPagina : public Vista {
 public:
  // Draws at most `nodos` nodes of each chain; 0 draws them all.
  VistaPagina(EscrituraEntera& escritura, std::string_view nombre, int nodos)
      : escritura(escritura), pagina(nombre), nodos(nodos) {}
  // Of the stops, only those the page may list.
  Detalle necesita() const override { return {nodos, true, true, true, false}; }
  void paso(const Paso& paso) override;
  void fin(bool entera) override;

 private:
  FalloEscritura falloDe(const FalloEscritura& f) const;

  EscrituraEntera& escritura;
  Pagina pagina;
  int nodos;
};

}  // namespace traza

#endif  // LISTAS_APP_VISTA_HTML_H
