// Tests of listas-traza at the keyboard: the program runs on a
// pseudo-terminal and the test types into it, as a learner would.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "seudoterminal.h"
#include "temporal.h"
#include "traza.h"

namespace {

// listas-traza on a terminal of its own, without colour and with its
// history in a folder of its own; its standard output goes to `salida`
// instead when that is not empty. It owns the folder and the terminal.
class Sesion {
 public:
  explicit Sesion(const std::string& salida = {})
      : terminal(LISTAS_TRAZA, Arranque{{},
                                        {{"NO_COLOR", "1"},
                                         {"XDG_STATE_HOME", privada.camino()}},
                                        0,
                                        salida,
                                        {}}),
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
  sesion.escribir("insprimero 4\n");
  ASSERT_TRUE(
      sesion.esperar("listas-traza: teclado:2: operación desconocida: "
                     "«insprimero»; ¿quiso decir "
                     "insPrimero?\n"))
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

}  // namespace
