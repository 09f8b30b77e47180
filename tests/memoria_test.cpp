// SPDX-License-Identifier: MIT
// The list's use of the free store: every node is released exactly once, and
// an insertion whose allocation fails leaves the chain whole. This program
// replaces the global operator new so that it can count allocations and be
// told to fail.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include <listas/lista.h>
#include "ayuda.h"

namespace {

long vivos = 0;          // blocks allocated and not yet released
bool fallarUna = false;  // the next allocation fails

}  // namespace

void* operator new(std::size_t n) {
  if (fallarUna) {
    fallarUna = false;
    throw std::bad_alloc();
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  ++vivos;
  return p;
}

void operator delete(void* p) noexcept {
  if (p != nullptr) {
    --vivos;
    std::free(p);
  }
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

TEST(MemoriaTest, DestructorReleasesEveryNode) {
  const long antes = vivos;
  {
    Lista l;
    armar(l, {1, 2, 3});
    l.insUltimo(4);
    l.exiOrden(0);
    l.exiOrden(2);
    EXPECT_EQ(vivos - antes, 5);
  }
  EXPECT_EQ(vivos, antes);
}

TEST(MemoriaTest, LoBorramosReleasesTheNodeItUnlinks) {
  Lista l;
  armar(l, {3, 2, 1});
  const long antes = vivos;
  l.loBorramos(2);
  EXPECT_EQ(vivos, antes - 1);
  l.loBorramos(3);
  EXPECT_EQ(vivos, antes - 2);
  l.loBorramos(9);
  EXPECT_EQ(vivos, antes - 2);
}

TEST(MemoriaTest, MoveAssignmentReleasesTheTargetsOwnNodes) {
  const long antes = vivos;
  {
    Lista destino;
    armar(destino, {1, 2, 3, 4});
    Lista origen;
    armar(origen, {5, 6});
    EXPECT_EQ(vivos - antes, 6);
    destino = std::move(origen);
    EXPECT_EQ(vivos - antes, 2);
    Lista otro(std::move(destino));
    EXPECT_EQ(vivos - antes, 2);  // moving allocates nothing
  }
  EXPECT_EQ(vivos, antes);
}

TEST(MemoriaTest, IteratingAllocatesNothing) {
  Lista l;
  armar(l, {1, 2, 3});
  fallarUna = true;  // any allocation would throw
  long suma = 0;
  for (const Nodo& n : l) {
    suma += n.getInfo();
  }
  EXPECT_TRUE(fallarUna);
  fallarUna = false;
  EXPECT_EQ(suma, 6);
}

TEST(MemoriaTest, MillionsOfNodesAreReleasedWithoutRecursion) {
  constexpr long kNodos = 3'000'000;
  const long antes = vivos;
  {
    Lista l;
    for (long i = 0; i < kNodos; ++i) {
      l.insPrimero(static_cast<std::int16_t>(i));
    }
    EXPECT_EQ(vivos - antes, kNodos);
  }
  EXPECT_EQ(vivos, antes);
}

struct FalloCaso {
  const char* nombre;
  std::vector<int> inicio;
  std::function<void(Lista&)> insercion;
  int qDespues;  // where the cursor stands after the failed insertion
};

TEST(MemoriaTest, FailedInsertionLeavesTheChainWhole) {
  const FalloCaso casos[] = {
      {"insPrimero", {3, 2, 1}, [](Lista& l) { l.insPrimero(4); }, kNulo},
      {"insPrimero, empty", {}, [](Lista& l) { l.insPrimero(4); }, kNulo},
      {"insUltimo, empty", {}, [](Lista& l) { l.insUltimo(4); }, kNulo},
      // The walk has already moved the cursor to the last node.
      {"insUltimo", {3, 2, 1}, [](Lista& l) { l.insUltimo(4); }, 2},
      {"exiOrden, empty", {}, [](Lista& l) { l.exiOrden(4); }, kNulo},
      {"exiOrden, front", {3, 5}, [](Lista& l) { l.exiOrden(1); }, kNulo},
      {"exiOrden, middle", {3, 5}, [](Lista& l) { l.exiOrden(4); }, kNulo},
      {"exiOrden, end", {3, 5}, [](Lista& l) { l.exiOrden(6); }, kNulo},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista l;
    armar(l, caso.inicio);
    const Cadena antes = cadena(l);
    const long vivosAntes = vivos;
    fallarUna = true;
    EXPECT_THROW(caso.insercion(l), std::bad_alloc);
    fallarUna = false;
    EXPECT_EQ(vivos, vivosAntes);
    EXPECT_EQ(cadena(l), antes);
    EXPECT_EQ(posicion(l, l.getQ()), caso.qDespues);
    // The list still works afterwards.
    l.insPrimero(9);
    EXPECT_EQ(cadena(l).size(), antes.size() + 1);
  }
}

TEST(MemoriaTest, RepeatedValueNeedsNoAllocation) {
  Lista l;
  armar(l, {3, 5});
  fallarUna = true;
  EXPECT_EQ(l.exiOrden(5), TRUE);
  EXPECT_TRUE(fallarUna);
  fallarUna = false;
  EXPECT_EQ(cadena(l), (Cadena{{3, 1}, {5, 2}}));
}

}  // namespace
