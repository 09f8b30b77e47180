// SPDX-License-Identifier: MIT
// listas-corrige: checks a student's Lista against ours.
//   listas-corrige [--json] [--aleatorias N] [--sin-aislar] CARPETA
// builds CARPETA's lista.h and lista.cpp in the sandbox against our driver,
// runs sequences of operations on both classes, and reports the shortest
// sequence on which the student's first does something other than ours.
#include <getopt.h>
#include <stdlib.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <system_error>

#include "aislamiento.h"
#include "alumno.h"
#include "busqueda.h"
#include "informe.h"
#include "lectura.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUso =
    "uso: listas-corrige [--json] [--aleatorias N] [--sin-aislar] CARPETA\n";

constexpr std::string_view kAyuda =
    "Compila la lista.h y la lista.cpp de CARPETA, la clase Lista de un\n"
    "alumno, contra nuestro conductor, aislada, y la compara con la nuestra\n"
    "paso a paso: toda secuencia de hasta 3 operaciones, las del tope de la\n"
    "cuenta y N al azar. Da la secuencia más corta en que hace otra cosa.\n"
    "\n"
    "  --json          escribe el veredicto como un objeto JSON\n"
    "  --aleatorias N  prueba N secuencias al azar (20000)\n"
    "  --sin-aislar    corre el código del alumno sin bubblewrap ni usuario\n"
    "                  sin privilegios, donde no los hay\n"
    "  -h, --help      muestra esta ayuda y termina\n"
    "      --version   muestra la versión y termina\n"
    "\n"
    "Estado de salida: 0 si hace lo mismo que la nuestra en todo lo probado,\n"
    "1 si hace otra cosa o no compila, 2 si la orden está mal o falla el\n"
    "programa mismo.\n";

int mal(const std::string& mensaje, bool conUso = true) {
  std::cerr << "listas-corrige: " << mensaje << "\n";
  if (conUso) {
    std::cerr << kUso;
  }
  return 2;
}

// A folder of this run's own, removed with all it holds at the end.
class Trabajo {
 public:
  Trabajo() {
    const char* tmp = std::getenv("TMPDIR");
    std::string plantilla =
        (fs::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
         "listas-corrige-XXXXXX")
            .string();
    if (mkdtemp(plantilla.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), plantilla);
    }
    ruta = plantilla;
  }
  ~Trabajo() {
    std::error_code ignorado;
    fs::remove_all(ruta, ignorado);
  }
  Trabajo(const Trabajo&) = delete;
  Trabajo& operator=(const Trabajo&) = delete;
  fs::path ruta;
};

}  // namespace

int main(int argc, char** argv) {
  enum { kVersion = 1000, kJson, kAleatorias, kSinAislar };
  const option largas[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {"json", no_argument, nullptr, kJson},
      {"aleatorias", required_argument, nullptr, kAleatorias},
      {"sin-aislar", no_argument, nullptr, kSinAislar},
      {nullptr, 0, nullptr, 0},
  };
  bool json = false;
  bool aislar = true;
  long aleatorias = 20000;
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, ":h", largas, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        std::cout << kUso << kAyuda;
        return std::cout.flush() ? 0 : 2;
      case kVersion:
        std::cout << "listas-corrige " LISTAS_VERSION "\n";
        return std::cout.flush() ? 0 : 2;
      case kJson:
        json = true;
        break;
      case kSinAislar:
        aislar = false;
        break;
      case kAleatorias: {
        const std::string_view t = optarg;
        const auto [fin, error] =
            std::from_chars(t.data(), t.data() + t.size(), aleatorias);
        if (t.empty() || error != std::errc() || fin != t.data() + t.size() ||
            aleatorias < 0) {
          return mal("--aleatorias: no es un número de secuencias: " +
                     traza::citar(t));
        }
        break;
      }
      case ':':
        return mal("--aleatorias necesita un número de secuencias");
      default:
        return mal(std::string("opción desconocida: ") +
                   (optopt != 0 ? std::string("-") + static_cast<char>(optopt)
                                : std::string(argv[optind - 1])));
    }
  }
  if (argc - optind != 1) {
    return mal(argc - optind == 0 ? "falta la CARPETA del alumno"
                                  : "sobran argumentos");
  }
  const std::string carpeta = argv[optind];
  std::error_code e;
  if (!fs::is_directory(carpeta, e)) {
    return mal(carpeta + ": no es una carpeta", false);
  }
  try {
    if (aislar) {
      if (const std::string falta = corrige::faltaAislamiento();
          !falta.empty()) {
        return mal("no se corre el código del alumno sin aislarlo: " + falta +
                       "; --sin-aislar lo corre así, bajo su "
                       "responsabilidad",
                   false);
      }
    }
    const Trabajo trabajo;
    const corrige::Entorno entorno{aislar, trabajo.ruta};
    corrige::Veredicto v;
    v.compilacion = corrige::compilar(carpeta, entorno);
    if (v.compilacion.bien) {
      corrige::Alumno alumno(entorno, 250);
      corrige::Busqueda b = corrige::buscar(alumno, aleatorias, 1);
      v.secuencias = b.secuencias;
      if (b.hallazgo) {
        v.hallazgo =
            corrige::reducir(alumno, std::move(*b.hallazgo), v.secuencias);
      }
    }
    if (json) {
      corrige::escribirJson(std::cout, v);
    } else {
      corrige::escribirTexto(std::cout, v, carpeta);
    }
    if (!std::cout.flush()) {
      return mal("no se puede escribir el veredicto", false);
    }
    return corrige::palabra(v) == "correcta" ? 0 : 1;
  } catch (const std::exception& error) {
    return mal(std::string("error interno: ") + error.what(), false);
  }
}
