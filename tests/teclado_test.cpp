// Tests of listas-traza at the keyboard: the program runs on a
// pseudo-terminal and the test types into it, as a learner would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "temporal.h"
#include "traza.h"

namespace {

// listas-traza on a terminal of its own. It owns the child process and the
// terminal's master side; the child's standard output goes to `salida`
// instead when that is not empty.
class Sesion {
 public:
  explicit Sesion(const std::string& salida = {}) {
    hijo = forkpty(&maestro, nullptr, nullptr, nullptr);
    if (hijo == 0) {
      if (!salida.empty()) {
        const int fd = open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) {
          _exit(120);
        }
        close(fd);
      }
      execl(LISTAS_TRAZA, LISTAS_TRAZA, static_cast<char*>(nullptr));
      _exit(121);
    }
    EXPECT_GT(hijo, 0) << "forkpty failed";
  }
  ~Sesion() {
    if (hijo > 0) {
      kill(hijo, SIGKILL);
      waitpid(hijo, nullptr, 0);
    }
    if (maestro >= 0) {
      close(maestro);
    }
  }
  Sesion(const Sesion&) = delete;
  Sesion& operator=(const Sesion&) = delete;

  // Types `texto`, as a user does or pastes it.
  void escribir(const std::string& texto) {
    ASSERT_EQ(write(maestro, texto.data(), texto.size()),
              static_cast<ssize_t>(texto.size()));
  }

  // Reads what the terminal shows until `texto` appears after whatever an
  // earlier call found; false after 30 seconds without it.
  bool esperar(const std::string& texto) {
    const auto limite =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (true) {
      const std::size_t en = visto.find(texto, desde);
      if (en != std::string::npos) {
        desde = en + texto.size();
        return true;
      }
      if (std::chrono::steady_clock::now() > limite || !leer()) {
        return false;
      }
    }
  }

  // Waits for the program to end; gives its exit status, or -1.
  int estado() {
    int estado = 0;
    const pid_t fin = waitpid(hijo, &estado, 0);
    hijo = -1;
    return fin > 0 && WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }

  // Everything the terminal has shown, without the CRs it adds.
  std::string visto;

 private:
  bool leer() {
    pollfd p{maestro, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) {
      return true;
    }
    char bloque[4096];
    const ssize_t n = read(maestro, bloque, sizeof bloque);
    if (n <= 0) {
      return false;  // the program has ended and closed the terminal
    }
    for (ssize_t i = 0; i < n; ++i) {
      if (bloque[i] != '\r') {
        visto += bloque[i];
      }
    }
    return true;
  }

  pid_t hijo = -1;
  int maestro = -1;
  std::size_t desde = 0;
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
  ASSERT_TRUE(sesion.esperar(
      "listas-traza: -:2: operación desconocida: «insprimero»; ¿quiso decir "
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
  ASSERT_TRUE(
      sesion.esperar("listas-traza: -:1: vacia no lleva argumento: «1»\n"))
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
        "sumar 2\nlistas-traza: -:2: operación desconocida: «sumar»\n" +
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
