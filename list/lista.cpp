#include "lista.h"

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
