// SPDX-License-Identifier: MIT
// The tracer's input with nothing traced: reads the lines as listas-traza
// reads them, applies each operation to one Lista and writes only what
// imprimir writes. It is the floor the tracer's own cost is measured from
// (bench/traza_larga.sh):
//   listas-desnudo [ARCHIVO|-]
// A line that cannot be traced, or input that cannot be read, ends the run
// with the tracer's message and status 2.
#include <cerrno>
#include <fstream>
#include <iostream>
#include <string>
#include <variant>

#include <listas/lista.h>

#include "lector.h"
#include "lectura.h"
#include "paso.h"
#include "sistema.h"

using namespace traza;

namespace {

int fallo(const std::string& nombre, long numero, const std::string& razon) {
  std::cerr << "listas-desnudo: " << nombre << ':' << numero << ": " << razon
            << '\n';
  return 2;
}

int correr(std::istream& entrada, const std::string& nombre) {
  Lista l;
  Lector lector;
  std::string linea;
  LineaMala mala;
  for (;;) {
    const Leida leida = leerLinea(entrada, linea, mala);
    if (leida == Leida::fin) {
      return std::cout.flush() ? 0 : 2;
    }
    const LineaLeida actual = lector.leer(leida, linea, mala);
    if (const auto* razon = std::get_if<LineaMala>(&actual.lectura)) {
      return fallo(nombre, actual.numero, razon->razon);
    }
    const auto* op = std::get_if<Operacion>(&actual.lectura);
    if (op == nullptr) {
      continue;  // a blank line, a comment or a request for help
    }
    // The results are dropped: every operation but vacia changes the list
    // or its cursor, so none of them can be left out by the compiler.
    switch (op->orden) {
      case Orden::insPrimero:
        l.insPrimero(op->x);
        break;
      case Orden::insUltimo:
        l.insUltimo(op->x);
        break;
      case Orden::exiOrden:
        l.exiOrden(op->x);
        break;
      case Orden::loBorramos:
        l.loBorramos(op->x);
        break;
      case Orden::loEncuentro:
        l.loEncuentro(op->x);
        break;
      case Orden::vacia:
        l.vacia();
        break;
      case Orden::imprimir:
        l.imprimir(op->leyenda.c_str(), std::cout);
        break;
      case Orden::cadena:
        enlazarCadena(l, op->valores);  // the list's own calls, untraced
        break;
    }
    if (!std::cout) {
      std::cerr << "listas-desnudo: no se pudo escribir: "
                << razonDelSistema(errno) << '\n';
      return 2;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  const std::string archivo = argc > 1 ? argv[1] : "-";
  if (archivo == "-") {
    return correr(std::cin, archivo);
  }
  std::ifstream entrada(archivo, std::ios::binary);
  if (!entrada) {
    return fallo(archivo, 1,
                 std::string("no se puede abrir: ") + razonDelSistema(errno));
  }
  return correr(entrada, archivo);
}
