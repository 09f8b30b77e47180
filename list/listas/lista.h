// SPDX-License-Identifier: MIT
// A singly linked list of 16-bit values whose nodes count repeated values.
//
// A Lista owns every Nodo reachable from its first node, raiz: each node is
// allocated on its own by an insertion and released by loBorramos, by the
// destructor or when another list is moved into this one. The cursor q owns
// nothing; walks leave in it the last node they passed over, and it keeps that
// value between calls. q is never left on a released node.
#ifndef LISTAS_LISTA_H
#define LISTAS_LISTA_H

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <limits>
#include <utility>

// curses, glib, Xlib and the Windows headers define TRUE, FALSE or Bool as
// macros. They are set aside while this header is read, so that it compiles
// whichever of them came first, and restored at its end: TRUE == 1 and
// FALSE == 0 either way, so exiOrden(x) == TRUE means the same to the caller.
#pragma push_macro("TRUE")
#pragma push_macro("FALSE")
#pragma push_macro("Bool")
#undef TRUE
#undef FALSE
#undef Bool

// Result of exiOrden: whether the value was already present.
enum Bool : std::int16_t { FALSE = 0, TRUE = 1 };

// One node: a value, how many times exiOrden has entered it, and the link to
// the next node (null at the last one). A node owns nothing; the list that
// holds it owns it.
class Nodo {
 public:
  // A node for x that has been entered once and is followed by p.
  Nodo(std::int16_t x, Nodo* p) : prox(p), info(x), cuenta(1) {}

  std::int16_t getInfo() const { return info; }
  std::int16_t getCuenta() const { return cuenta; }
  Nodo* getProx() const { return prox; }
  void setInfo(std::int16_t x) { info = x; }
  void setProx(Nodo* p) { prox = p; }

 private:
  // cuenta has no setter: only the list raises it, in exiOrden.
  friend class Lista;

  // The link comes first: a walk then loads the next node from the very
  // address it holds, with no offset to add, as std::forward_list does.
  Nodo* prox;
  std::int16_t info;
  std::int16_t cuenta;
};

// A node is its link and the two 16-bit fields, padded to the link's
// alignment: 16 bytes on 64-bit targets, as a std::forward_list node of the
// same payload.
static_assert(sizeof(Nodo) == 2 * sizeof(void*));

// The list: the chain from raiz, which it owns, and the cursor q. It keeps no
// length and no tail pointer, so every operation that needs the end walks from
// raiz. Values are compared as signed 16-bit integers. A list can be moved but
// not copied; iterating over it reads the nodes in chain order.
class Lista {
 public:
  class const_iterator;

  // 1 when the list holds no node, else 0. O(1).
  std::int16_t vacia() const { return raiz == nullptr ? 1 : 0; }

  // An empty list with a null cursor. O(1).
  Lista() = default;

  // Releases every node, one at a time, without recursion. O(n).
  ~Lista() { liberar(); }

  // Copying is disabled: a copy would share the nodes and release them twice.
  Lista(const Lista&) = delete;
  Lista& operator=(const Lista&) = delete;

  // Takes the chain and the cursor of otra, which is left empty with a null
  // cursor and can be used again. O(1).
  Lista(Lista&& otra) noexcept
      : raiz(std::exchange(otra.raiz, nullptr)),
        q(std::exchange(otra.q, nullptr)) {}

  // Releases this list's nodes, then takes the chain and the cursor of otra,
  // which is left empty with a null cursor. Moving a list into itself leaves
  // it as it was. O(n) in the nodes released.
  Lista& operator=(Lista&& otra) noexcept;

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

  // Iterators over the nodes, read-only, from raiz to the last node. They
  // neither move q nor allocate; one stays valid until its node is removed.
  // O(1) each.
  const_iterator begin() const;
  const_iterator end() const;
  const_iterator cbegin() const;
  const_iterator cend() const;

 private:
  // Releases every node and leaves the list empty with a null cursor. O(n).
  void liberar() noexcept;

  // Walks read the link of a node from the node's own address.
  static_assert(offsetof(Nodo, prox) == 0);

  Nodo* raiz = nullptr;
  Nodo* q = nullptr;
};

// A forward iterator over the nodes of a Lista, seen as const Nodo&. It holds
// a pointer into the chain and owns nothing; the end iterator holds null.
class Lista::const_iterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Nodo;
  using difference_type = std::ptrdiff_t;
  using pointer = const Nodo*;
  using reference = const Nodo&;

  const_iterator() = default;
  explicit const_iterator(const Nodo* n) : nodo(n) {}

  reference operator*() const { return *nodo; }
  pointer operator->() const { return nodo; }

  // Moves on to the next node. O(1).
  const_iterator& operator++() {
    nodo = nodo->getProx();
    return *this;
  }
  const_iterator operator++(int) {
    const_iterator antes = *this;
    ++*this;
    return antes;
  }

  friend bool operator==(const_iterator a, const_iterator b) {
    return a.nodo == b.nodo;
  }

 private:
  const Nodo* nodo = nullptr;
};

inline Lista::const_iterator Lista::begin() const {
  return const_iterator(raiz);
}
inline Lista::const_iterator Lista::end() const { return const_iterator(); }
inline Lista::const_iterator Lista::cbegin() const { return begin(); }
inline Lista::const_iterator Lista::cend() const { return end(); }

// The walks and the release of the chain are defined here, inline, so that
// callers can inline them: for short lists a call into the library costs as
// much as the walk itself, and a list whose address goes to an outside call
// must keep raiz and q in memory rather than in registers.

inline void Lista::insUltimo(std::int16_t x) {
  if (vacia()) {
    raiz = new Nodo(x, nullptr);
    return;
  }
  // p walks to the end; q follows it, one node behind, and stays on the
  // last node when p runs off the chain.
  Nodo* p = raiz;
  while (p != nullptr) {
    q = p;
    p = p->prox;
  }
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
  // p2 is set here: a first node greater than or equal to x was handled
  // above.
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
  // p walks until it meets x; q follows it, one node behind.
  Nodo* p = raiz;
  while (p != nullptr && p->info != x) {
    q = p;
    p = p->prox;
  }
  return p;
}

inline void Lista::liberar() noexcept {
  Nodo* p = raiz;
  while (p != nullptr) {
    Nodo* siguiente = p->prox;  // read before p is released
    delete p;
    p = siguiente;
  }
  raiz = nullptr;
  q = nullptr;
}

inline Lista& Lista::operator=(Lista&& otra) noexcept {
  if (this != &otra) {
    liberar();
    raiz = std::exchange(otra.raiz, nullptr);
    q = std::exchange(otra.q, nullptr);
  }
  return *this;
}

#pragma pop_macro("Bool")
#pragma pop_macro("FALSE")
#pragma pop_macro("TRUE")

#endif  // LISTAS_LISTA_H
