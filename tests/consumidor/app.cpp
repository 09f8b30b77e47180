// SPDX-License-Identifier: MIT
// Uses the list from outside the project: prints a short list and checks
// what it wrote. curses, when it is there, comes first: it defines TRUE and
// FALSE as macros, and the list must get along with them.
#if __has_include(<curses.h>)
#include <curses.h>
#endif

#include <listas/lista.h>

#include <iostream>
#include <sstream>

int main() {
  Lista l;
  for (std::int16_t x : {1, 2, 3}) {
    l.insPrimero(x);
  }
  const bool repetido = l.exiOrden(3) == TRUE && l.exiOrden(0) == FALSE;
  std::ostringstream out;
  l.imprimir("consumidor", out);
  std::cout << out.str();
  const bool impreso = out.str() == "consumidor\n0(1), 3(2), 2(1), 1(1),  \n";
  return repetido && impreso ? 0 : 1;
}
