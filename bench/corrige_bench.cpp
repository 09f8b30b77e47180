// SPDX-License-Identifier: MIT
// listas-corrige's speed on the student classes of tests/alumnos/: for each,
// the time to build it, and the time to search and shrink (a mistake) or to
// pass every sequence (a correct class), with the sequences per second.
//   listas-corrige-bench [FOLDER...]   (tests/alumnos/* by default)
// The student's code runs in the sandbox, as listas-corrige runs it.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "aislamiento.h"
#include "alumno.h"
#include "busqueda.h"

namespace fs = std::filesystem;

namespace {

double segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::string falta = corrige::faltaAislamiento(); !falta.empty()) {
    std::fprintf(stderr, "listas-corrige-bench: %s\n", falta.c_str());
    return 2;
  }
  std::vector<fs::path> carpetas;
  for (int i = 1; i < argc; ++i) {
    carpetas.emplace_back(argv[i]);
  }
  if (carpetas.empty()) {
    for (const auto& e : fs::directory_iterator(LISTAS_ALUMNOS)) {
      carpetas.push_back(e.path());
    }
    std::sort(carpetas.begin(), carpetas.end());
  }
  std::printf("%-16s %8s %10s %10s %10s  %s\n", "class", "build_s", "check_s",
              "sequences", "seq_per_s", "verdict");
  for (const fs::path& carpeta : carpetas) {
    std::string plantilla = (fs::temp_directory_path() / "listas-bench-XXXXXX");
    if (mkdtemp(plantilla.data()) == nullptr) {
      return 2;
    }
    const corrige::Entorno entorno{true, plantilla};
    auto t = std::chrono::steady_clock::now();
    const corrige::Compilacion c = corrige::compilar(carpeta, entorno);
    const double construir = segundos(t);
    std::string veredicto = "no compila";
    long secuencias = 0;
    double comprobar = 0;
    if (c.bien) {
      corrige::Alumno alumno(entorno, 250);
      t = std::chrono::steady_clock::now();
      corrige::Busqueda b = corrige::buscar(alumno, 20000, 1);
      secuencias = b.secuencias;
      veredicto = "correcta";
      if (b.hallazgo) {
        const corrige::Hallazgo h =
            corrige::reducir(alumno, std::move(*b.hallazgo), secuencias);
        veredicto = h.diferencia.tipo + ", " +
                    std::to_string(h.secuencia.size()) + " operations";
      }
      comprobar = segundos(t);
    }
    std::printf("%-16s %8.2f %10.3f %10ld %10.0f  %s\n",
                carpeta.filename().c_str(), construir, comprobar, secuencias,
                comprobar > 0 ? secuencias / comprobar : 0.0,
                veredicto.c_str());
    std::error_code ignorado;
    fs::remove_all(plantilla, ignorado);
  }
  return 0;
}
