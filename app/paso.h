// Applying one operation to a list, and the step it gives: what was done, its
// result, and the chain as it stands afterwards.
#ifndef LISTAS_APP_PASO_H
#define LISTAS_APP_PASO_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <listas/lista.h>

#include "lectura.h"

// One node as a step shows it: its place in the chain, counted from 1 at
// raiz, its value and its count.
struct NodoVisto {
  int posicion = 0;
  std::int16_t info = 0;
  std::int16_t cuenta = 0;
};

// One traced line. A Paso owns copies of everything it shows and points into
// no list, so it can be kept and drawn after the list has changed or is gone.
// Positions count from 1 at raiz; 0 stands for null or none.
struct Paso {
  // The line it comes from: its number and its text, without the newline.
  long numero = 0;
  std::string texto;

  Operacion operacion;

  // The result, by operation: exiOrden's Bool, vacia's value, and the node
  // loEncuentro or loBorramos gave (absent for null).
  Bool existia = FALSE;
  std::int16_t vacia = 0;
  std::optional<NodoVisto> dado;

  // What imprimir wrote: the caption line and the node line.
  std::string impreso;

  // The chain after the operation: the nodes to draw, in order from raiz,
  // each with its position. When the chain is longer than the drawing limit,
  // some nodes are left out: a jump in the positions of two neighbours, or
  // from the last one to largo, is a run of nodes to draw as one mark.
  std::vector<NodoVisto> cadena;
  int largo = 0;  // how many nodes the chain holds
  int q = 0;      // where the cursor stands

  // What the operation changed.
  int nuevo = 0;   // the node linked in
  int subida = 0;  // the node whose count was raised
  // The link that was rewired: -1 none, 0 raiz, k the link of node k.
  int enlace = -1;
  // The node that was unlinked and released, with the place it had.
  std::optional<NodoVisto> quitado;
};

// Applies operations to one list, step after step. It keeps a copy of the
// chain as the last step left it, and after each operation reads again only
// the part of the chain that the operation could have changed: a step costs
// about as much as the operation itself, plus the nodes it draws. The list is
// the caller's and must change only through aplicar while it is followed;
// the Seguimiento owns its copies of the chain.
class Seguimiento {
 public:
  explicit Seguimiento(Lista& lista);

  // As the free function aplicar below.
  Paso aplicar(const Operacion& operacion, int nodos = 0);

  // A node of the chain as it stood at one moment; its position is its index
  // plus 1. The address is kept as an integer: it is compared after the node
  // may have been released, and is never followed.
  struct Foto {
    std::uintptr_t direccion;
    std::int16_t info;
    std::int16_t cuenta;
  };

 private:
  Lista& l;
  std::vector<Foto> cadena;   // the whole chain after the last step
  std::vector<Foto> ventana;  // nodes read again past the shared front
  const Nodo* q = nullptr;    // the cursor after the last step
  int posicionQ = 0;          // and its position
};

// Applies `operacion` to `l` and gives the step, read from `l` itself through
// its public accessors before and after the operation. With `nodos` above 0,
// the step keeps at most that many nodes of a longer chain: the nodes where
// q stands, the node given and the nodes the operation changed (the rewired
// link's, the new one, the raised one, the one now where a node was
// removed), and then the first and the last nodes, taken in turn.
Paso aplicar(const Operacion& operacion, Lista& l, int nodos = 0);

// The mark that stands for `cuenta` nodes left out of a drawn chain, as in
// "… 19.950 nodos …" or "… 1 nodo …"; every view writes it so.
std::string marcaElididos(int cuenta);

#endif  // LISTAS_APP_PASO_H
