// SPDX-License-Identifier: MIT
// A step's section in a page: what the step did, the list of its walk's
// stops with their pointers on the drawings, and the drawing of the chain
// after it, which waits for the next step.
#ifndef LISTAS_APP_PAGINA_PASO_H
#define LISTAS_APP_PAGINA_PASO_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orden.h"
#include "pagina_dibujo.h"
#include "paso.h"

namespace traza {

// Appends to `salida` the text `texto` escaped for XHTML text and attribute
// values. Bytes that are not valid UTF-8, and control characters other than
// tab and newline, become U+FFFD, so the page stays well-formed.
void escaparHtml(std::string_view texto, std::string& salida);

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

// A stop of the walk on the chain after the step, and the end of its item
// in the list of stops, written but for its pointers' slots: its words end
// at `fin` in the step's `palabras`, right after those of the stop before.
struct Tras {
  Marco marco;
  int sigue = 0;     // the line that runs next, or 0
  bool dado = true;  // the node given has been returned
  std::size_t fin = 0;
};

// A step written up to its first stop on the chain after it, which waits,
// with the drawing of that chain, for the next step.
struct Pendiente {
  std::size_t numero = 0;  // from 1
  std::vector<NodoVisto> cadena;
  int largo = 0;
  Lugar q;
  Cambios cambios;
  std::vector<Tras> tras;
  std::string palabras;  // the words of the stops in `tras`, unescaped
  std::string medio;     // from the list of stops to the drawing
  std::string cola;      // what follows the drawing in the step's section
  // Whether its drawings are written, and what of them is written so far:
  // the text its noscript element holds.
  bool dibujado = true;
  std::string dibujos;
};

// Writes the sections of a page's steps, one after another, to the page's
// text and the entries of its list of steps, both the caller's. It owns
// what a section needs of the steps before it: the drawing of the chain the
// next step's walk starts on, the step that waits for the next one (its
// stops on the chain after it and that chain's drawing, which must show the
// nodes the next walk names), the operations used and the slots of the
// widest drawing. Each chain is drawn once.
class Secciones {
 public:
  Secciones(std::string& texto, std::string& indice)
      : s(texto), indice(indice) {}
  Secciones(const Secciones&) = delete;
  Secciones& operator=(const Secciones&) = delete;

  // Appends `p`, the step after the last one given: ends the step that
  // waits, then writes p's section up to what waits for the next step.
  void paso(const Paso& p);
  // Ends the step that waits, as the last one.
  void acabar();
  // A step for PaginaEnPartes, its section taken from the text.
  PasoEscrito enPartes(const Paso& p, bool dibujos);

  // How many steps were given.
  std::size_t cuantos() const { return pasos; }
  // Whether a step applied `orden`.
  bool usada(Orden orden) const {
    return usadas[static_cast<std::size_t>(orden)];
  }
  // The slots of the widest drawing, the null mark's counted; of
  // PaginaEnPartes's, with the last step's drawing as a page ending at it
  // draws it.
  std::size_t huecos() const { return masHuecos; }
  std::size_t huecosEnPartes() const {
    return std::max(masHuecos, huecosUltimo);
  }

 private:
  void texto(std::string_view t);
  void crudo(std::string_view t) { s += t; }
  template <class Entero>
  void num(Entero n) {
    numero(s, static_cast<long long>(n));
  }
  void lugar(Lugar en) {
    if (en) {
      num(*en);
    } else {
      crudo("null");
    }
  }
  void tomar(Lamina l);
  void punteros(const Marco& m, const Lamina& l, Orden orden, Lugar cursor);
  void frase(const Marco& m, int sigue, bool dado, const Lamina& l, Orden orden,
             Lugar cursor, std::string_view palabras);
  void seccion(const Paso& p, bool dibujos);
  void preverMas(const Paso& p);
  void preguntas(const Paso& p);
  static void respuestas(const Paso& p, std::string& cola);
  void dibujosAntes(const Paso& p, Pendiente& e);
  Lamina acabarDibujos(Pendiente& e, const Paso* siguiente);
  void acabarPendiente(const Paso* siguiente);

  std::string& s;
  std::string& indice;
  std::array<bool, static_cast<std::size_t>(Orden::cadena) + 1> usadas{};
  std::size_t pasos = 0;
  std::optional<Pendiente> pendiente;
  // The step ended last, whose buffers the next step that waits reuses.
  Pendiente libre;
  Lamina previa;  // the drawing of the chain the next step starts on
  std::size_t masHuecos = 0;  // the slots of the widest drawing
  // Of PaginaEnPartes: the slots of the last step's drawing as a page
  // ending at it draws it, which the next step may widen.
  std::size_t huecosUltimo = 0;
  // A step's words as they are put together, before they are escaped, kept
  // from one step to the next so that a step allocates nothing for them.
  std::string borrador;
};

}  // namespace traza

#endif  // LISTAS_APP_PAGINA_PASO_H
