// SPDX-License-Identifier: MIT
// Tests of each list operation: the chain, the counts, the result and where
// the cursor stands afterwards.
#include <listas/lista.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ayuda.h"

// Exercises Lista through its public calls and compares what they leave with literal expectations.
// A typical test builds a chain with armar, places the cursor with ponerQ, calls the operation,
// then turns the chain into value and count pairs and the cursor into a position counted from 0,
// with kNulo for null. Tests driven by a table build a new list for each row, so no state passes
// between rows. Where nodes shift around the cursor, node addresses are compared instead, since a
// position would change. The compile-time checks come first, so breaking a type guarantee stops
// the build before a test can run.
static_assert(std::is_same_v<std::underlying_type_t<Bool>, std::int16_t>);
static_assert(FALSE == 0 && TRUE == 1);
// The list releases its nodes when destroyed, so a memberwise copy would leave two lists releasing
// the same chain.
static_assert(!std::is_copy_constructible_v<Lista>);
static_assert(!std::is_copy_assignable_v<Lista>);
// A vector that grows relocates its elements. With copying off it would have to move lists even if
// moving could throw, and an exception part way would leave its contents unspecified.
static_assert(std::is_nothrow_move_constructible_v<Lista>);
static_assert(std::is_nothrow_move_assignable_v<Lista>);
static_assert(std::forward_iterator<Lista::const_iterator>);
static_assert(std::ranges::forward_range<const Lista>);
// Even a list that is not const hands out const nodes, so a loop over it cannot relink the chain
// or change a value.
static_assert(
    std::is_same_v<std::ranges::range_reference_t<Lista>, const Nodo&>);

namespace {

TEST(ListaTest, NewListIsEmptyWithNullCursor) {
  Lista l;
  EXPECT_EQ(l.vacia(), 1);
  EXPECT_EQ(l.getRaiz(), nullptr);
  EXPECT_EQ(l.getQ(), nullptr);
}

TEST(ListaTest, VaciaIsZeroOnceANodeIsIn) {
  Lista l;
  l.insUltimo(4);
  EXPECT_EQ(l.vacia(), 0);
  l.loBorramos(4);
  EXPECT_EQ(l.vacia(), 1);
}

TEST(NodoTest, ConstructorCountsOnceAndLinks) {
  // Declared before the node that points to it, so it is destroyed after that node.
  Nodo siguiente(2, nullptr);
  Nodo n(-7, &siguiente);
  EXPECT_EQ(n.getInfo(), -7);
  EXPECT_EQ(n.getCuenta(), 1);
  EXPECT_EQ(n.getProx(), &siguiente);
  n.setInfo(9);
  n.setProx(nullptr);
  EXPECT_EQ(n.getInfo(), 9);
  EXPECT_EQ(n.getProx(), nullptr);
  EXPECT_EQ(n.getCuenta(), 1);
}

TEST(InsPrimeroTest, PutsEachValueInFrontAndLeavesCursor) {
  Lista l;
  armar(l, {5, 6});
  ponerQ(l, 1);
  // The cursor is on 6, at position 1. Three insertions in front push that node to position 4, so
  // its address is what has to stay the same.
  const Nodo* antes = l.getQ();
  for (std::int16_t x : {1, 2, 3}) {
    l.insPrimero(x);
  }
  EXPECT_EQ(cadena(l), unaVez({3, 2, 1, 5, 6}));
  EXPECT_EQ(l.getQ(), antes);
}

struct InsUltimoCaso {
  const char* nombre;
  std::vector<int> inicio;
  int qAntes;  // position of the cursor before the call
  int x;
  std::vector<int> fin;
  // The last position of the starting chain, or kNulo if that chain was empty: appending 7 to {3,
  // 2, 1} gives 2.
  int qDespues;
};

// The append walks from the first node whatever the cursor was, so starting on null or on position
// 0 ends in the same place. An empty list needs no walk, and its cursor stays null.
TEST(InsUltimoTest, AppendsAndLeavesCursorOnFormerLastNode) {
  const InsUltimoCaso casos[] = {
      {"empty list, cursor untouched", {}, kNulo, 5, {5}, kNulo},
      {"one node", {4}, kNulo, 4, {4, 4}, 0},
      {"three nodes", {3, 2, 1}, kNulo, 7, {3, 2, 1, 7}, 2},
      {"cursor moved from the front", {3, 2, 1}, 0, 7, {3, 2, 1, 7}, 2},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista l;
    armar(l, caso.inicio);
    ponerQ(l, caso.qAntes);
    // Rows hold plain int, so a value in a table must fit in 16 bits or the cast would change it.
    l.insUltimo(static_cast<std::int16_t>(caso.x));
    EXPECT_EQ(cadena(l), unaVez(caso.fin));
    EXPECT_EQ(posicion(l, l.getQ()), caso.qDespues);
  }
}

// Each append starts its walk again. When 9 goes in, the last node is 8 at position 4, and the
// cursor stops there, not on the new node.
TEST(InsUltimoTest, SuccessiveAppendsLeaveCursorBeforeTheLast) {
  Lista l;
  armar(l, {3, 2, 1});
  for (std::int16_t x : {7, 8, 9}) {
    l.insUltimo(x);
  }
  EXPECT_EQ(cadena(l), unaVez({3, 2, 1, 7, 8, 9}));
  ASSERT_NE(l.getQ(), nullptr);
  EXPECT_EQ(l.getQ()->getInfo(), 8);
  EXPECT_EQ(posicion(l, l.getQ()), 4);
}

struct ExiOrdenCaso {
  const char* nombre;
  std::vector<int> inicio;
  int x;
  Bool resultado;
  // Pairs of value and count, because a repeat raises a count instead of adding a node.
  Cadena fin;
};

// Only the first match counts up, so {2, 2} given 2 becomes counts 2 and 1. In {1, 5, 3} the walk
// for 3 stops at 5 and never sees the later 3, so a second node holding 3 is linked and the result
// is FALSE.
TEST(ExiOrdenTest, CountsARepeatOrLinksANewNode) {
  const ExiOrdenCaso casos[] = {
      {"empty list", {}, 5, FALSE, {{5, 1}}},
      {"equal to the only value", {5}, 5, TRUE, {{5, 2}}},
      {"smaller than the first", {5}, 3, FALSE, {{3, 1}, {5, 1}}},
      {"greater than the only value", {5}, 7, FALSE, {{5, 1}, {7, 1}}},
      {"between two", {1, 3, 5}, 4, FALSE, unaVez({1, 3, 4, 5})},
      {"after the last", {1, 3, 5}, 6, FALSE, unaVez({1, 3, 5, 6})},
      {"equal to the last", {1, 3, 5}, 5, TRUE, {{1, 1}, {3, 1}, {5, 2}}},
      {"equal to the first", {1, 3, 5}, 1, TRUE, {{1, 2}, {3, 1}, {5, 1}}},
      {"second of three", {1, 3, 5}, 2, FALSE, unaVez({1, 2, 3, 5})},
      {"first of a repeated pair", {2, 2}, 2, TRUE, {{2, 2}, {2, 1}}},
      // On an unsorted chain the walk stops at the first value not less
      // than x, and a first value greater than x sends x to the front.
      {"unsorted, smaller first", {3, 2, 1}, 2, FALSE, unaVez({2, 3, 2, 1})},
      {"unsorted, stops at 8",
       {3, 2, 1, 8, 9},
       7,
       FALSE,
       unaVez({3, 2, 1, 7, 8, 9})},
      {"unsorted, equal passed over",
       {1, 5, 3},
       3,
       FALSE,
       unaVez({1, 3, 5, 3})},
      {"unsorted, to the front",
       {3, 2, 1, 8, 9},
       0,
       FALSE,
       unaVez({0, 3, 2, 1, 8, 9})},
      {"unsorted, to the end",
       {3, 2, 1, 8, 9},
       11,
       FALSE,
       unaVez({3, 2, 1, 8, 9, 11})},
      {"signed comparison",
       {-32768, 32767},
       0,
       FALSE,
       unaVez({-32768, 0, 32767})},
      {"least value", {-32768, 32767}, -32768, TRUE, {{-32768, 2}, {32767, 1}}},
      {"greatest value",
       {-32768, 32767},
       32767,
       TRUE,
       {{-32768, 1}, {32767, 2}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista l;
    armar(l, caso.inicio);
    EXPECT_EQ(l.exiOrden(static_cast<std::int16_t>(caso.x)), caso.resultado);
    EXPECT_EQ(cadena(l), caso.fin);
    EXPECT_EQ(l.getQ(), nullptr);
  }
}

TEST(ExiOrdenTest, LeavesCursorWhereItWas) {
  Lista l;
  armar(l, {1, 3, 5});
  ponerQ(l, 1);
  // The four calls take each path once: 0 goes in front, 4 in the middle, 3 is a repeat and 9 goes
  // at the end. The cursor's node, 3, moves from position 1 to 2 and its count rises, yet the
  // cursor must still point to it.
  const Nodo* antes = l.getQ();
  l.exiOrden(0);
  l.exiOrden(4);
  l.exiOrden(3);
  l.exiOrden(9);
  EXPECT_EQ(cadena(l),
            (Cadena{{0, 1}, {1, 1}, {3, 2}, {4, 1}, {5, 1}, {9, 1}}));
  EXPECT_EQ(l.getQ(), antes);
}

TEST(ExiOrdenTest, CountStopsAtTheLargest16BitValue) {
  Lista l;
  l.exiOrden(4);
  // The first call links the node with count 1 and the loop adds 32766 more, reaching 32767. The
  // call after the loop must still answer TRUE while the count stays put.
  for (int i = 1; i < 32767; ++i) {
    ASSERT_EQ(l.exiOrden(4), TRUE);
  }
  EXPECT_EQ(cadena(l), (Cadena{{4, 32767}}));
  EXPECT_EQ(l.exiOrden(4), TRUE);
  EXPECT_EQ(cadena(l), (Cadena{{4, 32767}}));
}

struct BusquedaCaso {
  const char* nombre;
  std::vector<int> inicio;
  int qAntes;
  int x;
  int resultado;  // position of the node given
  int qDespues;
};

// A match past the first node leaves the cursor one position before the result, and a failed
// search leaves it on the last node. A match on the first node has no predecessor, so the cursor
// keeps its old place and says nothing about the result.
TEST(LoEncuentroTest, GivesFirstHolderAndLeavesCursorBeforeIt) {
  const BusquedaCaso casos[] = {
      {"empty list", {}, kNulo, 1, kNulo, kNulo},
      {"first node, cursor untouched", {3, 2, 1}, kNulo, 3, 0, kNulo},
      {"first node, cursor kept", {3, 2, 1}, 2, 3, 0, 2},
      {"second node", {3, 2, 1}, kNulo, 2, 1, 0},
      {"last node", {3, 2, 1}, 0, 1, 2, 1},
      {"absent, cursor on the last", {3, 2, 1}, 0, 9, kNulo, 2},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista l;
    armar(l, caso.inicio);
    ponerQ(l, caso.qAntes);
    const Cadena antes = cadena(l);
    EXPECT_EQ(posicion(l, l.loEncuentro(static_cast<std::int16_t>(caso.x))),
              caso.resultado);
    EXPECT_EQ(posicion(l, l.getQ()), caso.qDespues);
    EXPECT_EQ(cadena(l), antes);
  }
}

TEST(LoEncuentroTest, GivesTheFirstOfRepeatedValues) {
  Lista l;
  armar(l, {5, 7, 7});
  EXPECT_EQ(posicion(l, l.loEncuentro(7)), 1);
  EXPECT_EQ(posicion(l, l.getQ()), 0);
}

struct BorradoCaso {
  const char* nombre;
  std::vector<int> inicio;
  int qAntes;
  int x;
  int resultado;  // position, in the chain left, of the node given
  std::vector<int> fin;
  int qDespues;  // position in the chain left
};

// A null result has several meanings: value absent, list empty, or first node removed. Only the
// chain tells them apart. When the first node goes, a cursor on it must become null, or it would
// point to released memory; a cursor on a later node stays on that node, whose position drops by
// one.
TEST(LoBorramosTest, UnlinksFirstHolderAndGivesItsPredecessor) {
  const BorradoCaso casos[] = {
      {"middle node", {3, 2, 1, 7, 8, 9}, 4, 7, 2, {3, 2, 1, 8, 9}, 2},
      {"last node", {3, 2, 1}, kNulo, 1, 1, {3, 2}, 1},
      {"absent value", {3, 2, 1}, 0, 9, kNulo, {3, 2, 1}, 2},
      {"empty list", {}, kNulo, 9, kNulo, {}, kNulo},
      // No node stands before the first: it goes, and the result is null.
      {"first node, cursor null", {3, 2, 1}, kNulo, 3, kNulo, {2, 1}, kNulo},
      {"first node, cursor on it", {3, 2, 1}, 0, 3, kNulo, {2, 1}, kNulo},
      {"first node, cursor further on", {3, 2, 1}, 1, 3, kNulo, {2, 1}, 0},
      {"only node", {4}, kNulo, 4, kNulo, {}, kNulo},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista l;
    armar(l, caso.inicio);
    ponerQ(l, caso.qAntes);
    const Nodo* dado = l.loBorramos(static_cast<std::int16_t>(caso.x));
    EXPECT_EQ(cadena(l), unaVez(caso.fin));
    EXPECT_EQ(posicion(l, dado), caso.resultado);
    EXPECT_EQ(posicion(l, l.getQ()), caso.qDespues);
  }
}

TEST(LoBorramosTest, RemovesOnlyTheFirstOfRepeatedValues) {
  Lista l;
  armar(l, {5, 7, 7});
  const Nodo* dado = l.loBorramos(7);
  EXPECT_EQ(cadena(l), unaVez({5, 7}));
  EXPECT_EQ(posicion(l, dado), 0);
  EXPECT_EQ(dado, l.getQ());
}

TEST(LoBorramosTest, RemovingTheFirstNodeRepeatedlyEmptiesTheList) {
  Lista l;
  armar(l, {1, 2, 3});
  // The cursor starts on 3, the last node. Removing 1 and 2 leaves it there; removing 3 releases
  // the node under it, so it must end on null.
  ponerQ(l, 2);
  for (std::int16_t x : {1, 2, 3}) {
    EXPECT_EQ(l.loBorramos(x), nullptr);
    EXPECT_NE(posicion(l, l.getQ()), kFuera);
  }
  EXPECT_EQ(l.vacia(), 1);
  EXPECT_EQ(l.getQ(), nullptr);
}

struct ImprimirCaso {
  const char* nombre;
  std::vector<int> entradas;  // entered with exiOrden
  const char* leyenda;
  std::string texto;
};

// Each node is written as value, count in parentheses, comma and blank, and one more blank
// precedes the final newline. That gives two blanks after the last node but a single one for an
// empty list. A null caption leaves just its newline.
TEST(ImprimirTest, WritesCaptionAndNodesWithTwoTrailingBlanks) {
  const ImprimirCaso casos[] = {
      {"empty list", {}, "vacia", "vacia\n \n"},
      {"counts", {1, 2, 2, 3, 3, 3}, "l", "l\n1(1), 2(2), 3(3),  \n"},
      {"extremes", {32767, -32768}, "x", "x\n-32768(1), 32767(1),  \n"},
      {"null caption", {0}, nullptr, "\n0(1),  \n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista l;
    for (int x : caso.entradas) {
      l.exiOrden(static_cast<std::int16_t>(x));
    }
    std::ostringstream out;
    l.imprimir(caso.leyenda, out);
    EXPECT_EQ(out.str(), caso.texto);
  }
}

TEST(ImprimirTest, KeepsTheChainOrder) {
  Lista l;
  for (std::int16_t x : {1, 2, 3}) {
    l.insPrimero(x);
  }
  std::ostringstream out;
  l.imprimir("orden", out);
  EXPECT_EQ(out.str(), "orden\n3(1), 2(1), 1(1),  \n");
}

TEST(ImprimirTest, WritesToStandardOutputByDefault) {
  Lista l;
  l.insPrimero(-1);
  std::ostringstream capturado;
  std::streambuf* anterior = std::cout.rdbuf(capturado.rdbuf());
  l.imprimir("cout");
  // The old buffer goes back before capturado is destroyed; otherwise std::cout would keep a
  // pointer to a dead buffer.
  std::cout.rdbuf(anterior);
  EXPECT_EQ(capturado.str(), "cout\n-1(1),  \n");
}

TEST(IteracionTest, EmptyListGivesBeginEqualToEnd) {
  const Lista l;
  EXPECT_TRUE(l.begin() == l.end());
  EXPECT_TRUE(l.cbegin() == l.cend());
  EXPECT_EQ(std::ranges::distance(l), 0);
}

TEST(IteracionTest, VisitsTheListsOwnNodesInChainOrder) {
  Lista l;
  armar(l, {4, 9, -2});
  // Raises the count of the first node to 2 without adding one, so three nodes are still visited.
  l.exiOrden(4);
  std::vector<const Nodo*> vistos;
  for (const Nodo& n : l) {
    vistos.push_back(&n);
  }
  ASSERT_EQ(vistos.size(), 3u);
  EXPECT_EQ(vistos[0], l.getRaiz());
  EXPECT_EQ(vistos[1], l.getRaiz()->getProx());
  EXPECT_EQ(vistos[2], l.getRaiz()->getProx()->getProx());
  EXPECT_EQ(vistos[0]->getCuenta(), 2);

  auto it = l.begin();
  EXPECT_EQ(it->getInfo(), 4);
  // The postfix form yields the old place, 4, and leaves the iterator on 9; the prefix form then
  // moves first and yields -2.
  EXPECT_EQ((it++)->getInfo(), 4);
  EXPECT_EQ(it->getInfo(), 9);
  EXPECT_EQ((++it)->getInfo(), -2);
  EXPECT_TRUE(++it == l.end());
}

TEST(IteracionTest, IteratingLeavesTheCursorWhereItWas) {
  for (int indice : {kNulo, 0, 2}) {
    SCOPED_TRACE(indice);
    Lista l;
    armar(l, {1, 2, 3});
    ponerQ(l, indice);
    const Nodo* antes = l.getQ();
    long suma = 0;
    for (const Nodo& n : l) {
      suma += n.getInfo();
    }
    EXPECT_EQ(suma, 6);
    EXPECT_EQ(
        std::ranges::count_if(l, [](const Nodo& n) { return n.getInfo() > 1; }),
        2);
    EXPECT_EQ(l.getQ(), antes);
  }
}

TEST(MoverTest, MovedFromListIsEmptyAndUsable) {
  Lista origen;
  armar(origen, {1, 2, 3});
  ponerQ(origen, 1);
  // Taken before the move: finding the same addresses in destino shows that the nodes were handed
  // over, not copied.
  const Nodo* raiz = origen.getRaiz();
  const Nodo* q = origen.getQ();

  Lista destino(std::move(origen));
  EXPECT_EQ(destino.getRaiz(), raiz);
  EXPECT_EQ(destino.getQ(), q);
  EXPECT_EQ(cadena(destino), unaVez({1, 2, 3}));
  EXPECT_EQ(origen.vacia(), 1);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(origen.getQ(), nullptr);

  // The first append finds an empty list and leaves the cursor null; the second puts it on 7, at
  // position 0.
  origen.insUltimo(7);
  origen.insUltimo(8);
  EXPECT_EQ(cadena(origen), unaVez({7, 8}));
  EXPECT_EQ(posicion(origen, origen.getQ()), 0);
  EXPECT_EQ(cadena(destino), unaVez({1, 2, 3}));
}

TEST(MoverTest, MoveAssignmentReplacesTheChainAndTheCursor) {
  const struct {
    const char* nombre;
    std::vector<int> destino;
    std::vector<int> origen;
    int qOrigen;
  } casos[] = {
      {"into an empty list", {}, {5, 6}, 0},
      {"into a full list", {1, 2, 3}, {5, 6}, 1},
      {"an empty list", {1, 2, 3}, {}, kNulo},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista destino;
    armar(destino, caso.destino);
    // Puts the cursor on the last node of the chain about to be replaced, so a cursor left over
    // from it would show. The cast precedes the subtraction, so an empty target gives -1 without
    // unsigned wraparound.
    ponerQ(destino, static_cast<int>(caso.destino.size()) - 1);
    Lista origen;
    armar(origen, caso.origen);
    ponerQ(origen, caso.qOrigen);
    const Nodo* q = origen.getQ();

    destino = std::move(origen);
    EXPECT_EQ(cadena(destino), unaVez(caso.origen));
    EXPECT_EQ(destino.getQ(), q);
    EXPECT_EQ(origen.vacia(), 1);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(origen.getQ(), nullptr);
  }
}

TEST(MoverTest, SelfMoveLeavesTheListUnchanged) {
  Lista l;
  armar(l, {1, 2, 3});
  ponerQ(l, 1);
  const Nodo* q = l.getQ();
  Lista& mismo = l;
  // Assignment releases the target's own nodes, which here are also the source's, so doing that
  // without regard to self-assignment would lose the chain.
  l = std::move(mismo);
  EXPECT_EQ(cadena(l), unaVez({1, 2, 3}));
  EXPECT_EQ(l.getQ(), q);
}

TEST(MoverTest, GrowingAVectorOfListsKeepsEveryListIntact) {
  std::vector<Lista> listas;
  std::vector<const Nodo*> cursores;
  for (int i = 0; i < 100; ++i) {
    Lista l;
    // Values differ from list to list, so mixed-up chains would show; the largest, 2099, fits in
    // 16 bits. The cursor takes each position in turn: list 5 has it at 2, on 2005.
    armar(l, {i, i + 1000, i + 2000});
    ponerQ(l, i % 3);
    cursores.push_back(l.getQ());
    listas.push_back(std::move(l));  // the vector reallocates as it grows
  }
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cadena(listas[i]), unaVez({i, i + 1000, i + 2000}));
    // Relocating a list moves its pointers, not its nodes, so the address saved before the move
    // must still match.
    EXPECT_EQ(listas[i].getQ(), cursores[i]);
  }
}

}  // namespace
