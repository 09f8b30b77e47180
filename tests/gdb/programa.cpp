// SPDX-License-Identifier: MIT
// Builds the lists that the debugger test prints and stops in parar() with all
// of them alive; afterwards it mends the chains it broke on purpose, so that
// they can be destroyed.
#include <listas/lista.h>

#include <cstdint>

namespace {

// The debugger stops here; main's lists are one frame up.
[[gnu::noinline]] void parar() {}

}  // namespace

int main() {
  Lista vacia;

  Lista l1;  // 3, 2, 1 with the cursor null
  for (std::int16_t x : {1, 2, 3}) {
    l1.insPrimero(x);
  }

  // 3, 2, 1, 7, 8, 9(2); looking 8 up leaves the cursor on 7, the fourth node.
  Lista l2;
  for (std::int16_t x : {1, 2, 3}) {
    l2.insPrimero(x);
  }
  for (std::int16_t x : {7, 8, 9}) {
    l2.insUltimo(x);
  }
  l2.exiOrden(9);
  Nodo* ocho = l2.loEncuentro(8);

  // 3, 2, 1 whose last node links back to the first; the cursor on 2.
  Lista circular;
  for (std::int16_t x : {1, 2, 3}) {
    circular.insPrimero(x);
  }
  Nodo* primero = circular.loEncuentro(3);
  Nodo* ultimo = circular.loEncuentro(1);
  ultimo->setProx(primero);

  // 2, 1 whose last node links to an address nothing maps; the cursor on 2.
  Lista rota;
  for (std::int16_t x : {1, 2}) {
    rota.insPrimero(x);
  }
  Nodo* roto = rota.loEncuentro(1);
  roto->setProx(reinterpret_cast<Nodo*>(std::uintptr_t{0x10}));

  parar();

  ultimo->setProx(nullptr);
  roto->setProx(nullptr);
  return ocho->getInfo() == 8 ? 0 : 1;
}
