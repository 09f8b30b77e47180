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

// The chain on one line, and under it a caret at the node the cursor is on.
void diagrama(const Paso& paso, std::ostream& salida) {
  std::string cadena = "  raiz -> ";
  std::size_t columnaQ = std::string::npos;
  for (const NodoVisto& n : paso.cadena) {
    if (n.posicion == paso.q) {
      columnaQ = cadena.size() + 1;
    }
    cadena += nodo(n) + " -> ";
  }
  salida << cadena << "null\n";
  if (paso.q == 0) {
    salida << "  q = null\n";
  } else {
    salida << std::string(columnaQ, ' ') << "^ q\n";
  }
}

}  // namespace

void escribirTexto(const Paso& paso, std::ostream& salida) {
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
  diagrama(paso, salida);
}
