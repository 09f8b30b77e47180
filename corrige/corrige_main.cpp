// SPDX-License-Identifier: MIT
// listas-corrige: checks a student's Lista against ours.
//   listas-corrige [--json] [--aleatorias N] [--sin-aislar] CARPETA
// builds CARPETA's lista.h and lista.cpp in the sandbox against our driver,
// runs sequences of operations on both classes, and reports the shortest
// sequence on which the student's first does something other than ours.
//   listas-corrige --curso CARPETA --salida SALIDA [...]
// does so for every student folder of CARPETA, a few at a time, and writes
// a summary and each one's report into SALIDA.
#include <getopt.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "aislamiento.h"
#include "curso.h"
#include "informe.h"
#include "lectura.h"
#include "utf8.h"

namespace {

namespace fs = std::filesystem;

// Goes to standard error after a badly formed command and to standard output ahead of the help, so
// it must read well in both places.
constexpr std::string_view kUso =
    "uso: listas-corrige [--json] [--aleatorias N] [--sin-aislar] CARPETA\n"
    "     listas-corrige --curso CARPETA --salida SALIDA [--json]\n"
    "                    [--aleatorias N] [--sin-aislar]\n";

// Repeats figures kept elsewhere: the 20000 of main's default and the 3 operations of buscar's
// levels. Change them together.
constexpr std::string_view kAyuda =
    "Compila la lista.h y la lista.cpp de CARPETA, la clase Lista de un\n"
    "alumno, contra nuestro conductor, aislada, y la compara con la nuestra\n"
    "paso a paso: toda secuencia de hasta 3 operaciones, las del tope de la\n"
    "cuenta y N al azar. Da la secuencia más corta en que hace otra cosa.\n"
    "\n"
    "Con --curso, CARPETA tiene una carpeta por alumno, con su nombre; se\n"
    "corrigen varias a la vez, tantas como núcleos, y en SALIDA, que se crea\n"
    "o debe estar vacía, quedan resumen.csv y resumen.json, una fila por\n"
    "alumno, y el informe de cada uno, NOMBRE.txt (y NOMBRE.json con --json).\n"
    "\n"
    "  --curso CARPETA   corrige cada carpeta de alumno de CARPETA\n"
    "  --salida SALIDA   la carpeta del resumen y de los informes\n"
    "  --json            escribe el veredicto como un objeto JSON\n"
    "  --aleatorias N    prueba N secuencias al azar (20000)\n"
    "  --sin-aislar      corre el código del alumno sin bubblewrap ni usuario\n"
    "                    sin privilegios, donde no los hay\n"
    "  -h, --help        muestra esta ayuda y termina\n"
    "      --version     muestra la versión y termina\n"
    "\n"
    "Estado de salida: 0 si hace lo mismo que la nuestra en todo lo probado,\n"
    "1 si hace otra cosa o no compila, 2 si la orden está mal o falla el\n"
    "programa mismo. Con --curso, 0 si todas son correctas, 1 si alguna no,\n"
    "o si el nombre de una carpeta no sirve, 2 también si SALIDA no está\n"
    "vacía.\n";

// Returns the exit status 2, so that a caller can report and leave in one statement. `conUso` is
// false where the command was well formed and the usage would not help.
int mal(const std::string& mensaje, bool conUso = true) {
  std::cerr << "listas-corrige: " << mensaje << "\n";
  if (conUso) {
    std::cerr << kUso;
  }
  return 2;
}

// The cores this process may run on, as taskset or a container leaves them.
unsigned nucleos() {
  cpu_set_t juego;
  // The call can fail, for one where the kernel's CPU mask is larger than cpu_set_t; one folder at
  // a time is then the fallback.
  if (sched_getaffinity(0, sizeof juego, &juego) != 0) {
    return 1;
  }
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&juego)));
}

// The output folder of a class: made, or there and empty, so that no
// report is written over one of an earlier run. "" when it can be had.
std::string preparar(const fs::path& salida) {
  std::error_code e;
  // True only when the folder is new. False without an error means that something was already
  // there, which the checks below look into. Parent folders are not made, so a missing one is an
  // error.
  if (fs::create_directory(salida, e)) {
    return "";
  }
  if (e) {
    return "no se puede crear: " + e.message();
  }
  // Must come before is_empty, which also holds for a regular file of zero length.
  if (!fs::is_directory(salida, e)) {
    return "no es una carpeta";
  }
  if (!fs::is_empty(salida, e)) {
    return "ya tiene archivos; no se escribe encima de otra corrida";
  }
  return "";
}

int curso(const std::string& carpeta, const std::string& salida,
          const corrige::Pedido& pedido, bool json) {
  // Done before any student is built, so that an unusable output folder is known at once and not
  // after a long run.
  if (const std::string por = preparar(salida); !por.empty()) {
    return mal(salida + ": " + por, false);
  }
  const std::vector<corrige::Fila> filas =
      corrige::corregirCurso(carpeta, salida, pedido, json, nucleos());
  // The worst result wins: 2 for an error, 1 for any other verdict than "correcta". With verdicts
  // "correcta", "error" and then a wrong one it goes 0, 2, 2, because 1 is set only over a 0.
  int estado = 0;
  for (const corrige::Fila& f : filas) {
    std::cout << f.alumno << ": " << f.veredicto
              << (f.tipo.empty() ? "" : " (" + f.tipo + ")") << "\n";
    if (f.veredicto == "error") {
      std::cerr << "listas-corrige: " << f.alumno << ": "
                << traza::sinControles(f.detalle) << "\n";
      estado = 2;
    } else if (f.veredicto != "correcta" && estado == 0) {
      estado = 1;
    }
  }
  std::cout << filas.size() << " alumnos; el resumen está en "
            << (fs::path(salida) / "resumen.csv").string() << "\n";
  // A failed write leaves the stream in a failed state, so this one check covers all the lines
  // above as well.
  if (!std::cout.flush()) {
    return mal("no se puede escribir el resumen", false);
  }
  return estado;
}

}  // namespace

int main(int argc, char** argv) {
  // Options without a short form are numbered from 1000, above any character, so they cannot clash
  // with 'h' or with the ':' and '?' that getopt_long returns itself.
  enum { kVersion = 1000, kJson, kAleatorias, kSinAislar, kCurso, kSalida };
  const option largas[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {"json", no_argument, nullptr, kJson},
      {"aleatorias", required_argument, nullptr, kAleatorias},
      {"sin-aislar", no_argument, nullptr, kSinAislar},
      {"curso", required_argument, nullptr, kCurso},
      {"salida", required_argument, nullptr, kSalida},
      {nullptr, 0, nullptr, 0},
  };
  bool json = false;
  bool aislar = true;
  long aleatorias = 20000;
  std::string cursoDe;
  std::string salida;
  // Silences getopt's own messages; the cases below write ours.
  opterr = 0;
  // The leading colon makes a missing argument come back as ':' rather than '?', so that it gets
  // its own message.
  for (int c; (c = getopt_long(argc, argv, ":h", largas, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        // Help and version leave at once: options after them are not read, and no folder is
        // needed.
        std::cout << kUso << kAyuda;
        return std::cout.flush() ? 0 : 2;
      case kVersion:
        // The literals are joined at compile time, so LISTAS_VERSION must be defined as a quoted
        // string.
        std::cout << "listas-corrige " LISTAS_VERSION "\n";
        return std::cout.flush() ? 0 : 2;
      case kJson:
        json = true;
        break;
      case kSinAislar:
        aislar = false;
        break;
      case kCurso:
        cursoDe = optarg;
        break;
      case kSalida:
        salida = optarg;
        break;
      case kAleatorias: {
        const std::string_view t = optarg;
        // from_chars skips no blanks and takes no plus sign, but it does take a minus and stops
        // quietly at the first character that is not a digit. So "20x" is refused because `fin` is
        // not at the end, "-5" by the sign check, and a number too large for a long by `error`. 0
        // is valid and leaves out the random sequences.
        const auto [fin, error] =
            std::from_chars(t.data(), t.data() + t.size(), aleatorias);
        if (t.empty() || error != std::errc() || fin != t.data() + t.size() ||
            aleatorias < 0) {
          return mal("--aleatorias: no es un número de secuencias: " +
                     traza::citar(t));
        }
        break;
      }
      case ':':
        // On a missing argument optopt holds the option's number, and the option as typed is the
        // argument just before optind.
        return mal(optopt == kAleatorias
                       ? "--aleatorias necesita un número de secuencias"
                       : std::string(argv[optind - 1]) +
                             " necesita una CARPETA");
      default:
        return mal(std::string("opción desconocida: ") +
                   (optopt != 0 ? std::string("-") + static_cast<char>(optopt)
                                : std::string(argv[optind - 1])));
    }
  }
  // A driver that ends while it is written to is a verdict, not the end
  // of this program.
  signal(SIGPIPE, SIG_IGN);
  // Either option selects the class mode, which then needs both and takes no other argument.
  // getopt_long moves the plain arguments to the end of argv, so a CARPETA may also stand before
  // the options.
  if (!cursoDe.empty() || !salida.empty()) {
    if (cursoDe.empty() || salida.empty()) {
      return mal(cursoDe.empty() ? "--salida va con --curso"
                                 : "--curso necesita --salida SALIDA");
    }
    if (optind != argc) {
      return mal("sobran argumentos");
    }
  } else if (argc - optind != 1) {
    return mal(argc - optind == 0 ? "falta la CARPETA del alumno"
                                  : "sobran argumentos");
  }
  // The checks above leave exactly one plain argument when there is no --curso, so argv[optind] is
  // there to be read.
  const std::string carpeta = cursoDe.empty() ? argv[optind] : cursoDe;
  std::error_code e;
  // The overload with an error code does not throw: a path that is missing or cannot be examined
  // gets the same message as a plain file.
  if (!fs::is_directory(carpeta, e)) {
    return mal(carpeta + ": no es una carpeta", false);
  }
  const corrige::Pedido pedido{aislar, aleatorias};
  try {
    if (aislar) {
      // Asked before any of the student's code is built or run, in both modes. An empty answer
      // means that nothing is missing; otherwise the program stops rather than running the code
      // without the sandbox, which only --sin-aislar allows.
      if (const std::string falta = corrige::faltaAislamiento();
          !falta.empty()) {
        return mal("no se corre el código del alumno sin aislarlo: " + falta +
                       "; --sin-aislar lo corre así, bajo su "
                       "responsabilidad",
                   false);
      }
    }
    if (!cursoDe.empty()) {
      return curso(carpeta, salida, pedido, json);
    }
    const corrige::Veredicto v = corrige::corregir(carpeta, pedido);
    if (json) {
      corrige::escribirJson(std::cout, v);
    } else {
      corrige::escribirTexto(std::cout, v, carpeta);
    }
    // A report that could not be written in full ends with 2, so that a script does not take the
    // verdict's status for a complete report.
    if (!std::cout.flush()) {
      return mal("no se puede escribir el veredicto", false);
    }
    // A class that does not compile also gives 1, as any verdict other than "correcta" does.
    return corrige::palabra(v) == "correcta" ? 0 : 1;
  } catch (const std::exception& error) {
    // Ends with 2, so that a failure of the program is not taken for a verdict on the student's
    // class.
    return mal(std::string("error interno: ") + error.what(), false);
  }
}
