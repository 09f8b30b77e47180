// SPDX-License-Identifier: MIT
// listas-traza: traces list operations step by step.
//   listas-traza [--html PAGE] [--json] [--recorrido] [--nodos N]
//                [--sin-diagrama] [--color[=WHEN]] [FILE|-]
//   listas-traza --preguntar [OPTIONS] FILE
// reads FILE, or standard input when FILE is absent or "-", and with --html
// also writes PAGE, a page that draws the list at every step; with
// --preguntar asks the questions of FILE at the terminal.
#include <cerrno>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "argumentos.h"
#include "escritura.h"
#include "mensajes.h"
#include "sistema.h"
#include "terminal.h"
#include "traza.h"
#include "vista_html.h"
#include "vista_json.h"
#include "vista_texto.h"

using namespace traza;

int main(int argc, char** argv) {
  // Standard input and output through the streams alone: a failed read or
  // write then sets the stream's badbit with errno still telling why.
  std::ios::sync_with_stdio(false);
  Consola consola;
  const Argumentos argumentos =
      leerArgumentos(std::span<char*>(argv, static_cast<std::size_t>(argc)));
  switch (argumentos.pide) {
    case Argumentos::Pide::ayuda:
      return consola.escribir(std::string(kUso) + std::string(kAyuda),
                              "la ayuda");
    case Argumentos::Pide::version:
      return consola.escribir("listas-traza " LISTAS_VERSION "\n",
                              "la versión");
    case Argumentos::Pide::error:
      decir(std::cerr, argumentos.error);
      if (argumentos.conUso) {
        std::cerr << kUso;
      }
      return 2;
    case Argumentos::Pide::trazar:
      break;
  }
  const std::string& archivo = argumentos.archivo;
  const std::optional<std::string>& pagina = argumentos.pagina;
  // A session at the keyboard is named so in messages and on the page.
  const std::string nombre =
      archivo == "-" && consola.teclado() ? "teclado" : archivo;

  // A page that could not be written is said before any line is read.
  std::optional<EscrituraEntera> escritura;
  if (pagina) {
    if (const std::string& error = escritura.emplace(*pagina).error();
        !error.empty()) {
      decir(std::cerr, *pagina + ": " + error);
      return 2;
    }
  }

  // The views: the text trace or the JSON Lines on standard output, and the
  // page.
  VistaTexto texto(std::cout,
                   consola.paraSalida(argumentos.como, argumentos.color),
                   argumentos.nodos);
  VistaJson json(std::cout, argumentos.como.recorrido);
  std::optional<VistaPagina> vistaPagina;
  std::vector<Vista*> vistas{argumentos.json ? static_cast<Vista*>(&json)
                                             : &texto};
  if (pagina) {
    vistas.push_back(
        &vistaPagina.emplace(*escritura, nombre, argumentos.nodos));
  }
  if (argumentos.preguntar) {
    return consola.preguntar(archivo, vistas);
  }
  if (archivo == "-") {
    return consola.trazarEntrada(nombre, vistas);
  }
  std::ifstream entrada(archivo, std::ios::binary);
  if (!entrada) {
    decir(std::cerr,
          archivo + ": no se puede abrir: " + razonDelSistema(errno));
    return 2;
  }
  return trazar(entrada, nombre, vistas, std::cerr);
}
