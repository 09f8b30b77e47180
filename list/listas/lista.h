// A singly linked list of 16-bit values whose nodes count repeated values.
//
// A Lista owns every Nodo reachable from its first node, raiz: each node is
// allocated on its own by an insertion and released by loBorramos or by the
// destructor. The cursor q owns nothing; walks leave in it the last node they
// passed over, and it keeps that value between calls. q is never left on a
// released node.
#ifndef LISTAS_LISTA_H
#define LISTAS_LISTA_H

#include <cstdint>
#include <iostream>
#include <limits>

// Result of exiOrden: whether the value was already present.
enum Bool : std::int16_t { FALSE = 0, TRUE = 1 };

// One node: a value, how many times exiOrden has entered it, and the link to
// the next node (null at the last one). A node owns nothing; the list that
// holds it owns it.
class Nodo {
 public:
  // A node for x that has been entered once and is followed by p.
  Nodo(std::int16_t x, Nodo* p) : info(x), cuenta(1), prox(p) {}

  std::int16_t getInfo() const { return info; }
  std::int16_t getCuenta() const { return cuenta; }
  Nodo* getProx() const { return prox; }
  void setInfo(std::int16_t x) { info = x; }
  void setProx(Nodo* p) { prox = p; }

 private:
  // cuenta has no setter: only the list raises it, in exiOrden.
  friend class Lista;

  std::int16_t info;
  std::int16_t cuenta;
  Nodo* prox;
};

// A node is its link and the two 16-bit fields, padded to the link's
// alignment: 16 bytes on 64-bit targets, as a std::forward_list node of the
// same payload.
static_assert(sizeof(Nodo) == 2 * sizeof(void*));

// The list: the chain from raiz, which it owns, and the cursor q. It keeps no
// length and no tail pointer, so every operation that needs the end walks from
// raiz. Values are compared as signed 16-bit integers.
class Lista {
 public:
  // 1 when the list holds no node, else 0. O(1).
  std::int16_t vacia() const { return raiz == nullptr ? 1 : 0; }

  // An empty list with a null cursor. O(1).
  Lista() = default;

  // Releases every node, one at a time, without recursion. O(n).
  ~Lista();

  // Copying is disabled: a copy would share the nodes and release them twice.
  Lista(const Lista&) = delete;
  Lista& operator=(const Lista&) = delete;

  // Appends a node for x after the last node, leaving q on the former last
  // node; on an empty list x becomes the first node and q is untouched. O(n).
  void insUltimo(std::int16_t x);

  // Puts a node for x in front of the first node; q is untouched. O(1).
  void insPrimero(std::int16_t x) { raiz = new Nodo(x, raiz); }

  // Walks from raiz while the values are smaller than x: raises the count of
  // the node that holds x and gives TRUE, or links a new node for x where the
  // walk stopped and gives FALSE. A first value greater than x sends x to the
  // front. Counts stop at 32767. q is untouched. O(n).
  Bool exiOrden(std::int16_t x);

  // Unlinks and releases the first node that holds x and gives the node
  // before it, which q is left on. Removing the first node gives null (and
  // nulls q if q was on it); a value that no node holds gives null and leaves
  // the chain unchanged, with q moved as by loEncuentro. O(n).
  Nodo* loBorramos(std::int16_t x);

  // Gives the first node that holds x, or null. Leaves q on the node before
  // it, or on the last node when x is absent; q is untouched when the list is
  // empty or the first node holds x. O(n).
  Nodo* loEncuentro(std::int16_t x);

  // Writes the caption line, then "info(cuenta), " for every node and one
  // blank before the newline. A null caption is written as an empty line.
  // O(n).
  void imprimir(const char* leyenda, std::ostream& out = std::cout) const;

  // The first node, or null; read-only view for tests and tools. O(1).
  const Nodo* getRaiz() const { return raiz; }

  // The cursor, or null; read-only view for tests and tools. O(1).
  const Nodo* getQ() const { return q; }

 private:
  Nodo* raiz = nullptr;
  Nodo* q = nullptr;
};

// The walks and the destructor are defined here, inline, so that callers can
// inline them: for short lists a call into the library costs as much as the
// walk itself, and a list whose address goes to an outside call must keep raiz
// and q in memory rather than in registers.

inline void Lista::insUltimo(std::int16_t x) {
  if (vacia()) {
    raiz = new Nodo(x, nullptr);
    return;
  }
  // The walk runs in a local and stores the cursor once: a store per step
  // would be kept, since q and the links have the same type.
  Nodo* ultimo = raiz;
  while (ultimo->prox != nullptr) {
    ultimo = ultimo->prox;
  }
  q = ultimo;
  q->prox = new Nodo(x, nullptr);
}

inline Bool Lista::exiOrden(std::int16_t x) {
  if (vacia()) {
    raiz = new Nodo(x, nullptr);
    return FALSE;
  }
  if (raiz->info > x) {
    raiz = new Nodo(x, raiz);
    return FALSE;
  }
  // p1 is the node under test, p2 the one before it.
  Nodo* p1 = raiz;
  Nodo* p2 = nullptr;
  while (p1->info < x && p1->prox != nullptr) {
    p2 = p1;
    p1 = p1->prox;
  }
  if (p1->info == x) {
    if (p1->cuenta < std::numeric_limits<std::int16_t>::max()) {
      ++p1->cuenta;
    }
    return TRUE;
  }
  if (p1->info < x) {
    // Every value was smaller: the new node goes after the last one.
    p2 = p1;
    p1 = nullptr;
  }
  // p2 is set here: a first node greater than or equal to x was handled above.
  p2->prox = new Nodo(x, p1);
  return FALSE;
}

inline Nodo* Lista::loBorramos(std::int16_t x) {
  Nodo* p = loEncuentro(x);
  if (p == nullptr) {
    return nullptr;
  }
  if (p == raiz) {
    // No node stands before the first one; loEncuentro left q where it was,
    // which may be this very node.
    raiz = p->prox;
    if (q == p) {
      q = nullptr;
    }
    delete p;
    return nullptr;
  }
  q->prox = p->prox;
  delete p;
  return q;
}

inline Nodo* Lista::loEncuentro(std::int16_t x) {
  Nodo* p = raiz;
  Nodo* anterior = q;  // stays as it was when no node is passed over
  while (p != nullptr && p->info != x) {
    anterior = p;
    p = p->prox;
  }
  q = anterior;
  return p;
}

inline Lista::~Lista() {
  Nodo* p = raiz;
  while (p != nullptr) {
    Nodo* siguiente = p->prox;  // read before p is released
    delete p;
    p = siguiente;
  }
  raiz = nullptr;
  q = nullptr;
}

#endif  // LISTAS_LISTA_H
