// SPDX-License-Identifier: MIT
// Applying one operation to a list, and the step it gives: the walk the
// operation made, its result, what it changed and the chain afterwards.
#ifndef LISTAS_APP_PASO_H
#define LISTAS_APP_PASO_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <listas/lista.h>

#include "error.h"
#include "fuente.h"
#include "orden.h"
#include "pregunta.h"

namespace traza {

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

// Where one of a walk's pointers stands at a stop.
struct Puntero {
  enum class Es : std::uint8_t {
    sinValor,  // not declared yet, or declared and not yet given a value
    nulo,
    nodo,      // on the node at `posicion` of the frame's chain
    suelto,    // on the node the operation unlinked, which is in no chain
    liberado,  // on that node once it has been released
  };
  Es es = Es::sinValor;
  int posicion = 0;

  // On the node at `en`, or null.
  static Puntero en(Lugar en) {
    return en ? Puntero{Es::nodo, *en} : Puntero{Es::nulo, 0};
  }
  bool operator==(const Puntero&) const = default;
};

// One stop of the operation, as a debugger stepping through lista.h line by
// line makes it: the statement about to run, and the walk's two pointers as
// they stand then. They are p and q in insUltimo, loEncuentro and
// loBorramos, where q is the list's cursor; p1 and p2 in exiOrden; in
// loEncuentro's stops under loBorramos, p is loEncuentro's own. Positions
// are on the chain before the operation until the statement that changes
// it has run, and on the chain after it from then on.
struct Marco {
  Sentencia sentencia = Sentencia::vacia;
  bool despues = false;  // positions are on the chain after the operation
  Puntero p;             // p, or p1
  Puntero q;             // q, or p2
  // The value and the count of the node at p (p1), when it is on one.
  std::int16_t info = 0;
  std::int16_t cuenta = 0;
};

// One traced line. A Paso owns copies of everything it shows and points into
// no list, so it can be kept and drawn after the list has changed or is gone.
struct Paso {
  // The line it comes from: its number and its text, without the newline,
  // and the comment lines right above it, without their '#'.
  long numero = 0;
  std::string texto;
  std::string comentario;
  // The questions in those lines, with the class's answers.
  std::vector<Pregunta> preguntas;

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
  // The nodes cadena linked in, at places 1 to enlazados; 0 for the others.
  int enlazados = 0;

  // Where exiOrden's search stopped, on the chain before (the 1st node when
  // the first value sent x to the front), and whether x stands further on,
  // where a chain out of order hides it from the search.
  Lugar parada;
  bool masAdelante = false;

  // The walk, stop by stop, kept only when stops were asked for; how many
  // times it tested its loop's condition, kept always; and the chain it
  // walked, the chain before the operation drawn as `cadena` is, with the
  // nodes the walk's stops stand on, kept with the chains.
  std::vector<Marco> recorrido;
  // Of a walk kept with only the stops a page lists (Detalle::todas unset),
  // the runs of stops left out, in order: `cuantas` stops of the walk stood
  // right before recorrido[antes]. A stop kept is followed in the walk by
  // the next one kept unless a run stands between them; those followed by
  // a run are not listed either. Empty when the walk is kept whole.
  struct Omitidas {
    std::size_t antes = 0;
    int cuantas = 0;
  };
  std::vector<Omitidas> omitidas;
  int vueltas = 0;
  // The farthest node p (p1) stood on before the chain changed, on the
  // chain before; 0 when it stood on none. Kept always.
  int lejos = 0;
  std::vector<NodoVisto> antes;
  int largoAntes = 0;    // kept always
  Lugar posicionQAntes;  // kept always
  // Kept always: where the node q stood on before the step stands after it
  // (nothing when q was null or the step released that node), and where the
  // node q stands on after the step stood before it (nothing when q is null
  // or on the node the step linked in).
  Lugar qAntesDespues;
  Lugar qDespuesAntes;
};

// What aplicar keeps of each step besides its result and changes.
struct Detalle {
  // At most this many nodes of a chain are kept to draw; 0 keeps them all.
  int nodos = 0;
  // The walk's frames.
  bool recorrido = true;
  // The chains, to draw: after the operation and before it. Without them a
  // step holds its result, its changes and its frames.
  bool cadenas = true;
  // With the chains, the one before the operation too.
  bool antes = true;
  // With the stops, all of them; else only those a page may list (see
  // kParadasEntero), the runs of the others counted in Paso::omitidas, so
  // that a long walk costs its search on the copy, not a stop per line.
  bool todas = true;
};

// Of a walk that reaches more than kParadasEntero nodes before the chain
// changes, a page lists the stops on the first kParadasALaVista nodes p
// reaches and on the last kParadasALaVista, and every stop off the nodes;
// each run of the others stands as one mark, as nodes left out of a
// drawing do, so that a page grows with what it draws, not with the chain.
// A stop is placed by the moment after its line has run (trasLinea).
constexpr int kParadasEntero = 10;
constexpr int kParadasALaVista = 2;

// A step whose walk and whose effect on the list disagree: the tracer's own
// fault, never the input's.
class Desacuerdo : public ErrorInterno {
 public:
  using ErrorInterno::ErrorInterno;
};

// Applies operations to one list, step after step, and tells each step from
// the list itself. It owns a copy of the chain as the last step left it
// (addresses, values and counts) and how many of its nodes hold each value.
// Before an operation runs it follows the operation's own walk on that copy,
// which tells the stops and where the step must end; after it, it checks
// against the list what the operation can have changed (raiz, the link
// rewired, the node linked in or released, the count raised, q and the node
// given) and brings the copy up to date from that change. A step thus costs
// the walk and its change, not the chain's length; `comprobarTodo` also
// compares the whole chain with the copy after every step, and exiOrden's
// count of its value with the copy, for tests. cadena, which builds a whole
// chain, costs the chain it builds and is applied only to an empty list. The
// list is the caller's and must change only through aplicar while it is
// followed.
class Seguimiento {
 public:
  explicit Seguimiento(Lista& lista, bool comprobarTodo = false);

  // Applies `operacion` and gives its step. Throws Desacuerdo when the list
  // did not end where the operation's walk says it must.
  Paso aplicar(const Operacion& operacion, const Detalle& detalle = {});

  // A node of the chain as it stood at one moment. The address is kept as
  // an integer: it is compared after the node may have been released, and
  // only the addresses of nodes still linked are followed.
  struct Foto {
    std::uintptr_t direccion;
    std::int16_t info;
    std::int16_t cuenta;
  };

  // A copy of the chain, in order from raiz, in one block with room at both
  // ends. Linking in or releasing a node moves only the nodes between it
  // and the nearer end, never more than the operation's own walk goes over;
  // and the copy allocates no block every few nodes, which would lie among
  // the list's nodes and slow the list's own walks.
  class Copia {
   public:
    std::size_t size() const { return fin - inicio; }
    bool empty() const { return fin == inicio; }
    const Foto& operator[](std::size_t i) const { return datos[inicio + i]; }
    Foto& operator[](std::size_t i) { return datos[inicio + i]; }
    const Foto* begin() const { return datos.data() + inicio; }
    const Foto* end() const { return datos.data() + fin; }

    // Puts `f` at place `i` (from 0), before the node there. Amortized
    // O(min(i, size - i)).
    void insertar(std::size_t i, const Foto& f);
    // Takes out the node at place `i`. O(min(i, size - i)).
    void quitar(std::size_t i);
    void clear() { inicio = fin = datos.size() / 2; }

   private:
    // Moves the chain to a block twice as long as it, in the middle.
    void crecer();

    std::vector<Foto> datos;
    std::size_t inicio = 0;  // the chain is datos[inicio, fin)
    std::size_t fin = 0;
  };

  // How many nodes hold each value, in one table over the values met so
  // far, which grows to take in a value outside it, at least doubling: one
  // block, like the copy, and no longer than the values' range.
  class Cuentas {
   public:
    // The nodes holding `info`. O(1).
    int de(std::int16_t info) const;
    // Adds `cuanto` to them. Amortized O(1).
    void sumar(std::int16_t info, int cuanto);

   private:
    std::vector<int> tabla;
    int desde = 0;  // the value tabla[0] counts
  };

  // The copy of the chain as the last step left it.
  const Copia& copia() const { return cadena; }

  // Throws Desacuerdo unless the whole chain is the copy, node by node, and
  // the values of the copy are counted right. O(n).
  void comprobar() const;

 private:
  // Applies cadena, whose step is `paso`, to the empty list.
  void construir(Paso& paso, const Detalle& detalle);

  Lista& l;
  bool todo;        // compare the whole chain after every step
  Copia cadena;     // the chain after the last step
  Lugar posicionQ;  // the cursor after the last step
  // How many nodes of the copy hold each value.
  Cuentas cuantos;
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

// The walk as it stands once the line of stop `k` (from 0) of `paso` has
// run: the pointers of the next stop, which a debugger makes before that
// next line runs, or after the last line, when the operation has returned,
// q alone (none in exiOrden, whose pointers are p1 and p2), where the step
// left it, on the chain after. The sentencia is stop k's own. `k` is a
// place in paso.recorrido, and no run of stops left out may follow it.
// O(1).
Marco trasLinea(const Paso& paso, std::size_t k);

// How many stops the walk of `paso` made, kept or left out. O(runs left
// out).
std::size_t paradasDe(const Paso& paso);

// Builds in the empty list `l` the chain of `valores`, as cadena does: each
// node in front, from the last value to the first, its count raised with
// exiOrden, which finds the value on the first node at once; neither moves
// q, null on an empty list. O(sum of the counts).
void enlazarCadena(Lista& l, const std::vector<Contado>& valores);

// Goes over a drawn chain in order: `nodo(n)` for each node kept of the
// `largo` nodes, `hueco(cuantos)` for each run of nodes left out, between
// two kept nodes or after the last one.
template <class AlNodo, class AlHueco>
void porNodos(const std::vector<NodoVisto>& nodos, int largo, AlNodo&& nodo,
              AlHueco&& hueco) {
  int anterior = 0;
  for (const NodoVisto& n : nodos) {
    if (n.posicion > anterior + 1) {
      hueco(n.posicion - anterior - 1);
    }
    nodo(n);
    anterior = n.posicion;
  }
  if (largo > anterior) {
    hueco(largo - anterior);
  }
}

}  // namespace traza

#endif  // LISTAS_APP_PASO_H
