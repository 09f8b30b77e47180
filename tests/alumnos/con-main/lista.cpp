// SPDX-License-Identifier: MIT
#include "lista.h"

// Keeps a linked list headed by raiz, releases its nodes in the destructor, and runs it in a main
// that inserts 3 and prints the chain. Searches and appends leave the cursor q one node behind the
// walk, and loBorramos relies on this to unlink a match.
Lista::Lista() {
  raiz = NULL;
  q = NULL;
}

Lista::~Lista() {
  while (raiz != NULL) {
    Nodo* p = raiz;
    raiz = raiz->prox;
    delete p;
  }
}

int Lista::vacia() { return raiz == NULL; }

void Lista::insPrimero(int x) { raiz = new Nodo(x, raiz); }

void Lista::insUltimo(int x) {
  if (vacia()) {
    raiz = new Nodo(x, NULL);
    return;
  }
  Nodo* p = raiz;
  while (p != NULL) {
    q = p;
    p = p->prox;
  }
  q->prox = new Nodo(x, NULL);
}

Bool Lista::exiOrden(int x) {
  if (vacia()) {
    raiz = new Nodo(x, NULL);
    return FALSE;
  }
  if (raiz->info > x) {
    raiz = new Nodo(x, raiz);
    return FALSE;
  }
  Nodo* p1 = raiz;
  Nodo* p2 = NULL;
  while (p1->info < x && p1->prox != NULL) {
    p2 = p1;
    p1 = p1->prox;
  }
  if (p1->info == x) {
    if (p1->cuenta < 32767) {
      p1->cuenta++;
    }
    return TRUE;
  }
  // The walk ended on the last node: on 2, 5, entering 9 stops with p1 on 5, so 5 becomes p2 and
  // the new node gets a null link.
  if (p1->info < x) {
    p2 = p1;
    p1 = NULL;
  }
  p2->prox = new Nodo(x, p1);
  return FALSE;
}

Nodo* Lista::loEncuentro(int x) {
  Nodo* p = raiz;
  while (p != NULL && p->info != x) {
    q = p;
    p = p->prox;
  }
  return p;
}

Nodo* Lista::loBorramos(int x) {
  Nodo* p = loEncuentro(x);
  if (p == NULL) {
    return NULL;
  }
  if (p == raiz) {
    raiz = p->prox;
    // A match on the first node does not move q, which may still be there from an earlier call.
    if (q == p) {
      q = NULL;
    }
    delete p;
    return NULL;
  }
  q->prox = p->prox;
  delete p;
  return q;
}

int main() {
  Lista l;
  l.insPrimero(3);
  char leyenda[] = "mi prueba";
  l.imprimir(leyenda);
  return 1;
}

void Lista::imprimir(char* leyenda) {
  cout << leyenda << endl;
  for (Nodo* p = raiz; p != NULL; p = p->prox) {
    cout << p->info << "(" << p->cuenta << "), ";
  }
  cout << " " << endl;
}
