// SPDX-License-Identifier: MIT
#include "argumentos.h"

#include <getopt.h>

#include <charconv>

#include "lectura.h"

namespace traza {

namespace {

// The value of --nodos: a decimal count, 0 for every node.
bool leerNodos(std::string_view texto, int& nodos) {
  // from_chars takes no leading space or plus sign and stops at the first character that is not a
  // digit, so "12x" leaves fin short of the end and is refused. "-1" parses whole, and the test
  // for nodos >= 0 turns it down. A number too large for int comes back as an error.
  const auto [fin, error] =
      std::from_chars(texto.data(), texto.data() + texto.size(), nodos);
  return !texto.empty() && error == std::errc() &&
         fin == texto.data() + texto.size() && nodos >= 0;
}

// Builds its result from a fresh Argumentos, so the options read before the mistake are dropped.
Argumentos mal(std::string error, bool conUso = true) {
  Argumentos a;
  a.pide = Argumentos::Pide::error;
  a.error = std::move(error);
  a.conUso = conUso;
  return a;
}

}  // namespace

Argumentos leerArgumentos(std::span<char*> argv) {
  // The values start at 1000, above any character, so they cannot clash with 'h', 'H' or the ':'
  // and '?' that getopt_long returns.
  enum {
    kVersion = 1000,
    kNodos,
    kSinDiagrama,
    kJson,
    kRecorrido,
    kColor,
    kPreguntar
  };
  const option largas[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {"html", required_argument, nullptr, 'H'},
      {"nodos", required_argument, nullptr, kNodos},
      {"sin-diagrama", no_argument, nullptr, kSinDiagrama},
      {"json", no_argument, nullptr, kJson},
      {"recorrido", no_argument, nullptr, kRecorrido},
      {"color", optional_argument, nullptr, kColor},
      {"preguntar", no_argument, nullptr, kPreguntar},
      {nullptr, 0, nullptr, 0},
  };
  const int argc = static_cast<int>(argv.size());
  Argumentos a;
  optind = 0;  // getopt starts afresh, for each command line read
  opterr = 0;  // the messages below replace getopt's own
  // The ':' that opens the short options makes getopt_long return ':' for a missing argument,
  // apart from '?' for an unknown option. 'H' is not among them, so -H is unknown.
  for (int c;
       (c = getopt_long(argc, argv.data(), ":h", largas, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        a.pide = Argumentos::Pide::ayuda;
        return a;
      case kVersion:
        a.pide = Argumentos::Pide::version;
        return a;
      case 'H':
        // "--html=" passes getopt_long with an empty argument, so it is caught here.
        if (optarg[0] == '\0') {
          return mal("--html necesita el nombre de la página");
        }
        a.pagina = optarg;
        break;
      case kNodos:
        if (!leerNodos(optarg, a.nodos)) {
          return mal("--nodos: no es un número de nodos: " + citar(optarg),
                     false);
        }
        break;
      case kSinDiagrama:
        a.como.diagrama = false;
        break;
      case kJson:
        a.json = true;
        break;
      case kRecorrido:
        a.como.recorrido = true;
        break;
      case kPreguntar:
        a.preguntar = true;
        a.como.preguntas = false;  // asked, not written
        break;
      case kColor: {
        // An optional argument is read only from the same word: "--color" alone leaves optarg null
        // and means always, while "--color never" takes "never" as the file.
        const std::string_view cuando = optarg == nullptr ? "always" : optarg;
        if (cuando == "auto") {
          a.color = Color::automatico;
        } else if (cuando == "always") {
          a.color = Color::siempre;
        } else if (cuando == "never") {
          a.color = Color::nunca;
        } else {
          return mal("--color: no es auto, always ni never: " + citar(cuando));
        }
        break;
      }
      case ':':
        // Just --html and --nodos require an argument, so optopt tells which one lacks it.
        return mal(optopt == 'H' ? "--html necesita el nombre de la página"
                                 : std::string(argv[optind - 1]) +
                                       " necesita un número de nodos");
      default: {
        // optopt names an unknown short option; a long one is the word.
        std::string motivo("opción desconocida: ");
        if (optopt != 0) {
          motivo.append("-").append(1, static_cast<char>(optopt));
        } else {
          motivo.append(argv[optind - 1]);
        }
        return mal(motivo);
      }
    }
  }
  // getopt_long has moved the operands to the end, from optind on; one is allowed, and with none
  // archivo stays "-".
  if (argc - optind > 1) {
    return mal("sobran argumentos");
  }
  if (optind < argc) {
    a.archivo = argv[optind];
  }
  return a;
}

}  // namespace traza
