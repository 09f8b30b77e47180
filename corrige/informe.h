// SPDX-License-Identifier: MIT
// The verdict on a student's class, as the terminal shows it and as JSON.
#ifndef LISTAS_CORRIGE_INFORME_H
#define LISTAS_CORRIGE_INFORME_H

#include <optional>
#include <ostream>
#include <string>

#include "alumno.h"
#include "busqueda.h"

namespace corrige {

// What the check of one class came to. It owns its parts.
struct Veredicto {
  Compilacion compilacion;           // how the build went
  std::optional<Hallazgo> hallazgo;  // the minimal sequence, when it diverges
  long secuencias = 0;               // the sequences run, shrinking included
};

// The verdict's word: "correcta", "diverge" or "no compila".
std::string palabra(const Veredicto& v);

// For the terminal: the verdict, then, for a class that diverges, the
// minimal sequence, the table of its steps with what each class left, the
// first difference marked, and the difference said.
void escribirTexto(std::ostream& salida, const Veredicto& v,
                   const std::string& carpeta);

// One JSON object on one line: veredicto, tipo, paso, detalle, secuencia
// (lines listas-traza reads as they are) and pasos, what each class left
// at each step; or the messages of a build that failed.
void escribirJson(std::ostream& salida, const Veredicto& v);

}  // namespace corrige

#endif  // LISTAS_CORRIGE_INFORME_H
