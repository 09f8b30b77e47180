// SPDX-License-Identifier: MIT
// Tests of the step an operation gives: its result, the chain after it, where
// the cursor and the given node stand, and what it changed.
#include "paso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "frases.h"
#include "lectura.h"

using namespace traza;

namespace {

using Cadena = std::vector<std::pair<int, int>>;

// Flattens the step's chain to (info, cuenta) pairs so a case can compare it with one `==`. On the
// way it checks that positions run 1, 2, 3... without gaps; a mismatch is recorded but the pairs
// are still returned.
Cadena valores(const Paso& paso) {
  Cadena c;
  int esperada = 1;
  for (const NodoVisto& n : paso.cadena) {
    EXPECT_EQ(n.posicion, esperada++);
    c.emplace_back(n.info, n.cuenta);
  }
  return c;
}

// Parses one text line into an operation. A line that does not parse fails the test through
// EXPECT_NE, and a default Operacion is returned so the null pointer is never dereferenced.
Operacion leer(const std::string& linea) {
  const Lectura lectura = leerOperacion(linea);
  const Operacion* op = std::get_if<Operacion>(&lectura);
  EXPECT_NE(op, nullptr) << linea;
  return op != nullptr ? *op : Operacion{};
}

// Positions count from 1 in the chain as it stands after the step, and std::nullopt means the step
// has no such node.
struct CasoPaso {
  const char* nombre;
  std::vector<std::string> antes;  // lines applied first
  std::string linea;               // the step under test
  Cadena cadena;
  Lugar q;
  Lugar dado;  // the node given
  Lugar nuevo;
  Lugar subida;
  // Position of the node whose outgoing link was rewritten: appending 5 to 1, 2 gives 2.
  Lugar enlace;  // 0 for raiz
  // Its position is the one held before removal: taking 2 out of 1, 2, 3 gives position 2, info 2,
  // count 1.
  std::optional<NodoVisto> quitado;
};

TEST(PasoTest, TellsWhatEachOperationChanged) {
  // For example, exiOrden 5 on 1, 3, 7 leaves the cursor on 3 (position 2), puts the new node at
  // position 3 and rewrites the link of node 2.
  const CasoPaso casos[] = {
      {"insPrimero on an empty list",
       {},
       "insPrimero 4",
       {{4, 1}},
       std::nullopt,
       std::nullopt,
       1,
       std::nullopt,
       0,
       std::nullopt},
      {"insPrimero in front",
       {"insPrimero 1"},
       "insPrimero 2",
       {{2, 1}, {1, 1}},
       std::nullopt,
       std::nullopt,
       1,
       std::nullopt,
       0,
       std::nullopt},
      {"insUltimo rewires the former last link",
       {"insPrimero 2", "insPrimero 1"},
       "insUltimo 5",
       {{1, 1}, {2, 1}, {5, 1}},
       2,
       std::nullopt,
       3,
       std::nullopt,
       2,
       std::nullopt},
      {"exiOrden that meets its value raises the count",
       {"insUltimo 1", "insUltimo 2", "insUltimo 3"},
       "exiOrden 2",
       {{1, 1}, {2, 2}, {3, 1}},
       2,
       std::nullopt,
       std::nullopt,
       2,
       std::nullopt,
       std::nullopt},
      {"exiOrden links a node in the middle",
       {"insUltimo 1", "insUltimo 3", "insUltimo 7"},
       "exiOrden 5",
       {{1, 1}, {3, 1}, {5, 1}, {7, 1}},
       2,
       std::nullopt,
       3,
       std::nullopt,
       2,
       std::nullopt},
      {"exiOrden of a smaller value goes in front",
       {"insUltimo 1"},
       "exiOrden 0",
       {{0, 1}, {1, 1}},
       std::nullopt,
       std::nullopt,
       1,
       std::nullopt,
       0,
       std::nullopt},
      {"loBorramos unlinks behind the cursor",
       {"insUltimo 1", "insUltimo 2", "insUltimo 3"},
       "loBorramos 2",
       {{1, 1}, {3, 1}},
       1,
       1,
       std::nullopt,
       std::nullopt,
       1,
       NodoVisto{2, 2, 1}},
      {"loBorramos of the first node rewires raiz",
       {"insUltimo 1", "exiOrden 1", "insUltimo 2"},
       "loBorramos 1",
       {{2, 1}},
       std::nullopt,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       0,
       NodoVisto{1, 1, 2}},
      {"loBorramos of an absent value changes nothing",
       {"insUltimo 1", "insUltimo 2"},
       "loBorramos 9",
       {{1, 1}, {2, 1}},
       2,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       std::nullopt},
      {"loEncuentro gives the node and moves the cursor",
       {"insUltimo 1", "insUltimo 2"},
       "loEncuentro 2",
       {{1, 1}, {2, 1}},
       1,
       2,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       std::nullopt},
      {"vacia changes nothing",
       {"insUltimo 1"},
       "vacia",
       {{1, 1}},
       std::nullopt,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       std::nullopt},
  };
  for (const CasoPaso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Each case gets its own list, so neither the chain nor the cursor carries over from the one
    // before.
    Lista l;
    for (const std::string& linea : caso.antes) {
      aplicar(leer(linea), l);
    }
    const Paso paso = aplicar(leer(caso.linea), l);
    EXPECT_EQ(valores(paso), caso.cadena);
    EXPECT_EQ(paso.posicionQ, caso.q);
    // Converting to Lugar gives both branches a common type, so a step without a given node
    // compares as std::nullopt.
    EXPECT_EQ(paso.dado ? Lugar(paso.dado->posicion) : std::nullopt, caso.dado);
    if (paso.dado) {
      // Must be an ASSERT: the next line indexes the chain with this position, less one because
      // positions start at 1.
      ASSERT_LE(paso.dado->posicion, static_cast<int>(paso.cadena.size()));
      EXPECT_EQ(paso.dado->info, paso.cadena[paso.dado->posicion - 1].info);
    }
    EXPECT_EQ(paso.nuevo, caso.nuevo);
    EXPECT_EQ(paso.subida, caso.subida);
    EXPECT_EQ(paso.enlace, caso.enlace);
    // Stops here on a mismatch, since the block below dereferences both optionals after testing
    // only the expected one.
    ASSERT_EQ(paso.quitado.has_value(), caso.quitado.has_value());
    if (caso.quitado) {
      EXPECT_EQ(paso.quitado->posicion, caso.quitado->posicion);
      EXPECT_EQ(paso.quitado->info, caso.quitado->info);
      EXPECT_EQ(paso.quitado->cuenta, caso.quitado->cuenta);
    }
  }
}

// The calls share one list, so their order matters: the first exiOrden 3 inserts the node, the
// second finds it and raises its count, which is why imprimir shows 3(2).
TEST(PasoTest, GivesTheResultOfEachOperation) {
  Lista l;
  EXPECT_EQ(aplicar(leer("vacia"), l).vacia, 1);
  EXPECT_EQ(aplicar(leer("exiOrden 3"), l).existia, FALSE);
  EXPECT_EQ(aplicar(leer("exiOrden 3"), l).existia, TRUE);
  EXPECT_EQ(aplicar(leer("vacia"), l).vacia, 0);
  EXPECT_EQ(aplicar(leer("imprimir a b"), l).impreso, "a b\n3(2),  \n");
}

// Random lines over a chain that grows to some 60 nodes and shrinks again,
// on few values, so that walks go far, searches stop anywhere and exiOrden
// meets chains out of order.
std::vector<Operacion> lineasAlAzar(unsigned semilla, int cuantas) {
  std::mt19937 azar(semilla);
  const char* ordenes[] = {"insPrimero", "insUltimo",   "exiOrden",
                           "loBorramos", "loEncuentro", "vacia"};
  std::vector<Operacion> lineas;
  for (int i = 0; i < cuantas; ++i) {
    // Growing for the first half, then removals twice as often.
    const bool crece = i % 400 < 200;
    std::discrete_distribution<int> cual(
        crece ? std::initializer_list<double>{2, 3, 2, 1, 2, 1}
              : std::initializer_list<double>{1, 1, 1, 4, 2, 1});
    const int k = cual(azar);
    const std::string valor = std::to_string(azar() % 25);
    lineas.push_back(leer(k == 5 ? std::string("vacia")
                                 : std::string(ordenes[k]) + " " + valor));
  }
  return lineas;
}

bool mismoMarco(const Marco& a, const Marco& b) {
  return a.sentencia == b.sentencia && a.despues == b.despues && a.p == b.p &&
         a.q == b.q && a.info == b.info && a.cuenta == b.cuenta;
}

// Whether the moment after the line of stop `k` of a walk kept whole stands
// in the middle of a long walk, where a page lists no stop.
bool enMedio(const Paso& paso, std::size_t k) {
  const Marco m = trasLinea(paso, k);
  return !m.despues && m.p.es == Puntero::Es::nodo &&
         paso.lejos > kParadasEntero && m.p.posicion > kParadasALaVista &&
         m.p.posicion <= paso.lejos - kParadasALaVista;
}

// How far p goes is where the moments of the walk on the chain before put
// it farthest.
TEST(PasoTest, TellsHowFarPWentOnTheChainBefore) {
  Lista l;
  Seguimiento seguimiento(l, true);
  Lista sin;
  Seguimiento sinParadas(sin, true);
  int largos = 0;
  for (const Operacion& op : lineasAlAzar(3, 2000)) {
    const Paso paso = seguimiento.aplicar(op);
    const Paso otro = sinParadas.aplicar(op, Detalle{0, false, false, false});
    int lejos = 0;
    for (std::size_t k = 0; k < paso.recorrido.size(); ++k) {
      const Marco m = trasLinea(paso, k);
      if (!m.despues && m.p.es == Puntero::Es::nodo) {
        lejos = std::max(lejos, m.p.posicion);
      }
    }
    ASSERT_EQ(paso.lejos, lejos) << operacionEscrita(op);
    ASSERT_EQ(otro.lejos, lejos) << operacionEscrita(op);
    largos += lejos > kParadasEntero ? 1 : 0;
  }
  EXPECT_GT(largos, 100);  // the walks went far
}

// The step says where q's node before it stands after it, and where q's
// node after it stood before it, as the nodes' own addresses tell.
TEST(PasoTest, TellsWhereQsNodeStandsOnTheOtherChain) {
  Lista l;
  Seguimiento seguimiento(l, true);
  // Where the node at `en` of `a` stands in `b`, by its address.
  const auto buscar = [](const Seguimiento::Copia& a, Lugar en,
                         const Seguimiento::Copia& b) -> Lugar {
    if (!en) {
      return std::nullopt;
    }
    const std::uintptr_t d = a[static_cast<std::size_t>(*en - 1)].direccion;
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (b[i].direccion == d) {
        return static_cast<int>(i) + 1;
      }
    }
    return std::nullopt;
  };
  int movidos = 0;
  for (const Operacion& op : lineasAlAzar(11, 3000)) {
    SCOPED_TRACE(operacionEscrita(op));
    const Seguimiento::Copia antes = seguimiento.copia();
    const Paso paso = seguimiento.aplicar(op, Detalle{0, false, false, false});
    const Seguimiento::Copia& despues = seguimiento.copia();
    EXPECT_EQ(paso.qAntesDespues, buscar(antes, paso.posicionQAntes, despues));
    EXPECT_EQ(paso.qDespuesAntes, buscar(despues, paso.posicionQ, antes));
    movidos += paso.qAntesDespues && paso.qAntesDespues != paso.posicionQAntes;
  }
  EXPECT_GT(movidos, 50);  // steps that moved q's node
}

// A walk kept for a page keeps every stop the page may list, and the one
// after it, which tells the moment it shows, as the whole walk has them;
// the runs of the others are counted where they stood, and a long walk
// keeps a few stops, whatever its length.
TEST(PasoTest, AWalkKeptForAPageKeepsTheStopsItMayListAndCountsTheRest) {
  Lista entera;
  Seguimiento todas(entera, true);
  Lista resumida;
  Seguimiento pocas(resumida, true);
  const Detalle conTodas{0, true, true, true, true};
  const Detalle conPocas{0, true, true, true, false};
  std::size_t omitidas = 0;
  for (const Operacion& op : lineasAlAzar(7, 4000)) {
    SCOPED_TRACE(operacionEscrita(op));
    const Paso a = todas.aplicar(op, conTodas);
    const Paso b = pocas.aplicar(op, conPocas);
    ASSERT_TRUE(a.omitidas.empty());
    ASSERT_EQ(paradasDe(a), a.recorrido.size());
    ASSERT_EQ(paradasDe(b), a.recorrido.size());
    EXPECT_EQ(b.vueltas, a.vueltas);
    EXPECT_EQ(b.lejos, a.lejos);
    // b's stops are a's, in order, with the runs between them.
    std::vector<bool> guardada(a.recorrido.size(), false);
    std::size_t k = 0;
    std::size_t salto = 0;
    for (std::size_t i = 0; i < b.recorrido.size(); ++i) {
      if (salto < b.omitidas.size() && b.omitidas[salto].antes == i) {
        ASSERT_GT(b.omitidas[salto].cuantas, 0);
        k += static_cast<std::size_t>(b.omitidas[salto].cuantas);
        ++salto;
      }
      ASSERT_LT(k, a.recorrido.size());
      ASSERT_TRUE(mismoMarco(b.recorrido[i], a.recorrido[k])) << k;
      guardada[k++] = true;
    }
    EXPECT_EQ(salto, b.omitidas.size());  // no run after the last stop
    EXPECT_EQ(k, a.recorrido.size());
    for (std::size_t j = 0; j < a.recorrido.size(); ++j) {
      if (!enMedio(a, j)) {
        EXPECT_TRUE(guardada[j]) << j;
        EXPECT_TRUE(j + 1 == a.recorrido.size() || guardada[j + 1]) << j;
      }
      omitidas += guardada[j] ? 0 : 1;
    }
    EXPECT_LE(b.recorrido.size(), 40u);
  }
  EXPECT_GT(omitidas, 10000u);  // walks long enough to leave stops out
}

// A count that cannot rise any more is not shown as raised.
TEST(PasoTest, ACountAtItsLimitIsNotShownAsRaised) {
  Lista l;
  aplicar(leer("exiOrden 5"), l);
  // The insertion above left the count at 1, so these 32766 calls bring it to exactly 32767. They
  // go straight to the list because their steps are not examined.
  for (int i = 1; i < 32767; ++i) {
    l.exiOrden(5);
  }
  const Paso paso = aplicar(leer("exiOrden 5"), l);
  // The value still counts as found, although its count stays at 32767 and no raised node is
  // reported.
  EXPECT_EQ(paso.existia, TRUE);
  EXPECT_EQ(paso.cadena.at(0).cuenta, 32767);
  EXPECT_EQ(paso.subida, std::nullopt);
}

}  // namespace
