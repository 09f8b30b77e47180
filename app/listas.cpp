// SPDX-License-Identifier: MIT
// The demonstration: builds one list with every insertion, removes a value,
// prints the list after each phase and ends the process with status 1.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <listas/lista.h>

#include "sistema.h"

using namespace traza;

namespace {

// Ends the process with status 2 after saying why the report could not be
// written, so that a lost report is never taken for a normal run.
[[noreturn]] void salidaFallida(int causa) {
  std::cerr << "listas: no se pudo escribir el informe en la salida estándar: "
            << razonDelSistema(causa) << '\n';
  std::exit(2);
}

}  // namespace

int main() {
  const std::int16_t frente[] = {1, 2, 3};
  const std::int16_t fondon[] = {7, 8, 9};
  const std::int16_t pruord[] = {0, 7, 8, 9, 11};
  // Never destroyed: the process ends inside main, through std::exit.
  Lista l1;

  std::cout << "Listas simplemente vinculadas, Orientación Objetos \n";
  std::cout << "=================================================="
               " \n\n";

  for (std::int16_t i = 0; i < 3; ++i) {
    l1.insPrimero(frente[i]);
  }
  l1.imprimir("objeto l1, insPrimero(), insertamos {frente}");

  for (std::int16_t i = 0; i < 3; ++i) {
    l1.insUltimo(fondon[i]);
  }
  l1.imprimir("objeto l1, insUltimo(), agregamos {fondon}");

  if (l1.loBorramos(7) != nullptr) {
    l1.imprimir("objeto l1, loBorramos(7), queda:");
  } else {
    l1.imprimir("objeto l1, no loBorramos(7),  queda:");
  }

  std::int16_t existian = 0;
  for (std::int16_t i = 0; i < 5; ++i) {
    if (l1.exiOrden(pruord[i]) == TRUE) {
      ++existian;
    }
  }
  l1.imprimir("objeto l1, exiOrden(), procesamos {pruord}");

  std::cout << "debemos tener " << existian << " repetidos\n";
  std::cout << "Terminamos ... \n";

  // Flush here rather than only in exit, so that a failed write is seen.
  errno = 0;
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    salidaFallida(errno);
  }
  std::exit(1);
}
