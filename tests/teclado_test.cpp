// SPDX-License-Identifier: MIT
// Tests of listas-traza at the keyboard: the program runs on a
// pseudo-terminal and the test types into it, as a learner would.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "lectura.h"
#include "mensajes.h"
#include "proceso.h"
#include "seudoterminal.h"
#include "temporal.h"
#include "traza.h"

using namespace traza;

namespace {

// listas-traza on a terminal of its own, with `argumentos`, without colour
// and with its history in a folder of its own; its standard output goes to
// `salida` and its standard error to `errores` instead when they are not
// empty. It owns the folder and the terminal.
class Sesion {
 public:
  explicit Sesion(const std::string& salida = {},
                  std::vector<std::string> argumentos = {},
                  const std::string& errores = {})
      : terminal(LISTAS_TRAZA, Arranque{std::move(argumentos),
                                        {{"NO_COLOR", "1"},
                                         {"XDG_STATE_HOME", privada.camino()}},
                                        0,
                                        salida,
                                        errores}),
        visto(terminal.visto) {}

  void escribir(const std::string& texto) { terminal.escribir(texto); }
  bool esperar(const std::string& texto) { return terminal.esperar(texto); }
  int estado() { return terminal.estado(); }

 private:
  CarpetaTemporal privada;
  Seudoterminal terminal;

 public:
  // Everything the terminal has shown, without the CRs it adds.
  std::string& visto;
};

constexpr char kCtrlD = '\x04';

TEST(TecladoTest, ABadLineIsReportedAndTheSessionGoesOn) {
  Sesion sesion;
  ASSERT_TRUE(
      sesion.esperar(std::string(kSaludo) + "\n" + std::string(kIndicador)))
      << sesion.visto;
  sesion.escribir("insPrimero 3\n");
  ASSERT_TRUE(sesion.esperar("insPrimero(3)\n  raiz -> [3|1] -> null\n"))
      << sesion.visto;
  sesion.escribir("insPrimro 4\n");
  // Wrapped to the terminal's 80 columns.
  ASSERT_TRUE(
      sesion.esperar("listas-traza: teclado:2: operación desconocida: "
                     "«insPrimro»; ¿quiso decir\n  insPrimero?\n"))
      << sesion.visto;
  // The list is as it was, and the trace's own form is read.
  sesion.escribir("insPrimero(5)\n");
  ASSERT_TRUE(
      sesion.esperar("insPrimero(5)\n  raiz -> [5|1] -> [3|1] -> null\n"))
      << sesion.visto;
  sesion.escribir(std::string(1, kCtrlD));
  EXPECT_EQ(sesion.estado(), 0);
}

// Lines pasted at once after a bad one are all read by the session, not
// left to the shell.
TEST(TecladoTest, PastedLinesAfterABadOneAreTraced) {
  Sesion sesion;
  ASSERT_TRUE(sesion.esperar(std::string(kIndicador)));
  sesion.escribir("vacia 1\ninsUltimo 8\nayuda\nexiOrden 8\n");
  ASSERT_TRUE(sesion.esperar(
      "listas-traza: teclado:1: vacia no lleva argumento: «1»\n"))
      << sesion.visto;
  ASSERT_TRUE(sesion.esperar("insUltimo(8)\n")) << sesion.visto;
  ASSERT_TRUE(sesion.esperar("  insPrimero N ")) << sesion.visto;
  ASSERT_TRUE(
      sesion.esperar("exiOrden(8) -> TRUE (ya estaba: sube su cuenta)\n"
                     "  raiz -> [8|2] -> null\n"))
      << sesion.visto;
  sesion.escribir(std::string(1, kCtrlD));
  EXPECT_EQ(sesion.estado(), 0);
}

TEST(TecladoTest, GreetingAndPromptStayOutOfARedirectedTrace) {
  const CarpetaTemporal dir;
  const std::string archivo = dir / "traza.txt";
  {
    Sesion sesion(archivo);
    // Standard error is still the terminal: the greeting goes there.
    ASSERT_TRUE(
        sesion.esperar(std::string(kSaludo) + "\n" + std::string(kIndicador)))
        << sesion.visto;
    const std::string indicador(kIndicador);
    sesion.escribir("insUltimo 1\n");
    ASSERT_TRUE(sesion.esperar("insUltimo 1\n" + indicador)) << sesion.visto;
    sesion.escribir("sumar 2\n");
    ASSERT_TRUE(sesion.esperar(
        "sumar 2\nlistas-traza: teclado:2: operación desconocida: «sumar»\n" +
        indicador))
        << sesion.visto;
    sesion.escribir("vacia\n");
    ASSERT_TRUE(sesion.esperar("vacia\n" + indicador)) << sesion.visto;
    sesion.escribir(std::string(1, kCtrlD));
    EXPECT_EQ(sesion.estado(), 0);
    EXPECT_EQ(sesion.visto.find("raiz"), std::string::npos);
  }
  std::ifstream in(archivo, std::ios::binary);
  const std::string traza{std::istreambuf_iterator<char>(in),
                          std::istreambuf_iterator<char>()};
  EXPECT_EQ(traza,
            "insUltimo(1)\n"
            "  raiz -> [1|1] -> null\n"
            "  q = null\n"
            "  cambia: se enlaza un nodo nuevo [1|1] como 1.º nodo; cambia "
            "raiz\n"
            "  q sigue en null\n"
            "vacia() -> 0 (la lista tiene nodos)\n"
            "  raiz -> [1|1] -> null\n"
            "  q = null\n"
            "  cambia: nada en la cadena\n"
            "  q sigue en null\n");
}

// Whatever the trace's destination, the learner reads the greeting, the
// help and the messages of the session at the terminal, and a trace sent to
// a file holds the trace alone, in text and in JSON.
TEST(TecladoTest, TheSessionSpeaksAtTheTerminalWhereverTheTraceGoes) {
  const std::string traza =
      "insPrimero(3)\n"
      "  raiz -> [3|1] -> null\n"
      "  q = null\n"
      "  cambia: se enlaza un nodo nuevo [3|1] como 1.º nodo; cambia raiz\n"
      "  q sigue en null\n";
  const std::string json =
      "{\"linea\":2,\"texto\":\"insPrimero "
      "3\",\"orden\":\"insPrimero\",\"x\":3,"
      "\"cadena\":[[3,1]],\"q\":null,\"q_antes\":null,\"cambios\":{"
      "\"nuevo\":1,\"enlace\":0}}\n";
  const struct {
    const char* nombre;
    std::vector<std::string> argumentos;
    bool salidaAArchivo;
    bool erroresAArchivo;
    std::string enArchivo;  // what the trace's file holds, if it is one
  } casos[] = {
      {"the trace into a file", {}, true, false, traza},
      {"the JSON into a file", {"--json"}, true, false, json},
      {"the error log into a file", {}, false, true, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const CarpetaTemporal dir;
    const std::string salida = caso.salidaAArchivo ? dir / "t.txt" : "";
    const std::string errores = caso.erroresAArchivo ? dir / "e.txt" : "";
    Sesion sesion(salida, caso.argumentos, errores);
    ASSERT_TRUE(sesion.esperar(std::string(kSaludo))) << sesion.visto;
    sesion.escribir("ayuda vacia\n");
    ASSERT_TRUE(sesion.esperar(std::string(textoAyuda(Orden::vacia))))
        << sesion.visto;
    sesion.escribir("insPrimero 3\n");
    sesion.escribir("sumar 2\n");
    ASSERT_TRUE(sesion.esperar(
        "listas-traza: teclado:3: operación desconocida: «sumar»\n"))
        << sesion.visto;
    sesion.escribir(std::string(1, kCtrlD));
    EXPECT_EQ(sesion.estado(), 0);
    if (caso.salidaAArchivo) {
      EXPECT_EQ(leer(salida), caso.enArchivo);
    } else {
      EXPECT_NE(sesion.visto.find(traza), std::string::npos) << sesion.visto;
    }
    if (caso.erroresAArchivo) {
      EXPECT_EQ(leer(errores), "");
    }
  }
}

// A file of questions, asked at the terminal by --preguntar.
constexpr std::string_view kConPreguntas =
    "cadena 3 8 5\n"
    "#? ¿Qué nodo da loEncuentro(8)?\n"
    "#= nodo 2\n"
    "loEncuentro 8\n"
    "#? ¿Dónde entra el 4?\n"
    "#+ delante de raiz\n"
    "#- detrás del último\n"
    "#? ¿Por qué no se recorre la cadena?\n"
    "#: insPrimero enlaza el nodo en raiz\n"
    "insPrimero 4\n"
    "#? ¿Cuántos nodos quedan?\n"
    "#= nodos 3\n"
    "loBorramos 8\n";

TEST(TecladoTest, PreguntarAsksEachQuestionBeforeItsStepAndGivesTheScore) {
  const CarpetaTemporal dir;
  std::ofstream(dir / "f.txt") << kConPreguntas;
  Sesion sesion({}, {"--preguntar", dir / "f.txt"});
  ASSERT_TRUE(
      sesion.esperar("cadena(3, 8, 5)\n"
                     "  raiz -> [3|1] -> [8|1] -> [5|1] -> null\n"))
      << sesion.visto;
  ASSERT_TRUE(
      sesion.esperar("? ¿Qué nodo da loEncuentro(8)? (el número del "
                     "nodo, desde 1, o null)\n"))
      << sesion.visto;
  // Not shown before it is answered.
  EXPECT_EQ(sesion.visto.find("loEncuentro(8) ->"), std::string::npos);
  sesion.escribir("el segundo\n");
  ASSERT_TRUE(sesion.esperar("escriba el número del nodo, desde 1, o null\n"))
      << sesion.visto;
  sesion.escribir("2\n");
  ASSERT_TRUE(sesion.esperar("bien\nloEncuentro(8) -> [8|1], el 2.º nodo\n"))
      << sesion.visto;
  ASSERT_TRUE(
      sesion.esperar("? ¿Dónde entra el 4? (el número de la opción)\n"
                     "  1. delante de raiz\n"
                     "  2. detrás del último\n"))
      << sesion.visto;
  sesion.escribir("2\n");
  ASSERT_TRUE(sesion.esperar("no: 1. delante de raiz\n")) << sesion.visto;
  ASSERT_TRUE(
      sesion.esperar("? ¿Por qué no se recorre la cadena?\n"
                     "(Enter muestra la respuesta)\n"))
      << sesion.visto;
  sesion.escribir("\n");
  ASSERT_TRUE(
      sesion.esperar("= insPrimero enlaza el nodo en raiz\n"
                     "insPrimero(4)\n"))
      << sesion.visto;
  ASSERT_TRUE(sesion.esperar("? ¿Cuántos nodos quedan? (un número)\n"))
      << sesion.visto;
  sesion.escribir("3\n");
  ASSERT_TRUE(sesion.esperar("bien\nloBorramos(8)")) << sesion.visto;
  // The open question is shown, not scored.
  ASSERT_TRUE(sesion.esperar("Aciertos: 2 de 3\n")) << sesion.visto;
  EXPECT_EQ(sesion.estado(), 0);
  // The trace does not write the answers the learner is asked for.
  EXPECT_EQ(sesion.visto.find("= da el 2.º nodo"), std::string::npos);
}

TEST(TecladoTest, PreguntarTracesTheRestUnaskedOnceTheKeyboardEnds) {
  const CarpetaTemporal dir;
  std::ofstream(dir / "f.txt") << kConPreguntas;
  Sesion sesion({}, {"--preguntar", dir / "f.txt"});
  ASSERT_TRUE(sesion.esperar("? ¿Qué nodo da loEncuentro(8)?")) << sesion.visto;
  sesion.escribir(std::string(1, kCtrlD));
  ASSERT_TRUE(sesion.esperar("loBorramos(8)")) << sesion.visto;
  ASSERT_TRUE(sesion.esperar("Aciertos: 0 de 3 · 3 sin responder\n"))
      << sesion.visto;
  EXPECT_EQ(sesion.estado(), 0);
  EXPECT_EQ(sesion.visto.find("? ¿Dónde entra el 4?"), std::string::npos);
}

TEST(TecladoTest, PreguntarNeedsAFileAndATerminal) {
  const CarpetaTemporal dir;
  std::ofstream(dir / "f.txt") << kConPreguntas;
  const struct {
    std::string argumentos;
    std::string errores;
  } casos[] = {
      {"--preguntar " + citado(dir / "f.txt"),
       "listas-traza: --preguntar necesita una terminal en la entrada y en la "
       "salida estándar: allí pregunta y lee las respuestas\n"},
      {"--preguntar",
       "listas-traza: --preguntar necesita un ARCHIVO: la entrada estándar es "
       "para las respuestas\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    const Resultado r = trazarPrograma(caso.argumentos, "2\n");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores, caso.errores);
    EXPECT_EQ(r.salida, "");
  }
}

}  // namespace
