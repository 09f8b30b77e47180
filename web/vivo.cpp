// SPDX-License-Identifier: MIT
// The tracer for the live page. It keeps the session's list, its tracker
// and its page in parts between calls: a line typed costs its own step,
// and the page gets back only what changed, written by the code that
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
#include <utility>
#include <variant>
#include <vector>

#include <listas/lista.h>
#include <nlohmann/json.hpp>

#include "lector.h"
#include "lectura.h"
#include "mensajes.h"
#include "paso.h"
#include "vista_html.h"

using namespace traza;

namespace {

using nlohmann::json;

// What the live page keeps of each step, as listas-traza --html keeps it;
// a step not drawn needs no stops, which cost what the walk went over.
constexpr Detalle kDibujado{40, true, true};
constexpr Detalle kSinDibujar{40, false, true};
// The name the lines typed are traced under; their messages name them by
// their number alone.
constexpr std::string_view kTeclado = "teclado";

// What one line did to a session.
struct Hecho {
  enum class Que { paso, guardada, ignorada, ayuda, mala, interno };
  Que que = Que::ignorada;
  std::string mensaje;     // mala and interno: the message, as the tracer's
  std::string_view ayuda;  // ayuda: the help asked for
  PasoEscrito paso;        // paso
};

// The tracer's message, as its first line on standard error.
std::string mensaje(std::string_view texto) {
  std::ostringstream o;
  decir(o, texto);
  std::string s = o.str();
  s.pop_back();  // the newline
  return s;
}

// The lines of a session, the list they left and its page in parts. It
// owns all of them; the tracker follows the list, so a session never moves.
class Sesion {
 public:
  Sesion() = default;
  Sesion(const Sesion&) = delete;
  Sesion& operator=(const Sesion&) = delete;

  // Applies `linea`, read whole without its newline, as the next line of
  // the input called `nombre`, and keeps it unless it is bad. A line typed
  // that asks for help, or is blank, changes nothing and is not kept.
  // Writes the step's drawings only when `dibujos`.
  Hecho aplicar(const std::string& linea, std::string_view nombre,
                bool tecleada, bool dibujos);

  const std::vector<std::string>& lineas() const { return guardadas; }
  std::size_t pasos() const { return hechos; }
  PaginaEnPartes& pagina() { return partes; }
  // The parts of the last step, as the last aplicar gave them.
  const PasoEscrito& ultimo() const { return ultimoPaso; }
  // The comment lines kept since the last step, as the next step's caption
  // will hold them; empty when none.
  std::string leyenda() const { return lector.leyenda().value_or(""); }

 private:
  Hecho paso(const Operacion& operacion, const LineaLeida& leida, bool dibujos);

  Lista l;
  Seguimiento seguimiento{l};
  Lector lector;  // as the lines kept left it
  PaginaEnPartes partes;
  std::vector<std::string> guardadas;
  std::size_t hechos = 0;
  PasoEscrito ultimoPaso;
};

Hecho Sesion::aplicar(const std::string& linea, std::string_view nombre,
                      bool tecleada, bool dibujos) {
  // A line not kept leaves the reader as it was.
  Lector siguiente = lector;
  std::string texto = linea;
  const LineaLeida leida = siguiente.leer(texto);
  if (const auto* razon = std::get_if<LineaMala>(&leida.lectura)) {
    // A typed line is named as the page names the lines of its steps,
    // "línea 2"; a file's as the tracer names it, "NOMBRE:2".
    const std::string numero = std::to_string(leida.numero);
    const std::string donde = nombre == kTeclado
                                  ? "línea " + numero
                                  : std::string(nombre) + ':' + numero;
    return {Hecho::Que::mala, mensaje(donde + ": " + razon->razon), {}, {}};
  }
  Hecho hecho{Hecho::Que::guardada, {}, {}, {}};
  if (const auto* operacion = std::get_if<Operacion>(&leida.lectura)) {
    hecho = paso(*operacion, leida, dibujos);
    if (hecho.que != Hecho::Que::paso) {
      return hecho;
    }
  } else if (tecleada) {
    if (const auto* ayuda = std::get_if<Ayuda>(&leida.lectura)) {
      return {Hecho::Que::ayuda,
              {},
              ayuda->de ? textoAyuda(*ayuda->de) : textoAyuda(),
              {}};
    }
    if (std::holds_alternative<std::monostate>(leida.lectura)) {
      return {};
    }
  }
  lector = std::move(siguiente);
  guardadas.push_back(linea);
  return hecho;
}

Hecho Sesion::paso(const Operacion& operacion, const LineaLeida& leida,
                   bool dibujos) {
  Paso p;
  try {
    p = seguimiento.aplicar(operacion, dibujos ? kDibujado : kSinDibujar);
  } catch (const Desacuerdo& d) {
    return {Hecho::Que::interno,
            mensaje("error interno: " + std::string(d.what())),
            {},
            {}};
  }
  p.numero = leida.numero;
  p.texto = leida.texto;
  p.comentario = leida.leyenda;
  ++hechos;
  ultimoPaso = partes.paso(p, dibujos);
  return {Hecho::Que::paso, {}, {}, ultimoPaso};
}

std::optional<Sesion> sesion;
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

// How many steps `lineas` make up to the first bad one.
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
  std::size_t k = 0;
  while (k < lineas.size() && k < antes.size() && lineas[k] == antes[k]) {
    ++k;
  }
  const std::size_t pasos =
      pasosDe(std::vector<std::string>(lineas.begin(), lineas.begin() + k));
  return pasos > 0 ? pasos - 1 : 0;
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
  const Hecho h =
      sesion->aplicar(std::string(bytes, largo), kTeclado, true, true);
  json j = {
      {"estado", 0},
      {"guardada", h.que == Hecho::Que::paso || h.que == Hecho::Que::guardada},
      {"leyenda", sesion->leyenda()}};
  if (h.que == Hecho::Que::ignorada) {
    j["ignorada"] = true;
  } else if (h.que == Hecho::Que::mala || h.que == Hecho::Que::interno) {
    j["estado"] = h.que == Hecho::Que::mala ? 2 : 3;
    j["mensaje"] = h.mensaje;
  } else if (h.que == Hecho::Que::ayuda) {
    j["ayuda"] = h.ayuda;
  } else if (h.que == Hecho::Que::paso) {
    const std::size_t n = sesion->pasos();
    resumir(j);
    j["desde"] = anterior ? n - 2 : n - 1;
    if (anterior) {
      PasoEscrito previo = *anterior;
      previo.dibujos = h.paso.previo;
      ponerPaso(j, n - 2, previo);
    }
    ponerPaso(j, n - 1, h.paso);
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
  const std::size_t n = pasosDe(lineas);
  if (mostrar == 0 || mostrar > n) {
    mostrar = n;
  }
  desde = std::min({desde, n > 0 ? n - 1 : 0, compartidos(lineas)});
  sesion.emplace();
  json j = {{"estado", 0}};
  std::vector<PasoEscrito> escritos;  // from step desde on
  for (const std::string& linea : lineas) {
    const std::size_t i = sesion->pasos();  // the next step, from 0
    const Hecho h =
        sesion->aplicar(linea, archivo, false, i + 2 >= mostrar && i < mostrar);
    if (h.que == Hecho::Que::mala || h.que == Hecho::Que::interno) {
      j["estado"] = h.que == Hecho::Que::mala ? 2 : 3;
      j["mensaje"] = h.mensaje;
      j["mala"] = sesion->lineas().size() + 1;
      break;
    }
    if (h.que != Hecho::Que::paso) {
      continue;
    }
    if (i > desde) {
      escritos.back().dibujos = h.paso.previo;  // final now
    } else if (i == desde && i > 0 && !h.paso.previo.empty()) {
      // The page keeps that step's section, but may not have drawn it.
      j["dibujos"][std::to_string(i - 1)] = h.paso.previo;
    }
    if (i >= desde) {
      escritos.push_back(h.paso);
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
// step. They are written anew from the session's lines, from the start.
extern "C" EMSCRIPTEN_KEEPALIVE const char* listas_dibujos(std::size_t desde,
                                                           std::size_t hasta) {
  json j = {{"dibujos", json::object()}};
  if (!sesion) {
    return responder(j);
  }
  Sesion otra;
  std::string ultimos;  // the drawings of the last step, as far as known
  for (const std::string& linea : sesion->lineas()) {
    const std::size_t i = otra.pasos();
    if (i > hasta + 1) {
      break;
    }
    const Hecho h =
        otra.aplicar(linea, kTeclado, false, i >= desde && i <= hasta);
    if (h.que != Hecho::Que::paso) {
      continue;
    }
    if (i > desde && i <= hasta + 1) {
      j["dibujos"][std::to_string(i - 1)] = h.paso.previo;
    }
    ultimos = h.paso.dibujos;
  }
  const std::size_t n = otra.pasos();
  if (n > 0 && n - 1 >= desde && n - 1 <= hasta) {
    j["dibujos"][std::to_string(n - 1)] = ultimos;
  }
  return responder(j);
}
