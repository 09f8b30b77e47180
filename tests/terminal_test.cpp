// SPDX-License-Identifier: MIT
// Tests of listas-traza at a terminal: line editing and history, colour,
// the terminal's width, lines as a learner writes them, help for one
// operation, and that a trace into a file or a pipe stays as it was. The
// program runs on a pseudo-terminal and the test types into it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "argumentos.h"
#include "frases.h"
#include "lectura.h"
#include "mensajes.h"
#include "proceso.h"
#include "seudoterminal.h"
#include "temporal.h"
#include "terminal.h"
#include "traza.h"
#include "utf8.h"
#include "vista_texto.h"

using namespace traza;

namespace {

constexpr char kCtrlA = '\x01';
constexpr char kCtrlD = '\x04';
const std::string kArriba = "\x1b[A";
const std::string kIzquierda = "\x1b[D";
const std::string kVerde(codigoTinte(Tinte::nuevo));
const std::string kSinTinte = "\x1b[0m";

// A session in a home of its own, so that no test reads or writes the
// user's history or settings.
class Casa {
 public:
  // The start of a session at the keyboard: its home, its state folder
  // (where the history goes), a terminal that shows colour, and `extra`.
  Arranque arranque(std::vector<std::string> argumentos = {},
                    std::vector<std::pair<std::string, std::string>> extra = {},
                    unsigned short columnas = 80) const {
    Arranque a;
    a.argumentos = std::move(argumentos);
    a.entorno = {{"HOME", dir / "casa"}, {"XDG_STATE_HOME", dir / "estado"},
                 {"TERM", "xterm"},      {"NO_COLOR", ""},
                 {"COLUMNS", ""},        {"LANG", "C.UTF-8"}};
    for (auto& v : extra) {
      a.entorno.push_back(std::move(v));
    }
    a.columnas = columnas;
    return a;
  }
  std::string historial() const { return dir / "estado/listas/historial"; }
  std::string operator/(const std::string& nombre) const {
    return dir / nombre;
  }

  Casa() {
    std::filesystem::create_directories(dir / "casa");
    std::filesystem::create_directories(dir / "estado");
  }

 private:
  CarpetaTemporal dir;
};

// The shell command that runs the tracer as `a` says, through a pipe or
// into files rather than on a terminal.
std::string ordenDe(const Arranque& a) {
  std::string orden;
  for (const auto& [nombre, valor] : a.entorno) {
    if (valor.empty()) {
      orden.append("unset ").append(nombre).append("; ");
    } else {
      orden.append(nombre).append("=").append(citado(valor));
      orden.append("; export ").append(nombre).append("; ");
    }
  }
  orden.append(citado(LISTAS_TRAZA));
  for (const std::string& arg : a.argumentos) {
    orden.append(" ").append(citado(arg));
  }
  return orden;
}

// `texto` with each run of blanks and newlines made one blank: a text and
// the same text wrapped at blanks read the same.
std::string seguido(const std::string& texto) {
  std::string uno;
  for (const char c : texto) {
    const bool blanco = c == ' ' || c == '\n';
    if (!blanco) {
      uno += c;
    } else if (!uno.empty() && uno.back() != ' ') {
      uno += ' ';
    }
  }
  return uno;
}

TEST(TerminalTest, UpRecallsTheLineBefore) {
  const Casa casa;
  Seudoterminal t(LISTAS_TRAZA, casa.arranque());
  ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
  t.escribir("insPrimero 3\r");
  ASSERT_TRUE(t.esperar("insPrimero(3)\n")) << t.visto;
  ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
  t.escribir(kArriba + "\r");
  ASSERT_TRUE(t.esperar("insPrimero(3)\n")) << t.visto;
  ASSERT_TRUE(t.esperar("[3|1]")) << t.visto;  // the second node
  t.escribir(std::string(1, kCtrlD));
  EXPECT_EQ(t.estado(), 0);
}

TEST(TerminalTest, TheLineIsEditedWithTheEmacsKeys) {
  struct Caso {
    const char* nombre;
    std::string teclas;
    const char* traza;
  };
  const std::vector<Caso> casos = {
      {"Ctrl-A and typing", "nsPrimero 5" + std::string(1, kCtrlA) + "i\r",
       "insPrimero(5)\n"},
      {"Left and inserting", "insUltimo 7" + kIzquierda + "1\r",
       "insUltimo(17)\n"},
      {"Backspace", "exiOrden 99\x7f\r", "exiOrden(9) -> "},
      {"Ctrl-U kills the line", "vacia 1\x15loEncuentro 2\r",
       "loEncuentro(2) -> null"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Casa casa;
    Seudoterminal t(LISTAS_TRAZA, casa.arranque());
    ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
    t.escribir(caso.teclas);
    EXPECT_TRUE(t.esperar(caso.traza)) << t.visto;
    t.escribir(std::string(1, kCtrlD));
    EXPECT_EQ(t.estado(), 0);
  }
}

TEST(TerminalTest, TheHistoryIsKeptBetweenSessionsPrivateAndCapped) {
  const Casa casa;
  {
    Seudoterminal t(LISTAS_TRAZA, casa.arranque());
    ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
    t.escribir("insUltimo 42\r");
    ASSERT_TRUE(t.esperar("insUltimo(42)\n")) << t.visto;
    t.escribir(std::string(1, kCtrlD));
    ASSERT_EQ(t.estado(), 0);
  }
  struct stat datos {};
  ASSERT_EQ(stat(casa.historial().c_str(), &datos), 0);
  EXPECT_EQ(datos.st_mode & 0777, 0600u);
  EXPECT_EQ(leer(casa.historial()), "insUltimo 42\n");
  {
    Seudoterminal t(LISTAS_TRAZA, casa.arranque());
    ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
    t.escribir(kArriba + "\r");
    EXPECT_TRUE(t.esperar("insUltimo(42)\n")) << t.visto;
    t.escribir(std::string(1, kCtrlD));
    EXPECT_EQ(t.estado(), 0);
  }

  // A history over the limit keeps its latest lines and the new one.
  std::string largo;
  const std::size_t previas = Teclado::kHistorialMaximo + 5;
  for (std::size_t i = 1; i <= previas; ++i) {
    largo += "loEncuentro " + std::to_string(i) + "\n";
  }
  std::ofstream(casa.historial(), std::ios::binary) << largo;
  {
    Seudoterminal t(LISTAS_TRAZA, casa.arranque());
    ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
    t.escribir(kArriba + "\r");  // the latest line of the file
    EXPECT_TRUE(t.esperar("loEncuentro(" + std::to_string(previas) + ")"))
        << t.visto;
    t.escribir("vacia\r");
    ASSERT_TRUE(t.esperar("vacia() -> 1")) << t.visto;
    t.escribir(std::string(1, kCtrlD));
    EXPECT_EQ(t.estado(), 0);
  }
  const std::vector<std::string> guardadas = lineas(leer(casa.historial()));
  ASSERT_EQ(guardadas.size(), Teclado::kHistorialMaximo);
  EXPECT_EQ(guardadas.back(), "vacia");
  EXPECT_EQ(guardadas[guardadas.size() - 2],
            "loEncuentro " + std::to_string(previas));
  EXPECT_EQ(
      guardadas.front(),
      "loEncuentro " + std::to_string(previas - Teclado::kHistorialMaximo + 2));
}

// The history is written as the page is: through a link to the file it
// points to, the link kept, and never over what is not a regular file, which
// is said once and left as it was while the session goes on.
TEST(TerminalTest, TheHistoryFollowsALinkAndNeverReplacesAFifo) {
  const Casa casa;
  std::filesystem::create_directories(casa / "estado/listas");
  std::ofstream(casa / "guardado") << "vacia\n";
  std::filesystem::create_symlink(casa / "guardado", casa.historial());
  {
    Seudoterminal t(LISTAS_TRAZA, casa.arranque());
    ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
    t.escribir(kArriba + "\r");  // the line the linked file holds
    ASSERT_TRUE(t.esperar("vacia() -> 1")) << t.visto;
    t.escribir("insPrimero 2\r");
    ASSERT_TRUE(t.esperar("insPrimero(2)\n")) << t.visto;
    t.escribir(std::string(1, kCtrlD));
    EXPECT_EQ(t.estado(), 0);
    EXPECT_EQ(t.visto.find("historial"), std::string::npos) << t.visto;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(casa.historial()));
  EXPECT_EQ(leer(casa / "guardado"), "vacia\ninsPrimero 2\n");

  std::filesystem::remove(casa.historial());
  ASSERT_EQ(mkfifo((casa / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(casa / "fifo", casa.historial());
  Seudoterminal t(LISTAS_TRAZA, casa.arranque());
  ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
  t.escribir("vacia\r");
  ASSERT_TRUE(t.esperar("vacia() -> 1")) << t.visto;
  t.escribir("insPrimero 3\r");
  ASSERT_TRUE(t.esperar("insPrimero(3)\n")) << t.visto;
  t.escribir(std::string(1, kCtrlD));
  EXPECT_EQ(t.estado(), 0);
  // Wrapped to the terminal, as every message at one.
  const std::string visto = seguido(t.visto);
  const std::string aviso =
      "listas-traza: " + casa.historial() +
      ": no se guarda el historial: no se puede reemplazar: es una tubería "
      "con nombre (FIFO), no un archivo regular ";
  EXPECT_NE(visto.find(aviso), std::string::npos) << t.visto;
  EXPECT_EQ(visto.find(aviso), visto.rfind(aviso)) << "said once";
  EXPECT_TRUE(std::filesystem::is_fifo(casa / "fifo"));
}

TEST(TerminalTest, WithoutXdgStateHomeTheHistoryGoesUnderHome) {
  const Casa casa;
  Seudoterminal t(LISTAS_TRAZA, casa.arranque({}, {{"XDG_STATE_HOME", ""}}));
  ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
  t.escribir("vacia\r");
  ASSERT_TRUE(t.esperar("vacia() -> 1")) << t.visto;
  t.escribir(std::string(1, kCtrlD));
  EXPECT_EQ(t.estado(), 0);
  EXPECT_EQ(leer(casa / "casa/.local/state/listas/historial"), "vacia\n");
}

// The input every colour and width test traces: twelve nodes, a search, a
// removal and an ordered insertion.
std::string entradaLarga() {
  std::string texto;
  for (int i = 1; i <= 12; ++i) {
    texto += "insUltimo " + std::to_string(i) + "\n";
  }
  return texto + "loEncuentro 9\nloBorramos 5\nexiOrden 40\n";
}

TEST(TerminalTest, ColourAtATerminalAndNowhereElseUnlessAskedFor) {
  const Casa casa;
  const std::string archivo = casa / "entrada.txt";
  std::ofstream(archivo, std::ios::binary) << "insPrimero 3\nloBorramos 3\n";
  struct Caso {
    const char* nombre;
    std::vector<std::string> opciones;
    std::vector<std::pair<std::string, std::string>> entorno;
    bool terminal;  // standard output is the terminal, else a pipe
    bool color;
  };
  const std::vector<Caso> casos = {
      {"at a terminal", {}, {}, true, true},
      {"NO_COLOR", {}, {{"NO_COLOR", "1"}}, true, false},
      {"--color=never", {"--color=never"}, {}, true, false},
      {"TERM=dumb", {}, {{"TERM", "dumb"}}, true, false},
      {"into a pipe", {}, {}, false, false},
      {"--color=auto into a pipe", {"--color=auto"}, {}, false, false},
      {"--color=always into a pipe", {"--color=always"}, {}, false, true},
      {"--color into a pipe", {"--color"}, {}, false, true},
      {"--color=always with NO_COLOR",
       {"--color=always"},
       {{"NO_COLOR", "1"}},
       true,
       true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::vector<std::string> argumentos = caso.opciones;
    argumentos.push_back(archivo);
    Arranque a = casa.arranque(argumentos, caso.entorno);
    std::string visto;
    if (caso.terminal) {
      Seudoterminal t(LISTAS_TRAZA, a);
      EXPECT_EQ(t.estado(), 0);
      visto = t.visto;
    } else {
      const Resultado r = ejecutar(ordenDe(a) + " | cat");
      EXPECT_EQ(r.estado, 0) << r.errores;
      visto = r.salida;
    }
    EXPECT_EQ(visto.find("raiz") != std::string::npos, true) << visto;
    EXPECT_EQ(visto.find(kVerde + "[3|1]" + kSinTinte) != std::string::npos,
              caso.color)
        << visto;
    EXPECT_EQ(visto.find('\x1b') != std::string::npos, caso.color) << visto;
    // The marks stay: the words say what changed, colour or not.
    EXPECT_NE(visto.find("se enlaza un nodo nuevo"), std::string::npos);
  }
}

TEST(TerminalTest, EachKindOfChangeHasTheColourOfThePage) {
  const Casa casa;
  const std::string archivo = casa / "entrada.txt";
  std::ofstream(archivo, std::ios::binary) << entradaLarga();
  const Resultado r =
      ejecutar(citado(LISTAS_TRAZA) + " --color=always " + citado(archivo));
  ASSERT_EQ(r.estado, 0) << r.errores;
  struct Caso {
    const char* nombre;
    std::string codigo;
    std::string texto;
  };
  const std::vector<Caso> casos = {
      {"the new node", kVerde, "[40|1]"},
      {"the node given", std::string(codigoTinte(Tinte::dado)), "[9|1]"},
      {"the rewired link", std::string(codigoTinte(Tinte::enlace)), "raiz"},
      {"the removed node", std::string(codigoTinte(Tinte::quitado)), "[5|1]"},
      {"q", std::string(codigoTinte(Tinte::q)), "^ q"},
      {"exiOrden's answer", kVerde, "FALSE"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_NE(r.salida.find(caso.codigo + caso.texto + kSinTinte),
              std::string::npos)
        << r.salida;
  }
  // Without the codes the trace is the plain one, byte for byte.
  std::string sinCodigos = r.salida;
  for (std::size_t en; (en = sinCodigos.find('\x1b')) != std::string::npos;) {
    sinCodigos.erase(en, sinCodigos.find('m', en) - en + 1);
  }
  EXPECT_EQ(sinCodigos,
            ejecutar(citado(LISTAS_TRAZA) + " " + citado(archivo)).salida);

  // A count that rises.
  const Resultado sube = ejecutar(citado(LISTAS_TRAZA) + " --color=always",
                                  "exiOrden 4\nexiOrden 4\n");
  EXPECT_NE(sube.salida.find(std::string(codigoTinte(Tinte::subida)) + "[4|2]" +
                             kSinTinte),
            std::string::npos)
      << sube.salida;
}

// The red, green and blue of colour `n` of the 256 that xterm and most
// terminals show: the 6x6x6 cube from 16 and the greys from 232.
std::array<double, 3> rgb256(int n) {
  constexpr std::array<int, 6> kNiveles = {0, 95, 135, 175, 215, 255};
  if (n >= 232) {
    const double gris = 8 + 10 * (n - 232);
    return {gris, gris, gris};
  }
  n -= 16;
  return {static_cast<double>(kNiveles[n / 36]),
          static_cast<double>(kNiveles[n / 6 % 6]),
          static_cast<double>(kNiveles[n % 6])};
}

// A component of sRGB, 0 to 255, in linear light.
double lineal(double c) {
  c /= 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance, as WCAG defines it for contrast ratios.
double luminancia(const std::array<double, 3>& c) {
  return 0.2126 * lineal(c[0]) + 0.7152 * lineal(c[1]) + 0.0722 * lineal(c[2]);
}

double contraste(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// CIELAB under D65, where a distance of about 25 is two colours told apart
// at a glance.
std::array<double, 3> lab(const std::array<double, 3>& c) {
  const double r = lineal(c[0]);
  const double g = lineal(c[1]);
  const double b = lineal(c[2]);
  const auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

// Each mark is readable on a dark terminal and on a light one, at least 3:1
// against black and against white, and no two marks look alike.
TEST(TerminalTest, EveryMarkIsReadableOnBlackAndOnWhiteAndApart) {
  std::vector<std::array<double, 3>> colores;
  for (const Tinte tinte : kTintes) {
    const std::string codigo(codigoTinte(tinte));
    SCOPED_TRACE(codigo.substr(1));
    const std::string prefijo = "\x1b[38;5;";
    ASSERT_TRUE(codigo.starts_with(prefijo) && codigo.ends_with("m"));
    const int n = std::stoi(codigo.substr(prefijo.size()));
    ASSERT_GE(n, 16);
    ASSERT_LE(n, 255);
    const std::array<double, 3> c = rgb256(n);
    EXPECT_GE(contraste(luminancia(c), 0.0), 3.0);
    EXPECT_GE(contraste(luminancia(c), 1.0), 3.0);
    colores.push_back(c);
  }
  for (std::size_t i = 0; i < colores.size(); ++i) {
    for (std::size_t j = i + 1; j < colores.size(); ++j) {
      const std::array<double, 3> a = lab(colores[i]);
      const std::array<double, 3> b = lab(colores[j]);
      EXPECT_GE(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 25.0)
          << "marks " << i << " and " << j << " look alike";
    }
  }
}

TEST(TerminalTest, AChainWrapsAtTheTerminalsWidthWithQOnItsRow) {
  struct Caso {
    unsigned short columnas;  // of the terminal; 0 when unknown
    std::string columnasVariable;
    std::size_t ancho;
  };
  const std::vector<Caso> casos = {
      {40, "", 40}, {80, "", 80}, {0, "50", 50}, {0, "", 80}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.ancho);
    const Casa casa;
    const std::string archivo = casa / "entrada.txt";
    std::ofstream(archivo, std::ios::binary) << entradaLarga();
    Seudoterminal t(
        LISTAS_TRAZA,
        casa.arranque({"--recorrido", archivo},
                      {{"NO_COLOR", "1"}, {"COLUMNS", caso.columnasVariable}},
                      caso.columnas));
    ASSERT_EQ(t.estado(), 0) << t.visto;
    const std::vector<std::string> todas = lineas(t.visto);
    bool partida = false;
    int cursores = 0;
    for (std::size_t i = 0; i < todas.size(); ++i) {
      const std::string& l = todas[i];
      EXPECT_LE(columnas(l), caso.ancho) << l;
      if (l.starts_with("          [") || l == "          null") {
        partida = true;
        EXPECT_TRUE(todas[i - 1].ends_with(" ->") ||
                    todas[i - 2].ends_with(" ->"))
            << todas[i - 1];
      }
      // The caret stands under the digits of a node on the row above it,
      // and that node is the one the cursor sentence names.
      const std::size_t caret = l.find("^ q");
      if (caret == std::string::npos) {
        continue;
      }
      ++cursores;
      ASSERT_GT(i, 0u);
      const std::string& fila = todas[i - 1];
      ASSERT_GT(fila.size(), caret) << fila;
      EXPECT_EQ(fila[caret - 1], '[') << fila << "\n" << l;
      std::size_t j = i + 1;
      while (j < todas.size() && !todas[j].starts_with("  q ")) {
        ++j;
      }
      ASSERT_LT(j, todas.size());
      // With the values 1 to 12 in order the node's value tells its place
      // before the removal; after it the cursor sentence names the place.
      const std::string valor =
          fila.substr(caret, fila.find('|', caret) - caret);
      EXPECT_NE((todas[j] + todas[j + 1 < todas.size() ? j + 1 : j]).find(' '),
                std::string::npos);
      EXPECT_FALSE(valor.empty()) << fila;
    }
    // Every step but the first leaves q on a node, and finds it on one:
    // the chain after each walk and the chain before it, but the first's.
    EXPECT_EQ(cursores, 14 + 13);
    EXPECT_EQ(partida, caso.ancho < 100) << t.visto;
  }
}

TEST(TerminalTest, TheCaretNamesTheNodeTheCursorSentenceNames) {
  const Casa casa;
  const std::string archivo = casa / "entrada.txt";
  std::ofstream(archivo, std::ios::binary) << entradaLarga();
  Seudoterminal t(LISTAS_TRAZA,
                  casa.arranque({archivo}, {{"NO_COLOR", "1"}}, 40));
  ASSERT_EQ(t.estado(), 0);
  // After loEncuentro 9 the cursor is on the 8.º node, [8|1].
  const std::string paso = t.visto.substr(t.visto.find("loEncuentro(9)"));
  const std::vector<std::string> filas = lineas(paso);
  std::size_t caret = std::string::npos;
  std::size_t i = 1;
  for (; i < filas.size() && caret == std::string::npos; ++i) {
    caret = filas[i].find("^ q");
  }
  ASSERT_NE(caret, std::string::npos) << paso;
  EXPECT_EQ(filas[i - 2].substr(caret - 1, 5), "[8|1]") << paso;
  EXPECT_NE(paso.find("al 8.º nodo"), std::string::npos) << paso;
}

// At a narrow terminal the greeting, the help, the messages and --help wrap
// at blanks to its width, as the trace does, and no word is broken.
TEST(TerminalTest, EverythingSaidAtANarrowTerminalFitsItsWidth) {
  constexpr std::size_t kAncho = 40;
  const Casa casa;
  {
    Seudoterminal t(LISTAS_TRAZA,
                    casa.arranque({}, {{"NO_COLOR", "1"}}, kAncho));
    ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
    t.escribir("ayuda\r");
    ASSERT_TRUE(t.esperar("imprimir).\n")) << t.visto;
    t.escribir("ayuda loBorramos\r");
    ASSERT_TRUE(t.esperar("nodo.\n")) << t.visto;
    t.escribir("desconocida 3\r");
    ASSERT_TRUE(t.esperar("«desconocida»\n")) << t.visto;
    t.escribir("insPrimero 3\r");
    ASSERT_TRUE(t.esperar("q sigue en null\n")) << t.visto;
    t.escribir(std::string(1, kCtrlD));
    EXPECT_EQ(t.estado(), 0);
    for (const std::string& l : lineas(t.visto)) {
      EXPECT_LE(columnas(l), kAncho) << l;
    }
    const std::string visto = seguido(t.visto);
    for (const std::string& dicho :
         {std::string(kSaludo), std::string(textoAyuda()),
          std::string(textoAyuda(Orden::loBorramos)),
          std::string("listas-traza: teclado:3: operación desconocida: "
                      "«desconocida»")}) {
      EXPECT_NE(visto.find(seguido(dicho)), std::string::npos) << dicho;
    }
  }
  // Standard output for --help, standard error for a bad command line.
  for (const std::vector<std::string>& argumentos :
       std::vector<std::vector<std::string>>{{"--help"}, {"--nodos"}}) {
    SCOPED_TRACE(argumentos.front());
    Seudoterminal t(LISTAS_TRAZA, casa.arranque(argumentos, {}, kAncho));
    t.estado();
    const Resultado enTubo =
        ejecutar(ordenDe(casa.arranque(argumentos)) + " 2>&1 | cat");
    ASSERT_FALSE(enTubo.salida.empty());
    EXPECT_EQ(seguido(t.visto), seguido(enTubo.salida));
    for (const std::string& l : lineas(t.visto)) {
      EXPECT_LE(columnas(l), kAncho) << l;
    }
  }
}

// A text broken into lines for 80 columns is wrapped again paragraph by
// paragraph: the lines of one paragraph are joined and broken anew, a
// table's row goes on under its text column, and what fits is left alone.
TEST(TerminalTest, AjustarWrapsEachParagraphAsAWhole) {
  const struct {
    const char* caso;
    std::string texto;
    int ancho;
    std::string ajustado;
  } casos[] = {
      {"lines at the margin are one paragraph",
       "uno dos tres cuatro\ncinco seis", 16,
       "uno dos tres\ncuatro cinco\nseis"},
      {"a blank line ends a paragraph; a line alone goes on two columns in",
       "uno dos tres\n\ncuatro cinco seis", 10,
       "uno dos\n  tres\n\ncuatro\n  cinco\n  seis"},
      {"a hanging indent is kept", "uso: p [--a] [--b]\n       [--c] [--d]", 16,
       "uso: p [--a]\n       [--b]\n       [--c]\n       [--d]"},
      {"a row goes on under its text column",
       "  -a    uno dos tres\n        cuatro\n  -b    cinco", 16,
       "  -a    uno dos\n        tres\n        cuatro\n  -b    cinco"},
      {"a row whose term fills its column is still a paragraph",
       "  -a    uno\n  --largo dos tres\n        cuatro", 16,
       "  -a    uno\n  --largo dos\n        tres\n        cuatro"},
      {"two blanks between sentences make no row",
       "  q: uno.  Da: dos tres cuatro.", 20,
       "  q: uno.  Da: dos\n    tres cuatro."},
      {"items under a heading are paragraphs of their own",
       "Título: uno dos\n  q: tres cuatro\n  Da: cinco", 12,
       "Título: uno\n  dos\n  q: tres\n    cuatro\n  Da: cinco"},
      {"a paragraph that fits is left as it is", "uno\ndos\n  -a    tres", 20,
       "uno\ndos\n  -a    tres"},
      {"a column past half the width gives way",
       "  -a            uno dos\n  -b            tres", 20,
       "  -a            uno\n    dos\n  -b            tres"},
      {"the end of the text is kept", "uno dos\n", 4, "uno\n  dos\n"},
      {"no width, no change", "uno dos tres cuatro cinco", 0,
       "uno dos tres cuatro cinco"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ajustar(c.texto, c.ancho), c.ajustado) << c.caso;
  }
  // At 80 columns, the width they were written for, the tracer's own texts
  // are shown as they are.
  std::vector<std::string> propios{std::string(kSaludo),
                                   std::string(textoAyuda()),
                                   std::string(kUso) + std::string(kAyuda)};
  for (const Orden orden :
       {Orden::insPrimero, Orden::insUltimo, Orden::exiOrden, Orden::loBorramos,
        Orden::loEncuentro, Orden::vacia, Orden::imprimir, Orden::cadena}) {
    propios.emplace_back(textoAyuda(orden));
  }
  for (const std::string& texto : propios) {
    EXPECT_EQ(ajustar(texto, 80), texto);
  }
}

// At 60 columns the texts written for 80 (the greeting, the footer of
// ayuda, the help of -h) read as paragraphs: each line takes every word
// that fits, and a table's lines go on under its text column.
TEST(TerminalTest, AtSixtyColumnsEachParagraphIsWrappedAsAWhole) {
  constexpr std::size_t kAncho = 60;
  const Casa casa;
  Seudoterminal sesion(LISTAS_TRAZA,
                       casa.arranque({}, {{"NO_COLOR", "1"}}, kAncho));
  ASSERT_TRUE(sesion.esperar(std::string(kIndicador))) << sesion.visto;
  sesion.escribir("ayuda\r");
  ASSERT_TRUE(sesion.esperar("imprimir).\n")) << sesion.visto;
  sesion.escribir(std::string(1, kCtrlD));
  EXPECT_EQ(sesion.estado(), 0);
  Seudoterminal ayuda(LISTAS_TRAZA, casa.arranque({"--help"}, {}, kAncho));
  EXPECT_EQ(ayuda.estado(), 0);

  const struct {
    const std::string& visto;
    std::string desde;  // how the paragraph's first line starts
    std::string hasta;  // how its last line ends
    std::size_t sangria;
  } parrafos[] = {
      {sesion.visto, "listas-traza: escriba", "Ctrl-D termina.", 0},
      {sesion.visto, "También valen", "de imprimir).", 0},
      {sesion.visto, "  exiOrden N  ", "lo inserta", 19},
      {ayuda.visto, "uso: listas-traza", "[ARCHIVO|-]", 18},
      {ayuda.visto, "Traza paso a paso", "una por línea.", 0},
      {ayuda.visto, "  --html PÁGINA", "toda la entrada", 18},
      {ayuda.visto, "  --color[=CUÁNDO]", "always o never", 18},
      {ayuda.visto, "  --      ", "por «-»)", 18},
  };
  const std::string fuentes =
      seguido(std::string(kSaludo) + " " + std::string(textoAyuda()) + " " +
              std::string(kUso) + std::string(kAyuda));
  for (const auto& p : parrafos) {
    SCOPED_TRACE(p.desde);
    const std::vector<std::string> todas = lineas(p.visto);
    auto primera = std::find_if(todas.begin(), todas.end(), [&](auto& l) {
      return l.starts_with(p.desde);
    });
    auto ultima = std::find_if(primera, todas.end(),
                               [&](auto& l) { return l.ends_with(p.hasta); });
    ASSERT_NE(ultima, todas.end()) << p.visto;
    const std::vector<std::string> suyas(primera, ultima + 1);
    std::string texto;
    for (std::size_t i = 0; i < suyas.size(); ++i) {
      const std::string& l = suyas[i];
      texto += l + "\n";
      EXPECT_LE(columnas(l), kAncho) << l;
      if (i == 0) {
        continue;
      }
      const std::size_t sangria = l.find_first_not_of(' ');
      EXPECT_EQ(sangria, p.sangria) << l;
      if (sangria == std::string::npos) {
        continue;
      }
      // The word that starts this line did not fit on the line above.
      const std::string palabra =
          l.substr(sangria, l.find(' ', sangria) - sangria);
      EXPECT_GT(columnas(suyas[i - 1]) + 1 + columnas(palabra), kAncho)
          << suyas[i - 1] << "\n"
          << l;
    }
    EXPECT_NE(fuentes.find(seguido(texto)), std::string::npos) << texto;
  }
}

TEST(TerminalTest, TheGreetingFitsEightyColumns) {
  for (const std::string& l : lineas(std::string(kSaludo))) {
    EXPECT_LE(columnas(l), 80u) << l;
  }
}

TEST(TerminalTest, LinesAsALearnerWritesThem) {
  struct Caso {
    const char* entrada;
    const char* traza;  // the first line of the trace
  };
  const std::vector<Caso> casos = {
      {"insPrimero (3)", "insPrimero(3)"},
      {"exiOrden\t( -4 )", "exiOrden(-4) -> FALSE"},
      {"vacia ()", "vacia() -> 1"},
      {"insPrimero 3 # tres", "insPrimero(3)"},
      {"insPrimero 3# tres", "insPrimero(3)"},
      {"insUltimo(7) # siete", "insUltimo(7)"},
      {"vacia # ¿está vacía?", "vacia() -> 1"},
      {"imprimir uno # dos", "imprimir(\"uno # dos\")"},
      {"imprimir (x)", "imprimir(\"(x)\")"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.entrada);
    const Resultado r =
        ejecutar(citado(LISTAS_TRAZA), std::string(caso.entrada) + "\n");
    EXPECT_EQ(r.estado, 0) << r.errores;
    EXPECT_TRUE(r.salida.starts_with(std::string(caso.traza) + "\n") ||
                r.salida.starts_with(std::string(caso.traza) + " ("))
        << r.salida;
  }
  // A comment does not hide what is wrong before it.
  const Resultado r = ejecutar(citado(LISTAS_TRAZA), "insPrimero 3 4 # x\n");
  EXPECT_EQ(r.estado, 2);
  EXPECT_EQ(r.errores, "listas-traza: -:1: sobran argumentos: «3 4»\n");
}

TEST(TerminalTest, CtrlDMidLineEndsTheLineAndAgainTheSession) {
  // With the line editor, and with the terminal's own reading when the
  // trace and the messages go to files and nothing is edited.
  for (const bool editada : {true, false}) {
    SCOPED_TRACE(editada ? "edited" : "plain");
    const Casa casa;
    Arranque a = casa.arranque();
    if (!editada) {
      a.salida = casa / "traza.txt";
      a.errores = casa / "errores.txt";
    }
    Seudoterminal t(LISTAS_TRAZA, a);
    if (editada) {
      ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
    }
    t.escribir("insPrimero 3" + std::string(1, kCtrlD));
    if (editada) {
      ASSERT_TRUE(t.esperar("insPrimero(3)\n")) << t.visto;
      ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
    } else {
      ASSERT_TRUE(t.esperar("insPrimero 3")) << t.visto;
    }
    t.escribir("insPrimero 4" + std::string(1, kCtrlD));
    if (editada) {
      ASSERT_TRUE(t.esperar("insPrimero(4)\n")) << t.visto;
      ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
    } else {
      ASSERT_TRUE(t.esperar("insPrimero 4")) << t.visto;
    }
    t.escribir(std::string(1, kCtrlD));
    EXPECT_EQ(t.estado(), 0) << t.visto;
    if (!editada) {
      const std::string traza = leer(a.salida);
      EXPECT_NE(traza.find("insPrimero(4)\n  raiz -> [4|1] -> [3|1] -> null\n"),
                std::string::npos)
          << traza;
      EXPECT_EQ(leer(a.errores), "");
    }
  }
}

// The Cost column of the README's class table, for `nombre`.
std::string costoEnElReadme(const std::string& nombre) {
  const std::string readme = leer(LISTAS_README);
  const std::size_t tabla = readme.find("## The class in short");
  const std::size_t fila = readme.find("| `" + nombre + "(", tabla);
  if (tabla == std::string::npos || fila == std::string::npos) {
    return {};
  }
  const std::size_t fin = readme.find('\n', fila);
  const std::string texto = readme.substr(fila, fin - fila - 2);
  return texto.substr(texto.rfind("| ") + 2);
}

TEST(TerminalTest, AyudaExplainsEachOperation) {
  for (const Orden orden :
       {Orden::insPrimero, Orden::insUltimo, Orden::exiOrden, Orden::loBorramos,
        Orden::loEncuentro, Orden::vacia, Orden::imprimir}) {
    const std::string nombre(nombreOrden(orden));
    SCOPED_TRACE(nombre);
    const std::string ayuda(textoAyuda(orden));
    const std::vector<std::string> filas = lineas(ayuda);
    EXPECT_GE(filas.size(), 3u);
    EXPECT_LE(filas.size(), 4u);
    for (const std::string& f : filas) {
      EXPECT_LE(columnas(f), 80u) << f;
    }
    ASSERT_FALSE(filas.empty());
    EXPECT_TRUE(filas.front().starts_with(nombre)) << ayuda;
    EXPECT_NE(ayuda.find("  q: "), std::string::npos) << ayuda;
    const std::string costo = costoEnElReadme(nombre);
    ASSERT_FALSE(costo.empty());
    EXPECT_NE(ayuda.find("Costo: " + costo), std::string::npos) << ayuda;
    EXPECT_NE(ayuda.find("  Ejemplo: " + nombre + " "), std::string::npos);
    // Asked for in the name's own case, in lower case, and in parentheses.
    std::string minusculas = nombre;
    for (char& c : minusculas) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const std::string& linea :
         {"ayuda " + nombre, "ayuda " + minusculas, "ayuda(" + nombre + ")"}) {
      const Resultado r = ejecutar(citado(LISTAS_TRAZA), linea + "\nvacia\n");
      EXPECT_EQ(r.estado, 0) << linea << r.errores;
      EXPECT_EQ(r.salida.substr(0, ayuda.size()), ayuda) << linea;
    }
  }
  const Resultado errata = ejecutar(citado(LISTAS_TRAZA), "ayuda insUltmo\n");
  EXPECT_EQ(errata.estado, 2);
  EXPECT_EQ(errata.errores,
            "listas-traza: -:1: operación desconocida: «insUltmo»; ¿quiso "
            "decir insUltimo?\n");
  const Resultado lista = ejecutar(citado(LISTAS_TRAZA), "ayuda ayuda\n");
  EXPECT_EQ(lista.salida, std::string(textoAyuda()));
}

// The table the help, "ayuda OPERACION" and the live page read: each entry
// names one operation (ayuda last), its example is a line the tracer reads
// as it and that its texts show, and the help holds its line.
TEST(TerminalTest, EachOperationsExampleIsALineThatNamesIt) {
  const std::string ayuda(textoAyuda());
  std::vector<Orden> vistas;
  for (const Ficha& f : fichas()) {
    const std::string nombre(f.nombre());
    SCOPED_TRACE(nombre);
    EXPECT_TRUE(f.uso.starts_with(nombre));
    std::string linea("\n  ");
    linea.append(f.uso).append(" ");
    const std::size_t en = ayuda.find(linea);
    ASSERT_NE(en, std::string::npos) << ayuda;
    const std::size_t fin = ayuda.find('\n', en + 1);
    const std::string_view suya = std::string_view(ayuda).substr(en, fin - en);
    EXPECT_TRUE(suya.ends_with(f.que)) << ayuda;
    EXPECT_EQ(suya[suya.size() - f.que.size() - 1], ' ') << ayuda;
    const Lectura leida = leerOperacion(std::string(f.ejemplo));
    if (f.orden) {
      vistas.push_back(*f.orden);
      EXPECT_EQ(nombreOrden(*f.orden), nombre);
      const auto* o = std::get_if<Operacion>(&leida);
      ASSERT_NE(o, nullptr) << f.ejemplo;
      EXPECT_EQ(o->orden, *f.orden);
      EXPECT_EQ(f.explicacion, textoAyuda(*f.orden));
      EXPECT_NE(
          f.explicacion.find("  Ejemplo: " + std::string(f.ejemplo) + " "),
          std::string_view::npos)
          << f.explicacion;
    } else {
      const auto* a = std::get_if<Ayuda>(&leida);
      ASSERT_NE(a, nullptr) << f.ejemplo;
      EXPECT_TRUE(a->de.has_value()) << f.ejemplo;
      EXPECT_NE(f.que.find("«" + std::string(f.ejemplo) + "»"),
                std::string_view::npos)
          << f.que;
      EXPECT_TRUE(f.explicacion.empty());
    }
  }
  ASSERT_FALSE(fichas().empty());
  EXPECT_FALSE(fichas().back().orden.has_value());
  EXPECT_EQ(vistas.size(), static_cast<std::size_t>(Orden::cadena) + 1);
  std::sort(vistas.begin(), vistas.end());
  EXPECT_EQ(std::adjacent_find(vistas.begin(), vistas.end()), vistas.end());
}

// The trace writes each operation by the name a line reads it by, and the
// line the trace writes reads as the same operation.
TEST(TerminalTest, TheTraceNamesEachOperationAsALineDoes) {
  for (int i = 0; i <= static_cast<int>(Orden::cadena); ++i) {
    const Orden orden = static_cast<Orden>(i);
    const std::string nombre(nombreOrden(orden));
    SCOPED_TRACE(nombre);
    ASSERT_FALSE(nombre.empty());
    const Operacion op{orden, 3, "hola", {{3, 2}, {1, 1}}};
    const std::string escrita = operacionEscrita(op);
    EXPECT_TRUE(escrita.starts_with(nombre + "(")) << escrita;
    const Lectura leida = leerOperacion(escrita);
    const auto* o = std::get_if<Operacion>(&leida);
    ASSERT_NE(o, nullptr) << escrita;
    EXPECT_EQ(o->orden, orden);
    EXPECT_EQ(operacionEscrita(*o), escrita);
  }
}

TEST(TerminalTest, APageThatCannotBeWrittenIsSaidBeforeAnyLineIsRead) {
  const Casa casa;
  struct Caso {
    std::string pagina;
    std::string razon;
  };
  const std::vector<Caso> casos = {
      {casa / "no/hay/p.html",
       "no se puede crear el archivo temporal: no existe el archivo o la "
       "carpeta"},
      {casa / "casa", "no se puede reemplazar: es una carpeta"},
      {casa / "casa/", "no se puede escribir: es una carpeta"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.pagina);
    // Nothing is typed: the session ends on its own.
    Seudoterminal t(LISTAS_TRAZA, casa.arranque({"--html", caso.pagina}));
    EXPECT_EQ(t.estado(), 2) << t.visto;
    EXPECT_EQ(seguido(t.visto),
              "listas-traza: " + caso.pagina + ": " + caso.razon + " ");
  }
}

TEST(TerminalTest, TheKeyboardIsCalledTecladoAndAPipeDash) {
  const Casa casa;
  const std::string pagina = casa / "p.html";
  Seudoterminal t(LISTAS_TRAZA, casa.arranque({"--html", pagina}));
  ASSERT_TRUE(t.esperar(std::string(kIndicador))) << t.visto;
  t.escribir("sumar 1\r");
  EXPECT_TRUE(
      t.esperar("listas-traza: teclado:1: operación desconocida: «sumar»\n"))
      << t.visto;
  t.escribir("insPrimero 1\r");
  ASSERT_TRUE(t.esperar("insPrimero(1)\n")) << t.visto;
  // Typed ahead, before the prompt is back: the editor still gets it.
  t.escribir(std::string(1, kCtrlD));
  EXPECT_EQ(t.estado(), 0);
  EXPECT_NE(leer(pagina).find("<title>listas-traza: teclado</title>"),
            std::string::npos);

  const Resultado r = ejecutar(
      citado(LISTAS_TRAZA) + " --html " + citado(casa / "q.html") + " -",
      "sumar 1\n");
  EXPECT_EQ(r.errores, "listas-traza: -:1: operación desconocida: «sumar»\n");
}

TEST(TerminalTest, ATraceIntoAFileIsTheSameWithOrWithoutATerminal) {
  const Casa casa;
  const std::string archivo = casa / "entrada.txt";
  std::ofstream(archivo, std::ios::binary) << entradaLarga();
  const std::string esperada =
      ejecutar(citado(LISTAS_TRAZA) + " --recorrido " + citado(archivo)).salida;
  ASSERT_NE(esperada.find("raiz"), std::string::npos);
  for (const std::vector<std::string>& opciones :
       std::vector<std::vector<std::string>>{
           {}, {"--color=never"}, {"--color=auto"}}) {
    std::vector<std::string> argumentos = opciones;
    argumentos.push_back("--recorrido");
    argumentos.push_back(archivo);
    // Standard error is the terminal, a narrow one.
    Arranque a = casa.arranque(argumentos, {}, 30);
    a.salida = casa / "traza.txt";
    Seudoterminal t(LISTAS_TRAZA, a);
    EXPECT_EQ(t.estado(), 0) << t.visto;
    EXPECT_EQ(leer(a.salida), esperada);
    EXPECT_EQ(ejecutar(ordenDe(a)).salida, esperada);
  }
}

}  // namespace
