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
  // A type of its own lets poner tell a position from a plain number: both are int, and
  // overloading picks the ".º" form by the type.
  int posicion;
};

// The pieces a sentence is put together from, each appended to `texto` as
// it is written: a text, a number, an ordinal, a node as "[v|c]". A
// sentence so built takes one string, not one for each piece.
void poner(std::string& texto, std::string_view parte) { texto += parte; }
// Takes the int and 16-bit values too, by conversion. The longest long long has 20 characters with
// its sign, so the 24 bytes suffice and the result of to_chars needs no error check.
void poner(std::string& texto, long long n) {
  char cifras[24];
  const char* fin = std::to_chars(cifras, std::end(cifras), n).ptr;
  texto.append(cifras, static_cast<std::size_t>(fin - cifras));
}
void poner(std::string& texto, Ordinal o) {
  poner(texto, o.posicion);
  texto += ".º";
}
void poner(std::string& texto, const NodoVisto& n) {
  char escrito[kNodoMayor];
  texto.append(escrito, ponerNodo(escrito, n));
}
// The fold runs poner on the pieces from left to right. It gives back the string it was handed, so
// a caller can append and return in one expression.
template <class... Partes>
std::string& juntar(std::string& texto, const Partes&... partes) {
  (poner(texto, partes), ...);
  return texto;
}

// Why exiOrden gave FALSE: where its search stopped and why, and where the
// new node goes.
std::string exiOrdenFalso(const Paso& paso) {
  // Only meant for a step that linked a new node: the wording follows from where that node went.
  const std::string x = valor(paso.operacion.x);
  if (!paso.parada) {
    return "la lista estaba vacía: se enlaza un nodo nuevo";
  }
  std::string texto;
  // With the chain 2, 5, 9, x = 1 gives nuevo 1, in front; x = 12 gives nuevo 4, which is
  // largoAntes + 1, at the end; x = 7 gives nuevo 3, in front of the 9 where the search stopped.
  // The last branch may read *paso.parada because an empty one has returned above.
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
  // This can happen when the chain is not in ascending order: in 2, 9, 7 a search for 7 stops at
  // the 9 and never gets to the 7 behind it.
  if (paso.masAdelante) {
    texto += "; hay un " + x + " más adelante, que la búsqueda no alcanza";
  }
  return texto;
}

}  // namespace

// Needs kNodoMayor bytes at `en` and writes no terminating null: the pointer given back, one past
// the ']', is how the caller knows the length. The results of to_chars are not checked, so
// kNodoMayor has to fit the widest node.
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
  // juntar gives a reference to the local string; the return type makes it a copy before the local
  // is destroyed.
  return juntar(texto, n);
}

std::string ordinal(int posicion) {
  std::string texto;
  return juntar(texto, Ordinal{posicion});
}

// An empty Lugar stands for a pointer on no node, hence "null".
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
    // The separator is empty for the first value and ", " from then on. A count is written unless
    // it is 1, so the values 3 with count 1 and 5 with count 2 come out as "(3, 5(2))".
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
  // There is no default, so a compiler that warns about unhandled enumerators points here when
  // Orden grows. Operations that give nothing back yield an empty string.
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
      // The value was there in both cases; an empty subida means that its count stayed at 32767,
      // the largest a 16-bit count can hold.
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
    // A null result has two causes, and quitado tells them apart. With the chain 4, 7, removing 7
    // gives the node of 4; removing 4 gives null with quitado set, since nothing stood before it;
    // removing 9 gives null with quitado empty.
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
  // The text may already hold something, so the length at entry, not emptiness, tells whether a
  // change has been written. The lambda uses it to put "; " between changes but not before the
  // first.
  const std::size_t desde = texto.size();
  const auto parte = [&](const auto&... p) {
    juntar(texto, texto.size() == desde ? "" : "; ", p...);
  };
  // One linked node is shown with the value and count the operation gave for it, so valores must
  // not be empty here; several are summed up as a range that starts at the 1.º.
  if (paso.enlazados == 1) {
    const Contado& v = paso.operacion.valores.front();
    parte("se enlaza un nodo nuevo ", NodoVisto{1, v.info, v.cuenta},
          " como 1.º nodo");
  } else if (paso.enlazados > 1) {
    parte("se enlazan ", paso.enlazados, " nodos nuevos, del 1.º al ",
          Ordinal{paso.enlazados});
  }
  // A node linked by a single insertion starts with count 1, so the count is written as a constant
  // and the value comes from x.
  if (paso.nuevo) {
    parte("se enlaza un nodo nuevo ",
          NodoVisto{*paso.nuevo, paso.operacion.x, 1}, " como ",
          Ordinal{*paso.nuevo}, " nodo");
  }
  // Nothing is said unless nodoEn finds a node for subida; the count shown is the one that node
  // has in paso.cadena.
  if (const auto n = nodoEn(paso.cadena, paso.subida)) {
    parte("sube la cuenta del ", Ordinal{n->posicion}, " nodo: ", *n);
  }
  if (paso.quitado) {
    parte("se quita y libera ", *paso.quitado, ", que era el ",
          Ordinal{paso.quitado->posicion}, " nodo");
  }
  // enlace has three states: 0 is raiz itself, a larger number is the node whose link changed, and
  // empty is no link changed. Comparing an empty optional with 0 gives false, so this test does
  // not mistake empty for raiz.
  if (paso.enlace == 0) {
    parte("cambia raiz");
  } else if (paso.enlace) {
    parte("cambia el enlace del ", Ordinal{*paso.enlace}, " nodo");
  }
  // Reached with nothing appended when no change applies, as after a search; the reader then gets
  // a sentence and not a blank.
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
  // Positions alone cannot tell whether q moved, because linking or removing a node in front of it
  // shifts its number. The old position is first carried over the step: q on the 2.º node with a
  // new node linked in front is the same node, now the 3.º. Only when that does not match the new
  // position does the text say that q moved.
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

// The names are chosen by the step's operation, so while loBorramos runs loEncuentro the pointers
// are still called p and q.
std::string_view nombrePuntero(Orden orden, bool primero) {
  if (orden == Orden::exiOrden) {
    return primero ? "p1" : "p2";
  }
  return primero ? "p" : "q";
}

namespace {

// Appends where the pointer `p`, called `nombre`, stands.
void ponerPuntero(std::string& texto, std::string_view nombre,
                  const Puntero& p) {
  // Writes the state and, for a node in the chain, its ordinal. A loose or freed node gets no
  // ordinal, since it no longer has a place in the chain.
  texto += nombre;
  switch (p.es) {
    case Puntero::Es::sinValor:
      texto += " sin valor";
      return;
    case Puntero::Es::nulo:
      texto += " es null";
      return;
    case Puntero::Es::nodo:
      juntar(texto, " en el ", Ordinal{p.posicion}, " nodo");
      return;
    case Puntero::Es::suelto:
      texto += " en el nodo quitado de la cadena";
      return;
    case Puntero::Es::liberado:
      texto += " en el nodo ya liberado";
      return;
  }
}

// Appends punterosEscritos's text.
void ponerPunteros(std::string& texto, const Paso& paso, const Marco& marco) {
  const Orden orden = paso.operacion.orden;
  const std::size_t desde = texto.size();
  // A pointer that has no value yet is left out, so the text stays empty when neither has one;
  // ponerParada relies on that.
  if (marco.p.es != Puntero::Es::sinValor) {
    ponerPuntero(texto, nombrePuntero(orden, true), marco.p);
    // info and cuenta belong to p's node, so q is written without them. They are shown for a node
    // taken out of the chain but not for one already freed.
    if (marco.p.es == Puntero::Es::nodo || marco.p.es == Puntero::Es::suelto) {
      juntar(texto, " ", NodoVisto{marco.p.posicion, marco.info, marco.cuenta});
    }
  }
  if (marco.q.es != Puntero::Es::sinValor) {
    // Compares with the length at entry, so the comma appears only after p was written and not
    // after text the caller had put there.
    if (texto.size() != desde) {
      texto += ", ";
    }
    ponerPuntero(texto, nombrePuntero(orden, false), marco.q);
  }
}

}  // namespace

std::string punterosEscritos(const Paso& paso, const Marco& marco) {
  std::string texto;
  ponerPunteros(texto, paso, marco);
  return texto;
}

namespace {

// What a stop's sentence turns on, besides its statement: a test of the step
// and the stop.
using Prueba = bool (*)(const Paso&, const Marco&);

// The sentence given when none of its statement's tests before it holds.
constexpr Prueba siempre = nullptr;

// Of the step: vacia gave 1; the chain before it had no nodes.
bool daUno(const Paso& paso, const Marco&) { return paso.vacia != 0; }
// Looks at the length before the step, so the answer is the same at every stop, even after a node
// has been linked.
bool sinNodos(const Paso& paso, const Marco&) { return paso.largoAntes == 0; }
// Of the stop: where p (p1) and q stand.
bool enNodo(const Paso&, const Marco& m) { return m.p.es == Puntero::Es::nodo; }
bool fueraDeNodo(const Paso& paso, const Marco& m) { return !enNodo(paso, m); }
// Holds for the stops of a search, which come before the step changes the chain; largoAntes is
// then still the position of the last node.
bool enElUltimo(const Paso& paso, const Marco& m) {
  return m.p.posicion == paso.largoAntes;
}
bool enRaiz(const Paso&, const Marco& m) { return m.p.posicion == 1; }
// borSiQ comes after borRaiz has taken p's node out of the chain. At that point a q on a loose
// node can only be on p's, so no comparison of positions is needed.
bool qEsP(const Paso&, const Marco& m) { return m.q.es == Puntero::Es::suelto; }
// The value at p (p1) against x.
bool igual(const Paso& paso, const Marco& m) {
  return m.info == paso.operacion.x;
}
bool mayor(const Paso& paso, const Marco& m) {
  return m.info > paso.operacion.x;
}
bool menor(const Paso& paso, const Marco& m) {
  return m.info < paso.operacion.x;
}
// The count at p1 against its cap; who called loEncuentro.
bool bajoTope(const Paso&, const Marco& m) {
  return m.cuenta < std::numeric_limits<std::int16_t>::max();
}
// loEncuentro runs by itself or inside loBorramos; the step's operation tells which, and so where
// encFin returns to.
bool bajoLoBorramos(const Paso& paso, const Marco&) {
  return paso.operacion.orden == Orden::loBorramos;
}

// A piece a sentence names between braces, "{x}", and what it writes.
struct Pieza {
  std::string_view nombre;
  // A plain function pointer, which a lambda without captures converts to; that keeps the table
  // constexpr, so it can be checked while compiling.
  void (*poner)(std::string& texto, const Paso& paso, const Marco& marco);
};

constexpr Pieza kPiezas[] = {
    // The operation's value.
    {"x", [](std::string& t, const Paso& paso,
             const Marco&) { poner(t, paso.operacion.x); }},
    // The value and the count of the node at p (p1), and the count raised.
    {"v",
     [](std::string& t, const Paso&, const Marco& m) { poner(t, m.info); }},
    {"c",
     [](std::string& t, const Paso&, const Marco& m) { poner(t, m.cuenta); }},
    {"c+1",
     [](std::string& t, const Paso&, const Marco& m) {
       // A count of 3 is written as 4. The table names this piece only for ordSube, the statement
       // that raises a count ordSiTope found below the cap, so the sum fits in 16 bits there.
       poner(t, static_cast<std::int16_t>(m.cuenta + 1));
     }},
    // The node at p, "[v|c]", and the node linked in, "[x|1]".
    {"nodo",
     [](std::string& t, const Paso&, const Marco& m) {
       // The position 0 is never seen: ponerNodo writes just the value and the count.
       poner(t, NodoVisto{0, m.info, m.cuenta});
     }},
    {"nuevo",
     [](std::string& t, const Paso& paso, const Marco&) {
       poner(t, NodoVisto{0, paso.operacion.x, 1});
     }},
    // Where p (p1) stands, "el 3.º nodo" or "null", and where its next
    // stands, nothing when p is on no node: p is on one whenever it advances.
    {"p",
     [](std::string& t, const Paso& paso, const Marco& m) {
       enNodo(paso, m) ? juntar(t, "el ", Ordinal{m.p.posicion}, " nodo")
                       : juntar(t, "null");
     }},
    {"siguiente",
     [](std::string& t, const Paso& paso, const Marco& m) {
       if (enNodo(paso, m)) {
         // With three nodes, p on the 2.º gives "el 3.º nodo" and p on the 3.º gives "null". The
         // length before the step serves because p advances before the chain is changed.
         m.p.posicion < paso.largoAntes
             ? juntar(t, "el ", Ordinal{m.p.posicion + 1}, " nodo")
             : juntar(t, "null");
       }
     }},
    // The ordinal of p's node alone, "3.º".
    {"lugar", [](std::string& t, const Paso&,
                 const Marco& m) { poner(t, Ordinal{m.p.posicion}); }},
};

// What each statement does, about to run: the first row of the stop's
// statement whose test holds, with its pieces written in. A statement's rows
// stand together, in the order of lista.h, the last of them taken always.
struct Frase {
  Sentencia sentencia;
  // Null, which is siempre, marks the row taken when the tests above it fail.
  Prueba si;
  std::string_view texto;
};

// The order of rows within a statement is part of their meaning. For ordMientras, enElUltimo comes
// after igual and mayor, so its row is reached only with a value less than x: in 2, 5 with x = 7,
// the stop at 2 falls to the last row and enters the loop, and the stop at 5 takes enElUltimo and
// leaves it. For encMientras, fueraDeNodo comes first because there is no value to compare when p
// is null. A new statement needs its rows at its place in Sentencia.
constexpr Frase kFrases[] = {
    {Sentencia::vacia, daUno, "raiz es null: devuelve 1"},
    {Sentencia::vacia, siempre, "raiz no es null: devuelve 0"},
    {Sentencia::insPrimero, siempre,
     "un nodo nuevo {nuevo} que apunta al que era el primero pasa a ser raiz"},
    // insUltimo
    {Sentencia::ultSiVacia, sinNodos, "la lista está vacía: entra"},
    {Sentencia::ultSiVacia, siempre, "la lista no está vacía: sigue"},
    {Sentencia::ultRaiz, siempre,
     "raiz pasa a ser un nodo nuevo {nuevo}, sin siguiente"},
    {Sentencia::ultVuelve, siempre, "vuelve; q no se tocó"},
    {Sentencia::ultP, sinNodos, "p toma raiz: null"},
    {Sentencia::ultP, siempre, "p toma raiz: el 1.º nodo"},
    {Sentencia::ultMientras, enNodo, "p no es null: entra en el bucle"},
    {Sentencia::ultMientras, siempre,
     "p es null: sale del bucle; q está en el último nodo"},
    {Sentencia::ultQ, siempre, "q toma p: {p}"},
    {Sentencia::ultAvanza, siempre, "p avanza a su siguiente: {siguiente}"},
    {Sentencia::ultEnlaza, siempre,
     "q está en el último nodo: su siguiente pasa a ser un nodo nuevo "
     "{nuevo}"},
    {Sentencia::ultFin, siempre, "sale de insUltimo"},
    // exiOrden
    {Sentencia::ordSiVacia, sinNodos, "la lista está vacía: entra"},
    {Sentencia::ordSiVacia, siempre, "la lista no está vacía: sigue"},
    {Sentencia::ordRaizSola, siempre,
     "raiz pasa a ser un nodo nuevo {nuevo}, sin siguiente"},
    {Sentencia::ordVuelveSola, siempre,
     "devuelve FALSE: {x} no estaba y se enlazó un nodo nuevo"},
    {Sentencia::ordSiMayor, mayor,
     "el 1.º valor, {v}, es mayor que {x}: el nodo nuevo va delante"},
    {Sentencia::ordSiMayor, siempre,
     "el 1.º valor, {v}, no es mayor que {x}: sigue"},
    {Sentencia::ordRaizDelante, siempre,
     "raiz pasa a ser un nodo nuevo {nuevo} que apunta al que era el primero"},
    {Sentencia::ordVuelveDelante, siempre,
     "devuelve FALSE: {x} no estaba y se enlazó un nodo nuevo"},
    {Sentencia::ordP1, siempre, "p1 toma raiz: el 1.º nodo"},
    {Sentencia::ordP2, siempre, "p2 empieza en null"},
    {Sentencia::ordMientras, igual,
     "{v} = {x}: sale del bucle; p1 está en el primer valor que no es menor "
     "que {x}"},
    {Sentencia::ordMientras, mayor,
     "{v} > {x}: sale del bucle; p1 está en el primer valor que no es menor "
     "que {x}"},
    {Sentencia::ordMientras, enElUltimo,
     "{v} < {x} pero p1 es el último nodo: sale del bucle"},
    {Sentencia::ordMientras, siempre,
     "{v} < {x} y p1 tiene siguiente: entra en el bucle"},
    {Sentencia::ordP2Sigue, siempre, "p2 toma p1: {p}"},
    {Sentencia::ordP1Sigue, siempre, "p1 avanza a su siguiente: {siguiente}"},
    {Sentencia::ordSiIgual, igual, "{v} = {x}: {x} ya estaba"},
    {Sentencia::ordSiIgual, siempre, "{v} ≠ {x}: {x} no está en p1"},
    {Sentencia::ordSiTope, bajoTope, "la cuenta, {c}, no llegó al tope: sube"},
    {Sentencia::ordSiTope, siempre,
     "la cuenta ya está en {c}, el tope: no sube"},
    {Sentencia::ordSube, siempre, "la cuenta de p1 sube de {c} a {c+1}"},
    {Sentencia::ordVuelveTrue, siempre, "devuelve TRUE: {x} ya estaba"},
    {Sentencia::ordSiMenor, menor,
     "{v} < {x}: todos los valores son menores; el nuevo irá al final"},
    {Sentencia::ordSiMenor, siempre, "{v} > {x}: el nuevo irá delante de p1"},
    {Sentencia::ordP2Ultimo, siempre, "p2 toma p1: {p}"},
    {Sentencia::ordP1Nulo, siempre, "p1 pasa a null"},
    {Sentencia::ordEnlaza, enNodo,
     "el siguiente de p2 pasa a ser un nodo nuevo {nuevo} que apunta al "
     "{lugar} nodo"},
    {Sentencia::ordEnlaza, siempre,
     "el siguiente de p2 pasa a ser un nodo nuevo {nuevo} que apunta a null"},
    {Sentencia::ordVuelveFalse, siempre,
     "devuelve FALSE: {x} no estaba y se enlazó un nodo nuevo"},
    {Sentencia::ordFin, siempre, "sale de exiOrden"},
    // loBorramos
    {Sentencia::borLlama, siempre, "busca {x} con loEncuentro"},
    {Sentencia::borSiNulo, enNodo, "p no es null: encontró {x}"},
    {Sentencia::borSiNulo, siempre, "p es null: ningún nodo tiene {x}"},
    {Sentencia::borVuelveNulo, siempre, "devuelve null; la cadena no cambia"},
    {Sentencia::borSiRaiz, enRaiz, "p es raiz: se quita el 1.º nodo"},
    {Sentencia::borSiRaiz, siempre, "p no es raiz: tiene un anterior, q"},
    {Sentencia::borRaiz, siempre,
     "raiz pasa al siguiente de p: p queda fuera de la cadena"},
    {Sentencia::borSiQ, qEsP, "q es p: q pasará a null"},
    {Sentencia::borSiQ, siempre, "q no es p: q se queda"},
    {Sentencia::borQNulo, siempre, "q pasa a null"},
    {Sentencia::borLiberaPrimero, siempre, "libera el nodo de p, {nodo}"},
    {Sentencia::borVuelvePrimero, siempre,
     "devuelve null: el nodo quitado no tenía anterior"},
    {Sentencia::borEnlaza, siempre,
     "el siguiente de q pasa a ser el siguiente de p: p queda fuera de la "
     "cadena"},
    {Sentencia::borLibera, siempre, "libera el nodo de p, {nodo}"},
    {Sentencia::borVuelveQ, siempre, "devuelve q: el nodo anterior al quitado"},
    {Sentencia::borFin, siempre, "sale de loBorramos"},
    // loEncuentro
    {Sentencia::encP, sinNodos, "p toma raiz: null"},
    {Sentencia::encP, siempre, "p toma raiz: el 1.º nodo"},
    {Sentencia::encMientras, fueraDeNodo,
     "p es null: sale del bucle; ningún nodo tiene {x}"},
    {Sentencia::encMientras, igual, "{v} = {x}: sale del bucle"},
    {Sentencia::encMientras, siempre, "{v} ≠ {x}: entra en el bucle"},
    {Sentencia::encQ, siempre, "q toma p: {p}"},
    {Sentencia::encAvanza, siempre, "p avanza a su siguiente: {siguiente}"},
    {Sentencia::encVuelve, enNodo, "devuelve p: el nodo con {x}"},
    {Sentencia::encVuelve, siempre, "devuelve null"},
    {Sentencia::encFin, bajoLoBorramos,
     "sale de loEncuentro y vuelve a loBorramos"},
    {Sentencia::encFin, siempre, "sale de loEncuentro"},
};

// Gives null for an unknown name. piezasConocidas turns that into a failed build, which is why
// ponerSentencia can use the result without a test.
constexpr const Pieza* pieza(std::string_view nombre) {
  for (const Pieza& p : kPiezas) {
    if (p.nombre == nombre) {
      return &p;
    }
  }
  return nullptr;
}

// Every statement has rows, together, in lista.h's order, and only its last
// row is taken always; every piece a row names is one of kPiezas.
constexpr bool frasesEnOrden() {
  // i is the next row not yet accounted for; each turn of the loop below must use up exactly the
  // rows of one statement. The vacia rows, for example, are one with a test and one without.
  std::size_t i = 0;
  // Casting s to Sentencia needs the enumerators to run from 0 without gaps and encFin to be the
  // last; one added after it would not be checked.
  for (int s = 0; s <= static_cast<int>(Sentencia::encFin); ++s) {
    if (i == std::size(kFrases) ||
        kFrases[i].sentencia != static_cast<Sentencia>(s)) {
      return false;
    }
    for (; kFrases[i].si != siempre; ++i) {
      // A row with a test must be followed by another of its statement, or there would be no
      // sentence for a stop where the test fails. Checking the end first keeps i + 1 within the
      // table.
      if (i + 1 == std::size(kFrases) ||
          kFrases[i + 1].sentencia != kFrases[i].sentencia) {
        return false;
      }
    }
    // Steps over the row without a test. A further row of the same statement would then be met
    // where the next one is expected, and be refused.
    ++i;
  }
  // Rows left over after the last statement make the check fail too.
  return i == std::size(kFrases);
}
constexpr bool piezasConocidas() {
  for (const Frase& f : kFrases) {
    for (std::size_t abre = f.texto.find('{'); abre != std::string_view::npos;
         abre = f.texto.find('{', abre + 1)) {
      const std::size_t cierra = f.texto.find('}', abre);
      // A brace that is never closed is refused before its position is used to cut out the name.
      if (cierra == std::string_view::npos ||
          pieza(f.texto.substr(abre + 1, cierra - abre - 1)) == nullptr) {
        return false;
      }
    }
  }
  return true;
}
// These two stop the build when the tables disagree; ponerSentencia depends on both at run time.
static_assert(frasesEnOrden());
static_assert(piezasConocidas());

}  // namespace

namespace {

// Appends sentenciaEscrita's text.
void ponerSentencia(std::string& texto, const Paso& paso, const Marco& marco) {
  const Frase* f =
      std::find_if(std::begin(kFrases), std::end(kFrases), [&](const Frase& f) {
        // A null test is looked at before the call, since calling it would be undefined. The first
        // match wins, so rows with a test get their chance before the one without.
        return f.sentencia == marco.sentencia && (!f.si || f.si(paso, marco));
      });
  if (f == std::end(kFrases)) {
    // The checked table has a row for each value up to encFin, so this is left for a value outside
    // them: nothing is appended.
    return;
  }
  for (std::string_view resto = f->texto; !resto.empty();) {
    // With no brace left, find gives npos and min turns it into the length, so the rest is copied
    // whole and the loop ends. For "q toma p: {p}" the first 10 characters are copied, then the
    // name "p" is cut from "{p}" and its piece written, and removing cierra + 1 = 3 characters
    // leaves nothing.
    const std::size_t abre = std::min(resto.find('{'), resto.size());
    texto += resto.substr(0, abre);
    resto.remove_prefix(abre);
    if (!resto.empty()) {
      const std::size_t cierra = resto.find('}');
      pieza(resto.substr(1, cierra - 1))->poner(texto, paso, marco);
      resto.remove_prefix(cierra + 1);
    }
  }
}

}  // namespace

std::string sentenciaEscrita(const Paso& paso, const Marco& marco) {
  std::string texto;
  ponerSentencia(texto, paso, marco);
  return texto;
}

// The sentence is worded from the stop as it was before its line ran, the pointers from trasLinea,
// after it. k must be a valid index into paso.recorrido.
std::string& ponerParada(std::string& texto, const Paso& paso, std::size_t k) {
  ponerSentencia(texto, paso, paso.recorrido[k]);
  // Two lengths are kept: this one, to cut the text back to, and the one after " — ahora ", to see
  // whether any pointer was written behind it.
  const std::size_t antes = texto.size();
  texto += " — ahora ";
  const std::size_t desde = texto.size();
  ponerPunteros(texto, paso, trasLinea(paso, k));
  if (texto.size() == desde) {
    texto.resize(antes);  // no pointer has a value yet
  }
  return texto;
}

std::string paradaEscrita(const Paso& paso, std::size_t k) {
  std::string texto;
  return ponerParada(texto, paso, k);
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
  // An int takes at most 11 characters with its sign, so the 16 bytes suffice. The view points
  // into cifras and is valid only while that array lives.
  const std::string_view escritas(
      cifras,
      static_cast<std::size_t>(
          std::to_chars(cifras, std::end(cifras), cuenta).ptr - cifras));
  texto += "… ";
  for (std::size_t i = 0; i < escritas.size(); ++i) {
    // A period goes before a digit when the digits left, itself included, are a multiple of three:
    // in 12345, i = 2 leaves 3 and gives "12.345". The test i > 0 keeps 123 from starting with a
    // period.
    if (i > 0 && (escritas.size() - i) % 3 == 0) {
      texto += '.';
    }
    texto += escritas[i];
  }
  // The singular is used for exactly 1, so a count of 0 takes `varios`.
  return juntar(texto, " ", cuenta == 1 ? uno : varios, " …");
}

}  // namespace traza
