// Applying one operation to a list, and the step it gives: the walk the
// operation made, its result, what it changed and the chain afterwards.
#ifndef LISTAS_APP_PASO_H
#define LISTAS_APP_PASO_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <listas/lista.h>

#include "orden.h"

// Where a pointer stands: the position of its node, counted from 1 at raiz,
// or nothing for null.
using Lugar = std::optional<int>;

// One node as a step shows it: its position in the chain, its value and its
// count.
struct NodoVisto {
  int posicion = 0;
  std::int16_t info = 0;
  std::int16_t cuenta = 0;
};

// One evaluation of the condition of a walk's loop, with the walk's two
// pointers as they stand then: p and q for insUltimo, loEncuentro and
// loBorramos; p1 and p2 for exiOrden. Positions are on the chain as it stood
// before the operation.
struct Marco {
  Lugar p;  // p, or p1
  Lugar q;  // q, or p2
  // The value the condition compares with x: the info of the node at p.
  std::optional<std::int16_t> info;
  // The condition held, so the walk goes round once more.
  bool sigue = false;
};

// One traced line. A Paso owns copies of everything it shows and points into
// no list, so it can be kept and drawn after the list has changed or is gone.
struct Paso {
  // The line it comes from: its number and its text, without the newline,
  // and the comment lines right above it, without their '#'.
  long numero = 0;
  std::string texto;
  std::string comentario;

  Operacion operacion;

  // The result, by operation: exiOrden's Bool, vacia's value, and the node
  // loEncuentro or loBorramos gave (absent for null).
  Bool existia = FALSE;
  std::int16_t vacia = 0;
  std::optional<NodoVisto> dado;

  // What imprimir wrote: the caption line and the node line.
  std::string impreso;

  // The chain after the operation: the nodes to draw, in order from raiz.
  // When the chain is longer than the drawing limit some nodes are left out:
  // a jump in the positions of two neighbours, or from the last one to
  // largo, is a run of nodes to draw as one mark.
  std::vector<NodoVisto> cadena;
  int largo = 0;  // how many nodes the chain holds
  Lugar posicionQ;

  // What the operation changed, on the chain after it; quitado has the
  // position the released node had.
  Lugar nuevo;   // the node linked in
  Lugar subida;  // the node whose count rose
  Lugar enlace;  // the link that was rewired: 0 for raiz, k for node k's
  std::optional<NodoVisto> quitado;

  // The walk, frame by frame, and the chain it walked: the chain before the
  // operation, drawn as `cadena` is. Kept only when frames were asked for.
  std::vector<Marco> recorrido;
  std::vector<NodoVisto> antes;
  int largoAntes = 0;
  Lugar posicionQAntes;  // kept always
};

// What aplicar keeps of each step besides its result and changes.
struct Detalle {
  // At most this many nodes of a chain are kept to draw; 0 keeps them all.
  int nodos = 0;
  // The walk's frames and the chain before the operation.
  bool recorrido = true;
};

// A step whose walk and whose effect on the list disagree: the tracer's own
// fault, never the input's.
struct Desacuerdo {
  std::string que;
};

// Applies operations to one list, step after step, and tells each step from
// the list itself. It owns a copy of the chain as the last step left it
// (addresses, values and counts), from which it reads each walk before the
// operation runs; after it, it reads the whole chain again and compares the
// two copies by node identity. A step costs about twice the chain's length
// on top of the operation. The list is the caller's and must change only
// through aplicar while it is followed.
class Seguimiento {
 public:
  explicit Seguimiento(Lista& lista);

  // Applies `operacion` and gives its step. Throws Desacuerdo when the list
  // did not end where the operation's walk says it must.
  Paso aplicar(const Operacion& operacion, const Detalle& detalle = {});

  // A node of the chain as it stood at one moment. The address is kept as
  // an integer: it is compared after the node may have been released, and
  // is never followed.
  struct Foto {
    std::uintptr_t direccion;
    std::int16_t info;
    std::int16_t cuenta;
  };

 private:
  Lista& l;
  std::vector<Foto> cadena;  // the chain after the last step
  std::vector<Foto> otra;    // the chain read after this one, kept for reuse
  Lugar posicionQ;           // the cursor after the last step
};

// Applies `operacion` to `l`, which no Seguimiento follows, and gives its
// step, as Seguimiento::aplicar does.
Paso aplicar(const Operacion& operacion, Lista& l, const Detalle& detalle = {});

// The node at `posicion` among `nodos`, nodes kept to draw in chain order,
// when it is one of them; a step always keeps the nodes it names.
std::optional<NodoVisto> nodoEn(const std::vector<NodoVisto>& nodos,
                                Lugar posicion);

// Where the node at `antes` on the chain before the step stands after it, or
// nothing when the step released it.
Lugar despuesDelPaso(const Paso& paso, Lugar antes);

#endif  // LISTAS_APP_PASO_H
