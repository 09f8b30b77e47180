#include "vista_texto.h"

#include <string>

namespace {

std::string nodo(const NodoVisto& n) {
  std::string texto("[");
  texto.append(std::to_string(n.info)).append("|");
  texto.append(std::to_string(n.cuenta)).append("]");
  return texto;
}

std::string nodoDado(const std::optional<NodoVisto>& n) {
  if (!n) {
    return "null";
  }
  return nodo(*n) + ", nodo " + std::to_string(n->posicion);
}

// Columns the UTF-8 text takes on a terminal: one per character, as every
// character the chain line holds is one column wide.
std::size_t columnas(const std::string& texto) {
  std::size_t n = 0;
  for (const char c : texto) {
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

// The chain on one line, and under it a caret at the node the cursor is on.
void dibujarCadena(const Paso& paso, std::ostream& salida) {
  std::string cadena = "  raiz -> ";
  std::size_t columnaQ = std::string::npos;
  int anterior = 0;
  for (const NodoVisto& n : paso.cadena) {
    if (n.posicion > anterior + 1) {
      cadena += marcaElididos(n.posicion - anterior - 1) + " -> ";
    }
    if (n.posicion == paso.q) {
      columnaQ = columnas(cadena) + 1;
    }
    cadena += nodo(n) + " -> ";
    anterior = n.posicion;
  }
  if (paso.largo > anterior) {
    cadena += marcaElididos(paso.largo - anterior) + " -> ";
  }
  salida << cadena << "null\n";
  if (paso.q == 0) {
    salida << "  q = null\n";
  } else {
    salida << std::string(columnaQ, ' ') << "^ q\n";
  }
}

}  // namespace

void escribirTexto(const Paso& paso, std::ostream& salida, bool diagrama) {
  const Operacion& op = paso.operacion;
  const std::string_view nombre = nombreOrden(op.orden);
  switch (op.orden) {
    case Orden::imprimir:
      salida << "imprimir(\"" << op.leyenda << "\")\n" << paso.impreso;
      return;
    case Orden::vacia:
      salida << "vacia() -> " << paso.vacia << '\n';
      break;
    case Orden::insPrimero:
    case Orden::insUltimo:
      salida << nombre << '(' << op.x << ")\n";
      break;
    case Orden::exiOrden:
      salida << nombre << '(' << op.x << ") -> "
             << (paso.existia == TRUE ? "TRUE" : "FALSE") << '\n';
      break;
    case Orden::loBorramos:
    case Orden::loEncuentro:
      salida << nombre << '(' << op.x << ") -> " << nodoDado(paso.dado) << '\n';
      break;
  }
  if (diagrama) {
    dibujarCadena(paso, salida);
  }
}
