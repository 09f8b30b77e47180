// listas-traza: traces list operations step by step.
//   listas-traza [--html PAGE] [FILE|-]
// reads FILE, or standard input when FILE is absent or "-", and with --html
// also writes PAGE, a page that draws the list at every step.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "pagina.h"
#include "traza.h"
#include "vista_html.h"

namespace {

constexpr const char* kUso = "uso: listas-traza [--html PÁGINA] [ARCHIVO|-]\n";

constexpr const char* kAyuda =
    "Traza paso a paso operaciones de lista leídas de ARCHIVO, o de la\n"
    "entrada estándar cuando falta o es «-», una por línea.\n"
    "\n"
    "  --html PÁGINA  escribe además PÁGINA, una página que dibuja la lista\n"
    "                 en cada paso; solo cuando se trazó toda la entrada\n"
    "  -h, --help     muestra esta ayuda y termina\n"
    "      --version  muestra la versión y termina\n"
    "  --             termina las opciones (para un ARCHIVO que empieza\n"
    "                 por «-»)\n";

int errorDeUso(const char* motivo) {
  std::cerr << "listas-traza: " << motivo << '\n' << kUso;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  enum { kVersion = 1000 };
  const option opciones[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {"html", required_argument, nullptr, 'H'},
      {nullptr, 0, nullptr, 0},
  };
  std::optional<std::string> pagina;
  opterr = 0;  // the messages below replace getopt's own
  for (;;) {
    const int c = getopt_long(argc, argv, ":h", opciones, nullptr);
    if (c == -1) {
      break;
    }
    switch (c) {
      case 'h':
        std::cout << kUso << kAyuda;
        std::cout.flush();
        return std::cout ? 0 : 2;
      case kVersion:
        std::cout << "listas-traza " LISTAS_VERSION "\n";
        std::cout.flush();
        return std::cout ? 0 : 2;
      case 'H':
        if (optarg[0] == '\0') {
          return errorDeUso("--html necesita el nombre de la página");
        }
        pagina = optarg;
        break;
      case ':':
        return errorDeUso("--html necesita el nombre de la página");
      default: {
        // optopt names an unknown short option; a long one is the word.
        std::string motivo("opción desconocida: ");
        if (optopt != 0) {
          motivo.append("-").append(1, static_cast<char>(optopt));
        } else {
          motivo.append(argv[optind - 1]);
        }
        return errorDeUso(motivo.c_str());
      }
    }
  }
  if (argc - optind > 1) {
    return errorDeUso("sobran argumentos");
  }
  const std::string nombre = optind < argc ? argv[optind] : "-";

  std::vector<Paso> pasos;
  std::vector<Paso>* destino = pagina ? &pasos : nullptr;
  int estado = 0;
  if (nombre == "-") {
    estado = trazar(std::cin, nombre, std::cout, std::cerr, destino);
  } else {
    std::ifstream archivo(nombre, std::ios::binary);
    if (!archivo) {
      std::cerr << "listas-traza: " << nombre
                << ":1: no se puede abrir: " << std::strerror(errno) << '\n';
      return 2;
    }
    estado = trazar(archivo, nombre, std::cout, std::cerr, destino);
  }
  errno = 0;
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0) {
    std::cerr << "listas-traza: no se pudo escribir la traza: "
              << (errno != 0 ? std::strerror(errno) : "error de escritura")
              << '\n';
    return 2;
  }
  // The page is written only for a whole trace, and whole or not at all.
  if (estado == 0 && pagina) {
    const std::string error =
        escribirEntero(*pagina, paginaHtml(pasos, nombre));
    if (!error.empty()) {
      std::cerr << "listas-traza: " << *pagina << ": " << error << '\n';
      return 2;
    }
  }
  return estado;
}
