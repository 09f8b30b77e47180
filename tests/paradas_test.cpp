// SPDX-License-Identifier: MIT
// The frames of each walk against the real code: gdb steps line by line
// through lista.h in a -O0 build (tests/gdb/paradas.cpp, driven by
// tests/gdb/paradas.py), and every stop must be a frame of the tracer, in
// order, on the same line of lista.h, with p and q (p1 and p2) on the same
// nodes, unlinked or freed as gdb finds them. The stops as the views draw
// them, each the moment after its line has run, must show what gdb shows at
// its next stop, or once the operation has returned. Without gdb the tests
// are skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <listas/lista.h>

#include "fuente.h"
#include "paso.h"
#include "proceso.h"
#include "temporal.h"
#include "vista_html.h"
#include "vista_texto.h"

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
// stands at the stop, nulo, quitado for a node unlinked and not yet freed,
// liberado once freed; empty when the frame gives it no value, and then it
// is not compared.
std::string escrito(const Puntero& p) {
  switch (p.es) {
    case Puntero::Es::sinValor:
      return {};
    case Puntero::Es::nulo:
      return "nulo";
    case Puntero::Es::nodo:
      return std::string("n").append(std::to_string(p.posicion));
    case Puntero::Es::suelto:
      return "quitado";
    case Puntero::Es::liberado:
      return "liberado";
  }
  return {};
}

// One stop: its line of lista.h and the two pointers.
struct Parada {
  int linea = 0;
  std::string p;
  std::string q;
};

// The steps of every marked operation, in order, with their frames.
std::vector<Paso> pasosMarcados(const std::vector<Caso>& casos) {
  std::vector<Paso> pasos;
  for (const Caso& caso : casos) {
    Lista l;
    Seguimiento s(l, true);
    for (const Linea& linea : caso.lineas) {
      for (int i = 0; i < linea.veces; ++i) {
        Paso paso = s.aplicar({linea.orden, linea.x, {}, {}},
                              Detalle{0, linea.marcada, linea.marcada});
        if (linea.marcada) {
          pasos.push_back(std::move(paso));
        }
      }
    }
  }
  return pasos;
}

// The stops of one step, as the tracer tells them.
std::vector<Parada> marcos(const Paso& paso) {
  std::vector<Parada> paradas;
  for (const Marco& m : paso.recorrido) {
    paradas.push_back(
        {static_cast<int>(lineaDe(m.sentencia)), escrito(m.p), escrito(m.q)});
  }
  return paradas;
}

// The stops gdb makes in one operation, and where q stands once it has
// returned.
struct EnGdb {
  std::vector<Parada> paradas;
  std::string fin;
};

// The stops gdb makes in every marked operation, in order.
std::vector<EnGdb> enGdb(const std::vector<Caso>& casos) {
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
  std::vector<EnGdb> todas;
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
      todas.back().paradas.push_back(p);
    } else if (palabra == "fin" && !todas.empty()) {
      in >> todas.back().fin;
    }
  }
  return todas;
}

std::string descrita(const Parada& p) {
  return "lista.h:" + std::to_string(p.linea) + " p=" + p.p + " q=" + p.q;
}

// A pointer as a view draws or writes it, in the words of paradas.py: from
// a piece of the page's data-p ("d-pp:3" is slot 3, the 4th node of a drawing
// that leaves none out; ":fin" the null mark; ":suelto" and ":liberado" the
// node taken out), or from the text's words ("en el 4.º nodo [7|1]").
std::string dePieza(const std::string& donde) {
  if (donde.ends_with(":fin")) {
    return "nulo";
  }
  if (donde == "suelto") {
    return "quitado";
  }
  if (donde == "liberado") {
    return "liberado";
  }
  return "n" + std::to_string(std::stoi(donde) + 1);
}
std::string dePalabras(const std::string& dicho) {
  static const std::regex nodo(R"(^en el (\d+)\.º nodo( \[-?\d+\|\d+\])?$)");
  std::smatch m;
  if (std::regex_match(dicho, m, nodo)) {
    return "n" + m[1].str();
  }
  if (dicho == "es null") {
    return "nulo";
  }
  if (dicho == "en el nodo quitado de la cadena" ||
      dicho.starts_with("en el nodo quitado de la cadena [")) {
    return "quitado";
  }
  if (dicho == "en el nodo ya liberado") {
    return "liberado";
  }
  return "? " + dicho;
}

// The stops of `paso` as the page draws them, in order (those a long walk
// lists, each with its number in the walk): its line, and the two pointers
// drawn (p and q; p1 and p2 in exiOrden), empty when not drawn.
std::vector<std::pair<std::size_t, Parada>> dibujadas(const Paso& paso) {
  const std::string pagina = paginaHtml({paso}, "prueba");
  const bool exi = paso.operacion.orden == Orden::exiOrden;
  static const std::regex item(
      R"re(<li data-linea="(\d+)"[^>]* data-p="([^"]*)">|<li class="elididas">… ([\d.]+) parada)re");
  std::vector<std::pair<std::size_t, Parada>> v;
  std::size_t k = 0;
  for (auto i = std::sregex_iterator(pagina.begin(), pagina.end(), item);
       i != std::sregex_iterator(); ++i) {
    const std::smatch& m = *i;
    if (m[3].matched) {
      std::string cifras = m[3].str();
      std::erase(cifras, '.');
      k += std::stoul(cifras);
      continue;
    }
    Parada p{std::stoi(m[1].str()), {}, {}};
    std::istringstream piezas(m[2].str());
    for (std::string t; piezas >> t;) {
      const std::size_t dos = t.find(':');
      const std::string pieza = t.substr(0, dos);
      const std::string donde =
          dos == std::string::npos ? "" : t.substr(dos + 1);
      if (pieza == (exi ? "d-pp1" : "d-pp")) {
        p.p = dePieza(donde);
      } else if (exi ? pieza == "d-pp2"
                     : (pieza == "d-pq" || pieza == "d-pqs")) {
        p.q = dePieza(donde);
      } else if (exi ? pieza == "d-np2" : pieza == "d-nq") {
        p.q = "nulo";
      }
    }
    v.emplace_back(++k, p);
  }
  return v;
}

// The stops of `paso` as --recorrido writes them: the line, and the
// pointers after " — ahora ".
std::vector<Parada> escritas(const Paso& paso) {
  std::ostringstream salida;
  escribirTexto(paso, salida, ComoTexto{false, true, false, 0});
  std::istringstream texto(salida.str());
  static const std::regex codigo(R"(^  lista\.h:(\d+)  .*)");
  static const std::regex puntero(R"((p1|p2|p|q) ([^,]*(?:\[[^\]]*\])?))");
  const std::string ahora = " — ahora ";
  const std::string p = paso.operacion.orden == Orden::exiOrden ? "p1" : "p";
  std::vector<Parada> v;
  std::string linea;
  while (std::getline(texto, linea)) {
    std::smatch m;
    if (!std::regex_match(linea, m, codigo)) {
      continue;
    }
    Parada parada{std::stoi(m[1].str()), {}, {}};
    if (!std::getline(texto, linea)) {
      break;
    }
    const std::size_t en = linea.find(ahora);
    if (en != std::string::npos) {
      const std::string punteros = linea.substr(en + ahora.size());
      for (auto i =
               std::sregex_iterator(punteros.begin(), punteros.end(), puntero);
           i != std::sregex_iterator(); ++i) {
        ((*i)[1].str() == p ? parada.p : parada.q) = dePalabras((*i)[2].str());
      }
    }
    v.push_back(parada);
  }
  return v;
}

std::string nombreDe(const Paso& paso) {
  return std::string(nombreOrden(paso.operacion.orden)) + " " +
         std::to_string(paso.operacion.x);
}

// Compares each marked operation's frames with gdb's stops; a pointer the
// frame leaves without a value is not compared. Then each stop as the page
// and the text draw it, the moment after its line has run, with gdb's next
// stop, or with q once the operation has returned (none in exiOrden).
void comparar(const std::vector<Caso>& casos) {
  if (std::string(LISTAS_GDB).empty()) {
    GTEST_SKIP() << "gdb not found (Debian: gdb)";
  }
  const std::vector<Paso> pasos = pasosMarcados(casos);
  const std::vector<EnGdb> gdb = enGdb(casos);
  ASSERT_EQ(gdb.size(), pasos.size()) << "operations stepped";
  for (std::size_t k = 0; k < pasos.size(); ++k) {
    const Paso& paso = pasos[k];
    SCOPED_TRACE("operation " + std::to_string(k + 1) + ": " + nombreDe(paso));
    {
      const std::vector<Parada> t = marcos(paso);
      const std::vector<Parada>& g = gdb[k].paradas;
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
    // What gdb shows once stop i's line has run.
    const std::vector<Parada>& g = gdb[k].paradas;
    const bool exi = paso.operacion.orden == Orden::exiOrden;
    const auto tras = [&](std::size_t i) {
      return i + 1 < g.size() ? Parada{g[i].linea, g[i + 1].p, g[i + 1].q}
                              : Parada{g[i].linea, "", exi ? "" : gdb[k].fin};
    };
    // A pointer is drawn when it has a value then, and stands where gdb
    // has it.
    const auto mirar = [&](const char* vista, std::size_t i, const Parada& d) {
      SCOPED_TRACE(std::string(vista) + ", stop " + std::to_string(i + 1));
      ASSERT_LT(i, g.size());
      const Parada e = tras(i);
      const Marco m = trasLinea(paso, i);
      EXPECT_EQ(d.linea, e.linea);
      EXPECT_EQ(d.p.empty(), m.p.es == Puntero::Es::sinValor) << d.p;
      EXPECT_EQ(d.q.empty(), m.q.es == Puntero::Es::sinValor) << d.q;
      if (!d.p.empty()) {
        EXPECT_EQ(d.p, e.p) << descrita(g[i]);
      }
      if (!d.q.empty()) {
        EXPECT_EQ(d.q, e.q) << descrita(g[i]);
      }
    };
    const std::vector<Parada> texto = escritas(paso);
    EXPECT_EQ(texto.size(), g.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
      mirar("text", i, texto[i]);
    }
    const auto pagina = dibujadas(paso);
    EXPECT_EQ(pagina.empty(), g.empty());
    for (const auto& [numero, parada] : pagina) {
      mirar("page", numero - 1, parada);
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
