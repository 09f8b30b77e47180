// SPDX-License-Identifier: MIT
// What a class left after one step, ours or a student's, in the same record,
// and the first difference between two of them.
#ifndef LISTAS_CORRIGE_ESTADO_H
#define LISTAS_CORRIGE_ESTADO_H

#include <optional>
#include <string>
#include <vector>

#include "orden.h"

namespace corrige {

// The operations of a sequence, as listas-traza reads them.
using Secuencia = std::vector<traza::Operacion>;

// The line listas-traza reads for `op`: "insPrimero 3", "cadena 1(32767)".
std::string linea(const traza::Operacion& op);

// Where a pointer of the class points: null, a node of its chain (from 1),
// a block its code freed, or anything else.
struct Puntero {
  enum class Tipo { nulo, nodo, liberado, fuera };
  Tipo tipo = Tipo::nulo;
  int posicion = 0;
  bool operator==(const Puntero&) const = default;
};

// What an operation gave.
struct Dado {
  enum class Tipo { nada, entero, puntero };
  Tipo tipo = Tipo::nada;
  long entero = 0;
  Puntero puntero;
  bool operator==(const Dado&) const = default;
};

// How the chain from raiz ends: at null, at a freed block, at a block that
// is not the class's, on a node met before, or past 10,000 nodes.
enum class Fin { nulo, liberado, fuera, ciclo, largo };

// A block that was lost: the step that allocated it and the line that did.
struct Perdido {
  int paso = 0;
  std::string lugar;
  bool operator==(const Perdido&) const = default;
};

// How the step ended.
enum class Final {
  bien,       // it returned
  fallo,      // a crash, a sanitizer report or an exception
  noTermina,  // over its time limit
};

// What a class left after one step. Step 0 is the constructor, the last
// the destructor. It owns its copies.
struct Estado {
  Final final = Final::bien;
  std::string falla;  // for a fault: what was reported and where
  Dado dado;
  std::vector<std::pair<long, long>> cadena;  // values and counts
  Fin fin = Fin::nulo;
  Puntero q;
  std::string impreso;  // what imprimir wrote
  long nodos = 0;       // the blocks the class's code holds
  std::vector<Perdido> perdidos;
};

// Our Lista's states for `s`: the constructor's, one per operation, and
// the destructor's.
std::vector<Estado> modelo(const Secuencia& s);

// The first difference between our state and the student's, after the
// operation `op` (null for the constructor and the destructor).
struct Diferencia {
  std::string tipo;     // "cadena", "cuenta", "q", "resultado", ...
  std::string detalle;  // a sentence in Spanish that says it
};
std::optional<Diferencia> comparar(const Estado& nuestro, const Estado& suyo,
                                   const traza::Operacion* op);

// The chain as it is drawn in the report: "raiz -> [1|1] -> null".
std::string dibujo(const Estado& e);

// Where q stands, as the report says it: "null", "el 2.º nodo".
std::string dondeQ(const Puntero& p);

// What an operation gave, as the report says it: "TRUE", "el 1.º nodo".
std::string textoDado(const Dado& d, const traza::Operacion* op);

}  // namespace corrige

#endif  // LISTAS_CORRIGE_ESTADO_H
