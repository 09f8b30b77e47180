// SPDX-License-Identifier: MIT
// Running a student's code, or the compiler on it, as code from outside: in
// bubblewrap, with no network, a read-only /usr, a private /tmp and no /etc
// or home, as an unprivileged user, under process limits and a wall clock.
#ifndef LISTAS_CORRIGE_AISLAMIENTO_H
#define LISTAS_CORRIGE_AISLAMIENTO_H

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace corrige {

// The user the student's code runs as when this program runs as root:
// nobody, which owns no file.
inline constexpr uid_t kSinPrivilegios = 65534;

// How the student's code is run. With `aislar`, in the sandbox, where the
// work folder is /trabajo; without it (--sin-aislar), as this process runs,
// in the work folder itself, under the same limits.
struct Entorno {
  bool aislar = true;
  std::filesystem::path trabajo;  // holds the student's files and the build
};

// Why the sandbox cannot be had here, or "" when it can: bubblewrap missing
// or unable to make its namespaces.
std::string faltaAislamiento();

// The limits of one run, set by prlimit inside the sandbox.
struct Limites {
  long cpu;       // seconds of CPU time
  long archivo;   // bytes a file may be written up to; 0 writes none
  long procesos;  // processes and threads of the user in the sandbox
  long abiertos;  // open files
  long memoria;   // bytes of address space; 0 leaves it (AddressSanitizer
                  // reserves terabytes of it)
  bool escribe;   // whether the work folder is writable
};

// A child process with pipes to its standard input, output and error. Both
// outputs are read as they come, so a child that writes without end never
// blocks; each keeps at most kTope bytes. Destroying it kills the child.
class Proceso {
 public:
  static constexpr std::size_t kTope = 1 << 20;

  // Runs `orden` (its program first, as a path inside the sandbox) in
  // `entorno`, under `limites`.
  Proceso(const Entorno& entorno, const Limites& limites,
          const std::vector<std::string>& orden);
  ~Proceso();
  Proceso(const Proceso&) = delete;
  Proceso& operator=(const Proceso&) = delete;

  // Writes all of `texto` to the child's standard input; false when it has
  // closed it.
  bool escribir(const std::string& texto);

  // Reads both outputs until the standard output holds at least `bytes`
  // bytes, it ends, or `plazo` passes. True when the bytes are there.
  bool leer(std::size_t bytes, std::chrono::milliseconds plazo);

  // Reads until both outputs end or `plazo` passes, then kills the child and
  // gives its exit status: 128 + the signal when a signal ended it, -1 when
  // the time ran out.
  int esperar(std::chrono::milliseconds plazo);

  // What the child wrote; the caller may take what it has read.
  std::string salida;
  std::string errores;

 private:
  void matar();

  pid_t pid = -1;
  int entrada = -1;
  int deSalida = -1;
  int deErrores = -1;
  int estado = -1;
};

}  // namespace corrige

#endif  // LISTAS_CORRIGE_AISLAMIENTO_H
