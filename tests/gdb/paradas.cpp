// SPDX-License-Identifier: MIT
// Applies the operations of a file to a list, for a debugger to step through
// the marked ones. Each line is "* orden x" (stepped), "- orden x" (only
// applied), "- orden x n" (applied n times) or "nueva" (the list starts
// again, empty); built without optimisation, as a learner's debug build.
#include <listas/lista.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

// The last block freed since the last marked operation began, for the
// debugger to tell a node unlinked from a node released.
const void* volatile liberado = nullptr;

// Every allocation goes through malloc and free, and every release is kept
// in `liberado`.
void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}
void operator delete(void* p) noexcept {
  liberado = p;
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

// Called right before each marked operation: the debugger stops here, and
// then in the operation that follows. The other operations run with no
// breakpoint on their way, so that a chain is built fast, to the count's cap
// too.
[[gnu::noinline]] void marcada() { liberado = nullptr; }

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  std::ifstream archivo(argv[1]);
  Lista l;
  std::string linea;
  while (std::getline(archivo, linea)) {
    if (linea == "nueva") {
      l = Lista();
      continue;
    }
    std::istringstream in(linea);
    char marca = '-';
    std::string orden;
    int x = 0;
    int veces = 1;
    in >> marca >> orden >> x >> veces;
    const auto v = static_cast<std::int16_t>(x);
    if (marca == '*') {
      marcada();
    }
    for (int i = 0; i < veces; ++i) {
      if (orden == "insPrimero") {
        l.insPrimero(v);
      } else if (orden == "insUltimo") {
        l.insUltimo(v);
      } else if (orden == "exiOrden") {
        l.exiOrden(v);
      } else if (orden == "loBorramos") {
        l.loBorramos(v);
      } else if (orden == "loEncuentro") {
        l.loEncuentro(v);
      } else if (orden == "vacia") {
        l.vacia();
      }
    }
  }
  return 0;
}
