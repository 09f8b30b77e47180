// listas-traza: traces list operations step by step.
//   listas-traza [FILE]   reads FILE, or standard input when FILE is absent
//                         or "-".
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "traza.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "listas-traza: uso: listas-traza [ARCHIVO]\n";
    return 2;
  }
  const std::string nombre = argc == 2 ? argv[1] : "-";
  int estado = 0;
  if (nombre == "-") {
    estado = trazar(std::cin, nombre, std::cout, std::cerr);
  } else {
    std::ifstream archivo(nombre, std::ios::binary);
    if (!archivo) {
      std::cerr << "listas-traza: " << nombre
                << ":1: no se puede abrir: " << std::strerror(errno) << '\n';
      return 2;
    }
    estado = trazar(archivo, nombre, std::cout, std::cerr);
  }
  errno = 0;
  std::cout.flush();
  if (!std::cout || std::fflush(stdout) != 0) {
    std::cerr << "listas-traza: no se pudo escribir la traza: "
              << (errno != 0 ? std::strerror(errno) : "error de escritura")
              << '\n';
    return 2;
  }
  return estado;
}
