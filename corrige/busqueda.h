// SPDX-License-Identifier: MIT
// The search for a sequence on which the student's class does something
// other than ours, and the shrinking of the one found to a minimal one.
#ifndef LISTAS_CORRIGE_BUSQUEDA_H
#define LISTAS_CORRIGE_BUSQUEDA_H

#include <cstddef>
#include <optional>
#include <vector>

#include "alumno.h"
#include "estado.h"

namespace corrige {

// A sequence on which the classes differ: the states of both, step by step
// (0 the constructor, the last the destructor), and the first step that
// differs, with how.
struct Hallazgo {
  Secuencia secuencia;
  std::vector<Estado> nuestros;
  std::vector<Estado> suyos;
  std::size_t paso = 0;
  Diferencia diferencia;
};

// Runs `s` on both classes and gives its first difference, if any.
std::optional<Hallazgo> probar(Alumno& alumno, const Secuencia& s);

// What the search tried and what it found first.
struct Busqueda {
  std::optional<Hallazgo> hallazgo;
  long secuencias = 0;  // sequences run until it stopped
};

// Every sequence of up to 3 operations over the values 1 and 2, the count's
// cap, then `aleatorias` random sequences drawn from `semilla`; stops at
// the first difference. An operation over its time limit is run again with
// four times the limit before it counts.
Busqueda buscar(Alumno& alumno, long aleatorias, unsigned semilla);

// Shrinks `h` to a sequence that fails the same way (the same kind of
// difference) and from which no operation can be left out: delta debugging
// over the operations and over cadena's nodes, counts bisected, values
// renamed 1, 2, 3. An operation that does not end is confirmed with four
// times the time limit. `pruebas` counts the sequences run.
Hallazgo reducir(Alumno& alumno, Hallazgo h, long& pruebas);

}  // namespace corrige

#endif  // LISTAS_CORRIGE_BUSQUEDA_H
