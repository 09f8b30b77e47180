// SPDX-License-Identifier: MIT
// Tests of the drawing of long chains: which nodes a step keeps, the marks
// that stand for the nodes left out, and the options that choose them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frases.h"
#include "lectura.h"
#include "paso.h"
#include "proceso.h"
#include "traza.h"
#include "vista_texto.h"

using namespace traza;

namespace {

Operacion leer(const std::string& linea) {
  const Lectura lectura = leerOperacion(linea);
  const Operacion* op = std::get_if<Operacion>(&lectura);
  EXPECT_NE(op, nullptr) << linea;
  return op != nullptr ? *op : Operacion{};
}

// A list holding 1..n in order, and the cursor null.
void llenar(Lista& l, int n) {
  for (int i = n; i >= 1; --i) {
    l.insPrimero(static_cast<std::int16_t>(i));
  }
}

std::set<int> posiciones(const Paso& paso) {
  std::set<int> en;
  for (const NodoVisto& n : paso.cadena) {
    en.insert(n.posicion);
  }
  return en;
}

struct CasoElision {
  const char* nombre;
  std::string linea;
  std::set<int> siempre;  // the nodes that must be drawn
};

TEST(ElisionTest, DrawsTheCursorTheGivenNodeAndTheChangedOnes) {
  const CasoElision casos[] = {
      {"loEncuentro in the middle: q and the node found",
       "loEncuentro 50",
       {49, 50}},
      {"loBorramos in the middle: the rewired link and its new next",
       "loBorramos 60",
       {59, 60}},
      {"exiOrden that raises a count", "exiOrden 70", {70}},
      {"exiOrden that links a node in", "exiOrden -1", {1}},
      {"insUltimo: q and the new last node", "insUltimo 500", {100, 101}},
      {"loEncuentro of an absent value: q on the last node",
       "loEncuentro 999",
       {100}},
  };
  for (const CasoElision& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista l;
    llenar(l, 100);
    l.loEncuentro(30);  // the cursor on node 29
    const Paso paso = aplicar(leer(caso.linea), l, Detalle{.nodos = 10});
    const std::set<int> en = posiciones(paso);
    EXPECT_EQ(static_cast<int>(paso.cadena.size()), 10);
    for (const int p : caso.siempre) {
      EXPECT_TRUE(en.count(p)) << "node " << p << " not drawn";
    }
    if (paso.posicionQ) {
      EXPECT_TRUE(en.count(*paso.posicionQ));
    }
    // Drawn in order, each as it stands in the chain.
    int anterior = 0;
    for (const NodoVisto& n : paso.cadena) {
      EXPECT_GT(n.posicion, anterior);
      anterior = n.posicion;
    }
    // The first and the last nodes fill the rest.
    EXPECT_TRUE(en.count(1));
    EXPECT_TRUE(en.count(paso.largo));
  }
}

TEST(ElisionTest, EachMarkCountsTheNodesItStandsFor) {
  Lista l;
  llenar(l, 12);
  l.loEncuentro(7);  // q on node 6
  std::ostringstream salida;
  escribirTexto(aplicar(leer("loEncuentro 7"), l, Detalle{.nodos = 6}), salida);
  // Kept: q (6) and the node found (7), then 1, 12, 2 and 11 in turn.
  EXPECT_EQ(salida.str(),
            "loEncuentro(7) -> [7|1], el 7.º nodo\n"
            "  raiz -> [1|1] -> [2|1] -> … 3 nodos … -> [6|1] -> [7|1] -> "
            "… 3 nodos … -> [11|1] -> [12|1] -> null\n" +
                std::string(44, ' ') +
                "^ q\n"
                "  cambia: nada en la cadena\n"
                "  q se queda en el 6.º nodo\n");

  EXPECT_EQ(marcaElididos(1), "… 1 nodo …");
  EXPECT_EQ(marcaElididos(999), "… 999 nodos …");
  EXPECT_EQ(marcaElididos(1000), "… 1.000 nodos …");
  EXPECT_EQ(marcaElididos(19950), "… 19.950 nodos …");
  EXPECT_EQ(marcaElididos(1234567), "… 1.234.567 nodos …");
}

// A step of a 20,000-node chain holds the nodes to draw, not the chain.
TEST(ElisionTest, AStepOfALongChainHoldsOnlyTheDrawnNodes) {
  Lista l;
  llenar(l, 20000);
  const Paso paso = aplicar(leer("insUltimo 1"), l, Detalle{.nodos = 40});
  EXPECT_EQ(paso.largo, 20001);
  EXPECT_EQ(paso.cadena.size(), 40u);
  std::ostringstream salida;
  escribirTexto(paso, salida);
  EXPECT_NE(salida.str().find(" -> … 19.961 nodos … -> "), std::string::npos)
      << salida.str();
}

std::string trazarCon(const std::string& entrada, const Opciones& opciones) {
  std::istringstream in(entrada);
  std::ostringstream salida;
  std::ostringstream errores;
  EXPECT_EQ(trazar(in, "e", salida, errores, opciones), 0);
  EXPECT_EQ(errores.str(), "");
  return salida.str();
}

TEST(ElisionTest, NodosZeroDrawsEveryNode) {
  std::string entrada;
  std::string cadena = "  raiz -> ";
  for (int i = 0; i < 100; ++i) {
    entrada += "insUltimo " + std::to_string(i) + "\n";
    cadena.append("[").append(std::to_string(i)).append("|1] -> ");
  }
  Opciones todos;
  todos.nodos = 0;
  const std::string traza = trazarCon(entrada, todos);
  EXPECT_EQ(traza.find("…"), std::string::npos);
  EXPECT_NE(traza.find("insUltimo(99)\n" + cadena + "null\n"),
            std::string::npos);
  // Within the limit the default draws the same.
  Opciones cien;
  cien.nodos = 100;
  EXPECT_EQ(trazarCon(entrada, cien), traza);
}

TEST(ElisionTest, SinDiagramaWritesOnlyOperationsAndResults) {
  Opciones opciones;
  opciones.diagrama = false;
  EXPECT_EQ(trazarCon("insUltimo 3\nexiOrden 3\nloBorramos 3\nvacia\n"
                      "imprimir fin\n",
                      opciones),
            "insUltimo(3)\n"
            "exiOrden(3) -> TRUE (ya estaba: sube su cuenta)\n"
            "loBorramos(3) -> null (se quitó el 1.º nodo, que no tiene "
            "anterior)\n"
            "vacia() -> 1 (la lista está vacía)\n"
            "imprimir(\"fin\")\n"
            "fin\n"
            " \n");
}

// The imprimir line is the class's own output and is never cut.
TEST(ElisionTest, ImprimirPrintsTheWholeChain) {
  std::string entrada;
  std::string linea;
  for (int i = 0; i < 100; ++i) {
    entrada += "insUltimo " + std::to_string(i) + "\n";
    linea += std::to_string(i) + "(1), ";
  }
  Opciones opciones;
  opciones.nodos = 5;
  const std::string traza = trazarCon(entrada + "imprimir todo\n", opciones);
  EXPECT_NE(traza.find("imprimir(\"todo\")\ntodo\n" + linea + " \n"),
            std::string::npos);
}

// The documentation shows this trace of a long chain.
TEST(ElisionTest, TheReadmeShowsWhatTheTracerPrints) {
  std::string entrada;
  for (int i = 1; i <= 12; ++i) {
    entrada += "insUltimo " + std::to_string(i) + "\n";
  }
  entrada += "loEncuentro 7\n";
  Opciones opciones;
  opciones.nodos = 6;
  const std::string traza = trazarCon(entrada, opciones);
  const std::string ultimo = traza.substr(traza.rfind("loEncuentro(7)"));
  const std::string texto = documentacion(LISTAS_README);
  EXPECT_NE(texto.find("```text\n" + ultimo + "```\n"), std::string::npos)
      << ultimo;
}

}  // namespace
