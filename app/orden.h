// SPDX-License-Identifier: MIT
// The words of the tracer: the operations a line can name, and one operation
// as it was read.
#ifndef LISTAS_APP_ORDEN_H
#define LISTAS_APP_ORDEN_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace traza {

// The operations of the list that a line can name.
enum class Orden {
  insPrimero,
  insUltimo,
  exiOrden,
  loBorramos,
  loEncuentro,
  vacia,
  imprimir,
  // Not one of the class's operations: builds the chain a trace starts
  // from, with insPrimero from the last value to the first.
  cadena,
};

// The name of the operation as it is written in a line and in the trace:
// "insPrimero". It is read from the table of the operations in lectura.cpp,
// which also gives each its use, its line of the help and its example.
std::string_view nombreOrden(Orden orden);

// A node cadena builds: its value, and how many times it has been entered,
// from 1 to 32767.
struct Contado {
  std::int16_t info = 0;
  std::int16_t cuenta = 1;
};

// One operation read from a line. x is the value of the operations that take
// one; leyenda is the caption of imprimir; valores are the nodes of cadena,
// at least one, in chain order. It owns its caption and its values.
struct Operacion {
  Orden orden = Orden::vacia;
  std::int16_t x = 0;
  std::string leyenda;
  std::vector<Contado> valores;
};

// Whether the operation takes one value.
inline bool llevaValor(Orden orden) {
  return orden != Orden::vacia && orden != Orden::imprimir &&
         orden != Orden::cadena;
}

}  // namespace traza

#endif  // LISTAS_APP_ORDEN_H
