// SPDX-License-Identifier: MIT
// Using the list from your own code: fill it, print it, walk it with a
// range-for and a standard algorithm, and move it around.
#include <listas/lista.h>

#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <utility>
#include <vector>

// Enters every value in order; a list is moved out, never copied.
Lista contar(std::initializer_list<std::int16_t> valores) {
  Lista l;
  for (std::int16_t x : valores) {
    l.exiOrden(x);
  }
  return l;
}

int main() {
  Lista l = contar({3, 1, 3, 2, 3});
  l.imprimir("mi lista");  // "mi lista", then "1(1), 2(1), 3(3),  "

  for (const Nodo& n : l) {
    std::cout << n.getInfo() << " x" << n.getCuenta() << '\n';
  }
  const auto repetidos =
      std::ranges::count_if(l, [](const Nodo& n) { return n.getCuenta() > 1; });
  std::cout << "repetidos: " << repetidos << '\n';

  std::vector<Lista> listas;
  listas.push_back(std::move(l));  // l is left empty, and can be used again
  std::cout << "l vacia: " << l.vacia() << '\n';
}
