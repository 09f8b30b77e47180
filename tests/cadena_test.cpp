// SPDX-License-Identifier: MIT
// Tests of cadena, the starting line that builds a chain in one step: how it
// is read and refused, the step every view gives, the list it leaves for the
// lines after it, and where it may stand in a run and in a session.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frases.h"
#include "lectura.h"
#include "proceso.h"
#include "traza.h"

using namespace traza;

namespace {

TEST(CadenaTest, EveryFormAndEveryFaultGivesItsStepOrItsMessage) {
  struct Caso {
    const char* nombre;
    std::string entrada;
    std::string traza;    // the first line of the trace, when traced
    std::string errores;  // the message, when not
  };
  const std::string e = "listas-traza: e.txt:";
  const Caso casos[] = {
      {"blanks", "cadena 3 1 4\n", "cadena(3, 1, 4)", ""},
      {"commas", "cadena 3,1,4\n", "cadena(3, 1, 4)", ""},
      {"commas and blanks, a semicolon", "cadena 3 , 1 ,4;\n",
       "cadena(3, 1, 4)", ""},
      {"the trace's form", "cadena(3, 1, 4)\n", "cadena(3, 1, 4)", ""},
      {"the trace's form with a semicolon", "cadena (3,1, 4);\n",
       "cadena(3, 1, 4)", ""},
      {"capitals and a comment", "CADENA 3 1 4 # tres\n", "cadena(3, 1, 4)",
       ""},
      {"one value", "cadena 7\n", "cadena(7)", ""},
      {"the ends of 16 bits", "cadena -32768 32767\n", "cadena(-32768, 32767)",
       ""},
      {"comments, blanks and help before it",
       "# leyenda\n\nayuda vacia\ncadena 1\n",
       "vacia: devuelve 1 si la lista está "
       "vacía, 0 si tiene nodos; no la cambia.",
       ""},
      {"no values", "cadena\n", "", e + "1: faltan los números de cadena\n"},
      {"empty parentheses", "cadena()\n", "",
       e + "1: faltan los números de cadena\n"},
      {"only a comment", "cadena # nada\n", "",
       e + "1: faltan los números de cadena\n"},
      {"a word", "cadena 1 x 3\n", "",
       e + "1: no es un número entero de -32768 a 32767: «x»\n"},
      {"a decimal fraction", "cadena(1, 2.5)\n", "",
       e + "1: no es un número entero de -32768 a 32767: «2.5»\n"},
      {"over 16 bits", "cadena 1 32768\n", "",
       e + "1: fuera de -32768..32767: «32768»\n"},
      {"under 16 bits", "cadena -32769\n", "",
       e + "1: fuera de -32768..32767: «-32769»\n"},
      {"two commas", "cadena 1,,2\n", "", e + "1: sobra una coma: «1,,2»\n"},
      {"a comma at the end", "cadena(1, 2,)\n", "",
       e + "1: sobra una coma: «1, 2,»\n"},
      {"a comma in front", "cadena , 1\n", "",
       e + "1: sobra una coma: «, 1»\n"},
      {"after an operation", "vacia\ncadena 1\n",
       "vacia() -> 1 (la lista está "
       "vacía)",
       e + "2: cadena solo puede ir antes de toda otra operación; la primera "
           "está en la línea 1\n"},
      {"after lines that are no operation", "# a\n\nimprimir x\n\ncadena 1\n",
       "imprimir(\"x\")",
       e + "5: cadena solo puede ir antes de toda otra operación; la primera "
           "está en la línea 3\n"},
      {"twice", "cadena 1\ncadena 2\n", "cadena(1)",
       e + "2: solo puede haber una cadena, y empieza la traza; ya hay una "
           "en la línea 1\n"},
      {"counts", "cadena 7(3) 2 5(32767)\n", "cadena(7(3), 2, 5(32767))", ""},
      {"a count of 1 is said as none", "cadena(7(1), 2(2))\n",
       "cadena(7, 2(2))", ""},
      {"a count of 0", "cadena 7(0)\n", "",
       e + "1: la cuenta no es un número de 1 a 32767: «7(0)»\n"},
      {"a negative count", "cadena(7(-2))\n", "",
       e + "1: la cuenta no es un número de 1 a 32767: «7(-2)»\n"},
      {"a count over 16 bits", "cadena 7(32768)\n", "",
       e + "1: la cuenta no es un número de 1 a 32767: «7(32768)»\n"},
      {"a count unclosed", "cadena 7(3 4\n", "",
       e + "1: la cuenta no es un número de 1 a 32767: «7(3»\n"},
      {"text after a count", "cadena 7(3)x\n", "",
       e + "1: la cuenta no es un número de 1 a 32767: «7(3)x»\n"},
      {"a count without its value", "cadena 1 (3)\n", "",
       e + "1: no es un número entero de -32768 a 32767: «(3)»\n"},
      {"a typo", "cadna 1\n", "",
       e + "1: operación desconocida: «cadna»; ¿quiso decir cadena?\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Resultado r = trazarTexto(caso.entrada);
    EXPECT_EQ(r.estado, caso.errores.empty() ? 0 : 2);
    EXPECT_EQ(r.errores, caso.errores);
    EXPECT_EQ(primeraLinea(r.salida), caso.traza);
  }
}

TEST(CadenaTest, TheStepSaysItsNodesAndThatQStaysNull) {
  const Resultado r =
      trazarTexto("# ¿Dónde queda q?\ncadena 3 1 4 1 5\ncadena 9\n");
  EXPECT_EQ(r.salida,
            "# ¿Dónde queda q?\n"
            "cadena(3, 1, 4, 1, 5)\n"
            "  raiz -> [3|1] -> [1|1] -> [4|1] -> [1|1] -> [5|1] -> null\n"
            "  q = null\n"
            "  cambia: se enlazan 5 nodos nuevos, del 1.º al 5.º; cambia raiz\n"
            "  q sigue en null\n");
  const Resultado uno = trazarTexto("cadena -4\n");
  EXPECT_EQ(uno.salida,
            "cadena(-4)\n"
            "  raiz -> [-4|1] -> null\n"
            "  q = null\n"
            "  cambia: se enlaza un nodo nuevo [-4|1] como 1.º nodo; cambia "
            "raiz\n"
            "  q sigue en null\n");
}

// The lines of `texto` from its line `desde` on (from 0).
std::string desdeLinea(const std::string& texto, int desde) {
  std::size_t en = 0;
  for (int i = 0; i < desde && en != std::string::npos; ++i) {
    en = texto.find('\n', en);
    en = en == std::string::npos ? en : en + 1;
  }
  return en == std::string::npos ? std::string() : texto.substr(en);
}

// After cadena the list is the one insPrimero builds from the last value to
// the first, cursor and all: every later step, with its walk, its result and
// the whole chain in the JSON, is the same as on that list. Blank lines keep
// the line numbers of the two inputs level.
TEST(CadenaTest, TheLinesAfterItAreTracedAsOnTheListBuiltByHand) {
  const std::string mano =
      "insPrimero 5\ninsPrimero 1\ninsPrimero 4\ninsPrimero 1\ninsPrimero 3\n";
  const std::string cadena = "cadena 3 1 4 1 5\n\n\n\n\n";
  const std::string siguen[] = {
      "insUltimo 9\nloEncuentro 4\ninsUltimo 2\n",
      "loBorramos 3\nloBorramos 1\nimprimir queda\n",
      "exiOrden 1\nexiOrden 4\nexiOrden 2\nexiOrden 6\n",
      "loEncuentro 7\ninsPrimero 0\nvacia\nloBorramos 5\n",
  };
  for (const std::string& resto : siguen) {
    SCOPED_TRACE(resto);
    for (const bool recorrido : {false, true}) {
      Opciones json;
      json.json = true;
      json.recorrido = recorrido;
      const Resultado a = trazarTexto(mano + resto, json);
      const Resultado b = trazarTexto(cadena + resto, json);
      ASSERT_EQ(a.estado, 0) << a.errores;
      ASSERT_EQ(b.estado, 0) << b.errores;
      EXPECT_EQ(desdeLinea(b.salida, 1), desdeLinea(a.salida, 5));
    }
    // Each insPrimero of the set-up is five lines of the text trace.
    EXPECT_EQ(desdeLinea(trazarTexto(cadena + resto).salida, 5),
              desdeLinea(trazarTexto(mano + resto).salida, 25));
  }
}

TEST(CadenaTest, WithoutTheDiagramOrWithTheWalkItHasNoFrames) {
  Opciones sin;
  sin.diagrama = false;
  EXPECT_EQ(trazarTexto("cadena 2 1\nvacia\n", sin).salida,
            "cadena(2, 1)\nvacia() -> 0 (la lista tiene nodos)\n");
  Opciones recorrido;
  recorrido.recorrido = true;
  const std::string t =
      trazarTexto("cadena 2 1\ninsUltimo 3\n", recorrido).salida;
  const std::string paso = t.substr(0, t.find("insUltimo(3)"));
  EXPECT_EQ(paso,
            "cadena(2, 1)\n"
            "  raiz -> [2|1] -> [1|1] -> null\n"
            "  q = null\n"
            "  cambia: se enlazan 2 nodos nuevos, del 1.º al 2.º; cambia raiz\n"
            "  q sigue en null\n");
  // The step after it walks the chain cadena built.
  EXPECT_NE(t.find("  antes:\n  raiz -> [2|1] -> [1|1] -> null\n  q = null\n"),
            std::string::npos)
      << t;
}

TEST(CadenaTest, TheJsonStepHoldsItsValuesAndItsNodesLinkedIn) {
  for (const bool recorrido : {false, true}) {
    Opciones opciones;
    opciones.json = true;
    opciones.recorrido = recorrido;
    const Resultado r =
        trazarTexto("# empieza\ncadena(3, -1, 3)\nexiOrden 3\n", opciones);
    ASSERT_EQ(r.estado, 0) << r.errores;
    std::string esperado =
        "{\"linea\":2,\"texto\":\"cadena(3, -1, 3)\",\"orden\":\"cadena\","
        "\"valores\":[[3,1],[-1,1],[3,1]],\"comentario\":\"empieza\","
        "\"cadena\":[[3,1],"
        "[-1,1],[3,1]],\"q\":null,\"q_antes\":null,\"cambios\":{"
        "\"enlazados\":3,\"enlace\":0}";
    esperado += recorrido ? ",\"recorrido\":[]}" : "}";
    EXPECT_EQ(primeraLinea(r.salida), esperado);
    // No "x" for it, and the next step counts the first 3.
    const auto siguiente =
        nlohmann::json::parse(r.salida.substr(r.salida.find('\n') + 1));
    EXPECT_EQ(siguiente.at("cadena"),
              nlohmann::json::parse("[[3,2],[-1,1],[3,1]]"));
  }
}

// A count is raised on the node as exiOrden raises it: the count's cap is
// where exiOrden leaves it, and the node is found again as any other.
TEST(CadenaTest, CountsAreTheNodesOwnUpToTheCap) {
  Opciones json;
  json.json = true;
  const Resultado r =
      trazarTexto("cadena 7(32767) 9(2)\nexiOrden 7\nexiOrden 9\n", json);
  ASSERT_EQ(r.estado, 0) << r.errores;
  std::istringstream lineas(r.salida);
  std::vector<nlohmann::json> pasos;
  for (std::string l; std::getline(lineas, l);) {
    pasos.push_back(nlohmann::json::parse(l));
  }
  ASSERT_EQ(pasos.size(), 3u);
  EXPECT_EQ(pasos[0].at("valores"), nlohmann::json::parse("[[7,32767],[9,2]]"));
  EXPECT_EQ(pasos[0].at("cadena"), nlohmann::json::parse("[[7,32767],[9,2]]"));
  EXPECT_EQ(pasos[1].at("cadena"), nlohmann::json::parse("[[7,32767],[9,2]]"));
  EXPECT_EQ(pasos[1].at("resultado"), true);
  EXPECT_EQ(pasos[1].at("cambios"), nlohmann::json::object());
  EXPECT_EQ(pasos[2].at("cadena"), nlohmann::json::parse("[[7,32767],[9,3]]"));
  EXPECT_EQ(pasos[2].at("cambios"), nlohmann::json::parse("{\"subida\":2}"));
  EXPECT_EQ(primeraLinea(desdeLinea(
                trazarTexto("cadena 7(32767)\nexiOrden 7\n").salida, 5)),
            "exiOrden(7) -> TRUE (ya estaba; su cuenta se queda en 32767, el "
            "tope)");
  EXPECT_EQ(desdeLinea(trazarTexto("cadena 7(3)\n").salida, 3),
            "  cambia: se enlaza un nodo nuevo [7|3] como 1.º nodo; cambia "
            "raiz\n  q sigue en null\n");
}

// The longest line holds some two thousand values: one step, drawn in part,
// whose chain the next operation walks whole.
TEST(CadenaTest, ALongChainIsOneStepDrawnInPart) {
  std::string linea = "cadena";
  int n = 0;
  while (linea.size() + 2 <= kLineaMaxima) {
    linea.append(" ").append(std::to_string(n % 10));
    ++n;
  }
  Opciones json;
  json.json = true;
  const Resultado r = trazarTexto(linea + "\ninsUltimo 1\n", json);
  ASSERT_EQ(r.estado, 0) << r.errores;
  const auto paso = nlohmann::json::parse(primeraLinea(r.salida));
  EXPECT_EQ(paso.at("cadena").size(), static_cast<std::size_t>(n));
  EXPECT_EQ(paso.at("cambios").at("enlazados"), n);
  const auto despues =
      nlohmann::json::parse(r.salida.substr(r.salida.find('\n') + 1));
  EXPECT_EQ(despues.at("q"), n);  // insUltimo left q on the last node

  const std::string texto = trazarTexto(linea + "\n").salida;
  EXPECT_NE(texto.find(" -> " + marcaElididos(n - 40) + " -> "),
            std::string::npos)
      << primeraLinea(texto.substr(texto.find('\n') + 1));
}

// At the keyboard cadena out of place gets its message and the session goes
// on with the list as it was.
TEST(CadenaTest, OutOfPlaceAtTheKeyboardTheSessionGoesOn) {
  Opciones teclado;
  teclado.interactiva = true;
  teclado.diagrama = false;
  const Resultado r = trazarTexto(
      "cadena 1 x\ncadena 5 6\ninsUltimo 7\ncadena 8\nvacia\n"
      "imprimir l\n",
      teclado);
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.errores,
            "listas-traza: e.txt:1: no es un número entero de -32768 a 32767: "
            "«x»\n"
            "listas-traza: e.txt:4: solo puede haber una cadena, y empieza "
            "la traza; ya hay una en la línea 2\n");
  EXPECT_EQ(r.salida,
            "cadena(5, 6)\ninsUltimo(7)\nvacia() -> 0 (la lista tiene nodos)\n"
            "imprimir(\"l\")\nl\n5(1), 6(1), 7(1),  \n");
}

TEST(CadenaTest, AyudaListsItAndExplainsIt) {
  const Resultado r = trazarTexto("ayuda\nayuda cadena\n");
  EXPECT_NE(r.salida.find("\n  cadena N N ...   "), std::string::npos)
      << r.salida;
  const std::string explica(textoAyuda(Orden::cadena));
  EXPECT_TRUE(r.salida.ends_with(explica)) << r.salida;
  EXPECT_NE(explica.find("q: queda en null"), std::string::npos);
  // Its example is what the tracer does with it.
  const Resultado ejemplo = trazarTexto("cadena 3 1(2) 4\n");
  EXPECT_NE(
      explica.find("cadena 3 1(2) 4 deja raiz -> [3|1] -> [1|2] -> [4|1]"),
      std::string::npos);
  EXPECT_NE(ejemplo.salida.find("raiz -> [3|1] -> [1|2] -> [4|1] -> null"),
            std::string::npos);
  std::istringstream lineas(explica);
  for (std::string l; std::getline(lineas, l);) {
    EXPECT_LE(l.size(), 80u) << l;
  }
}

#ifdef LISTAS_DESNUDO
// The bare program reads cadena and refuses it out of place as the tracer
// does, and what imprimir writes after it is the same.
TEST(CadenaTest, TheBareProgramBuildsTheSameListAndRefusesTheSameLines) {
  const std::vector<std::string> entradas = {
      "cadena 3 1 4\nimprimir a\ninsUltimo 2\nloBorramos 3\nimprimir b\n",
      "# c\n\ncadena(1, 2)\nexiOrden 2\nimprimir c\ncadena 4\n",
      "cadena 1,,2\n",
  };
  for (const std::string& entrada : entradas) {
    SCOPED_TRACE(entrada);
    const Resultado desnudo = ejecutar(citado(LISTAS_DESNUDO), entrada);
    const Resultado traza =
        ejecutar(citado(LISTAS_TRAZA) + " --sin-diagrama", entrada);
    EXPECT_EQ(desnudo.estado, traza.estado);
    std::string impreso;  // the trace's lines but its steps' own
    std::istringstream lineas(traza.salida);
    for (std::string l; std::getline(lineas, l);) {
      if (!l.starts_with("cadena(") && !l.starts_with("imprimir(") &&
          !l.starts_with("insUltimo(") && !l.starts_with("loBorramos(") &&
          !l.starts_with("exiOrden(")) {
        impreso += l + "\n";
      }
    }
    EXPECT_EQ(desnudo.salida, impreso);
    std::string errores = traza.errores;
    if (!errores.empty()) {
      errores.replace(0, std::string("listas-traza").size(), "listas-desnudo");
    }
    EXPECT_EQ(desnudo.errores, errores);
  }
}
#endif

}  // namespace
