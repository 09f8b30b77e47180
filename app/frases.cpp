#include "frases.h"

#include <algorithm>
#include <limits>

namespace {

std::string valor(std::int16_t v) { return std::to_string(v); }

}  // namespace

std::string nodoEscrito(const NodoVisto& n) {
  // Appended piece by piece: g++ 12 takes "[" + std::string for an overlap.
  std::string texto("[");
  texto.append(valor(n.info)).append("|").append(valor(n.cuenta));
  return texto.append("]");
}

std::string ordinal(int posicion) { return std::to_string(posicion) + ".º"; }

std::string lugarEscrito(Lugar en) {
  return en ? "el " + ordinal(*en) + " nodo" : std::string("null");
}

std::string operacionEscrita(const Operacion& op) {
  std::string texto(nombreOrden(op.orden));
  if (op.orden == Orden::imprimir) {
    return texto + "(\"" + op.leyenda + "\")";
  }
  if (op.orden == Orden::vacia) {
    return texto + "()";
  }
  return texto + "(" + valor(op.x) + ")";
}

std::string resultadoEscrito(const Paso& paso) {
  const std::string x = valor(paso.operacion.x);
  switch (paso.operacion.orden) {
    case Orden::insPrimero:
    case Orden::insUltimo:
    case Orden::imprimir:
      return {};
    case Orden::vacia:
      return paso.vacia != 0 ? "1 (la lista está vacía)"
                             : "0 (la lista tiene nodos)";
    case Orden::exiOrden:
      if (paso.existia == FALSE) {
        return "FALSE (no estaba: se enlaza un nodo nuevo)";
      }
      return paso.subida ? "TRUE (ya estaba: sube su cuenta)"
                         : "TRUE (ya estaba; su cuenta se queda en " +
                               std::to_string(
                                   std::numeric_limits<std::int16_t>::max()) +
                               ", el tope)";
    case Orden::loEncuentro:
      if (paso.dado) {
        return nodoEscrito(*paso.dado) + ", " +
               lugarEscrito(paso.dado->posicion);
      }
      return "null (ningún nodo tiene " + x + ")";
    case Orden::loBorramos:
      if (paso.dado) {
        return nodoEscrito(*paso.dado) + ", " +
               lugarEscrito(paso.dado->posicion) + ", el anterior al quitado";
      }
      if (paso.quitado) {
        return "null (se quitó el 1.º nodo, que no tiene anterior)";
      }
      return "null (ningún nodo tiene " + x + ")";
  }
  return {};
}

std::string cambiosEscritos(const Paso& paso) {
  std::string texto;
  const auto parte = [&](const std::string& p) {
    texto.append(texto.empty() ? "" : "; ").append(p);
  };
  if (paso.nuevo) {
    parte("se enlaza un nodo nuevo " +
          nodoEscrito({*paso.nuevo, paso.operacion.x, 1}) + " como " +
          ordinal(*paso.nuevo) + " nodo");
  }
  if (const auto n = nodoEn(paso.cadena, paso.subida)) {
    parte("sube la cuenta del " + ordinal(n->posicion) +
          " nodo: " + nodoEscrito(*n));
  }
  if (paso.quitado) {
    parte("se quita y libera " + nodoEscrito(*paso.quitado) + ", que era el " +
          ordinal(paso.quitado->posicion) + " nodo");
  }
  if (paso.enlace == 0) {
    parte("cambia raiz");
  } else if (paso.enlace) {
    parte("cambia el enlace del " + ordinal(*paso.enlace) + " nodo");
  }
  return texto.empty() ? "nada en la cadena" : texto;
}

std::string cursorEscrito(const Paso& paso) {
  const Lugar antes = paso.posicionQAntes;
  const Lugar ahora = paso.posicionQ;
  if (!antes && !ahora) {
    return "q sigue en null";
  }
  if (antes && ahora && despuesDelPaso(paso, antes) == ahora) {
    return *antes == *ahora ? "q se queda en " + lugarEscrito(ahora)
                            : "q se queda en el mismo nodo, que ahora es el " +
                                  ordinal(*ahora);
  }
  const std::string desde =
      antes ? "del " + ordinal(*antes) + " nodo" : std::string("de null");
  const std::string hasta =
      ahora ? "al " + ordinal(*ahora) + " nodo" : std::string("a null");
  return "q pasa " + desde + " " + hasta;
}

std::string_view nombrePuntero(Orden orden, bool primero) {
  if (orden == Orden::exiOrden) {
    return primero ? "p1" : "p2";
  }
  return primero ? "p" : "q";
}

std::string punterosEscritos(const Paso& paso, const Marco& marco) {
  const Orden orden = paso.operacion.orden;
  const auto en = [](std::string_view nombre, Lugar lugar) {
    std::string texto(nombre);
    return lugar ? texto + " en " + lugarEscrito(lugar) : texto + " es null";
  };
  std::string texto = en(nombrePuntero(orden, true), marco.p) + ", " +
                      en(nombrePuntero(orden, false), marco.q);
  if (orden == Orden::exiOrden) {
    texto += ", " + en("q", paso.posicionQAntes);
  }
  return texto;
}

std::string comparacionEscrita(const Paso& paso, const Marco& marco) {
  const std::string x = valor(paso.operacion.x);
  const std::string v = marco.info ? valor(*marco.info) : std::string();
  switch (paso.operacion.orden) {
    case Orden::insUltimo:
      return marco.sigue ? "p no es null: q = p, p avanza"
                         : "p es null: q queda en el último nodo";
    case Orden::loEncuentro:
    case Orden::loBorramos:
      if (!marco.p) {
        return "p es null: ningún nodo tiene " + x;
      }
      return marco.sigue ? v + " ≠ " + x + ": q = p, p avanza"
                         : v + " = " + x + ": la búsqueda se detiene en p";
    case Orden::exiOrden:
      if (marco.sigue) {
        return v + " < " + x + " y p1 tiene siguiente: p2 = p1, p1 avanza";
      }
      if (marco.info && *marco.info < paso.operacion.x) {
        return v + " < " + x + " pero p1 es el último nodo: se detiene";
      }
      return v + (marco.info == paso.operacion.x ? " = " : " > ") + x +
             ": se detiene en p1";
    case Orden::insPrimero:
    case Orden::vacia:
    case Orden::imprimir:
      break;
  }
  return {};
}

std::string marcaElididos(int cuenta, std::string_view uno,
                          std::string_view varios) {
  // Groups of three digits, split by a period.
  const std::string cifras = std::to_string(cuenta);
  std::string marca = "… ";
  for (std::size_t i = 0; i < cifras.size(); ++i) {
    if (i > 0 && (cifras.size() - i) % 3 == 0) {
      marca += '.';
    }
    marca += cifras[i];
  }
  return marca.append(" ").append(cuenta == 1 ? uno : varios).append(" …");
}
