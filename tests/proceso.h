// SPDX-License-Identifier: MIT
// Running a program as a user does, through the shell, and the tracer in
// this process, and reading back what they wrote. Every run of a program has
// a folder of its own, so tests run side by side.
#ifndef LISTAS_TESTS_PROCESO_H
#define LISTAS_TESTS_PROCESO_H

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "temporal.h"
#include "traza.h"
#include "vista_json.h"
#include "vista_texto.h"

// How a run ended: its exit status (-1 when it did not exit normally) and
// what it wrote on standard output and standard error.
struct Resultado {
  int estado;
  std::string salida;
  std::string errores;
};

// The whole content of a file, or "" when it cannot be read.
inline std::string leer(const std::filesystem::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The documentation: the README at `readme`, then each of the Markdown files
// of the docs/ folder beside it, in the order of their names, so that a test
// finds a block or a table wherever it stands.
inline std::string documentacion(const std::filesystem::path& readme) {
  std::string todo = leer(readme);
  std::vector<std::filesystem::path> archivos;
  for (const auto& entrada :
       std::filesystem::directory_iterator(readme.parent_path() / "docs")) {
    if (entrada.path().extension() == ".md") {
      archivos.push_back(entrada.path());
    }
  }
  std::sort(archivos.begin(), archivos.end());
  for (const auto& archivo : archivos) {
    todo += leer(archivo);
  }
  return todo;
}

// A path quoted for the shell; the paths the tests use hold no quote.
inline std::string citado(const std::string& ruta) { return "'" + ruta + "'"; }

// Runs the shell command `orden` with `entrada` on its standard input and
// captures its standard output and error. Redirections inside `orden`
// (`< /dev/null`, `> /dev/full`, `<&-`) take the place of these.
inline Resultado ejecutar(const std::string& orden,
                          const std::string& entrada = "") {
  const CarpetaTemporal dir;
  const std::string in = dir / "entrada";
  const std::string out = dir / "salida";
  const std::string err = dir / "errores";
  std::ofstream(in, std::ios::binary) << entrada;
  const std::string todo = "{ " + orden + "\n} < " + citado(in) + " > " +
                           citado(out) + " 2> " + citado(err);
  const int estado = std::system(todo.c_str());
  return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, leer(out), leer(err)};
}

// What listas-traza writes after a message about its command line.
inline const std::string kUsoTraza =
    "uso: listas-traza [--html PÁGINA] [--json] [--recorrido] [--nodos N]\n"
    "                  [--sin-diagrama] [--color[=CUÁNDO]] [ARCHIVO|-]\n"
    "       listas-traza --preguntar [OPCIONES] ARCHIVO\n";

#ifdef LISTAS_TRAZA
// Runs listas-traza itself with `argumentos`, as the shell reads them, and
// `entrada` on its standard input.
inline Resultado trazarPrograma(const std::string& argumentos,
                                const std::string& entrada = "") {
  return ejecutar(citado(LISTAS_TRAZA) + " " + argumentos, entrada);
}
#endif

// What a trace in a test is asked for, as listas-traza's command line and
// its standard input ask it.
struct Opciones {
  int nodos = 40;            // --nodos
  bool diagrama = true;      // not --sin-diagrama
  bool recorrido = false;    // --recorrido
  bool json = false;         // --json
  bool interactiva = false;  // typed at the keyboard, with nowhere to prompt
};

// Called with every step once the trace has written it.
using AlPaso = std::function<void(const traza::Paso&)>;

// A view that hands each step to a function, with its frames and at most
// `nodos` nodes of each chain, as the page draws them.
class VistaLlamada : public traza::Vista {
 public:
  VistaLlamada(const AlPaso& alPaso, int nodos)
      : alPaso(alPaso), nodos(nodos) {}
  traza::Detalle necesita() const override { return {nodos, true}; }
  void paso(const traza::Paso& paso) override { alPaso(paso); }

 private:
  const AlPaso& alPaso;
  int nodos;
};

// Traces `entrada`, named `nombre`, as listas-traza does: the text trace or
// the JSON Lines on `salida`, as `opciones` say, and `alPaso`, when there is
// one, after them. Gives the exit status.
inline int trazar(std::istream& entrada, const std::string& nombre,
                  std::ostream& salida, std::ostream& errores,
                  const Opciones& opciones = {}, const AlPaso& alPaso = {}) {
  traza::VistaTexto texto(salida, {opciones.diagrama, opciones.recorrido},
                          opciones.nodos);
  traza::VistaJson json(salida, opciones.recorrido);
  VistaLlamada llamada(alPaso, opciones.nodos);
  std::vector<traza::Vista*> vistas{
      opciones.json ? static_cast<traza::Vista*>(&json) : &texto};
  if (alPaso) {
    vistas.push_back(&llamada);
  }
  return traza::trazar(entrada, nombre, vistas, errores,
                       {.interactiva = opciones.interactiva});
}

// Traces `texto`, read as the file e.txt, in this process: the text trace or
// the JSON Lines, as `opciones` says, and the messages.
inline Resultado trazarTexto(const std::string& texto,
                             const Opciones& opciones = {}) {
  std::istringstream entrada(texto);
  std::ostringstream salida;
  std::ostringstream errores;
  const int estado = trazar(entrada, "e.txt", salida, errores, opciones);
  return {estado, salida.str(), errores.str()};
}

// The lines of `texto`, without their newlines.
inline std::vector<std::string> lineas(const std::string& texto) {
  std::vector<std::string> todas;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) {
    todas.push_back(l);
  }
  return todas;
}

// The first line of `texto`, without its newline; all of it when it has
// none.
inline std::string primeraLinea(const std::string& texto) {
  return texto.substr(0, texto.find('\n'));
}

#endif  // LISTAS_TESTS_PROCESO_H
