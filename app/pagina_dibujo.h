// SPDX-License-Identifier: MIT
// One drawing of a page: a chain as an SVG element, its slots, the pieces
// every drawing shares and the rules that place the slots. What is drawn
// is appended to a text the caller owns.
#ifndef LISTAS_APP_PAGINA_DIBUJO_H
#define LISTAS_APP_PAGINA_DIBUJO_H

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orden.h"
#include "paso.h"

namespace traza {

// Appends decimal n.
void numero(std::string& s, long long n);

// The slots of one drawing: its nodes, and the marks of runs of nodes left
// out, in chain order, then the null mark. Each element that stands in a
// slot names it by its class (s0, s1, ...); the page's style places every
// slot, as many to a row as the width holds, from that index, the
// drawing's count of slots and the slot of a released node (pagina.css).
// It owns the nodes drawn and where each slot starts.
class Lamina {
 public:
  Lamina() = default;
  Lamina(std::vector<NodoVisto> dibujados, int largo)
      : nodos(std::move(dibujados)), largo(largo) {
    // A slot for each node, and for each run left out: at most one before
    // each node and one after the last.
    inicios.reserve(2 * nodos.size() + 1);
    int siguiente = 1;  // the first place the next slot holds
    porNodos(
        nodos, largo,
        [&](const NodoVisto& n) {
          inicios.push_back(n.posicion);
          siguiente = n.posicion + 1;
        },
        [&](int cuantos) {
          inicios.push_back(siguiente);
          siguiente += cuantos;
        });
  }

  const std::vector<NodoVisto>& dibujados() const { return nodos; }
  int largoCadena() const { return largo; }
  // The slots of the nodes and the marks, the null mark's not counted.
  std::size_t huecos() const { return inicios.size(); }
  bool dibujado(int posicion) const {
    return nodoEn(nodos, posicion).has_value();
  }
  // The slot that holds place `posicion`: its node's, or that of the mark
  // of the run that holds it; one past the chain is the null mark's.
  std::size_t huecoEn(int posicion) const {
    if (posicion > largo || inicios.empty()) {
      return inicios.size();
    }
    const auto tras =
        std::upper_bound(inicios.begin(), inicios.end(), posicion);
    return static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, tras - inicios.begin() - 1));
  }

 private:
  std::vector<NodoVisto> nodos;
  std::vector<int> inicios;  // the first place each slot holds
  int largo = 0;
};

// What the drawing of the chain after a step shows besides the chain: what
// the step changed, and the stops of its walk from the change on.
struct Cambios {
  Orden orden = Orden::vacia;
  Lugar nuevo;
  Lugar subida;
  Lugar enlace;
  Lugar dado;
  Lugar qAntes;  // where q stood before, on the chain after
  std::optional<NodoVisto> quitado;
  bool conMarcos = false;  // stops stand on the drawing
  int enlazados = 0;       // cadena's nodes, all new
};

// Appends the shared pieces of the drawings, an svg element the drawings
// refer to.
void definiciones(std::string& s);

// Gives each slot a drawing may take its index, for the style that places
// it (--i), with one rule, so that what stands in a slot needs only its
// class. The rules stand in a style element of their own, which the live
// page replaces as its drawings grow.
void reglasDeHuecos(std::string& s, std::size_t huecos);

// Draws a chain: raiz, the nodes and the marks of nodes left out, the null
// mark and q; for the chain after a step, what the step changed, in class
// "efecto", which the script leaves out where the same chain stands before
// the next step, and room under the chain for the pointers of the stops on
// it. The drawing is then the one the next step's walk stands on. `numero` is
// the step's, which names the drawing's title; `aparte`, when not empty, is the
// title's id of a drawing standing on its own, off any page, whose slots
// carry their index themselves.
void dibujar(std::string& s, const Lamina& l, Lugar q, const Cambios* cambios,
             std::size_t numero, std::string_view aparte = {});

}  // namespace traza

#endif  // LISTAS_APP_PAGINA_DIBUJO_H
