// SPDX-License-Identifier: MIT
// The tracer for the live page. It keeps one run over the session's lines,
// whose view is the page in parts, between calls: a line typed costs its own
// step, and the page gets back only what changed, written by the code that
// writes the page of listas-traza --html. Lines come as bytes with their
// length, so that a null character or bytes that are not UTF-8 get the
// tracer's own message. Every call gives a JSON object, whose text stays
// valid until the next call.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lectura.h"
#include "paso.h"
#include "traza.h"
#include "vista_html.h"

using namespace traza;

namespace {

using nlohmann::json;
using Efecto = Corrida::Efecto;

// The name the lines typed are traced under, as the page gives it; their
// messages name them by their number alone.
constexpr std::string_view kTeclado = "teclado";

// The page in parts as a view. It owns the parts and the parts of the last
// step; a step's drawings are written only when `dibujar` is set as it comes.
class VistaPartes : public Vista {
 public:
  // What the page keeps of each step, as listas-traza --html keeps it: of
  // a walk, the stops a page may list; a step not drawn needs no stops.
  Detalle necesita() const override {
    return {.nodos = 40, .recorrido = dibujar, .todas = false};
  }
  void paso(const Paso& paso) override {
    ultimo = partes.paso(paso, dibujar);
    ++pasos;
  }

  bool dibujar = true;
  PaginaEnPartes partes;
  PasoEscrito ultimo;
  std::size_t pasos = 0;
};

// The live page's session: the lines it kept, one run over them and the
// page they make, in parts. It owns all of them; the run holds the view and
// the streams, so a session never moves. What the run says of a line (its
// message, the help asked for) is the session's to give back.
class PaginaViva {
 public:
  PaginaViva()
      : corrida("", vistas, errores,
                {.interactiva = true, .indicador = &palabras}) {}
  PaginaViva(const PaginaViva&) = delete;
  PaginaViva& operator=(const PaginaViva&) = delete;

  // Applies `linea`, read whole without its newline, as the next line of
  // the input called `nombre`, counted as `cuentan` says; a line that counts
  // is kept. Writes the step's drawings only when `dibujos`. What the run
  // said of it is in dicho().
  Efecto aplicar(const std::string& linea, std::string_view nombre,
                 Corrida::Cuentan cuentan, bool dibujos);

  // What the run said of the last line: its message, without the newline,
  // or the help it asked for.
  std::string dicho() const {
    std::string s = palabras.str() + errores.str();
    if (s.ends_with('\n') && !ayuda) {
      s.pop_back();
    }
    return s;
  }

  const std::vector<std::string>& lineas() const { return guardadas; }
  std::size_t pasos() const { return vista.pasos; }
  // How many steps the first `k` lines kept make.
  std::size_t pasosEn(std::size_t k) const {
    return k == 0 ? 0 : pasosHasta[k - 1];
  }
  PaginaEnPartes& pagina() { return vista.partes; }
  // The parts of the last step, as the last aplicar gave them.
  const PasoEscrito& ultimo() const { return vista.ultimo; }
  // The comment lines kept since the last step, as the next step's caption
  // will hold them; empty when none.
  std::string leyenda() const { return corrida.leyenda().value_or(""); }

 private:
  std::ostringstream palabras;  // what the run says to the learner
  std::ostringstream errores;   // what ends it: the tracer's own fault
  VistaPartes vista;
  Vista* const vistas[1] = {&vista};
  Corrida corrida;
  std::vector<std::string> guardadas;
  std::vector<std::size_t> pasosHasta;  // the steps up to each line kept
  bool ayuda = false;
};

Efecto PaginaViva::aplicar(const std::string& linea, std::string_view nombre,
                           Corrida::Cuentan cuentan, bool dibujos) {
  palabras.str({});
  errores.str({});
  // A typed line is named as the page names the lines of its steps,
  // "línea 2"; a file's as the tracer names it, "NOMBRE:2".
  corrida.nombrar(nombre == kTeclado ? std::string() : std::string(nombre));
  vista.dibujar = dibujos;
  const Efecto efecto = corrida.linea(linea, cuentan);
  ayuda = efecto == Efecto::ayuda;
  if (Corrida::cuenta(efecto, cuentan)) {
    guardadas.push_back(linea);
    pasosHasta.push_back(vista.pasos);
  }
  return efecto;
}

std::optional<PaginaViva> sesion;
std::string respuesta;

const char* responder(const json& j) {
  respuesta = j.dump(-1, ' ', false, json::error_handler_t::replace);
  return respuesta.c_str();
}

// The lines of `texto` as the tracer reads a file: split at LF, no empty
// last line for the final newline.
std::vector<std::string> lineasDe(std::string_view texto) {
  std::vector<std::string> v;
  std::size_t i = 0;
  while (i < texto.size()) {
    const std::size_t fin = std::min(texto.find('\n', i), texto.size());
    v.emplace_back(texto.substr(i, fin - i));
    i = fin + 1;
  }
  return v;
}

// How many steps `lineas` make up to the first bad one, as the reader
// reads them; no line is applied.
std::size_t pasosDe(const std::vector<std::string>& lineas) {
  std::size_t n = 0;
  Lector lector;
  for (std::string linea : lineas) {
    const Lectura lectura = lector.leer(linea).lectura;
    if (std::holds_alternative<LineaMala>(lectura)) {
      break;
    }
    n += std::holds_alternative<Operacion>(lectura) ? 1 : 0;
  }
  return n;
}

// How many steps the page may keep of the session before when it is given
// `lineas`: those of the lines both start with, but the last of them,
// whose drawings the next step may change.
std::size_t compartidos(const std::vector<std::string>& lineas) {
  if (!sesion) {
    return 0;
  }
  const std::vector<std::string>& antes = sesion->lineas();
  const auto distintas =
      std::mismatch(lineas.begin(), lineas.end(), antes.begin(), antes.end());
  const std::size_t pasos = sesion->pasosEn(
      static_cast<std::size_t>(distintas.first - lineas.begin()));
  return pasos > 0 ? pasos - 1 : 0;
}

// The status and message of a line the session did not take, in `j`.
void rechazo(json& j, Efecto efecto) {
  j["estado"] = efecto == Efecto::mala ? 2 : 3;
  j["mensaje"] = sesion->dicho();
}

// What the page needs of the session as a whole: its steps, and what
// holds for all of them.
void resumir(json& j) {
  j["pasos"] = sesion->pasos();
  j["lineas"] = sesion->lineas().size();
  j["huecos"] = sesion->pagina().huecos();
  j["fuentes"] = sesion->pagina().fuentes();
}

// Puts the parts of step `i` (from 0) in `j`.
void ponerPaso(json& j, std::size_t i, const PasoEscrito& p) {
  j["secciones"].push_back(p.seccion);
  j["entradas"].push_back(p.entrada);
  if (!p.dibujos.empty()) {
    j["dibujos"][std::to_string(i)] = p.dibujos;
  }
}

// The operations the help lists, in its order: each with its "nombre", its
// "uso", what it does ("que") and an "ejemplo", a line the tracer takes, as
// the help and "ayuda OPERACION" write them.
json operaciones() {
  json v = json::array();
  for (const Ficha& f : fichas()) {
    v.push_back({{"nombre", f.nombre()},
                 {"uso", f.uso},
                 {"que", f.que},
                 {"ejemplo", f.ejemplo}});
  }
  return v;
}

}  // namespace

// The page's frame, the same for every session: "mandos" (the controls),
// "definiciones" (the drawings' shared pieces), "cuerpo" (the body with no
// steps), "sinPasos" (what main holds without steps), "vacia" (the drawing
// of the empty list) and "operaciones" (those a line can name, with an
// example each).
extern "C" EMSCRIPTEN_KEEPALIVE const char* listas_marco() {
  return responder({{"mandos", PaginaEnPartes::mandos()},
                    {"definiciones", PaginaEnPartes::definiciones()},
                    {"cuerpo", PaginaEnPartes::cuerpo()},
                    {"sinPasos", PaginaEnPartes::sinPasos()},
                    {"vacia", PaginaEnPartes::vacia()},
                    {"operaciones", operaciones()}});
}

// Applies the line typed, `largo` bytes at `bytes`, after the session's.
// Gives "estado": 0 when it was applied or changed nothing, 2 when it is
// bad and 3 for the tracer's own fault, both with "mensaje" and leaving the
// session as it was; "guardada" when the line is now the session's last;
// "ignorada" when it is blank; "ayuda", the help a line asking for it gets;
// "leyenda", the caption of the next step as the session holds it now
// (lines joined by newlines; empty when none); and, for a step, the
// session's "pasos", "huecos" and "fuentes", and from step "desde" (from
// 0: the step before, whose drawings end now, and the new one) their
// "secciones", "entradas" and "dibujos" (by step).
extern "C" EMSCRIPTEN_KEEPALIVE const char* listas_linea(const char* bytes,
                                                         std::size_t largo) {
  if (!sesion) {
    sesion.emplace();
  }
  const std::optional<PasoEscrito> anterior =
      sesion->pasos() > 0 ? std::optional(sesion->ultimo()) : std::nullopt;
  const Efecto efecto =
      sesion->aplicar(std::string(bytes, largo), kTeclado,
                      Corrida::Cuentan::pasoOComentario, true);
  json j = {
      {"estado", 0},
      {"guardada", efecto == Efecto::paso || efecto == Efecto::comentario},
      {"leyenda", sesion->leyenda()}};
  if (efecto == Efecto::blanca) {
    j["ignorada"] = true;
  } else if (efecto == Efecto::mala || efecto == Efecto::acabada) {
    rechazo(j, efecto);
  } else if (efecto == Efecto::ayuda) {
    j["ayuda"] = sesion->dicho();
  } else if (efecto == Efecto::paso) {
    const std::size_t n = sesion->pasos();
    resumir(j);
    j["desde"] = anterior ? n - 2 : n - 1;
    if (anterior) {
      PasoEscrito previo = *anterior;
      previo.dibujos = sesion->ultimo().previo;
      ponerPaso(j, n - 2, previo);
    }
    ponerPaso(j, n - 1, sesion->ultimo());
  }
  return responder(j);
}

// Starts the session again with the lines of `texto` (`largo` bytes), read
// as the tracer reads a file called `nombre`, up to the first bad one. The
// page keeps at most its first `desde` steps: no more than the lines given
// share with the session's, less one (whose drawings may change); step
// `mostrar` (from 1; 0 or past the last: the last) is the one it shows, whose
// drawings, and those of the step before, are written. Gives "estado" and
// "mensaje" as listas_linea does for the bad line, and "mala", its number; the
// session's "lineas" (how many were taken), "leyenda" (as listas_linea gives
// it), "pasos", "huecos" and "fuentes"; and from step "desde" (at most the
// last) their "secciones", "entradas" and "dibujos", with the drawings of the
// step before "desde" too when it is drawn (the one before the one shown).
extern "C" EMSCRIPTEN_KEEPALIVE const char* listas_poner(
    const char* texto, std::size_t largo, const char* nombre,
    std::size_t largoNombre, std::size_t desde, std::size_t mostrar) {
  const std::vector<std::string> lineas = lineasDe({texto, largo});
  const std::string_view archivo(nombre, largoNombre);
  // The steps shared are among those the lines make, so desde stays at most
  // the last.
  desde = std::min(desde, compartidos(lineas));
  // The steps drawn are known before any is applied: the lines are read
  // once for how many steps they make, then applied.
  const std::size_t n = pasosDe(lineas);
  if (mostrar == 0 || mostrar > n) {
    mostrar = n;
  }
  sesion.emplace();
  json j = {{"estado", 0}};
  std::vector<PasoEscrito> escritos;  // from step desde on
  for (const std::string& linea : lineas) {
    const std::size_t i = sesion->pasos();  // the next step, from 0
    const Efecto efecto =
        sesion->aplicar(linea, archivo, Corrida::Cuentan::buenas,
                        i + 2 >= mostrar && i < mostrar);
    if (efecto == Efecto::mala || efecto == Efecto::acabada) {
      rechazo(j, efecto);
      j["mala"] = sesion->lineas().size() + 1;
      break;
    }
    if (efecto != Efecto::paso) {
      continue;
    }
    const PasoEscrito& hecho = sesion->ultimo();
    if (i > desde) {
      escritos.back().dibujos = hecho.previo;  // final now
    } else if (i == desde && i > 0 && !hecho.previo.empty()) {
      // The page keeps that step's section, but may not have drawn it.
      j["dibujos"][std::to_string(i - 1)] = hecho.previo;
    }
    if (i >= desde) {
      escritos.push_back(hecho);
    }
  }
  resumir(j);
  j["leyenda"] = sesion->leyenda();
  j["desde"] = desde;
  j["secciones"] = json::array();
  j["entradas"] = json::array();
  for (std::size_t k = 0; k < escritos.size(); ++k) {
    ponerPaso(j, desde + k, escritos[k]);
  }
  return responder(j);
}

// The drawings of steps `desde` to `hasta` (from 0) of the session, as its
// page holds them: each the text of its noscript element, in "dibujos" by
// step. They are written anew from the session's lines, from the start up
// to the step after `hasta`, which ends its drawings.
extern "C" EMSCRIPTEN_KEEPALIVE const char* listas_dibujos(std::size_t desde,
                                                           std::size_t hasta) {
  json j = {{"dibujos", json::object()}};
  if (!sesion) {
    return responder(j);
  }
  PaginaViva otra;
  for (const std::string& linea : sesion->lineas()) {
    const std::size_t i = otra.pasos();  // the next step, from 0
    if (i > hasta + 1) {
      break;
    }
    const Efecto efecto = otra.aplicar(linea, kTeclado, Corrida::Cuentan::todas,
                                       i >= desde && i <= hasta);
    if (efecto == Efecto::paso && i > desde) {
      j["dibujos"][std::to_string(i - 1)] = otra.ultimo().previo;
    }
  }
  const std::size_t n = otra.pasos();
  if (n > 0 && n - 1 >= desde && n - 1 <= hasta) {
    j["dibujos"][std::to_string(n - 1)] = otra.ultimo().dibujos;
  }
  return responder(j);
}
