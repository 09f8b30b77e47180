// SPDX-License-Identifier: MIT
// The tracer for the live page: the page's script hands it every line the
// learner has applied, and draws the steps it gives back with the same code
// that writes the page of listas-traza --html.
#include <emscripten/emscripten.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "traza.h"
#include "vista_html.h"

using namespace traza;

// Traces `lineas`, the whole session so far, as listas-traza --html traces a
// file called `nombre`, and gives a JSON object: "estado" (0, or 2 at the
// first bad line), "errores" (the messages, as on standard error) and
// "pagina" (the page of the steps traced, when estado is 0). The text it
// points to stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* listas_trazar(const char* lineas,
                                                          const char* nombre) {
  static std::string respuesta;
  std::istringstream entrada(lineas);
  std::ostringstream traza;
  std::ostringstream errores;
  std::vector<Paso> pasos;
  const int estado =
      trazar(entrada, nombre, traza, errores, Opciones{},
             [&pasos](const Paso& paso) { pasos.push_back(paso); });
  nlohmann::json j;
  j["estado"] = estado;
  j["errores"] = errores.str();
  j["pagina"] = estado == 0 ? paginaHtml(pasos, nombre) : std::string();
  respuesta = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return respuesta.c_str();
}
