// SPDX-License-Identifier: MIT
// The command line of listas-traza, read into what it asks for.
#ifndef LISTAS_APP_ARGUMENTOS_H
#define LISTAS_APP_ARGUMENTOS_H

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "terminal.h"
#include "vista_texto.h"

namespace traza {

// The usage lines, as a usage error and the help show them.
inline constexpr std::string_view kUso =
    "uso: listas-traza [--html PÁGINA] [--json] [--recorrido] [--nodos N]\n"
    "                  [--sin-diagrama] [--color[=CUÁNDO]] [ARCHIVO|-]\n"
    "       listas-traza --preguntar [OPCIONES] ARCHIVO\n";

// The help, after the usage lines.
inline constexpr std::string_view kAyuda =
    "Traza paso a paso operaciones de lista leídas de ARCHIVO, o de la\n"
    "entrada estándar cuando falta o es «-», una por línea.\n"
    "\n"
    "  --html PÁGINA   escribe además PÁGINA, una página que dibuja la lista\n"
    "                  en cada paso; solo cuando se trazó toda la entrada\n"
    "  --json          escribe cada paso como un objeto JSON por línea, con\n"
    "                  la cadena entera, en lugar de la traza\n"
    "  --recorrido     escribe, bajo cada paso, cada línea de lista.h que "
    "ejecuta\n"
    "  --nodos N       dibuja a lo sumo N nodos de cada cadena (40; 0 los\n"
    "                  dibuja todos)\n"
    "  --sin-diagrama  escribe solo las operaciones y sus resultados\n"
    "  --color[=CUÁNDO] colorea la traza: auto (en una terminal, salvo con\n"
    "                  NO_COLOR o TERM=dumb; por omisión), always o never\n"
    "  --preguntar     en una terminal, hace antes de cada paso las preguntas\n"
    "                  de ARCHIVO (#? y su respuesta), lee las respuestas y\n"
    "                  dice al final los aciertos\n"
    "  -h, --help      muestra esta ayuda y termina\n"
    "      --version   muestra la versión y termina\n"
    "  --              termina las opciones (para un ARCHIVO que empieza\n"
    "                  por «-»)\n";

// What a command line asks for. It owns copies of the words it keeps.
struct Argumentos {
  enum class Pide {
    trazar,   // trace `archivo` for the views asked for
    ayuda,    // -h, --help
    version,  // --version
    error,    // a bad command line, said by `error`
  };
  Pide pide = Pide::trazar;
  // The message for a bad command line, and whether the usage lines follow
  // it (they do for every mistake but a bad value of --nodos).
  std::string error;
  bool conUso = false;
  // The text trace as --sin-diagrama and --recorrido ask for it; its colour
  // and width depend on the streams, not the command line.
  ComoTexto como;
  int nodos = 40;     // --nodos: at most this many nodes drawn; 0 all
  bool json = false;  // --json: the JSON Lines in place of the text trace
  // --preguntar: the questions asked at the terminal, out of the trace.
  bool preguntar = false;
  std::optional<std::string> pagina;  // --html
  Color color = Color::automatico;    // --color
  std::string archivo = "-";          // FILE, or "-" for standard input
};

// Reads the command line `argv` (the program's name first), as getopt_long
// does: options in any order before or after FILE, long ones abbreviated,
// "--" ending them. The first option that asks for the help or the version,
// or the first mistake, decides. `argv` may be permuted.
Argumentos leerArgumentos(std::span<char*> argv);

}  // namespace traza

#endif  // LISTAS_APP_ARGUMENTOS_H
