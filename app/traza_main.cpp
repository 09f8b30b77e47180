// listas-traza: traces list operations step by step.
//   listas-traza [--html PAGE] [--json] [--recorrido] [--nodos N]
//                [--sin-diagrama] [--color[=WHEN]] [FILE|-]
// reads FILE, or standard input when FILE is absent or "-", and with --html
// also writes PAGE, a page that draws the list at every step.
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "escritura.h"
#include "lectura.h"
#include "sistema.h"
#include "terminal.h"
#include "traza.h"
#include "vista_html.h"
#include "vista_json.h"
#include "vista_texto.h"

namespace {

constexpr const char* kUso =
    "uso: listas-traza [--html PÁGINA] [--json] [--recorrido] [--nodos N]\n"
    "                  [--sin-diagrama] [--color[=CUÁNDO]] [ARCHIVO|-]\n";

constexpr const char* kAyuda =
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
    "  -h, --help      muestra esta ayuda y termina\n"
    "      --version   muestra la versión y termina\n"
    "  --              termina las opciones (para un ARCHIVO que empieza\n"
    "                  por «-»)\n";

// Whether the stream `fd` is a terminal. Run by node, the WebAssembly build
// is told every stream is one, and none is: it reads and writes files and
// pipes.
bool esTerminal(int fd) {
#ifdef __EMSCRIPTEN__
  static_cast<void>(fd);
  return false;
#else
  return isatty(fd) == 1;
#endif
}

int errorDeUso(const std::string& motivo) {
  decir(std::cerr, motivo);
  std::cerr << kUso;
  return 2;
}

// Writes `texto` on standard output and gives the status: 0, or 2 once the
// failed write is said, naming `que` was not written.
int escribirSalida(std::string_view texto, std::string_view que) {
  errno = 0;
  std::cout << (esTerminal(STDOUT_FILENO)
                    ? ajustar(texto, anchoTerminal(STDOUT_FILENO))
                    : std::string(texto))
            << std::flush;
  if (std::cout) {
    return 0;
  }
  decir(std::cerr, "no se pudo escribir " + std::string(que) + ": " +
                       razonDelSistema(errno));
  return 2;
}

// The value of --nodos: a decimal count, 0 for every node.
bool leerNodos(std::string_view texto, int& nodos) {
  const auto [fin, error] =
      std::from_chars(texto.data(), texto.data() + texto.size(), nodos);
  return !texto.empty() && error == std::errc() &&
         fin == texto.data() + texto.size() && nodos >= 0;
}

// When the trace is coloured, as --color says.
enum class Color { automatico, siempre, nunca };

// Sends what `flujo` is given through `buffer` while it lives, and then
// gives it back its own.
class Desvio {
 public:
  Desvio(std::ostream& flujo, std::streambuf* buffer)
      : flujo(flujo), suyo(flujo.rdbuf(buffer)) {}
  ~Desvio() { flujo.rdbuf(suyo); }
  Desvio(const Desvio&) = delete;
  Desvio& operator=(const Desvio&) = delete;

 private:
  std::ostream& flujo;
  std::streambuf* suyo;
};

}  // namespace

int main(int argc, char** argv) {
  // Standard input and output through the streams alone: a failed read or
  // write then sets the stream's badbit with errno still telling why.
  std::ios::sync_with_stdio(false);
  // Messages at a terminal are wrapped to fit it, as the trace is.
  const bool errorTerminal = esTerminal(STDERR_FILENO);
  std::optional<AjusteTerminal> ajusteErrores;
  std::optional<Desvio> desvioErrores;
  if (errorTerminal) {
    ajusteErrores.emplace(std::cerr.rdbuf(), anchoTerminal(STDERR_FILENO));
    desvioErrores.emplace(std::cerr, &*ajusteErrores);
  }

  enum { kVersion = 1000, kNodos, kSinDiagrama, kJson, kRecorrido, kColor };
  const option largas[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {"html", required_argument, nullptr, 'H'},
      {"nodos", required_argument, nullptr, kNodos},
      {"sin-diagrama", no_argument, nullptr, kSinDiagrama},
      {"json", no_argument, nullptr, kJson},
      {"recorrido", no_argument, nullptr, kRecorrido},
      {"color", optional_argument, nullptr, kColor},
      {nullptr, 0, nullptr, 0},
  };
  Opciones opciones;
  std::optional<std::string> pagina;
  Color color = Color::automatico;
  opterr = 0;  // the messages below replace getopt's own
  for (int c; (c = getopt_long(argc, argv, ":h", largas, nullptr)) != -1;) {
    switch (c) {
      case 'h':
        return escribirSalida(std::string(kUso) + kAyuda, "la ayuda");
      case kVersion:
        return escribirSalida("listas-traza " LISTAS_VERSION "\n",
                              "la versión");
      case 'H':
        if (optarg[0] == '\0') {
          return errorDeUso("--html necesita el nombre de la página");
        }
        pagina = optarg;
        break;
      case kNodos:
        if (!leerNodos(optarg, opciones.nodos)) {
          decir(std::cerr,
                "--nodos: no es un número de nodos: " + citar(optarg));
          return 2;
        }
        break;
      case kSinDiagrama:
        opciones.diagrama = false;
        break;
      case kJson:
        opciones.json = true;
        break;
      case kRecorrido:
        opciones.recorrido = true;
        break;
      case kColor: {
        const std::string_view cuando = optarg == nullptr ? "always" : optarg;
        if (cuando == "auto") {
          color = Color::automatico;
        } else if (cuando == "always") {
          color = Color::siempre;
        } else if (cuando == "never") {
          color = Color::nunca;
        } else {
          return errorDeUso("--color: no es auto, always ni never: " +
                            citar(cuando));
        }
        break;
      }
      case ':':
        return errorDeUso(optopt == 'H'
                              ? "--html necesita el nombre de la página"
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
        return errorDeUso(motivo);
      }
    }
  }
  if (argc - optind > 1) {
    return errorDeUso("sobran argumentos");
  }
  const std::string archivo = optind < argc ? argv[optind] : "-";
  // A session at the keyboard is named so in messages and on the page.
  const bool teclado = archivo == "-" && esTerminal(STDIN_FILENO);
  const std::string nombre = teclado ? "teclado" : archivo;

  // A page that could not be written is said before any line is read.
  if (pagina) {
    if (const std::string error = probarEscritura(*pagina); !error.empty()) {
      decir(std::cerr, *pagina + ": " + error);
      return 2;
    }
  }

  // Colour and wrapping are for a terminal; a file or a pipe gets the trace
  // as it always was, unless colour is asked for.
  const bool enTerminal = esTerminal(STDOUT_FILENO);
  opciones.color = color == Color::siempre || (color == Color::automatico &&
                                               enTerminal && colorEnTerminal());
  opciones.ancho = enTerminal ? anchoTerminal(STDOUT_FILENO) : 0;

  // The views: the text trace or the JSON Lines on standard output, and the
  // page.
  VistaTexto texto(
      std::cout,
      {opciones.diagrama, opciones.recorrido, opciones.color, opciones.ancho},
      opciones.nodos);
  VistaJson json(std::cout, opciones.recorrido);
  std::optional<VistaPagina> vistaPagina;
  std::vector<Vista*> vistas{opciones.json ? static_cast<Vista*>(&json)
                                           : &texto};
  if (pagina) {
    vistas.push_back(&vistaPagina.emplace(*pagina, nombre, opciones.nodos));
  }
  int estado = 0;
  if (archivo == "-") {
    opciones.interactiva = teclado;
    // What the session says to the learner, wrapped to the terminal: the
    // greeting, the help and the bad lines' messages.
    std::optional<AjusteTerminal> ajusteSesion;
    std::optional<std::ostream> sesion;
    std::optional<Teclado> lector;
    if (opciones.interactiva) {
      // The greeting, the prompt, the editing and the session's messages go
      // to the terminal, never into a trace or an error log that was
      // redirected to a file.
      if (enTerminal) {
        ajusteSesion.emplace(std::cout.rdbuf(), opciones.ancho);
        opciones.indicador = &sesion.emplace(&*ajusteSesion);
      } else if (errorTerminal) {
        opciones.indicador = &std::cerr;
      }
      lector.emplace(
          enTerminal      ? stdout
          : errorTerminal ? stderr
                          : nullptr,
          rutaHistorial(),
          opciones.indicador != nullptr ? *opciones.indicador : std::cerr);
      opciones.teclado = &*lector;
    } else {
      std::cin.tie(nullptr);  // the trace is flushed as its buffer fills
    }
    estado = trazar(std::cin, nombre, vistas, std::cerr, opciones);
  } else {
    std::ifstream entrada(archivo, std::ios::binary);
    if (!entrada) {
      decir(std::cerr,
            archivo + ":1: no se puede abrir: " + razonDelSistema(errno));
      return 2;
    }
    estado = trazar(entrada, nombre, vistas, std::cerr, opciones);
  }
  return estado;
}
