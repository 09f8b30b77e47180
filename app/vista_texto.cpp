#include "vista_texto.h"

#include <string>
#include <string_view>

#include "frases.h"
#include "utf8.h"

namespace {

// The chain on one line, and under it a caret at the node the cursor is on.
void dibujarCadena(const Paso& paso, std::ostream& salida) {
  std::string cadena = "  raiz -> ";
  std::size_t columnaQ = 0;
  int anterior = 0;
  for (const NodoVisto& n : paso.cadena) {
    if (n.posicion > anterior + 1) {
      cadena += marcaElididos(n.posicion - anterior - 1) + " -> ";
    }
    if (n.posicion == paso.posicionQ) {
      columnaQ = columnas(cadena) + 1;
    }
    cadena += nodoEscrito(n) + " -> ";
    anterior = n.posicion;
  }
  if (paso.largo > anterior) {
    cadena += marcaElididos(paso.largo - anterior) + " -> ";
  }
  salida << cadena << "null\n";
  if (!paso.posicionQ) {
    salida << "  q = null\n";
  } else {
    salida << std::string(columnaQ, ' ') << "^ q\n";
  }
}

}  // namespace

void escribirTexto(const Paso& paso, std::ostream& salida,
                   const ComoTexto& como) {
  std::string_view comentario = paso.comentario;
  while (!comentario.empty()) {
    const std::size_t fin = comentario.find('\n');
    salida << "# " << comentario.substr(0, fin) << '\n';
    comentario.remove_prefix(fin == std::string_view::npos ? comentario.size()
                                                           : fin + 1);
  }
  salida << operacionEscrita(paso.operacion);
  if (const std::string resultado = resultadoEscrito(paso);
      !resultado.empty()) {
    salida << " -> " << resultado;
  }
  salida << '\n';
  if (paso.operacion.orden == Orden::imprimir) {
    salida << paso.impreso;
    return;
  }
  if (como.recorrido) {
    int vuelta = 0;
    for (const Marco& m : paso.recorrido) {
      salida << "  vuelta " << ++vuelta << ": " << punterosEscritos(paso, m)
             << " — " << comparacionEscrita(paso, m) << '\n';
    }
  }
  if (como.diagrama) {
    dibujarCadena(paso, salida);
    salida << "  cambia: " << cambiosEscritos(paso) << '\n'
           << "  " << cursorEscrito(paso) << '\n';
  }
}
