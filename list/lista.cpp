#include "lista.h"

#include <limits>

Lista::~Lista() {
  Nodo* p = raiz;
  while (p != nullptr) {
    Nodo* siguiente = p->prox;  // read before p is released
    delete p;
    p = siguiente;
  }
  raiz = nullptr;
  q = nullptr;
}

void Lista::insUltimo(std::int16_t x) {
  if (vacia()) {
    raiz = new Nodo(x, nullptr);
    return;
  }
  for (Nodo* p = raiz; p != nullptr; p = p->prox) {
    q = p;
  }
  q->prox = new Nodo(x, nullptr);
}

void Lista::insPrimero(std::int16_t x) { raiz = new Nodo(x, raiz); }

Bool Lista::exiOrden(std::int16_t x) {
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

Nodo* Lista::loBorramos(std::int16_t x) {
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

Nodo* Lista::loEncuentro(std::int16_t x) {
  Nodo* p = raiz;
  while (p != nullptr && p->info != x) {
    q = p;
    p = p->prox;
  }
  return p;
}

void Lista::imprimir(const char* leyenda, std::ostream& out) const {
  if (leyenda != nullptr) {
    out << leyenda;
  }
  out << '\n';
  for (const Nodo* p = raiz; p != nullptr; p = p->prox) {
    out << p->info << '(' << p->cuenta << "), ";
  }
  out << " \n";
}
