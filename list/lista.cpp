// SPDX-License-Identifier: MIT
#include <listas/lista.h>

// Prints the chain through its read-only iterators, so the cursor q never moves.
void Lista::imprimir(const char* leyenda, std::ostream& out) const {
  if (leyenda != nullptr) {
    out << leyenda;
  }
  out << '\n';
  for (const Nodo& n : *this) {
    out << n.info << '(' << n.cuenta << "), ";
  }
  out << " \n";
}
