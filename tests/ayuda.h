// SPDX-License-Identifier: MIT
// Helpers shared by the list tests: a plain view of the chain and of where
// the cursor stands, and ways to set a list up without touching the cursor.
#ifndef LISTAS_TESTS_AYUDA_H
#define LISTAS_TESTS_AYUDA_H

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include <listas/lista.h>

// The chain as (info, cuenta) pairs, from raiz to the end.
using Cadena = std::vector<std::pair<int, int>>;

// Where the cursor, or a node a call gave, stands.
inline constexpr int kNulo = -1;   // a null pointer
inline constexpr int kFuera = -2;  // a pointer to no node of the chain

inline Cadena cadena(const Lista& l) {
  Cadena c;
  for (const Nodo& n : l) {
    c.emplace_back(n.getInfo(), n.getCuenta());
  }
  return c;
}

// Position of n in the chain, kNulo for null, kFuera when n is not in it.
inline int posicion(const Lista& l, const Nodo* n) {
  if (n == nullptr) {
    return kNulo;
  }
  int i = 0;
  for (const Nodo* p = l.getRaiz(); p != nullptr; p = p->getProx(), ++i) {
    if (p == n) {
      return i;
    }
  }
  return kFuera;
}

// The given values, each counted once.
inline Cadena unaVez(const std::vector<int>& valores) {
  Cadena c;
  for (int v : valores) {
    c.emplace_back(v, 1);
  }
  return c;
}

// Fills an empty list with the values in order; the cursor stays null.
inline void armar(Lista& l, const std::vector<int>& valores) {
  for (auto it = valores.rbegin(); it != valores.rend(); ++it) {
    l.insPrimero(static_cast<std::int16_t>(*it));
  }
}

// Puts the cursor on node `indice` (kNulo leaves it alone) with a search:
// for the value after it, or, for the last node, for a value none holds.
// The values of the chain must be distinct and not 12345.
inline void ponerQ(Lista& l, int indice) {
  if (indice == kNulo) {
    return;
  }
  const Cadena c = cadena(l);
  const int siguiente = indice + 1;
  const int buscado =
      siguiente < static_cast<int>(c.size()) ? c[siguiente].first : 12345;
  l.loEncuentro(static_cast<std::int16_t>(buscado));
  ASSERT_EQ(posicion(l, l.getQ()), indice);
}

#endif  // LISTAS_TESTS_AYUDA_H
