// SPDX-License-Identifier: MIT
// A program run on a pseudo-terminal of its own, for the tests that type
// into it as a learner would, with a private environment and window size.
#ifndef LISTAS_TESTS_SEUDOTERMINAL_H
#define LISTAS_TESTS_SEUDOTERMINAL_H

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// How the program is started: its arguments, the variables set (an empty
// value unsets one), the terminal's columns (0 leaves the size unknown), and
// files for standard output or error instead of the terminal.
struct Arranque {
  std::vector<std::string> argumentos;
  std::vector<std::pair<std::string, std::string>> entorno;
  unsigned short columnas = 80;
  std::string salida;
  std::string errores;
};

// Owns the child process and the master side of its terminal.
class Seudoterminal {
 public:
  Seudoterminal(const std::string& programa, const Arranque& arranque) {
    winsize tamano{};
    tamano.ws_row = 24;
    tamano.ws_col = arranque.columnas;
    hijo = forkpty(&maestro, nullptr, nullptr, &tamano);
    if (hijo == 0) {
      for (const auto& [nombre, valor] : arranque.entorno) {
        if (valor.empty()) {
          unsetenv(nombre.c_str());
        } else {
          setenv(nombre.c_str(), valor.c_str(), 1);
        }
      }
      redirigir(arranque.salida, STDOUT_FILENO);
      redirigir(arranque.errores, STDERR_FILENO);
      std::vector<char*> argv{const_cast<char*>(programa.c_str())};
      for (const std::string& a : arranque.argumentos) {
        argv.push_back(const_cast<char*>(a.c_str()));
      }
      argv.push_back(nullptr);
      execv(programa.c_str(), argv.data());
      _exit(121);
    }
    EXPECT_GT(hijo, 0) << "forkpty failed";
  }
  ~Seudoterminal() {
    if (hijo > 0) {
      kill(hijo, SIGKILL);
      waitpid(hijo, nullptr, 0);
    }
    if (maestro >= 0) {
      close(maestro);
    }
  }
  Seudoterminal(const Seudoterminal&) = delete;
  Seudoterminal& operator=(const Seudoterminal&) = delete;

  // Types `texto`, keys and all.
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

  // Reads everything the program shows until it ends, and gives its exit
  // status, or -1.
  int estado() {
    const auto limite =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limite && leer()) {
    }
    if (std::chrono::steady_clock::now() >= limite) {
      kill(hijo, SIGKILL);  // it did not end: the test fails, not hangs
    }
    int estado = 0;
    const pid_t fin = waitpid(hijo, &estado, 0);
    hijo = -1;
    return fin > 0 && WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }

  // Everything the terminal has shown, without the CRs it adds.
  std::string visto;

 private:
  static void redirigir(const std::string& archivo, int fd) {
    if (archivo.empty()) {
      return;
    }
    const int abierto =
        open(archivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (abierto < 0 || dup2(abierto, fd) < 0) {
      _exit(120);
    }
    close(abierto);
  }

  // False once the program has ended and closed the terminal.
  bool leer() {
    pollfd p{maestro, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) {
      return true;
    }
    char bloque[4096];
    const ssize_t n = read(maestro, bloque, sizeof bloque);
    if (n <= 0) {
      return false;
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

#endif  // LISTAS_TESTS_SEUDOTERMINAL_H
