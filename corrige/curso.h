// SPDX-License-Identifier: MIT
// Checking one student's class in a work folder of its own, and a whole
// class's folders at once: a few students at a time, a summary of them all
// and each one's report, in an output folder.
#ifndef LISTAS_CORRIGE_CURSO_H
#define LISTAS_CORRIGE_CURSO_H

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "informe.h"

namespace corrige {

// What a run is asked for, the same for every student.
struct Pedido {
  bool aislar = true;
  long aleatorias = 20000;
};

// Builds and checks the class in `carpeta`, in a work folder of its own
// under $TMPDIR, removed at the end.
Veredicto corregir(const std::filesystem::path& carpeta, const Pedido& pedido);

// Why a student folder's name cannot name a report, or "" when it can:
// empty, "." or "..", holding '/', "..", a control character or bytes that
// are not UTF-8, or "resumen", the summary's name.
std::string nombreInvalido(const std::string& nombre);

// One row of the summary.
struct Fila {
  std::string alumno;     // the folder's name, controls written out
  std::string veredicto;  // palabra(), "nombre no válido" or "error"
  std::string tipo;       // the kind, for a class that diverges
  long pasos = -1;        // operations of the minimal sequence, or -1
  double segundos = -1;   // the build and the check, or -1
  std::string detalle;    // the difference, the first message, the reason
};

// A field of a CSV file: quoted when it holds a comma, a quote, a line
// break or a space at an end, its quotes doubled; one that a spreadsheet
// would read as a formula (=, +, -, @ first) starts with a quote mark.
std::string campoCsv(const std::string& campo);

void escribirCsv(std::ostream& salida, const std::vector<Fila>& filas);
void escribirJson(std::ostream& salida, const std::vector<Fila>& filas);

// Checks every folder of `curso` but hidden ones, `nucleos` at a time, and
// writes into `salida` (which must be empty) resumen.csv, resumen.json and
// each student's report, NOMBRE.txt, and with `json` NOMBRE.json. Gives
// the rows in the order of the names.
std::vector<Fila> corregirCurso(const std::filesystem::path& curso,
                                const std::filesystem::path& salida,
                                const Pedido& pedido, bool json,
                                unsigned nucleos);

}  // namespace corrige

#endif  // LISTAS_CORRIGE_CURSO_H
