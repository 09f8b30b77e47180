// listas-traza: traces list operations step by step.
//   listas-traza [--nodos N] [--sin-diagrama] [FILE]
//     reads FILE, or standard input when FILE is absent or "-".
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "lectura.h"
#include "traza.h"

namespace {

constexpr const char* kUso =
    "listas-traza: uso: listas-traza [--nodos N] [--sin-diagrama] [ARCHIVO]\n";

// The value of --nodos: a decimal count, 0 for every node.
bool leerNodos(std::string_view texto, int& nodos) {
  const auto [fin, error] =
      std::from_chars(texto.data(), texto.data() + texto.size(), nodos);
  return !texto.empty() && error == std::errc() &&
         fin == texto.data() + texto.size() && nodos >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Standard input and output through the streams alone: a failed read or
  // write then sets the stream's badbit with errno still telling why.
  std::ios::sync_with_stdio(false);

  Opciones opciones;
  enum { kNodos = 1000, kSinDiagrama };
  const option largas[] = {
      {"nodos", required_argument, nullptr, kNodos},
      {"sin-diagrama", no_argument, nullptr, kSinDiagrama},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 0;
  for (int c; (c = getopt_long(argc, argv, "", largas, nullptr)) != -1;) {
    switch (c) {
      case kNodos:
        if (!leerNodos(optarg, opciones.nodos)) {
          std::cerr << "listas-traza: --nodos: no es un número de nodos: "
                    << citar(optarg) << '\n';
          return 2;
        }
        break;
      case kSinDiagrama:
        opciones.diagrama = false;
        break;
      default:
        std::cerr << kUso;
        return 2;
    }
  }
  if (argc - optind > 1) {
    std::cerr << kUso;
    return 2;
  }

  const std::string nombre = optind < argc ? argv[optind] : "-";
  if (nombre == "-") {
    opciones.interactiva = isatty(STDIN_FILENO) == 1;
    if (opciones.interactiva) {
      // The greeting and the prompt go to the terminal, never into a trace
      // or an error log that was redirected to a file.
      opciones.indicador = isatty(STDOUT_FILENO) == 1   ? &std::cout
                           : isatty(STDERR_FILENO) == 1 ? &std::cerr
                                                        : nullptr;
    } else {
      std::cin.tie(nullptr);  // the trace is flushed as its buffer fills
    }
    return trazar(std::cin, nombre, std::cout, std::cerr, opciones);
  }
  std::ifstream archivo(nombre, std::ios::binary);
  if (!archivo) {
    std::cerr << "listas-traza: " << nombre
              << ":1: no se puede abrir: " << std::strerror(errno) << '\n';
    return 2;
  }
  return trazar(archivo, nombre, std::cout, std::cerr, opciones);
}
