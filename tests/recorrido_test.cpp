// SPDX-License-Identifier: MIT
// Tests of what each step gives, changes and does to q, on chains made for
// each case, and of the sentences that say it. The frames themselves are
// compared with gdb's stops in paradas_test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <listas/lista.h>

#include "ayuda.h"
#include "frases.h"
#include "fuente.h"
#include "paso.h"

using namespace traza;

namespace {

// Positions are optional and count from 1, so N must not be confused with 0: in `enlace` 0 is a
// real answer, meaning that raiz itself was changed.
constexpr Lugar N = std::nullopt;  // a null pointer

// Keeps only the value and count of each node, in order, and drops whatever else a node carries,
// such as its position. The result has the same shape as what cadena(l) and unaVez() give, so a
// recorded chain, the live list and an expected chain can be compared with a plain ==.
Cadena valores(const std::vector<NodoVisto>& nodos) {
  Cadena c;
  for (const NodoVisto& n : nodos) {
    c.emplace_back(n.info, n.cuenta);
  }
  return c;
}

// One operation on one starting chain, with everything its Paso and sentences must say. Positions
// count from 1 but not all in the same chain: qAntes and quitado refer to the chain before, while
// q and nuevo refer to the chain after. Linking 5 into 2,4,6 with q on the 6 thus takes q from 3
// to 4, though q still points to the same node.
struct CasoRecorrido {
  const char* nombre;
  std::vector<int> valores;  // the chain before, each counted once
  Lugar qAntes;              // where q stands before (distinct values)
  Orden orden;
  int x;
  // May be left empty when the chain keeps its nodes; the test then takes `valores` instead,
  // provided `quitado` is N. A case that removes the only node must therefore set `quitado`, or
  // its empty chain would be read as an unchanged one.
  std::vector<int> despues;  // the chain after, each counted once
  Lugar q;
  // The node the operation returns. For loBorramos that is the node before the removed one, so
  // removing the first node gives N here although `quitado` is 1; only `quitado` tells that from a
  // value that was not found.
  Lugar dado;
  Lugar nuevo;
  // The node whose count rose, N when none did. A rise and a new node exclude each other in these
  // rows: exiOrden either finds the value and sets this, or links a node and sets `nuevo` and
  // `enlace`.
  Lugar subida;
  // Where the changed link lives: 0 for raiz, k for the link of the k-th node, N when no link
  // changes. A node linked in at position k changes link k-1: in 1,3,5 a new 4 becomes the 3rd
  // node, so the link of the 2nd changes.
  Lugar enlace;
  Lugar quitado;  // its position before
  std::string resultado;
  std::string cambios;
  std::string cursor;
};

// Builds a fresh list for each row, applies one operation, and checks the result three ways: the
// fields of the Paso, the list itself, and the sentences derived from the Paso. A failure in the
// fields usually explains one in the sentences below it, so read the first mismatch first.
TEST(RecorridoTest, EachStepGivesItsResultChangesAndSentences) {
  using O = Orden;
  // Rows are grouped by operation, and each group starts with the empty list, then varies where
  // the value is and where q stood. The unsorted rows pin down that exiOrden stops at the first
  // value not less than x: with 1,5,3 and x = 3 it passes 1, stops at 5 and links a second 3 as
  // the 2nd node, giving 1,3,5,3, without reaching the 3 at the end.
  const CasoRecorrido casos[] = {
      // insUltimo: p walks to null, q trails it.
      {.nombre = "insUltimo, empty list",
       .valores = {},
       .qAntes = N,
       .orden = O::insUltimo,
       .x = 5,
       .despues = {5},
       .q = N,
       .dado = N,
       .nuevo = 1,
       .subida = N,
       .enlace = 0,
       .quitado = N,
       .resultado = "",
       .cambios = "se enlaza un nodo nuevo [5|1] como 1.º nodo; cambia raiz",
       .cursor = "q sigue en null"},
      {.nombre = "insUltimo, q null",
       .valores = {1, 2, 3},
       .qAntes = N,
       .orden = O::insUltimo,
       .x = 9,
       .despues = {1, 2, 3, 9},
       .q = 3,
       .dado = N,
       .nuevo = 4,
       .subida = N,
       .enlace = 3,
       .quitado = N,
       .resultado = "",
       .cambios =
           "se enlaza un nodo nuevo [9|1] como 4.º nodo; cambia el enlace del "
           "3.º nodo",
       .cursor = "q pasa de null al 3.º nodo"},
      {.nombre = "insUltimo, q on the 2nd node",
       .valores = {1, 2, 3},
       .qAntes = 2,
       .orden = O::insUltimo,
       .x = 9,
       .despues = {1, 2, 3, 9},
       .q = 3,
       .dado = N,
       .nuevo = 4,
       .subida = N,
       .enlace = 3,
       .quitado = N,
       .resultado = "",
       .cambios =
           "se enlaza un nodo nuevo [9|1] como 4.º nodo; cambia el enlace del "
           "3.º nodo",
       .cursor = "q pasa del 2.º nodo al 3.º nodo"},
      {.nombre = "insUltimo, q already on the last node",
       .valores = {1, 2},
       .qAntes = 2,
       .orden = O::insUltimo,
       .x = 0,
       .despues = {1, 2, 0},
       .q = 2,
       .dado = N,
       .nuevo = 3,
       .subida = N,
       .enlace = 2,
       .quitado = N,
       .resultado = "",
       .cambios =
           "se enlaza un nodo nuevo [0|1] como 3.º nodo; cambia el enlace del "
           "2.º nodo",
       .cursor = "q se queda en el 2.º nodo"},
      // exiOrden: p1 under test, p2 behind it; q is never moved.
      {.nombre = "exiOrden, empty list",
       .valores = {},
       .qAntes = N,
       .orden = O::exiOrden,
       .x = 4,
       .despues = {4},
       .q = N,
       .dado = N,
       .nuevo = 1,
       .subida = N,
       .enlace = 0,
       .quitado = N,
       .resultado = "FALSE (la lista estaba vacía: se enlaza un nodo nuevo)",
       .cambios = "se enlaza un nodo nuevo [4|1] como 1.º nodo; cambia raiz",
       .cursor = "q sigue en null"},
      {.nombre = "exiOrden, at the first node",
       .valores = {2, 4, 6},
       .qAntes = 3,
       .orden = O::exiOrden,
       .x = 2,
       .despues = {},
       .q = 3,
       .dado = N,
       .nuevo = N,
       .subida = 1,
       .enlace = N,
       .quitado = N,
       .resultado = "TRUE (ya estaba: sube su cuenta)",
       .cambios = "sube la cuenta del 1.º nodo: [2|2]",
       .cursor = "q se queda en el 3.º nodo"},
      {.nombre = "exiOrden, in the middle",
       .valores = {2, 4, 6},
       .qAntes = N,
       .orden = O::exiOrden,
       .x = 4,
       .despues = {},
       .q = N,
       .dado = N,
       .nuevo = N,
       .subida = 2,
       .enlace = N,
       .quitado = N,
       .resultado = "TRUE (ya estaba: sube su cuenta)",
       .cambios = "sube la cuenta del 2.º nodo: [4|2]",
       .cursor = "q sigue en null"},
      {.nombre = "exiOrden, at the last node",
       .valores = {2, 4, 6},
       .qAntes = 1,
       .orden = O::exiOrden,
       .x = 6,
       .despues = {},
       .q = 1,
       .dado = N,
       .nuevo = N,
       .subida = 3,
       .enlace = N,
       .quitado = N,
       .resultado = "TRUE (ya estaba: sube su cuenta)",
       .cambios = "sube la cuenta del 3.º nodo: [6|2]",
       .cursor = "q se queda en el 1.º nodo"},
      {.nombre = "exiOrden, absent, linked in the middle; q shifts",
       .valores = {2, 4, 6},
       .qAntes = 3,
       .orden = O::exiOrden,
       .x = 5,
       .despues = {2, 4, 5, 6},
       .q = 4,
       .dado = N,
       .nuevo = 3,
       .subida = N,
       .enlace = 2,
       .quitado = N,
       .resultado =
           "FALSE (la búsqueda se detuvo en el 3.º nodo, el primero que no es "
           "menor que 5: se enlaza un nodo nuevo delante de él)",
       .cambios =
           "se enlaza un nodo nuevo [5|1] como 3.º nodo; cambia el enlace del "
           "2.º nodo",
       .cursor = "q se queda en el mismo nodo, que ahora es el 4.º"},
      {.nombre = "exiOrden, absent, greater than every value",
       .valores = {2, 4, 6},
       .qAntes = 3,
       .orden = O::exiOrden,
       .x = 9,
       .despues = {2, 4, 6, 9},
       .q = 3,
       .dado = N,
       .nuevo = 4,
       .subida = N,
       .enlace = 3,
       .quitado = N,
       .resultado = "FALSE (todos los valores son menores que 9: se enlaza un "
                    "nodo nuevo al "
                    "final)",
       .cambios =
           "se enlaza un nodo nuevo [9|1] como 4.º nodo; cambia el enlace del "
           "3.º nodo",
       .cursor = "q se queda en el 3.º nodo"},
      {.nombre = "exiOrden, smaller than the first value",
       .valores = {2, 4, 6},
       .qAntes = 1,
       .orden = O::exiOrden,
       .x = 1,
       .despues = {1, 2, 4, 6},
       .q = 2,
       .dado = N,
       .nuevo = 1,
       .subida = N,
       .enlace = 0,
       .quitado = N,
       .resultado = "FALSE (el 1.º valor es mayor que 1: se enlaza un nodo "
                    "nuevo delante)",
       .cambios = "se enlaza un nodo nuevo [1|1] como 1.º nodo; cambia raiz",
       .cursor = "q se queda en el mismo nodo, que ahora es el 2.º"},
      {.nombre = "exiOrden, unsorted 3,2,1: goes in front",
       .valores = {3, 2, 1},
       .qAntes = N,
       .orden = O::exiOrden,
       .x = 2,
       .despues = {2, 3, 2, 1},
       .q = N,
       .dado = N,
       .nuevo = 1,
       .subida = N,
       .enlace = 0,
       .quitado = N,
       .resultado = "FALSE (el 1.º valor es mayor que 2: se enlaza un nodo "
                    "nuevo delante; "
                    "hay un 2 más adelante, que la búsqueda no alcanza)",
       .cambios = "se enlaza un nodo nuevo [2|1] como 1.º nodo; cambia raiz",
       .cursor = "q sigue en null"},
      {.nombre = "exiOrden, unsorted 1,5,3 with 3: stops at 5, before the 3",
       .valores = {1, 5, 3},
       .qAntes = N,
       .orden = O::exiOrden,
       .x = 3,
       .despues = {1, 3, 5, 3},
       .q = N,
       .dado = N,
       .nuevo = 2,
       .subida = N,
       .enlace = 1,
       .quitado = N,
       .resultado =
           "FALSE (la búsqueda se detuvo en el 2.º nodo, el primero que no es "
           "menor que 3: se enlaza un nodo nuevo delante de él; hay un 3 más "
           "adelante, que la búsqueda no alcanza)",
       .cambios = "se enlaza un nodo nuevo [3|1] como 2.º nodo; cambia el "
                  "enlace del 1.º "
                  "nodo",
       .cursor = "q sigue en null"},
      {.nombre = "exiOrden, 1,3,5 with 4: stops at 5",
       .valores = {1, 3, 5},
       .qAntes = N,
       .orden = O::exiOrden,
       .x = 4,
       .despues = {1, 3, 4, 5},
       .q = N,
       .dado = N,
       .nuevo = 3,
       .subida = N,
       .enlace = 2,
       .quitado = N,
       .resultado =
           "FALSE (la búsqueda se detuvo en el 3.º nodo, el primero que no es "
           "menor que 4: se enlaza un nodo nuevo delante de él)",
       .cambios =
           "se enlaza un nodo nuevo [4|1] como 3.º nodo; cambia el enlace del "
           "2.º nodo",
       .cursor = "q sigue en null"},
      // loEncuentro: p searches, q trails it from where q stood.
      {.nombre = "loEncuentro, empty list",
       .valores = {},
       .qAntes = N,
       .orden = O::loEncuentro,
       .x = 4,
       .despues = {},
       .q = N,
       .dado = N,
       .nuevo = N,
       .subida = N,
       .enlace = N,
       .quitado = N,
       .resultado = "null (ningún nodo tiene 4)",
       .cambios = "nada en la cadena",
       .cursor = "q sigue en null"},
      {.nombre = "loEncuentro, at the first node",
       .valores = {4, 5, 6},
       .qAntes = 3,
       .orden = O::loEncuentro,
       .x = 4,
       .despues = {},
       .q = 3,
       .dado = 1,
       .nuevo = N,
       .subida = N,
       .enlace = N,
       .quitado = N,
       .resultado = "[4|1], el 1.º nodo",
       .cambios = "nada en la cadena",
       .cursor = "q se queda en el 3.º nodo"},
      {.nombre = "loEncuentro, in the middle",
       .valores = {4, 5, 6},
       .qAntes = 3,
       .orden = O::loEncuentro,
       .x = 5,
       .despues = {},
       .q = 1,
       .dado = 2,
       .nuevo = N,
       .subida = N,
       .enlace = N,
       .quitado = N,
       .resultado = "[5|1], el 2.º nodo",
       .cambios = "nada en la cadena",
       .cursor = "q pasa del 3.º nodo al 1.º nodo"},
      {.nombre = "loEncuentro, at the last node",
       .valores = {4, 5, 6},
       .qAntes = N,
       .orden = O::loEncuentro,
       .x = 6,
       .despues = {},
       .q = 2,
       .dado = 3,
       .nuevo = N,
       .subida = N,
       .enlace = N,
       .quitado = N,
       .resultado = "[6|1], el 3.º nodo",
       .cambios = "nada en la cadena",
       .cursor = "q pasa de null al 2.º nodo"},
      {.nombre = "loEncuentro, absent",
       .valores = {4, 5, 6},
       .qAntes = 1,
       .orden = O::loEncuentro,
       .x = 9,
       .despues = {},
       .q = 3,
       .dado = N,
       .nuevo = N,
       .subida = N,
       .enlace = N,
       .quitado = N,
       .resultado = "null (ningún nodo tiene 9)",
       .cambios = "nada en la cadena",
       .cursor = "q pasa del 1.º nodo al 3.º nodo"},
      // loBorramos: loEncuentro's walk, then the node found is released.
      {.nombre = "loBorramos, empty list",
       .valores = {},
       .qAntes = N,
       .orden = O::loBorramos,
       .x = 4,
       .despues = {},
       .q = N,
       .dado = N,
       .nuevo = N,
       .subida = N,
       .enlace = N,
       .quitado = N,
       .resultado = "null (ningún nodo tiene 4)",
       .cambios = "nada en la cadena",
       .cursor = "q sigue en null"},
      {.nombre = "loBorramos, the first node; q elsewhere shifts",
       .valores = {4, 5, 6},
       .qAntes = 3,
       .orden = O::loBorramos,
       .x = 4,
       .despues = {5, 6},
       .q = 2,
       .dado = N,
       .nuevo = N,
       .subida = N,
       .enlace = 0,
       .quitado = 1,
       .resultado = "null (se quitó el 1.º nodo, que no tiene anterior)",
       .cambios = "se quita y libera [4|1], que era el 1.º nodo; cambia raiz",
       .cursor = "q se queda en el mismo nodo, que ahora es el 2.º"},
      {.nombre = "loBorramos, the first node with q on it: q to null",
       .valores = {4, 5, 6},
       .qAntes = 1,
       .orden = O::loBorramos,
       .x = 4,
       .despues = {5, 6},
       .q = N,
       .dado = N,
       .nuevo = N,
       .subida = N,
       .enlace = 0,
       .quitado = 1,
       .resultado = "null (se quitó el 1.º nodo, que no tiene anterior)",
       .cambios = "se quita y libera [4|1], que era el 1.º nodo; cambia raiz",
       .cursor = "q pasa del 1.º nodo a null"},
      {.nombre = "loBorramos, in the middle",
       .valores = {4, 5, 6},
       .qAntes = 3,
       .orden = O::loBorramos,
       .x = 5,
       .despues = {4, 6},
       .q = 1,
       .dado = 1,
       .nuevo = N,
       .subida = N,
       .enlace = 1,
       .quitado = 2,
       .resultado = "[4|1], el 1.º nodo, el anterior al quitado",
       .cambios =
           "se quita y libera [5|1], que era el 2.º nodo; cambia el enlace del "
           "1.º nodo",
       .cursor = "q pasa del 3.º nodo al 1.º nodo"},
      {.nombre = "loBorramos, the last node",
       .valores = {4, 5, 6},
       .qAntes = N,
       .orden = O::loBorramos,
       .x = 6,
       .despues = {4, 5},
       .q = 2,
       .dado = 2,
       .nuevo = N,
       .subida = N,
       .enlace = 2,
       .quitado = 3,
       .resultado = "[5|1], el 2.º nodo, el anterior al quitado",
       .cambios =
           "se quita y libera [6|1], que era el 3.º nodo; cambia el enlace del "
           "2.º nodo",
       .cursor = "q pasa de null al 2.º nodo"},
      {.nombre = "loBorramos, absent",
       .valores = {4, 5, 6},
       .qAntes = 3,
       .orden = O::loBorramos,
       .x = 9,
       .despues = {},
       .q = 3,
       .dado = N,
       .nuevo = N,
       .subida = N,
       .enlace = N,
       .quitado = N,
       .resultado = "null (ningún nodo tiene 9)",
       .cambios = "nada en la cadena",
       .cursor = "q se queda en el 3.º nodo"},
  };
  for (const CasoRecorrido& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista l;
    armar(l, caso.valores);
    // ponerQ counts nodes from 0 while the table counts from 1, hence the minus one; kNulo stands
    // for a null q. It comes after armar because q can only be put on a node that already exists.
    ponerQ(l, caso.qAntes ? *caso.qAntes - 1 : kNulo);
    // The cast is needed because x is an int in the table, and passing it unconverted inside
    // braces would be a narrowing conversion. The two empty fields are the ones that only other
    // operations fill, such as the legend of imprimir.
    const Operacion op{caso.orden, static_cast<std::int16_t>(caso.x), "", {}};
    const Paso paso = aplicar(op, l);

    // The chain before is read from the Paso after the operation has already changed the list, so
    // this checks that it was recorded in time and not read from the list afterwards.
    EXPECT_EQ(valores(paso.antes), unaVez(caso.valores));
    EXPECT_EQ(paso.largoAntes, static_cast<int>(caso.valores.size()));
    EXPECT_EQ(paso.posicionQAntes, caso.qAntes);
    // An empty `despues` in a case that changes nothing: the same chain, but
    // for the count that rose.
    Cadena despues = unaVez(
        caso.despues.empty() && !caso.quitado ? caso.valores : caso.despues);
    // Every count starts at 1 and one step raises it at most once, so the raised node must hold
    // exactly 2. For example, exiOrden with 4 on 2,4,6 has subida 2, which is index 1 here, and
    // the expected pairs become 2|1, 4|2, 6|1.
    if (caso.subida) {
      despues[static_cast<std::size_t>(*caso.subida - 1)].second = 2;
    }
    // The recorded chain and the live list are compared with the same expectation. Checking only
    // the first would let a Paso describe a change that the list did not undergo; checking only
    // the second would miss a wrong drawing.
    EXPECT_EQ(valores(paso.cadena), despues);
    EXPECT_EQ(cadena(l), despues);
    EXPECT_EQ(paso.posicionQ, caso.q);
    // `dado` holds a whole node, or nothing, while the table keeps only its position, so it is
    // reduced to a Lugar first. The test for presence must come before the access; `quitado` is
    // treated the same way below.
    EXPECT_EQ(paso.dado ? Lugar(paso.dado->posicion) : N, caso.dado);
    EXPECT_EQ(paso.nuevo, caso.nuevo);
    EXPECT_EQ(paso.subida, caso.subida);
    EXPECT_EQ(paso.enlace, caso.enlace);
    EXPECT_EQ(paso.quitado ? Lugar(paso.quitado->posicion) : N, caso.quitado);
    // The three writers get the Paso alone, not the list, so all they say has to be recorded in
    // it. That includes details beyond the changed nodes, such as an equal value further on that
    // the search does not reach.
    EXPECT_EQ(resultadoEscrito(paso), caso.resultado);
    EXPECT_EQ(cambiosEscritos(paso), caso.cambios);
    EXPECT_EQ(cursorEscrito(paso), caso.cursor);
    // Where the walks that move q leave it, at their last stop, is the
    // cursor after.
    if (caso.orden != O::exiOrden && caso.orden != O::insPrimero) {
      ASSERT_FALSE(paso.recorrido.empty());
      // The last stop must already give q in the positions of the chain after. When loBorramos
      // removes the first of 4,5,6 with q on the 6, that stop has to show q at 2, not at the 3 it
      // had before. The assertion above keeps back() from being called on an empty walk.
      EXPECT_EQ(paso.recorrido.back().q, Puntero::en(caso.q));
    }
  }
}

// A count at its cap stays there: the value was there (TRUE), yet nothing
// rises, and the sentence says the count stays at the cap.
TEST(RecorridoTest, ACountAtItsCapStaysAndIsSaidToStay) {
  // The neighbours 2 and 8 are there to show that only the middle count moves. armar leaves each
  // count at 1, so the loop's 32766 calls bring the count of 5 to exactly 32767.
  Lista l;
  armar(l, {2, 5, 8});
  for (int i = 1; i < 32767; ++i) {
    l.exiOrden(5);
  }
  // The rest of the test means nothing unless the count is at the cap, so it stops here if it is
  // not. The parentheses around the Cadena are required: the preprocessor would otherwise split
  // the macro's arguments at the commas inside the braces.
  ASSERT_EQ(cadena(l), (Cadena{{2, 1}, {5, 32767}, {8, 1}}));
  const Paso paso = aplicar({Orden::exiOrden, 5, "", {}}, l);
  // `existia` and `subida` answer different questions. At the cap the value is found but no count
  // rises, so `subida` alone cannot tell whether the value was already there, and the result
  // sentence needs both.
  EXPECT_EQ(paso.existia, TRUE);
  EXPECT_EQ(paso.subida, N);
  EXPECT_EQ(paso.nuevo, N);
  EXPECT_EQ(paso.enlace, N);
  // The walk tests the cap and goes on without raising the count.
  const auto paraEn = [&paso](Sentencia s) {
    // Asks only whether the walk stopped at a statement at least once, not how often or in what
    // order.
    return std::any_of(paso.recorrido.begin(), paso.recorrido.end(),
                       [s](const Marco& m) { return m.sentencia == s; });
  };
  // Together these fix the path taken: the cap is tested, the statement that raises the count is
  // skipped, and the function still returns TRUE.
  EXPECT_TRUE(paraEn(Sentencia::ordSiTope));
  EXPECT_FALSE(paraEn(Sentencia::ordSube));
  EXPECT_TRUE(paraEn(Sentencia::ordVuelveTrue));
  // The sentence depends on the particular stop as well as on the step, so the stop itself is
  // needed here and not just the fact that there is one. The end check that follows must stay
  // fatal, since the iterator is dereferenced right after it.
  const auto tope = std::find_if(
      paso.recorrido.begin(), paso.recorrido.end(),
      [](const Marco& m) { return m.sentencia == Sentencia::ordSiTope; });
  ASSERT_NE(tope, paso.recorrido.end());
  EXPECT_EQ(sentenciaEscrita(paso, *tope),
            "la cuenta ya está en 32767, el tope: no sube");
  EXPECT_EQ(valores(paso.cadena), (Cadena{{2, 1}, {5, 32767}, {8, 1}}));
  EXPECT_EQ(resultadoEscrito(paso),
            "TRUE (ya estaba; su cuenta se queda en 32767, el tope)");
  EXPECT_EQ(cambiosEscritos(paso), "nada en la cadena");
  // One below the cap it still rises, to the cap.
  Lista m;
  // The loop makes one call fewer than above, 32765, and leaves the count at 32766. The step
  // applied next is then the last one that can still raise it, which pins the boundary from below.
  armar(m, {5});
  for (int i = 1; i < 32766; ++i) {
    m.exiOrden(5);
  }
  const Paso sube = aplicar({Orden::exiOrden, 5, "", {}}, m);
  EXPECT_EQ(sube.subida, 1);
  EXPECT_EQ(cambiosEscritos(sube), "sube la cuenta del 1.º nodo: [5|32767]");
}

// A walk run without its frames counts the tests of its loop, and keeps the
// nodes its stops stand on in the chain before, as the walk with them does.
TEST(RecorridoTest, WithoutFramesTheLoopsTestsAndTheChainWalkedAreTheSame) {
  // The values are picked for the chain 1 to 12: -5 goes in front, 8 is found inside, 12 is found
  // on the last node, and 99 is absent and forces a full walk. On shorter chains the same rows
  // turn into other cases; 8, for instance, is absent from a chain of one node.
  const std::vector<Operacion> operaciones = {
      {Orden::insUltimo, 99, "", {}},  {Orden::insPrimero, 99, "", {}},
      {Orden::exiOrden, -5, "", {}},   {Orden::exiOrden, 8, "", {}},
      {Orden::exiOrden, 99, "", {}},   {Orden::exiOrden, 12, "", {}},
      {Orden::loEncuentro, 9, "", {}}, {Orden::loEncuentro, 99, "", {}},
      {Orden::loBorramos, 10, "", {}}, {Orden::loBorramos, 99, "", {}},
      {Orden::vacia, 0, "", {}},       {Orden::imprimir, 0, "x", {}},
  };
  // Twelve nodes are well above the three that the steps are asked to draw, so some of the chain
  // has to be left out and the choice of what to keep matters. Zero and one cover the lists where
  // nothing can be left out.
  for (const int largo : {0, 1, 12}) {
    for (const Operacion& operacion : operaciones) {
      SCOPED_TRACE(operacionEscrita(operacion) + " on " +
                   std::to_string(largo) + " nodes");
      std::vector<int> cadena;
      for (int v = 1; v <= largo; ++v) {
        cadena.push_back(v);
      }
      // Two equal lists are needed because the operations change the list they run on; a second
      // run on the same list would start from another chain and another cursor.
      Lista con;
      Lista sin;
      armar(con, cadena);
      armar(sin, cadena);
      // A cursor partway, and few nodes drawn, so that the chain walked
      // depends on how far the walk went.
      for (Lista* l : {&con, &sin}) {
        // A search leaves q on the node before the one found. With 12 nodes, looking for 2 puts q
        // on the 1st; with one node, looking for 0 fails and leaves q on that node; on an empty
        // list q stays null. The returned node is of no use here, so it is discarded explicitly.
        static_cast<void>(l->loEncuentro(largo > 1 ? 2 : 0));
      }
      // The fields are the number of nodes to draw, whether to keep the frames and whether to keep
      // the chains. The two calls differ only in the second, so any difference between the two
      // steps comes from leaving out the frames.
      const Paso a = aplicar(operacion, con, Detalle{3, true, true});
      const Paso b = aplicar(operacion, sin, Detalle{3, false, true});
      // Confirms that the second step really ran without frames; if it had kept them, the
      // comparisons below would prove nothing.
      ASSERT_TRUE(b.recorrido.empty());
      // `vueltas` counts tests of the loop condition, including the one that leaves the loop, not
      // passes through its body: insUltimo on 12 nodes makes 13. One predicate serves all
      // operations because each runs at most one of these loops, loBorramos doing so through
      // loEncuentro, and those without a loop give 0.
      EXPECT_EQ(a.vueltas,
                std::count_if(a.recorrido.begin(), a.recorrido.end(),
                              [](const Marco& m) {
                                return m.sentencia == Sentencia::ultMientras ||
                                       m.sentencia == Sentencia::ordMientras ||
                                       m.sentencia == Sentencia::encMientras;
                              }));
      EXPECT_EQ(b.vueltas, a.vueltas);
      // Which nodes of a long chain are kept depends on where the walk stopped. Without frames
      // that has to be worked out in another way, and this line demands the same choice from both.
      EXPECT_EQ(valores(b.antes), valores(a.antes));
    }
  }
}

// Frames and chains are kept only when asked for; what the step gave and
// changed, the tests of its loop, and the frames, are the same either way.
TEST(RecorridoTest, WithoutFramesOrChainsTheStepSaysTheSame) {
  // Empty until the first combination has run, then carries its count to the next ones. The loops
  // start with frames on, so the count that the others are held to has itself been checked against
  // the frames.
  std::optional<int> vueltas;  // as the first way counts them
  for (const bool recorrido : {true, false}) {
    for (const bool cadenas : {true, false}) {
      SCOPED_TRACE(std::string(recorrido ? "frames" : "no frames") + ", " +
                   (cadenas ? "chains" : "no chains"));
      Lista l;
      armar(l, {4, 5, 6});
      const Paso paso = aplicar(
          {Orden::loBorramos, 5, "", {}}, l,
          Detalle{.nodos = 0, .recorrido = recorrido, .cadenas = cadenas});
      EXPECT_EQ(paso.recorrido.empty(), !recorrido);
      // Removing 5 from 4,5,6 takes the chain from three nodes to two. Asking for 0 nodes sets no
      // limit here: with chains on, all of them are kept.
      EXPECT_EQ(paso.antes.size(), cadenas ? 3u : 0u);
      if (recorrido) {
        // Here the count is 2: the test on 4 enters the loop, and the test on 5 leaves it. It can
        // only be compared with the frames when they were kept, hence the condition.
        EXPECT_EQ(paso.vueltas,
                  std::count_if(paso.recorrido.begin(), paso.recorrido.end(),
                                [](const Marco& m) {
                                  return m.sentencia == Sentencia::encMientras;
                                }));
      }
      EXPECT_GT(paso.vueltas, 0);
      // On the first pass value_or falls back to the step's own count, so the comparison holds
      // trivially; from the second pass on it compares with the pass before.
      EXPECT_EQ(paso.vueltas, vueltas.value_or(paso.vueltas));
      vueltas = paso.vueltas;
      EXPECT_EQ(paso.cadena.size(), cadenas ? 2u : 0u);
      // The lengths must be right even when no chain was kept, so they cannot be taken from the
      // size of the stored vectors, which is 0 in that case.
      EXPECT_EQ(paso.largo, 2);
      EXPECT_EQ(paso.largoAntes, 3);
      // Must be fatal, because the next line reads through `dado`. The node returned is the 4, the
      // one before the removed 5, and it is also where the search left q.
      ASSERT_TRUE(paso.dado);
      EXPECT_EQ(paso.dado->info, 4);
      EXPECT_EQ(paso.quitado ? Lugar(paso.quitado->posicion) : N, 2);
      EXPECT_EQ(paso.enlace, 1);
      EXPECT_EQ(paso.posicionQ, 1);
      EXPECT_EQ(paso.posicionQAntes, N);
      EXPECT_EQ(resultadoEscrito(paso),
                "[4|1], el 1.º nodo, el anterior al quitado");
    }
  }
}

// Ordinal 32768 is one more than a 16-bit signed value can hold, so positions must not be narrowed
// to the type of the values. nodoEscrito prints the second and third fields and leaves out the
// first, here 2.
TEST(RecorridoTest, OrdinalsAndPlaces) {
  EXPECT_EQ(ordinal(1), "1.º");
  EXPECT_EQ(ordinal(32768), "32768.º");
  EXPECT_EQ(lugarEscrito(3), "el 3.º nodo");
  EXPECT_EQ(lugarEscrito(N), "null");
  EXPECT_EQ(nodoEscrito({2, -32768, 32767}), "[-32768|32767]");
}

// A row here gives neither which stop to take nor a place for q, so fraseDe reads the first stop
// at the statement and runs with q null.
struct CasoFrase {
  const char* nombre;
  std::vector<int> valores;  // the chain before, each counted once
  Orden orden;
  int x;
  Sentencia sentencia;  // the stop whose sentence is read
  std::string texto;
};

// A stop to read the sentence of: the first stop at `sentencia`, or the
// last one, of `orden` with `x` on the chain of `valores`, with q on the node
// `qAntes` (from 0).
struct Parada {
  // The members with defaults come last so that a row can omit them. To give `qAntes`, a row must
  // also give `ultima`, since the fields are filled by position.
  std::vector<int> valores;  // each counted once
  Orden orden;
  int x;
  Sentencia sentencia;
  // Matters for statements inside a loop, which are stopped at several times. For insUltimo on 1,2
  // the first stop at the loop's test says that it enters, and the last one that p is null and the
  // loop ends.
  bool ultima = false;
  int qAntes = kNulo;
};
// Names the bare flag in the rows of the table; a row that only wants to place q writes !kUltima
// to fill the slot before it.
constexpr bool kUltima = true;

// The sentence of that stop, or "(no stop)" when the walk has none at it.
std::string fraseDe(const Parada& en) {
  // Runs the operation on a list of its own, which dies with the call. The Paso and its frames are
  // used only inside this function, and what is returned is a string.
  Lista l;
  armar(l, en.valores);
  ponerQ(l, en.qAntes);
  const Paso paso =
      aplicar({en.orden, static_cast<std::int16_t>(en.x), "", {}}, l);
  const auto es = [&en](const Marco& f) { return f.sentencia == en.sentencia; };
  const auto primera =
      std::find_if(paso.recorrido.begin(), paso.recorrido.end(), es);
  // Searches from the back, so the first match is the last stop. Both searches use the same
  // predicate, so if the forward one finds a stop this one does too, and a single check below
  // covers both dereferences.
  const auto ultima =
      std::find_if(paso.recorrido.rbegin(), paso.recorrido.rend(), es);
  if (primera == paso.recorrido.end()) {
    // A text that no row expects, so a walk that misses the statement shows up as an ordinary
    // mismatch for that row, and the remaining rows still run.
    return "(no stop)";
  }
  return sentenciaEscrita(paso, en.ultima ? *ultima : *primera);
}

// The stops that link a node in say where it points, and whose link
// changes, with no way to read another node for it; vacia says it returns.
TEST(RecorridoTest, TheSentencesSayWhereTheNewNodePointsAndWhatIsReturned) {
  const CasoFrase casos[] = {
      {"exiOrden in the middle",
       {2, 4, 6},
       Orden::exiOrden,
       5,
       Sentencia::ordEnlaza,
       "el siguiente de p2 pasa a ser un nodo nuevo [5|1] que apunta al 3.º "
       "nodo"},
      {"exiOrden at the end",
       {2, 4},
       Orden::exiOrden,
       9,
       Sentencia::ordEnlaza,
       "el siguiente de p2 pasa a ser un nodo nuevo [9|1] que apunta a null"},
      {"insUltimo",
       {1, 2},
       Orden::insUltimo,
       9,
       Sentencia::ultEnlaza,
       "q está en el último nodo: su siguiente pasa a ser un nodo nuevo "
       "[9|1]"},
      {"vacia, empty",
       {},
       Orden::vacia,
       0,
       Sentencia::vacia,
       "raiz es null: devuelve 1"},
      {"vacia, with a node",
       {3},
       Orden::vacia,
       0,
       Sentencia::vacia,
       "raiz no es null: devuelve 0"},
  };
  for (const CasoFrase& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // The last two fields of Parada keep their defaults: the first stop at the statement, with q
    // null.
    EXPECT_EQ(fraseDe({caso.valores, caso.orden, caso.x, caso.sentencia}),
              caso.texto);
  }
}

// One way a statement's test can go: a stop at the statement, and its
// sentence.
struct Giro {
  Parada en;
  const char* texto;
};

// Where a statement's sentence turns on the step or the stop, each way it
// can turn: the list's emptiness, where p and q stand, p's value against x,
// the count against its cap, and who called loEncuentro.
TEST(RecorridoTest, EachStatementSaysWhichWayItsTestWent) {
  using O = Orden;
  using S = Sentencia;
  // Most rows come in pairs or triples that share a statement and differ in the input that turns
  // it. For borSiQ both remove the 4 from 4,5: with q put on node 0 the search stops at once and
  // leaves q there, so q is p; with q null it is not. encFin appears under loBorramos and
  // loEncuentro because its sentence names the caller.
  const Giro giros[] = {
      {{{}, O::insPrimero, 3, S::insPrimero},
       "un nodo nuevo [3|1] que apunta al que era el primero pasa a ser raiz"},
      {{{}, O::insUltimo, 5, S::ultSiVacia}, "la lista está vacía: entra"},
      {{{}, O::insUltimo, 5, S::ultRaiz},
       "raiz pasa a ser un nodo nuevo [5|1], sin siguiente"},
      {{{1}, O::insUltimo, 5, S::ultSiVacia}, "la lista no está vacía: sigue"},
      {{{1}, O::insUltimo, 5, S::ultP}, "p toma raiz: el 1.º nodo"},
      {{{1, 2}, O::insUltimo, 5, S::ultMientras},
       "p no es null: entra en el bucle"},
      {{{1, 2}, O::insUltimo, 5, S::ultMientras, kUltima},
       "p es null: sale del bucle; q está en el último nodo"},
      {{{1, 2}, O::insUltimo, 5, S::ultQ}, "q toma p: el 1.º nodo"},
      {{{1, 2}, O::insUltimo, 5, S::ultAvanza},
       "p avanza a su siguiente: el 2.º nodo"},
      {{{1, 2}, O::insUltimo, 5, S::ultAvanza, kUltima},
       "p avanza a su siguiente: null"},
      {{{}, O::exiOrden, 5, S::ordSiVacia}, "la lista está vacía: entra"},
      {{{7}, O::exiOrden, 5, S::ordSiMayor},
       "el 1.º valor, 7, es mayor que 5: el nodo nuevo va delante"},
      {{{3}, O::exiOrden, 5, S::ordSiMayor},
       "el 1.º valor, 3, no es mayor que 5: sigue"},
      {{{2, 5}, O::exiOrden, 2, S::ordMientras},
       "2 = 2: sale del bucle; p1 está en el primer valor que no es menor "
       "que 2"},
      {{{2, 5}, O::exiOrden, 3, S::ordMientras, kUltima},
       "5 > 3: sale del bucle; p1 está en el primer valor que no es menor "
       "que 3"},
      {{{2}, O::exiOrden, 3, S::ordMientras},
       "2 < 3 pero p1 es el último nodo: sale del bucle"},
      {{{2, 5}, O::exiOrden, 3, S::ordMientras},
       "2 < 3 y p1 tiene siguiente: entra en el bucle"},
      {{{2, 5}, O::exiOrden, 3, S::ordP2Sigue}, "p2 toma p1: el 1.º nodo"},
      {{{2, 5}, O::exiOrden, 3, S::ordP1Sigue},
       "p1 avanza a su siguiente: el 2.º nodo"},
      {{{2, 5}, O::exiOrden, 5, S::ordSiIgual}, "5 = 5: 5 ya estaba"},
      {{{2, 5}, O::exiOrden, 3, S::ordSiIgual}, "5 ≠ 3: 3 no está en p1"},
      {{{2, 5}, O::exiOrden, 5, S::ordSiTope},
       "la cuenta, 1, no llegó al tope: sube"},
      {{{2, 5}, O::exiOrden, 5, S::ordSube}, "la cuenta de p1 sube de 1 a 2"},
      {{{2}, O::exiOrden, 3, S::ordSiMenor},
       "2 < 3: todos los valores son menores; el nuevo irá al final"},
      {{{2, 5}, O::exiOrden, 3, S::ordSiMenor},
       "5 > 3: el nuevo irá delante de p1"},
      {{{4, 5}, O::loBorramos, 5, S::borSiNulo}, "p no es null: encontró 5"},
      {{{4, 5}, O::loBorramos, 9, S::borSiNulo},
       "p es null: ningún nodo tiene 9"},
      {{{4, 5}, O::loBorramos, 4, S::borSiRaiz},
       "p es raiz: se quita el 1.º nodo"},
      {{{4, 5}, O::loBorramos, 5, S::borSiRaiz},
       "p no es raiz: tiene un anterior, q"},
      {{{4, 5}, O::loBorramos, 4, S::borSiQ, !kUltima, 0},
       "q es p: q pasará a null"},
      {{{4, 5}, O::loBorramos, 4, S::borSiQ}, "q no es p: q se queda"},
      {{{4, 5}, O::loBorramos, 4, S::borLiberaPrimero},
       "libera el nodo de p, [4|1]"},
      {{{4, 5}, O::loBorramos, 5, S::borLibera}, "libera el nodo de p, [5|1]"},
      {{{4, 5}, O::loBorramos, 5, S::encFin},
       "sale de loEncuentro y vuelve a loBorramos"},
      {{{}, O::loEncuentro, 3, S::encP}, "p toma raiz: null"},
      {{{4}, O::loEncuentro, 3, S::encP}, "p toma raiz: el 1.º nodo"},
      {{{4, 5}, O::loEncuentro, 4, S::encMientras}, "4 = 4: sale del bucle"},
      {{{4, 5}, O::loEncuentro, 5, S::encMientras}, "4 ≠ 5: entra en el bucle"},
      {{{4, 5}, O::loEncuentro, 9, S::encMientras, kUltima},
       "p es null: sale del bucle; ningún nodo tiene 9"},
      {{{4, 5}, O::loEncuentro, 5, S::encQ}, "q toma p: el 1.º nodo"},
      {{{4, 5}, O::loEncuentro, 9, S::encAvanza, kUltima},
       "p avanza a su siguiente: null"},
      {{{4, 5}, O::loEncuentro, 5, S::encVuelve}, "devuelve p: el nodo con 5"},
      {{{4, 5}, O::loEncuentro, 9, S::encVuelve}, "devuelve null"},
      {{{4, 5}, O::loEncuentro, 5, S::encFin}, "sale de loEncuentro"},
  };
  for (const Giro& g : giros) {
    // The expected sentence doubles as the name of the row, as a Giro has no name of its own.
    SCOPED_TRACE(g.texto);
    EXPECT_EQ(fraseDe(g.en), g.texto);
  }
}

// No sentence of any stop, result, change or cursor writes "a el" or
// "de el" where Spanish joins them into "al" and "del".
TEST(RecorridoTest, NoSentenceWritesAElOrDeEl) {
  // Chosen to reach different wordings on the chains below: 3 is linked into the middle of 2 to
  // 12, while on 6,1,10,3 it goes in front and the result mentions the equal value further on. 99
  // is absent from every chain.
  const std::vector<Operacion> operaciones = {
      {Orden::insUltimo, 99, "", {}},   {Orden::insPrimero, 99, "", {}},
      {Orden::exiOrden, -5, "", {}},    {Orden::exiOrden, 3, "", {}},
      {Orden::exiOrden, 99, "", {}},    {Orden::exiOrden, 12, "", {}},
      {Orden::loEncuentro, 1, "", {}},  {Orden::loEncuentro, 9, "", {}},
      {Orden::loEncuentro, 99, "", {}}, {Orden::loBorramos, 1, "", {}},
      {Orden::loBorramos, 10, "", {}},  {Orden::loBorramos, 99, "", {}},
      {Orden::vacia, 0, "", {}},
  };
  // The first element spells out its type, because a list made only of nested braces would give
  // the loop no element type to deduce. The last chain is unsorted, to bring out the sentences
  // about values that the search does not reach.
  for (const std::vector<int>& cadena :
       {std::vector<int>{}, {2}, {2, 4, 6, 8, 10, 12}, {6, 1, 10, 3}}) {
    for (const Operacion& operacion : operaciones) {
      SCOPED_TRACE(operacionEscrita(operacion) + " on " +
                   std::to_string(cadena.size()) + " nodes");
      Lista l;
      armar(l, cadena);
      // Looking for the second value leaves q on the first node. In the shorter chains 0 is
      // absent, so q ends on the only node, or stays null when there is none; the cursor sentences
      // thus start from different places.
      static_cast<void>(l.loEncuentro(cadena.size() > 1 ? cadena[1] : 0));
      const Paso paso = aplicar(operacion, l);
      // Starts with the three sentences about the step as a whole; the loop then adds two for each
      // stop, the statement's and the pointers'.
      std::vector<std::string> frases = {
          resultadoEscrito(paso), cambiosEscritos(paso), cursorEscrito(paso)};
      for (const Marco& m : paso.recorrido) {
        frases.push_back(sentenciaEscrita(paso, m));
        frases.push_back(punterosEscritos(paso, m));
      }
      for (const std::string& frase : frases) {
        // The spaces on both sides limit the search to whole words: "para el nodo" contains "a el"
        // but not " a el ", so it is rightly accepted.
        EXPECT_EQ(frase.find(" a el "), std::string::npos) << frase;
        EXPECT_EQ(frase.find(" de el "), std::string::npos) << frase;
      }
    }
  }
}

}  // namespace
