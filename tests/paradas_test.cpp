// SPDX-License-Identifier: MIT
// The frames of each walk against the real code: gdb steps line by line
// through lista.h in a -O0 build (tests/gdb/paradas.cpp, driven by
// tests/gdb/paradas.py), and every stop must be a frame of the tracer, in
// order, on the same line of lista.h, with p and q (p1 and p2) on the same
// nodes. Without gdb the tests are skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <listas/lista.h>

#include "fuente.h"
#include "paso.h"
#include "proceso.h"
#include "temporal.h"

using namespace traza;

namespace {

// One line of the program's input: an operation, applied `veces` times, and
// stepped through when `marcada`.
struct Linea {
  Orden orden;
  std::int16_t x = 0;
  bool marcada = false;
  int veces = 1;
};

// A case: the chain is built from empty by the lines, and the marked ones
// are compared.
struct Caso {
  const char* nombre;
  std::vector<Linea> lineas;
};

Linea hecha(Orden orden, std::int16_t x = 0, int veces = 1) {
  return {orden, x, false, veces};
}
Linea mirada(Orden orden, std::int16_t x = 0) { return {orden, x, true, 1}; }

// The chain of `valores` in that order, built with insUltimo.
std::vector<Linea> conValores(std::initializer_list<std::int16_t> valores) {
  std::vector<Linea> lineas;
  for (std::int16_t v : valores) {
    lineas.push_back(hecha(Orden::insUltimo, v));
  }
  return lineas;
}

std::vector<Linea> mas(std::vector<Linea> lineas, const Linea& ultima) {
  lineas.push_back(ultima);
  return lineas;
}

// A pointer as paradas.py writes it: n3 for the 3rd node of the chain as it
// stands at the stop, nulo, fuera for a node in no chain; empty when the
// frame gives it no value, and then it is not compared.
std::string escrito(const Puntero& p) {
  switch (p.es) {
    case Puntero::Es::sinValor:
      return {};
    case Puntero::Es::nulo:
      return "nulo";
    case Puntero::Es::nodo:
      return std::string("n").append(std::to_string(p.posicion));
    case Puntero::Es::suelto:
    case Puntero::Es::liberado:
      return "fuera";
  }
  return {};
}

// One stop: its line of lista.h and the two pointers.
struct Parada {
  int linea = 0;
  std::string p;
  std::string q;
};

// The stops of every marked operation, in order, as the tracer tells them.
std::vector<std::vector<Parada>> marcos(const std::vector<Caso>& casos) {
  std::vector<std::vector<Parada>> todas;
  for (const Caso& caso : casos) {
    Lista l;
    Seguimiento s(l, true);
    for (const Linea& linea : caso.lineas) {
      for (int i = 0; i < linea.veces; ++i) {
        const Paso paso = s.aplicar({linea.orden, linea.x, {}, {}},
                                    Detalle{0, linea.marcada});
        if (!linea.marcada) {
          continue;
        }
        std::vector<Parada> paradas;
        for (const Marco& m : paso.recorrido) {
          paradas.push_back({static_cast<int>(lineaDe(m.sentencia)),
                             escrito(m.p), escrito(m.q)});
        }
        todas.push_back(std::move(paradas));
      }
    }
  }
  return todas;
}

// The stops gdb makes in every marked operation, in order.
std::vector<std::vector<Parada>> enGdb(const std::vector<Caso>& casos) {
  const CarpetaTemporal dir;
  const std::string archivo = dir / "lineas";
  {
    std::ofstream out(archivo);
    for (const Caso& caso : casos) {
      out << "nueva\n";
      for (const Linea& l : caso.lineas) {
        out << (l.marcada ? '*' : '-') << ' ' << nombreOrden(l.orden) << ' '
            << l.x << ' ' << l.veces << '\n';
      }
    }
  }
  const Resultado r = ejecutar(
      citado(LISTAS_GDB) + " -batch -nx -iex 'set debuginfod enabled off' -x " +
      citado(LISTAS_PARADAS_PY) + " --args " + citado(LISTAS_PARADAS) + " " +
      citado(archivo));
  EXPECT_EQ(r.estado, 0) << r.errores;
  std::vector<std::vector<Parada>> todas;
  std::istringstream salida(r.salida);
  for (std::string linea; std::getline(salida, linea);) {
    std::istringstream in(linea);
    std::string palabra;
    in >> palabra;
    if (palabra == "operacion") {
      todas.emplace_back();
    } else if (palabra == "parada" && !todas.empty()) {
      Parada p;
      in >> p.linea >> p.p >> p.q;
      todas.back().push_back(p);
    }
  }
  return todas;
}

std::string descrita(const Parada& p) {
  return "lista.h:" + std::to_string(p.linea) + " p=" + p.p + " q=" + p.q;
}

// Compares each marked operation's frames with gdb's stops; a pointer the
// frame leaves without a value is not compared.
void comparar(const std::vector<Caso>& casos) {
  if (std::string(LISTAS_GDB).empty()) {
    GTEST_SKIP() << "gdb not found (Debian: gdb)";
  }
  const std::vector<std::vector<Parada>> traza = marcos(casos);
  const std::vector<std::vector<Parada>> gdb = enGdb(casos);
  ASSERT_EQ(gdb.size(), traza.size()) << "operations stepped";
  std::size_t k = 0;
  for (const Caso& caso : casos) {
    for (const Linea& linea : caso.lineas) {
      if (!linea.marcada) {
        continue;
      }
      SCOPED_TRACE(std::string(caso.nombre) + ": " +
                   std::string(nombreOrden(linea.orden)) + " " +
                   std::to_string(linea.x));
      const std::vector<Parada>& t = traza[k];
      const std::vector<Parada>& g = gdb[k];
      ++k;
      for (std::size_t i = 0; i < std::max(t.size(), g.size()); ++i) {
        SCOPED_TRACE("stop " + std::to_string(i + 1));
        ASSERT_LT(i, t.size()) << "gdb stops more: " << descrita(g[i]);
        ASSERT_LT(i, g.size())
            << "the tracer has a frame more: " << descrita(t[i]);
        EXPECT_EQ(t[i].linea, g[i].linea) << descrita(g[i]);
        if (!t[i].p.empty()) {
          EXPECT_EQ(t[i].p, g[i].p) << descrita(g[i]);
        }
        if (!t[i].q.empty()) {
          EXPECT_EQ(t[i].q, g[i].q) << descrita(g[i]);
        }
      }
    }
  }
}

constexpr std::int16_t kTope = 32767;

TEST(ParadasTest, EveryWalkOfTheTableStopsWhereGdbStops) {
  using enum Orden;
  const auto ordenado = conValores({10, 20, 30, 40});
  const std::vector<Caso> casos = {
      {"empty: insPrimero", {mirada(insPrimero, 5)}},
      {"empty: insUltimo", {mirada(insUltimo, 5)}},
      {"empty: exiOrden", {mirada(exiOrden, 5)}},
      {"empty: loEncuentro", {mirada(loEncuentro, 5)}},
      {"empty: loBorramos", {mirada(loBorramos, 5)}},
      {"empty: vacia", {mirada(vacia)}},
      {"one node: insUltimo", mas(conValores({5}), mirada(insUltimo, 7))},
      {"one node: insPrimero", mas(conValores({5}), mirada(insPrimero, 7))},
      {"one node: exiOrden finds it",
       mas(conValores({5}), mirada(exiOrden, 5))},
      {"one node: exiOrden in front",
       mas(conValores({5}), mirada(exiOrden, 3))},
      {"one node: exiOrden after", mas(conValores({5}), mirada(exiOrden, 9))},
      {"one node: loEncuentro", mas(conValores({5}), mirada(loEncuentro, 5))},
      {"one node: removed, q on it",
       mas(mas(conValores({5}), hecha(insUltimo, 6)), mirada(loBorramos, 5))},
      {"one node: loBorramos absent",
       mas(conValores({5}), mirada(loBorramos, 4))},
      {"loEncuentro first", mas(ordenado, mirada(loEncuentro, 10))},
      {"loEncuentro middle", mas(ordenado, mirada(loEncuentro, 30))},
      {"loEncuentro last", mas(ordenado, mirada(loEncuentro, 40))},
      {"loEncuentro absent", mas(ordenado, mirada(loEncuentro, 25))},
      {"loBorramos first, q elsewhere", mas(ordenado, mirada(loBorramos, 10))},
      {"loBorramos middle", mas(ordenado, mirada(loBorramos, 30))},
      {"loBorramos last", mas(ordenado, mirada(loBorramos, 40))},
      {"loBorramos absent", mas(ordenado, mirada(loBorramos, 25))},
      {"exiOrden first found", mas(ordenado, mirada(exiOrden, 10))},
      {"exiOrden middle found", mas(ordenado, mirada(exiOrden, 30))},
      {"exiOrden in front", mas(ordenado, mirada(exiOrden, 5))},
      {"exiOrden between", mas(ordenado, mirada(exiOrden, 25))},
      {"exiOrden at the end", mas(ordenado, mirada(exiOrden, 50))},
      {"insUltimo on four", mas(ordenado, mirada(insUltimo, 1))},
      {"unsorted: x hidden behind a greater first",
       mas(conValores({4, 2}), mirada(exiOrden, 2))},
      {"unsorted: stops before x",
       mas(conValores({1, 5, 3}), mirada(exiOrden, 3))},
      {"count at its cap",
       {hecha(insUltimo, 7), hecha(exiOrden, 7, kTope - 1),
        mirada(exiOrden, 7)}},
      {"count at its cap, not first",
       {hecha(insUltimo, 1), hecha(insUltimo, 7), hecha(exiOrden, 7, kTope),
        mirada(exiOrden, 7)}},
  };
  comparar(casos);
}

// cadena is not among the operations: it is the tracer's own, with no line
// of lista.h to stop at, and it can only start a run.
TEST(ParadasTest, RandomRunsStopWhereGdbStops) {
  using enum Orden;
  const Orden ordenes[] = {insPrimero, insUltimo,   exiOrden,
                           loBorramos, loEncuentro, vacia};
  std::vector<Caso> casos;
  for (unsigned semilla = 1; semilla <= 6; ++semilla) {
    std::mt19937 azar(semilla);
    std::uniform_int_distribution<int> orden(0, 5);
    std::uniform_int_distribution<int> valor(0, 9);
    Caso caso{"random", {}};
    for (int i = 0; i < 50; ++i) {
      caso.lineas.push_back(
          mirada(ordenes[orden(azar)], static_cast<std::int16_t>(valor(azar))));
    }
    casos.push_back(std::move(caso));
  }
  comparar(casos);
}

}  // namespace
