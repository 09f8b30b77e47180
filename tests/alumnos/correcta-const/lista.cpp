// SPDX-License-Identifier: MIT
#include "lista.h"

#include <cstdio>

// Keeps a singly linked list in which raiz heads the chain and q is a cursor that outlives each
// call. Searches and appends trail q one node behind the walk, so loBorramos can unlink what
// loEncuentro finds through q. exiOrden tracks the node before in a local pointer instead and
// leaves q alone.
void Lista::vaciar(Nodo* p) {
  while (p) {
    Nodo* siguiente = p->prox;
    delete p;
    p = siguiente;
  }
}

void Lista::insPrimero(std::int16_t x) { raiz = new Nodo(x, raiz); }

void Lista::insUltimo(std::int16_t x) {
  if (!raiz) {
    raiz = new Nodo(x, nullptr);
    return;
  }
  for (Nodo* p = raiz; p; p = p->prox) {
    q = p;
  }
  q->prox = new Nodo(x, nullptr);
}

int Lista::exiOrden(std::int16_t x) {
  Nodo* antes = nullptr;
  Nodo* p = raiz;
  if (p && p->info > x) {
    raiz = new Nodo(x, raiz);
    return 0;
  }
  while (p && p->info < x) {
    antes = p;
    p = p->prox;
  }
  if (p && p->info == x) {
    if (p->cuenta != 32767) {
      ++p->cuenta;
    }
    return 1;
  }
  Nodo* nuevo = new Nodo(x, p);
  // antes is null here only for an empty list: a greater first value has already sent x to the
  // front, and an equal one has returned.
  if (antes) {
    antes->prox = nuevo;
  } else {
    raiz = nuevo;
  }
  return 0;
}

Nodo* Lista::loEncuentro(std::int16_t x) {
  Nodo* p = raiz;
  for (; p && p->info != x; p = p->prox) {
    q = p;
  }
  return p;
}

Nodo* Lista::loBorramos(std::int16_t x) {
  Nodo* p = loEncuentro(x);
  if (!p) {
    return nullptr;
  }
  if (p != raiz) {
    q->prox = p->prox;
    delete p;
    return q;
  }
  raiz = p->prox;
  if (q == p) {
    q = nullptr;
  }
  delete p;
  return nullptr;
}

void Lista::imprimir(const char* leyenda) const {
  std::printf("%s\n", leyenda);
  for (const Nodo* p = raiz; p; p = p->prox) {
    std::printf("%d(%d), ", p->info, p->cuenta);
  }
  std::printf(" \n");
}
