// SPDX-License-Identifier: MIT
// libFuzzer target for listas-traza: reads the input as the tracer does, in
// a run that stops at the first bad line and in a session at the keyboard,
// and checks what the tracer must always do, not only that it does not
// crash. The first byte of the input chooses the drawing limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <listas/lista.h>
#include <nlohmann/json.hpp>

#include "frases.h"
#include "fuente.h"
#include "lector.h"
#include "lectura.h"
#include "paso.h"
#include "proceso.h"
#include "traza.h"
#include "vista_html.h"
#include "vista_texto.h"

using namespace traza;

namespace {

constexpr std::string_view kNombre = "f";

struct Resultados {
  int estado = 0;
  std::string salida;
  std::string errores;
  std::vector<Paso> pasos;
};

Resultados correr(const std::string& entrada, const Opciones& opciones) {
  std::istringstream in(entrada);
  std::ostringstream salida;
  std::ostringstream errores;
  Resultados c;
  c.estado = trazar(in, std::string(kNombre), salida, errores, opciones,
                    [&c](const Paso& paso) { c.pasos.push_back(paso); });
  c.salida = salida.str();
  c.errores = errores.str();
  return c;
}

[[noreturn]] void fallo(const char* que, const std::string& detalle) {
  std::cerr << "fuzz_traza: " << que << "\n" << detalle << "\n";
  std::abort();
}

// The number of the line an error message names, or 0 when the message is
// not a line "listas-traza: f:LINE: reason" of its own.
long lineaNombrada(const std::string& mensaje) {
  const std::string prefijo = "listas-traza: " + std::string(kNombre) + ":";
  if (mensaje.rfind(prefijo, 0) != 0 || mensaje.empty() ||
      mensaje.back() != '\n' || mensaje.find('\n') != mensaje.size() - 1) {
    return 0;
  }
  std::size_t i = prefijo.size();
  long linea = 0;
  for (; i < mensaje.size() && mensaje[i] >= '0' && mensaje[i] <= '9'; ++i) {
    linea = linea * 10 + (mensaje[i] - '0');
  }
  return i < mensaje.size() && mensaje[i] == ':' ? linea : 0;
}

// The first `lineas` lines of `texto`, each with its newline.
std::string primeras(const std::string& texto, long lineas) {
  std::size_t fin = 0;
  for (long i = 0; i < lineas; ++i) {
    fin = texto.find('\n', fin) + 1;
  }
  return texto.substr(0, fin);
}

// The markup of a page in order: each tag, declaration and CDATA section
// whole. Between them only text stands.
std::vector<std::string_view> marcado(std::string_view pagina) {
  std::vector<std::string_view> piezas;
  for (std::size_t i = pagina.find('<'); i != std::string_view::npos;
       i = pagina.find('<', i)) {
    const std::string_view cierre =
        pagina.substr(i).starts_with("<![CDATA[") ? "]]>" : ">";
    const std::size_t fin = pagina.find(cierre, i);
    if (fin == std::string_view::npos) {
      fallo("markup left open in the page", std::string(pagina.substr(i)));
    }
    piezas.push_back(pagina.substr(i, fin + cierre.size() - i));
    i = fin + cierre.size();
  }
  return piezas;
}

// The text of a page, outside its markup, holds no '>' and no '&' but the
// entities the escaping writes.
void revisarTexto(std::string_view pagina) {
  std::size_t i = 0;
  for (const std::string_view pieza : marcado(pagina)) {
    const std::size_t inicio =
        static_cast<std::size_t>(pieza.data() - pagina.data());
    const std::string_view texto = pagina.substr(i, inicio - i);
    if (texto.find('>') != std::string_view::npos) {
      fallo("a bare '>' in the page's text", std::string(texto));
    }
    for (std::size_t a = texto.find('&'); a != std::string_view::npos;
         a = texto.find('&', a + 1)) {
      const std::string_view resto = texto.substr(a);
      if (!resto.starts_with("&amp;") && !resto.starts_with("&lt;") &&
          !resto.starts_with("&gt;") && !resto.starts_with("&quot;") &&
          !resto.starts_with("&#39;")) {
        fallo("a bare '&' in the page's text", std::string(texto));
      }
    }
    i = inicio + pieza.size();
  }
}

// The page of the steps shows the input only as text: its markup is the
// markup of the page of the same steps with every text from the input
// (captions, imprimir's, a teacher's questions and options) emptied, so no byte
// of the input became or changed a tag or an attribute, and its text holds
// nothing that could start one. Every step draws its nodes and marks whose
// counts add up to the chain's length.
void revisarPagina(const std::vector<Paso>& pasos) {
  const std::string pagina = paginaHtml(pasos, kNombre);
  std::vector<Paso> vacios = pasos;
  for (Paso& paso : vacios) {
    paso.texto.clear();
    paso.operacion.leyenda.clear();
    // imprimir's text, the line before its line of nodes.
    paso.impreso.erase(0, paso.impreso.find('\n'));
    for (Pregunta& pregunta : paso.preguntas) {
      pregunta.texto.clear();
      pregunta.escrita.clear();
      for (Opcion& opcion : pregunta.opciones) {
        opcion.texto.clear();
      }
    }
  }
  if (marcado(pagina) != marcado(paginaHtml(vacios, kNombre))) {
    fallo("the input changed the page's markup", pagina);
  }
  revisarTexto(pagina);

  const std::string_view vista = pagina;
  // Nodes drawn plus the counts of the marks of one drawing.
  const auto contar = [](std::string_view dibujo) {
    long nodos = 0;
    for (std::size_t i = dibujo.find("<g class=\"n "); i != std::string::npos;
         i = dibujo.find("<g class=\"n ", i + 1)) {
      ++nodos;
    }
    const std::string_view marca = "<g class=\"elididos s";
    for (std::size_t i = dibujo.find(marca); i != std::string::npos;
         i = dibujo.find(marca, i + 1)) {
      const std::string_view abre = "<text x=\"36\">";
      const std::size_t desde = dibujo.find(abre, i) + abre.size();
      const std::string_view texto =
          dibujo.substr(desde, dibujo.find("</text>", desde) - desde);
      long cuenta = 0;
      for (const char c : texto) {
        cuenta = c >= '0' && c <= '9' ? cuenta * 10 + (c - '0') : cuenta;
      }
      if (cuenta == 0 || texto != marcaElididos(static_cast<int>(cuenta))) {
        fallo("a mark in the page without its count", std::string(texto));
      }
      nodos += cuenta;
    }
    return nodos;
  };
  // The drawing of class `clase` in a step's section, or "" for none; it
  // may have other classes after it.
  const auto dibujoDe = [](std::string_view seccion, std::string_view clase) {
    const std::string abre = "class=\"cadena " + std::string(clase);
    for (std::size_t desde = seccion.find(abre);
         desde != std::string_view::npos;
         desde = seccion.find(abre, desde + 1)) {
      const char tras = seccion[desde + abre.size()];
      if (tras == '"' || tras == ' ') {
        return seccion.substr(desde, seccion.find("</svg>", desde) - desde);
      }
    }
    return std::string_view();
  };
  // Whether `dibujo` draws a node in slot `hueco`.
  const auto nodoEn = [](std::string_view dibujo, std::string_view hueco) {
    const std::string_view abre = "<g class=\"n ";
    for (std::size_t i = dibujo.find(abre); i != std::string_view::npos;
         i = dibujo.find(abre, i + 1)) {
      const std::size_t fin = dibujo.find('"', i + abre.size());
      if (dibujo.substr(i + abre.size(), fin - i - abre.size())
              .ends_with("s" + std::string(hueco))) {
        return true;
      }
    }
    return false;
  };
  std::size_t seccion = vista.find("<section class=\"paso\"");
  // The chain a step starts on is drawn once: before the first step, with
  // it, and for every other step, with the step before it.
  std::string_view previa;
  for (const Paso& paso : pasos) {
    if (seccion == std::string_view::npos) {
      fallo("a step without its section in the page", paso.texto);
    }
    const std::size_t fin = vista.find("</section>", seccion);
    const std::string_view esta = vista.substr(seccion, fin - seccion);
    const std::string_view despues = dibujoDe(esta, "despues");
    if (despues.empty() || contar(despues) != paso.largo) {
      fallo("the page's nodes and marks do not add up to the chain",
            std::string(esta));
    }
    const std::string_view antes =
        previa.empty() ? dibujoDe(esta, "inicial") : previa;
    if (antes.empty() || contar(antes) != paso.largoAntes) {
      fallo("the page's nodes and marks do not add up to the chain before",
            std::string(esta));
    }
    // The stops listed and those their marks stand for are the walk; each
    // pointer of a stop listed on a node stands on a node drawn, on the
    // chain before the step or, once the change is made, after it.
    std::size_t listados = 0;
    const std::string_view item = "<li data-linea=\"";
    for (std::size_t i = esta.find(item); i != std::string_view::npos;
         i = esta.find(item, i + 1)) {
      ++listados;
      const std::size_t cierre = esta.find('>', i);
      const std::string_view li = esta.substr(i, cierre - i);
      const std::string_view dibujo =
          li.find("class=\"tras\"") != std::string_view::npos ? despues : antes;
      const std::string_view dp = "data-p=\"";
      const std::size_t desde = li.find(dp);
      if (desde == std::string_view::npos) {
        fallo("a stop without its pointers", std::string(li));
      }
      std::string_view resto = li.substr(desde + dp.size());
      resto = resto.substr(0, resto.find('"'));
      while (!resto.empty()) {
        const std::size_t blanco = resto.find(' ');
        const std::string_view puntero = resto.substr(0, blanco);
        resto = blanco == std::string_view::npos ? std::string_view()
                                                 : resto.substr(blanco + 1);
        const std::size_t dos = puntero.find(':');
        if (dos == std::string_view::npos) {
          continue;  // null, or not drawn
        }
        const std::string_view hueco = puntero.substr(dos + 1);
        // On the null mark, or in the band of the node taken out, freed
        // or not yet.
        const bool fuera =
            hueco.ends_with(":fin") || hueco == "suelto" || hueco == "liberado";
        if (!fuera && !nodoEn(dibujo, hueco)) {
          fallo("a stop's pointer on no node drawn", std::string(li));
        }
      }
    }
    std::size_t dejados = 0;
    const std::string_view marcaParadas = "<li class=\"elididas\">";
    for (std::size_t i = esta.find(marcaParadas); i != std::string_view::npos;
         i = esta.find(marcaParadas, i + 1)) {
      const std::size_t desde = i + marcaParadas.size();
      const std::string_view texto =
          esta.substr(desde, esta.find("</li>", desde) - desde);
      int cuenta = 0;
      for (const char c : texto) {
        cuenta = c >= '0' && c <= '9' ? cuenta * 10 + (c - '0') : cuenta;
      }
      if (cuenta == 0 || texto != marcaElididos(cuenta, "parada", "paradas")) {
        fallo("a mark of stops without its count", std::string(texto));
      }
      dejados += static_cast<std::size_t>(cuenta);
    }
    if (listados + dejados != paso.recorrido.size()) {
      fallo("the page lists a walk of other stops", std::string(esta));
    }
    previa = despues;
    seccion = vista.find("<section class=\"paso\"", fin);
  }
}

// What every view must draw of a step: the nodes in order within the chain,
// no more than the limit unless the nodes always drawn are more, and those
// always among them. A page view is checked here too, on the same steps.
void revisarVistas(const std::vector<Paso>& pasos, int nodos) {
  for (const Paso& paso : pasos) {
    int anterior = 0;
    bool q = !paso.posicionQ;
    bool dado = !paso.dado;
    for (const NodoVisto& n : paso.cadena) {
      if (n.posicion <= anterior || n.posicion > paso.largo) {
        fallo("a drawn node out of order or out of the chain", paso.texto);
      }
      anterior = n.posicion;
      q = q || n.posicion == paso.posicionQ;
      dado = dado || n.posicion == paso.dado->posicion;
    }
    if (!q || !dado) {
      fallo("the cursor or the node given is not drawn", paso.texto);
    }
    const std::size_t limite = nodos == 0 ? static_cast<std::size_t>(paso.largo)
                                          : static_cast<std::size_t>(nodos) + 5;
    if (paso.cadena.size() > limite) {
      fallo("more nodes drawn than the limit", paso.texto);
    }
    if (paso.operacion.orden == Orden::imprimir) {
      continue;
    }
    // The text view's chain line: its nodes and the counts in its marks
    // add up to the chain's length.
    std::ostringstream texto;
    escribirTexto(paso, texto);
    std::istringstream lineas(texto.str());
    std::string linea;
    while (std::getline(lineas, linea) && !linea.starts_with("  raiz -> ")) {
    }
    if (!linea.ends_with(" -> null")) {
      fallo("a chain drawn without its end", texto.str());
    }
    long nodosVistos = 0;
    for (std::size_t i = linea.find("] -> "); i != std::string::npos;
         i = linea.find("] -> ", i + 1)) {
      ++nodosVistos;
    }
    const std::string_view marca = "… ";
    for (std::size_t i = linea.find(marca); i != std::string::npos;
         i = linea.find(marca, i + 1)) {
      long cuenta = 0;
      std::size_t j = i + marca.size();
      for (; j < linea.size() &&
             (linea[j] == '.' || (linea[j] >= '0' && linea[j] <= '9'));
           ++j) {
        cuenta = linea[j] == '.' ? cuenta : cuenta * 10 + (linea[j] - '0');
      }
      if (linea.compare(j, 5, " nodo") != 0 || cuenta == 0) {
        fallo("a mark without its count", linea);
      }
      nodosVistos += cuenta;
      i = linea.find(" …", j) + 1;  // the mark's closing ellipsis
    }
    if (nodosVistos != paso.largo) {
      fallo("the nodes and the marks do not add up to the chain", linea);
    }
  }
  revisarPagina(pasos);
}

// Where `nodo` stands in `cadena` (from 1), by identity; compared only,
// never followed.
Lugar lugarEn(const std::vector<const Nodo*>& cadena, const Nodo* nodo) {
  for (std::size_t i = 0; i < cadena.size(); ++i) {
    if (cadena[i] == nodo) {
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

std::vector<const Nodo*> nodosDe(const Lista& l) {
  std::vector<const Nodo*> cadena;
  for (const Nodo* p = l.getRaiz(); p != nullptr; p = p->getProx()) {
    cadena.push_back(p);
  }
  return cadena;
}

// The frames of a step (their lines and pointers are compared with gdb's
// stops in paradas_test): each pointer within the chain it speaks of, the
// chain before until the line that changes it and the chain after from
// there; each value the node's; a line of the operation's own, or of
// loEncuentro under loBorramos; and the q the walks that move it leave at
// their last stop the cursor the list holds after it.
void revisarMarcos(const Paso& paso, const std::vector<std::int16_t>& antes,
                   const std::vector<const Nodo*>& despues, const Lista& l,
                   const std::string& linea) {
  const Orden orden = paso.operacion.orden;
  const std::vector<Marco>& r = paso.recorrido;
  if (r.empty() != (orden == Orden::imprimir || orden == Orden::cadena)) {
    fallo("a step without frames, or imprimir or cadena with some", linea);
  }
  bool yaDespues = false;
  for (const Marco& m : r) {
    if (yaDespues && !m.despues) {
      fallo("a frame back on the chain before", linea);
    }
    yaDespues = m.despues;
    const int largo =
        static_cast<int>(m.despues ? despues.size() : antes.size());
    const auto dentro = [largo](const Puntero& p) {
      return p.es != Puntero::Es::nodo ||
             (p.posicion >= 1 && p.posicion <= largo);
    };
    if (!dentro(m.p) || !dentro(m.q)) {
      fallo("a frame out of its chain", linea);
    }
    if (m.p.es == Puntero::Es::nodo) {
      const auto k = static_cast<std::size_t>(m.p.posicion - 1);
      const std::int16_t info = m.despues ? despues[k]->getInfo() : antes[k];
      if (m.info != info) {
        fallo("a frame's value is not its node's", linea);
      }
    }
    const std::optional<Orden> de = ordenDeLinea(lineaDe(m.sentencia));
    if (de != orden &&
        !(orden == Orden::loBorramos && de == Orden::loEncuentro)) {
      fallo("a frame on a line of another operation", linea);
    }
  }
  if (!r.empty() && (orden == Orden::insUltimo || orden == Orden::loEncuentro ||
                     orden == Orden::loBorramos)) {
    if (r.back().q != Puntero::en(lugarEn(despues, l.getQ()))) {
      fallo("the walk's last q is not the cursor after it", linea);
    }
  }
}

// Applies the operations of the input's lines to a list, read as a session
// at the keyboard reads them, and checks each step against the chain
// itself, read again node by node: its length, where q stands, every node
// drawn and the walk's frames. A step whose walk and list disagree is the
// tracer's own fault.
void revisarSeguimiento(const std::string& entrada, int nodos) {
  Lista l;
  // Every step checks the whole chain too, besides what it changed.
  Seguimiento seguimiento(l, true);
  // A bad line, and cadena where the tracer lets none stand, are passed
  // over, as a session passes them.
  Lector lector;
  std::istringstream lineas(entrada);
  std::string texto;
  LineaMala mala;
  for (;;) {
    const Leida leida = leerLinea(lineas, texto, mala);
    if (leida == Leida::fin) {
      break;
    }
    if (leida == Leida::error) {
      fallo("a string's stream cannot be read", texto);
    }
    if (leida == Leida::larga) {
      lineas.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    const LineaLeida actual = lector.leer(leida, texto, mala);
    const Operacion* operacion = std::get_if<Operacion>(&actual.lectura);
    if (operacion == nullptr) {
      continue;
    }
    const std::string linea(actual.texto);
    const std::vector<const Nodo*> antes = nodosDe(l);
    std::vector<std::int16_t> valores;
    for (const Nodo* p : antes) {
      valores.push_back(p->getInfo());
    }
    Paso paso;
    try {
      paso = seguimiento.aplicar(*operacion, Detalle{.nodos = nodos});
    } catch (const Desacuerdo& d) {
      fallo("a walk disagrees with its list",
            linea + ": " + std::string(d.what()));
    }
    const std::vector<const Nodo*> cadena = nodosDe(l);
    if (paso.largo != static_cast<int>(cadena.size()) ||
        paso.largoAntes != static_cast<int>(antes.size())) {
      fallo("a step's length is not the chain's", linea);
    }
    if (paso.posicionQ != lugarEn(cadena, l.getQ())) {
      fallo("a step's cursor is not the list's", linea);
    }
    for (const NodoVisto& n : paso.cadena) {
      const Nodo* real = cadena[static_cast<std::size_t>(n.posicion - 1)];
      if (n.info != real->getInfo() || n.cuenta != real->getCuenta()) {
        fallo("a node drawn is not the node at its place", linea);
      }
    }
    if (operacion->orden == Orden::cadena) {
      // Its values in order, each with its count, with q null as on a list
      // just made.
      bool igual = cadena.size() == operacion->valores.size() &&
                   l.getQ() == nullptr && paso.enlazados == paso.largo;
      for (std::size_t i = 0; igual && i < cadena.size(); ++i) {
        igual = cadena[i]->getInfo() == operacion->valores[i].info &&
                cadena[i]->getCuenta() == operacion->valores[i].cuenta;
      }
      if (!igual) {
        fallo("cadena did not build the chain of its values", linea);
      }
    }
    revisarMarcos(paso, valores, cadena, l, linea);
  }
}

// The JSON trace of a whole run: one object a line per step, each valid
// JSON whatever bytes the input held, with the step's cursor and its whole
// chain.
void revisarJson(const std::string& entrada, const Resultados& corrida) {
  Opciones opciones;
  opciones.json = true;
  const Resultados json = correr(entrada, opciones);
  if (json.estado != corrida.estado || json.errores != corrida.errores) {
    fallo("--json ended otherwise than the text trace", json.errores);
  }
  std::istringstream lineas(json.salida);
  std::size_t i = 0;
  for (std::string linea; std::getline(lineas, linea); ++i) {
    const nlohmann::json j = nlohmann::json::parse(linea, nullptr, false);
    if (j.is_discarded() || i >= json.pasos.size()) {
      fallo("a line of --json that is not a step's object", linea);
    }
    const Paso& paso = json.pasos[i];
    const nlohmann::json q =
        paso.posicionQ ? nlohmann::json(*paso.posicionQ) : nlohmann::json();
    if (j.at("q") != q ||
        j.at("cadena").size() != static_cast<std::size_t>(paso.largo)) {
      fallo("a --json object with another cursor or chain", linea);
    }
    if (paso.operacion.orden == Orden::cadena) {
      nlohmann::json valores = nlohmann::json::array();
      for (const Contado& v : paso.operacion.valores) {
        valores.push_back({v.info, v.cuenta});
      }
      if (j.at("valores") != valores) {
        fallo("a --json cadena with other values", linea);
      }
    }
  }
  if (i != json.pasos.size()) {
    fallo("--json wrote other than one line per step", json.salida);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos,
                                      std::size_t largo) {
  if (largo == 0) {
    return 0;
  }
  Opciones opciones;
  opciones.nodos = datos[0] % 8;
  const std::string entrada(reinterpret_cast<const char*>(datos) + 1,
                            largo - 1);

  const Resultados corrida = correr(entrada, opciones);
  if (corrida.estado == 3) {
    fallo("an internal error: a walk disagrees with its list", corrida.errores);
  }
  if (corrida.estado != 0 && corrida.estado != 2) {
    fallo("status neither 0 nor 2", corrida.errores);
  }
  if (corrida.estado == 0 && !corrida.errores.empty()) {
    fallo("messages on a run that ended well", corrida.errores);
  }
  if (corrida.estado == 2) {
    // One line naming the first bad line; the trace is that of the lines
    // before it, and nothing of the bad line itself.
    const long linea = lineaNombrada(corrida.errores);
    if (linea == 0) {
      fallo("the error is not one line naming a line", corrida.errores);
    }
    const Resultados antes = correr(primeras(entrada, linea - 1), opciones);
    if (antes.estado != 0 || antes.salida != corrida.salida) {
      fallo("the bad line is not the first one, or it printed something",
            corrida.errores);
    }
  }
  revisarVistas(corrida.pasos, opciones.nodos);
  revisarSeguimiento(entrada, opciones.nodos);
  revisarJson(entrada, corrida);

  // At the keyboard a bad line is reported and the session goes on: it ends
  // with 0, traces at least as much, and reports each bad line on one line.
  Opciones teclado = opciones;
  teclado.interactiva = true;
  const Resultados sesion = correr(entrada, teclado);
  if (sesion.estado == 3) {
    fallo("an internal error in a session", sesion.errores);
  }
  if (sesion.estado != 0) {
    fallo("a session did not end with 0", sesion.errores);
  }
  if (sesion.salida.rfind(corrida.salida, 0) != 0) {
    fallo("a session traced differently before its first bad line",
          sesion.errores);
  }
  std::istringstream mensajes(sesion.errores);
  for (std::string mensaje; std::getline(mensajes, mensaje);) {
    if (lineaNombrada(mensaje + "\n") == 0) {
      fallo("a session's message is not one line naming a line", mensaje);
    }
  }
  if (corrida.estado == 0 && sesion.salida != corrida.salida) {
    fallo("a session traced good input differently", sesion.salida);
  }
  revisarVistas(sesion.pasos, teclado.nodos);
  return 0;
}
