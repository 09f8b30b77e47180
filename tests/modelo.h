// SPDX-License-Identifier: MIT
// A plain model of the list for tests: a vector of nodes, each with an id
// so that the cursor follows a node, and what each operation should do to it.
#ifndef LISTAS_TESTS_MODELO_H
#define LISTAS_TESTS_MODELO_H

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <listas/lista.h>

#include "ayuda.h"

// The list as a vector of nodes; each node has an id so that the cursor
// follows a node, not a position, as nodes come and go around it.
class Modelo {
 public:
  struct Entrada {
    int info;
    int cuenta;
    int id;
  };

  void insPrimero(int x) { nodos.insert(nodos.begin(), nuevo(x)); }

  void insUltimo(int x) {
    if (!nodos.empty()) {
      cursor = nodos.back().id;
    }
    nodos.push_back(nuevo(x));
  }

  Bool exiOrden(int x) {
    if (nodos.empty() || nodos.front().info > x) {
      nodos.insert(nodos.begin(), nuevo(x));
      return FALSE;
    }
    auto it = std::find_if(nodos.begin(), nodos.end(),
                           [x](const Entrada& e) { return e.info >= x; });
    if (it != nodos.end() && it->info == x) {
      it->cuenta = std::min(it->cuenta + 1, 32767);
      return TRUE;
    }
    nodos.insert(it, nuevo(x));
    return FALSE;
  }

  // Position of the first node holding x, or kNulo; moves the cursor.
  int loEncuentro(int x) {
    for (std::size_t i = 0; i < nodos.size(); ++i) {
      if (nodos[i].info == x) {
        if (i > 0) {
          cursor = nodos[i - 1].id;
        }
        return static_cast<int>(i);
      }
    }
    if (!nodos.empty()) {
      cursor = nodos.back().id;
    }
    return kNulo;
  }

  // Position of the node given, or kNulo.
  int loBorramos(int x) {
    const int i = loEncuentro(x);
    if (i == kNulo) {
      return kNulo;
    }
    if (i == 0 && cursor == nodos.front().id) {
      cursor = 0;
    }
    nodos.erase(nodos.begin() + i);
    return i == 0 ? kNulo : i - 1;
  }

  Cadena cadena() const {
    Cadena c;
    for (const auto& e : nodos) {
      c.emplace_back(e.info, e.cuenta);
    }
    return c;
  }

  int posicionCursor() const {
    for (std::size_t i = 0; i < nodos.size(); ++i) {
      if (nodos[i].id == cursor) {
        return static_cast<int>(i);
      }
    }
    return kNulo;
  }

 private:
  Entrada nuevo(int x) { return {x, 1, ++ultimoId}; }

  std::vector<Entrada> nodos;
  int cursor = 0;  // id of the node under the cursor; 0 is null
  int ultimoId = 0;
};

// Draws values from a small range, so that searches hit and counts repeat,
// with now and then one of the extremes.
inline std::int16_t valorAzar(std::mt19937& gen) {
  std::uniform_int_distribution<int> rango(-4, 4);
  std::uniform_int_distribution<int> raro(0, 49);
  switch (raro(gen)) {
    case 0:
      return -32768;
    case 1:
      return 32767;
    default:
      return static_cast<std::int16_t>(rango(gen));
  }
}

#endif  // LISTAS_TESTS_MODELO_H
