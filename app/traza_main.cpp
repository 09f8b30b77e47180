// SPDX-License-Identifier: MIT
// listas-traza: traces list operations step by step.
//   listas-traza [--html PAGE] [--json] [--recorrido] [--nodos N]
//                [--sin-diagrama] [--color[=WHEN]] [FILE|-]
// reads FILE, or standard input when FILE is absent or "-", and with --html
// also writes PAGE, a page that draws the list at every step.
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "argumentos.h"
#include "escritura.h"
#include "lectura.h"
#include "sistema.h"
#include "terminal.h"
#include "traza.h"
#include "vista_html.h"
#include "vista_json.h"
#include "vista_texto.h"

using namespace traza;

namespace {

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

  Argumentos argumentos =
      leerArgumentos(std::span<char*>(argv, static_cast<std::size_t>(argc)));
  switch (argumentos.pide) {
    case Argumentos::Pide::ayuda:
      return escribirSalida(std::string(kUso) + std::string(kAyuda),
                            "la ayuda");
    case Argumentos::Pide::version:
      return escribirSalida("listas-traza " LISTAS_VERSION "\n", "la versión");
    case Argumentos::Pide::error:
      decir(std::cerr, argumentos.error);
      if (argumentos.conUso) {
        std::cerr << kUso;
      }
      return 2;
    case Argumentos::Pide::trazar:
      break;
  }
  Opciones& opciones = argumentos.opciones;
  const std::optional<std::string>& pagina = argumentos.pagina;
  const Color color = argumentos.color;
  const std::string& archivo = argumentos.archivo;
  // A session at the keyboard is named so in messages and on the page.
  const bool teclado = archivo == "-" && esTerminal(STDIN_FILENO);
  const std::string nombre = teclado ? "teclado" : archivo;

  // A page that could not be written is said before any line is read.
  std::optional<EscrituraEntera> escritura;
  if (pagina) {
    if (const std::string& error = escritura.emplace(*pagina).error();
        !error.empty()) {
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
    vistas.push_back(&vistaPagina.emplace(*escritura, nombre, opciones.nodos));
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
            archivo + ": no se puede abrir: " + razonDelSistema(errno));
      return 2;
    }
    estado = trazar(entrada, nombre, vistas, std::cerr, opciones);
  }
  return estado;
}
