// SPDX-License-Identifier: MIT
// The student's class: built against our driver in the sandbox, then run a
// sequence at a time in one process of the driver, started again after
// each fault.
#ifndef LISTAS_CORRIGE_ALUMNO_H
#define LISTAS_CORRIGE_ALUMNO_H

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "aislamiento.h"
#include "estado.h"

namespace corrige {

// How the build went: our messages on the contract, then the student's own
// first compiler error with its file, line and source text.
struct Compilacion {
  bool bien = false;
  std::vector<std::string> nuestros;
  std::string suyo;
};

// Copies FOLDER's lista.h and lista.cpp into the work folder, with our
// driver, and builds them there, in the sandbox, with AddressSanitizer and
// UndefinedBehaviorSanitizer at -O0 -g. A main of the student's own is
// kept as a weak symbol, so that the driver's is the program's.
Compilacion compilar(const std::filesystem::path& carpeta,
                     const Entorno& entorno);

// "lista.h:34 («q = p->prox;»)": a place in the student's files with its
// source text, when the place names one of them.
std::string conCodigo(const Entorno& entorno, const std::string& lugar);

// The built class, run one sequence at a time.
class Alumno {
 public:
  // `limite` is the time an operation may take, in milliseconds; a cadena
  // step may take ten times as long.
  Alumno(const Entorno& entorno, long limite)
      : entorno(entorno), limite(limite) {}

  // The class's states for `s`: the constructor's, one per operation and
  // the destructor's; a fault ends them, with the state of the step that
  // did not end last. O(length of s) round trips to the driver.
  std::vector<Estado> correr(const Secuencia& s);

  long plazo() const { return limite; }
  const Entorno& donde() const { return entorno; }

 private:
  Estado falla();

  Entorno entorno;
  long limite;
  std::unique_ptr<Proceso> proceso;
};

}  // namespace corrige

#endif  // LISTAS_CORRIGE_ALUMNO_H
