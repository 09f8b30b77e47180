// SPDX-License-Identifier: MIT
#include "frases.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

namespace traza {

namespace {

std::string valor(std::int16_t v) { return std::to_string(v); }

// A position written as its ordinal, "3.º".
struct Ordinal {
  int posicion;
};

// The pieces a sentence is put together from, each appended to `texto` as
// it is written: a text, a number, an ordinal, a node as "[v|c]". A
// sentence so built takes one string, not one for each piece.
void poner(std::string& texto, std::string_view parte) { texto += parte; }
void poner(std::string& texto, long long n) {
  char cifras[24];
  texto.append(cifras, std::to_chars(cifras, std::end(cifras), n).ptr);
}
void poner(std::string& texto, Ordinal o) {
  poner(texto, o.posicion);
  texto += ".º";
}
void poner(std::string& texto, const NodoVisto& n) {
  char escrito[kNodoMayor];
  texto.append(escrito, ponerNodo(escrito, n));
}
template <class... Partes>
std::string& juntar(std::string& texto, const Partes&... partes) {
  (poner(texto, partes), ...);
  return texto;
}

// Why exiOrden gave FALSE: where its search stopped and why, and where the
// new node goes.
std::string exiOrdenFalso(const Paso& paso) {
  const std::string x = valor(paso.operacion.x);
  if (!paso.parada) {
    return "la lista estaba vacía: se enlaza un nodo nuevo";
  }
  std::string texto;
  if (paso.nuevo == 1) {
    texto =
        "el 1.º valor es mayor que " + x + ": se enlaza un nodo nuevo delante";
  } else if (paso.nuevo == paso.largoAntes + 1) {
    texto = "todos los valores son menores que " + x +
            ": se enlaza un nodo nuevo al final";
  } else {
    texto = "la búsqueda se detuvo en el " + std::to_string(*paso.parada) +
            ".º nodo, el primero que no es menor que " + x +
            ": se enlaza un nodo nuevo delante de él";
  }
  if (paso.masAdelante) {
    texto += "; hay un " + x + " más adelante, que la búsqueda no alcanza";
  }
  return texto;
}

}  // namespace

char* ponerNodo(char* en, const NodoVisto& n) {
  char* const fin = en + kNodoMayor;
  *en++ = '[';
  en = std::to_chars(en, fin, n.info).ptr;
  *en++ = '|';
  en = std::to_chars(en, fin, n.cuenta).ptr;
  *en++ = ']';
  return en;
}

std::string nodoEscrito(const NodoVisto& n) {
  std::string texto;
  return juntar(texto, n);
}

std::string ordinal(int posicion) {
  std::string texto;
  return juntar(texto, Ordinal{posicion});
}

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
  if (op.orden == Orden::cadena) {
    std::string_view coma;
    texto += '(';
    for (const Contado& v : op.valores) {
      texto.append(coma).append(valor(v.info));
      if (v.cuenta != 1) {
        texto.append("(").append(valor(v.cuenta)).append(")");
      }
      coma = ", ";
    }
    return texto + ")";
  }
  return texto + "(" + valor(op.x) + ")";
}

std::string resultadoEscrito(const Paso& paso) {
  const std::string x = valor(paso.operacion.x);
  switch (paso.operacion.orden) {
    case Orden::insPrimero:
    case Orden::insUltimo:
    case Orden::imprimir:
    case Orden::cadena:
      return {};
    case Orden::vacia:
      return paso.vacia != 0 ? "1 (la lista está vacía)"
                             : "0 (la lista tiene nodos)";
    case Orden::exiOrden:
      if (paso.existia == FALSE) {
        return "FALSE (" + exiOrdenFalso(paso) + ")";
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

std::string& ponerCambios(std::string& texto, const Paso& paso) {
  const std::size_t desde = texto.size();
  const auto parte = [&](const auto&... p) {
    juntar(texto, texto.size() == desde ? "" : "; ", p...);
  };
  if (paso.enlazados == 1) {
    const Contado& v = paso.operacion.valores.front();
    parte("se enlaza un nodo nuevo ", NodoVisto{1, v.info, v.cuenta},
          " como 1.º nodo");
  } else if (paso.enlazados > 1) {
    parte("se enlazan ", paso.enlazados, " nodos nuevos, del 1.º al ",
          Ordinal{paso.enlazados});
  }
  if (paso.nuevo) {
    parte("se enlaza un nodo nuevo ",
          NodoVisto{*paso.nuevo, paso.operacion.x, 1}, " como ",
          Ordinal{*paso.nuevo}, " nodo");
  }
  if (const auto n = nodoEn(paso.cadena, paso.subida)) {
    parte("sube la cuenta del ", Ordinal{n->posicion}, " nodo: ", *n);
  }
  if (paso.quitado) {
    parte("se quita y libera ", *paso.quitado, ", que era el ",
          Ordinal{paso.quitado->posicion}, " nodo");
  }
  if (paso.enlace == 0) {
    parte("cambia raiz");
  } else if (paso.enlace) {
    parte("cambia el enlace del ", Ordinal{*paso.enlace}, " nodo");
  }
  return texto.size() == desde ? juntar(texto, "nada en la cadena") : texto;
}

std::string cambiosEscritos(const Paso& paso) {
  std::string texto;
  return ponerCambios(texto, paso);
}

std::string& ponerCursor(std::string& texto, const Paso& paso) {
  const Lugar antes = paso.posicionQAntes;
  const Lugar ahora = paso.posicionQ;
  if (!antes && !ahora) {
    return juntar(texto, "q sigue en null");
  }
  if (antes && ahora && despuesDelPaso(paso, antes) == ahora) {
    return *antes == *ahora
               ? juntar(texto, "q se queda en el ", Ordinal{*ahora}, " nodo")
               : juntar(texto, "q se queda en el mismo nodo, que ahora es el ",
                        Ordinal{*ahora});
  }
  juntar(texto, "q pasa ");
  if (antes) {
    juntar(texto, "del ", Ordinal{*antes}, " nodo ");
  } else {
    juntar(texto, "de null ");
  }
  return ahora ? juntar(texto, "al ", Ordinal{*ahora}, " nodo")
               : juntar(texto, "a null");
}

std::string cursorEscrito(const Paso& paso) {
  std::string texto;
  return ponerCursor(texto, paso);
}

std::string_view nombrePuntero(Orden orden, bool primero) {
  if (orden == Orden::exiOrden) {
    return primero ? "p1" : "p2";
  }
  return primero ? "p" : "q";
}

std::string punteroEscrito(std::string_view nombre, const Marco& marco,
                           const Puntero& p) {
  std::string texto(nombre);
  switch (p.es) {
    case Puntero::Es::sinValor:
      return texto + " sin valor";
    case Puntero::Es::nulo:
      return texto + " es null";
    case Puntero::Es::nodo:
      return texto + " en el " + ordinal(p.posicion) + " nodo";
    case Puntero::Es::suelto:
      return texto + " en el nodo quitado de la cadena";
    case Puntero::Es::liberado:
      return texto + " en el nodo ya liberado";
  }
  static_cast<void>(marco);
  return texto;
}

std::string punterosEscritos(const Paso& paso, const Marco& marco) {
  const Orden orden = paso.operacion.orden;
  std::string texto;
  if (marco.p.es != Puntero::Es::sinValor) {
    texto = punteroEscrito(nombrePuntero(orden, true), marco, marco.p);
    if (marco.p.es == Puntero::Es::nodo || marco.p.es == Puntero::Es::suelto) {
      texto.append(" ").append(
          nodoEscrito({marco.p.posicion, marco.info, marco.cuenta}));
    }
  }
  if (marco.q.es != Puntero::Es::sinValor) {
    texto.append(texto.empty() ? "" : ", ")
        .append(punteroEscrito(nombrePuntero(orden, false), marco, marco.q));
  }
  return texto;
}

namespace {

// "el 3.º nodo", or "null", of where a pointer will stand.
std::string destino(const Puntero& p) {
  return p.es == Puntero::Es::nodo ? "el " + ordinal(p.posicion) + " nodo"
                                   : std::string("null");
}

}  // namespace

std::string sentenciaEscrita(const Paso& paso, const Marco& marco) {
  const std::int16_t x = paso.operacion.x;
  const std::string xs = valor(x);
  const std::string v = valor(marco.info);
  const bool enNodo = marco.p.es == Puntero::Es::nodo;
  const std::string nuevo = nodoEscrito({0, x, 1});
  const std::string siguiente =
      enNodo ? (marco.p.posicion < paso.largoAntes
                    ? "el " + ordinal(marco.p.posicion + 1) + " nodo"
                    : std::string("null"))
             : std::string();
  switch (marco.sentencia) {
    case Sentencia::vacia:
      return paso.vacia != 0 ? "raiz es null: devuelve 1"
                             : "raiz no es null: devuelve 0";
    case Sentencia::insPrimero:
      return "un nodo nuevo " + nuevo +
             " que apunta al que era el primero pasa a ser raiz";
    case Sentencia::ultSiVacia:
    case Sentencia::ordSiVacia:
      return paso.largoAntes == 0 ? "la lista está vacía: entra"
                                  : "la lista no está vacía: sigue";
    case Sentencia::ultRaiz:
    case Sentencia::ordRaizSola:
      return "raiz pasa a ser un nodo nuevo " + nuevo + ", sin siguiente";
    case Sentencia::ultVuelve:
      return "vuelve; q no se tocó";
    case Sentencia::ultP:
    case Sentencia::encP:
      return paso.largoAntes > 0 ? "p toma raiz: el 1.º nodo"
                                 : "p toma raiz: null";
    case Sentencia::ultMientras:
      return enNodo ? "p no es null: entra en el bucle"
                    : "p es null: sale del bucle; q está en el último nodo";
    case Sentencia::ultQ:
    case Sentencia::encQ:
      return "q toma p: " + destino(marco.p);
    case Sentencia::ultAvanza:
    case Sentencia::encAvanza:
      return "p avanza a su siguiente: " + siguiente;
    case Sentencia::ultEnlaza:
      return "q está en el último nodo: su siguiente pasa a ser un nodo "
             "nuevo " +
             nuevo;
    case Sentencia::ordVuelveSola:
    case Sentencia::ordVuelveDelante:
    case Sentencia::ordVuelveFalse:
      return "devuelve FALSE: " + xs + " no estaba y se enlazó un nodo nuevo";
    case Sentencia::ordSiMayor:
      return marco.info > x
                 ? "el 1.º valor, " + v + ", es mayor que " + xs +
                       ": el nodo nuevo va delante"
                 : "el 1.º valor, " + v + ", no es mayor que " + xs + ": sigue";
    case Sentencia::ordRaizDelante:
      return "raiz pasa a ser un nodo nuevo " + nuevo +
             " que apunta al que era el primero";
    case Sentencia::ordP1:
      return "p1 toma raiz: el 1.º nodo";
    case Sentencia::ordP2:
      return "p2 empieza en null";
    case Sentencia::ordMientras:
      if (marco.info >= x) {
        return v + (marco.info == x ? " = " : " > ") + xs +
               ": sale del bucle; p1 está en el primer valor que no es "
               "menor que " +
               xs;
      }
      if (marco.p.posicion == paso.largoAntes) {
        return v + " < " + xs + " pero p1 es el último nodo: sale del bucle";
      }
      return v + " < " + xs + " y p1 tiene siguiente: entra en el bucle";
    case Sentencia::ordP2Sigue:
    case Sentencia::ordP2Ultimo:
      return "p2 toma p1: " + destino(marco.p);
    case Sentencia::ordP1Sigue:
      return "p1 avanza a su siguiente: " + siguiente;
    case Sentencia::ordSiIgual:
      return marco.info == x ? v + " = " + xs + ": " + xs + " ya estaba"
                             : v + " ≠ " + xs + ": " + xs + " no está en p1";
    case Sentencia::ordSiTope:
      return marco.cuenta < std::numeric_limits<std::int16_t>::max()
                 ? "la cuenta, " + valor(marco.cuenta) +
                       ", no llegó al tope: sube"
                 : "la cuenta ya está en " + valor(marco.cuenta) +
                       ", el tope: no sube";
    case Sentencia::ordSube:
      return "la cuenta de p1 sube de " + valor(marco.cuenta) + " a " +
             valor(static_cast<std::int16_t>(marco.cuenta + 1));
    case Sentencia::ordVuelveTrue:
      return "devuelve TRUE: " + xs + " ya estaba";
    case Sentencia::ordSiMenor:
      return marco.info < x
                 ? v + " < " + xs +
                       ": todos los valores son menores; el nuevo irá al final"
                 : v + " > " + xs + ": el nuevo irá delante de p1";
    case Sentencia::ordP1Nulo:
      return "p1 pasa a null";
    case Sentencia::ordEnlaza:
      return "el siguiente de p2 pasa a ser un nodo nuevo " + nuevo +
             (marco.p.es == Puntero::Es::nodo
                  ? " que apunta al " + ordinal(marco.p.posicion) + " nodo"
                  : std::string(" que apunta a null"));
    case Sentencia::borLlama:
      return "busca " + xs + " con loEncuentro";
    case Sentencia::borSiNulo:
      return enNodo ? "p no es null: encontró " + xs
                    : "p es null: ningún nodo tiene " + xs;
    case Sentencia::borVuelveNulo:
      return "devuelve null; la cadena no cambia";
    case Sentencia::borSiRaiz:
      return marco.p.posicion == 1 ? "p es raiz: se quita el 1.º nodo"
                                   : "p no es raiz: tiene un anterior, q";
    case Sentencia::borRaiz:
      return "raiz pasa al siguiente de p: p queda fuera de la cadena";
    case Sentencia::borSiQ:
      return marco.q.es == Puntero::Es::suelto ? "q es p: q pasará a null"
                                               : "q no es p: q se queda";
    case Sentencia::borQNulo:
      return "q pasa a null";
    case Sentencia::borLiberaPrimero:
    case Sentencia::borLibera:
      return "libera el nodo de p, " +
             nodoEscrito({0, marco.info, marco.cuenta});
    case Sentencia::borVuelvePrimero:
      return "devuelve null: el nodo quitado no tenía anterior";
    case Sentencia::borEnlaza:
      return "el siguiente de q pasa a ser el siguiente de p: p queda fuera "
             "de la cadena";
    case Sentencia::borVuelveQ:
      return "devuelve q: el nodo anterior al quitado";
    case Sentencia::encMientras:
      if (!enNodo) {
        return "p es null: sale del bucle; ningún nodo tiene " + xs;
      }
      return marco.info == x ? v + " = " + xs + ": sale del bucle"
                             : v + " ≠ " + xs + ": entra en el bucle";
    case Sentencia::encVuelve:
      return enNodo ? "devuelve p: el nodo con " + xs : "devuelve null";
    case Sentencia::ultFin:
      return "sale de insUltimo";
    case Sentencia::ordFin:
      return "sale de exiOrden";
    case Sentencia::borFin:
      return "sale de loBorramos";
    case Sentencia::encFin:
      return paso.operacion.orden == Orden::loBorramos
                 ? "sale de loEncuentro y vuelve a loBorramos"
                 : "sale de loEncuentro";
  }
  return {};
}

std::string paradaEscrita(const Paso& paso, std::size_t k) {
  std::string texto = sentenciaEscrita(paso, paso.recorrido[k]);
  const std::string punteros = punterosEscritos(paso, trasLinea(paso, k));
  if (!punteros.empty()) {
    juntar(texto, " — ahora ", punteros);
  }
  return texto;
}

std::string marcaElididos(int cuenta, std::string_view uno,
                          std::string_view varios) {
  std::string marca;
  return ponerMarcaElididos(marca, cuenta, uno, varios);
}

std::string& ponerMarcaElididos(std::string& texto, int cuenta,
                                std::string_view uno, std::string_view varios) {
  // Groups of three digits, split by a period.
  char cifras[16];
  const std::string_view escritas(
      cifras,
      static_cast<std::size_t>(
          std::to_chars(cifras, std::end(cifras), cuenta).ptr - cifras));
  texto += "… ";
  for (std::size_t i = 0; i < escritas.size(); ++i) {
    if (i > 0 && (escritas.size() - i) % 3 == 0) {
      texto += '.';
    }
    texto += escritas[i];
  }
  return juntar(texto, " ", cuenta == 1 ? uno : varios, " …");
}

}  // namespace traza
