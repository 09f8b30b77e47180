// Uses the installed list: prints a short list and checks what it wrote.
#include <listas/lista.h>

#include <iostream>
#include <sstream>

int main() {
  Lista l;
  for (std::int16_t x : {1, 2, 3}) {
    l.insPrimero(x);
  }
  l.exiOrden(3);
  std::ostringstream out;
  l.imprimir("consumidor", out);
  std::cout << out.str();
  return out.str() == "consumidor\n3(2), 2(1), 1(1),  \n" ? 0 : 1;
}
