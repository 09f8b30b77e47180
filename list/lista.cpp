#include <listas/lista.h>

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
