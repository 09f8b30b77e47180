// SPDX-License-Identifier: MIT
#include "pagina_paso.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "frases.h"
#include "fuente.h"
#include "utf8.h"

namespace traza {

namespace {

Lugar lugarDe(const Puntero& p) {
  return p.es == Puntero::Es::nodo ? Lugar(p.posicion) : std::nullopt;
}

// The nodes of two selections of the same chain, in chain order, each once.
std::vector<NodoVisto> unir(const std::vector<NodoVisto>& a,
                            const std::vector<NodoVisto>& b) {
  std::vector<NodoVisto> v;
  v.reserve(a.size() + b.size());
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() || j != b.end()) {
    if (j == b.end() || (i != a.end() && i->posicion < j->posicion)) {
      v.push_back(*i++);
    } else if (i == a.end() || j->posicion < i->posicion) {
      v.push_back(*j++);
    } else {
      v.push_back(*i++);
      ++j;
    }
  }
  return v;
}

}  // namespace

void Secciones::texto(std::string_view t) { escaparHtml(t, s); }

void Secciones::paso(const Paso& p) {
  if (pendiente) {
    acabarPendiente(&p);
  }
  seccion(p, true);
}

void Secciones::acabar() {
  if (pendiente) {
    acabarPendiente(nullptr);
  }
}

// The pointers of one stop of a walk on drawing `l`, as the attribute
// data-p of its item: each a shared piece and the slot it stands in, which
// the script makes into the group of pointers it shows while the stop is
// on show. "d-pp:3" is p (the piece #d-pp) on slot 3, "d-pp:9:fin" p on
// the null mark in slot 9, "d-pp:suelto" p on the node taken out and not
// yet freed, under it in its band, "d-pqs:suelto" q on it, above it;
// ":liberado" in place of ":suelto" once it is freed; "d-nq" and "d-np2"
// say q and p2 are null. In exiOrden it gives the cursor q too, at
// `cursor`. A pointer on a node the drawing leaves out is not drawn: the
// stop's text still says where it stands.
void Secciones::punteros(const Marco& m, const Lamina& l, Orden orden,
                         Lugar cursor) {
  using Es = Puntero::Es;
  const bool exi = orden == Orden::exiOrden;
  const char* p = exi ? "d-pp1:" : "d-pp:";
  crudo(" data-p=\"");
  if (m.p.es == Es::nodo) {
    if (l.dibujado(m.p.posicion)) {
      crudo(p);
      num(l.huecoEn(m.p.posicion));
      crudo(" ");
    }
  } else if (m.p.es == Es::nulo) {
    crudo(p);
    num(l.huecoEn(l.largoCadena() + 1));
    crudo(":fin ");
  } else if (m.p.es == Es::suelto) {
    crudo("d-pp:suelto ");
  } else if (m.p.es == Es::liberado) {
    crudo("d-pp:liberado ");
  }
  if (exi && m.q.es == Es::nodo) {
    if (l.dibujado(m.q.posicion)) {
      crudo("d-pp2:");
      num(l.huecoEn(m.q.posicion));
      crudo(" ");
    }
  } else if (exi && m.q.es == Es::nulo) {
    crudo("d-np2 ");
  }
  const Lugar q = exi ? cursor : lugarDe(m.q);
  if (q) {
    if (l.dibujado(*q)) {
      crudo("d-pq:");
      num(l.huecoEn(*q));
    }
  } else if (exi || m.q.es == Es::nulo) {
    crudo("d-nq");
  } else if (m.q.es == Es::suelto) {
    crudo("d-pqs:suelto");
  } else if (m.q.es == Es::liberado) {
    crudo("d-pqs:liberado");
  }
  if (s.back() == ' ') {
    s.pop_back();
  }
  crudo("\"");
}

// The item of a stop in the list of a walk's stops: the line of lista.h
// that has just run and the line `sigue` that runs next (none when 0), the
// pointers once the line has run, `m`, on drawing `l`, and what it says:
// the line's number, then `palabras`, the stop's words. A stop on the chain
// after the step made before the node given is returned (not `dado`) says so,
// for the drawing to leave its mark out. Its number in the walk follows from
// its place in the list and the marks of stops left out.
void Secciones::frase(const Marco& m, int sigue, bool dado, const Lamina& l,
                      Orden orden, Lugar cursor, std::string_view palabras) {
  crudo("<li data-linea=\"");
  num(lineaDe(m.sentencia));
  if (sigue > 0) {
    crudo("\" data-sigue=\"");
    num(sigue);
  }
  if (m.despues && !dado) {
    crudo("\" data-sin-dado=\"");
  }
  crudo(m.despues ? "\" class=\"tras\"" : "\"");
  punteros(m, l, orden, cursor);
  crudo(">Línea ");
  num(lineaDe(m.sentencia));
  crudo(" ejecutada: ");
  texto(palabras);
  crudo("</li>\n");
}

// Makes `l`, a drawing of the page, the one the next step's walk stands on.
void Secciones::tomar(Lamina l) {
  masHuecos = std::max(masHuecos, l.huecos() + 1);  // and the null mark's
  previa = std::move(l);
}

// Ends the drawings of step `e`, when they are drawn: its stops on the
// chain after it and the drawing of that chain, with the nodes the walk of
// `siguiente`, the next step, names on it. Gives that drawing.
Lamina Secciones::acabarDibujos(Pendiente& e, const Paso* siguiente) {
  const bool misma = siguiente != nullptr && siguiente->largoAntes == e.largo;
  Lamina l(misma ? unir(e.cadena, siguiente->antes) : std::move(e.cadena),
           e.largo);
  if (e.dibujado) {
    std::swap(s, e.dibujos);
    std::size_t desde = 0;
    for (const Tras& t : e.tras) {
      frase(t.marco, t.sigue, t.dado, l, e.cambios.orden, e.q,
            std::string_view(e.palabras).substr(desde, t.fin - desde));
      desde = t.fin;
    }
    crudo(e.medio);
    dibujar(s, l, e.q, &e.cambios, e.numero);
    std::swap(s, e.dibujos);
  }
  return l;
}

// Ends the step that waits, in the page's text.
void Secciones::acabarPendiente(const Paso* siguiente) {
  Pendiente& e = *pendiente;
  tomar(acabarDibujos(e, siguiente));
  crudo(e.dibujos);
  crudo(e.cola);
  libre = std::move(e);
  pendiente.reset();
}

void Secciones::seccion(const Paso& p, bool dibujos) {
  const std::size_t n = ++pasos;
  const Orden orden = p.operacion.orden;
  usadas[static_cast<std::size_t>(orden)] = true;
  indice += "<li><a href=\"#paso-";
  numero(indice, static_cast<long long>(n));
  indice += "\">";
  numero(indice, static_cast<long long>(n));
  indice += ". ";
  escaparHtml(operacionEscrita(p.operacion), indice);
  indice += "</a></li>\n";

  crudo("<section class=\"paso\" id=\"paso-");
  num(n);
  crudo("\" aria-labelledby=\"t");
  num(n);
  crudo("\" data-orden=\"");
  crudo(nombreOrden(orden));
  crudo("\"");
  // What the learner is asked to predict, as places on the chain before
  // the step, where the learner answers; none when that node is not drawn.
  // cadena only sets the exercise up: it is asked about when its caption
  // asks.
  const bool pregunta = p.comentario.find('?') != std::string::npos;
  const Lugar q = p.qDespuesAntes;
  if ((orden != Orden::cadena || pregunta) &&
      (!p.posicionQ || (q && previa.dibujado(*q)))) {
    crudo(" data-prever-q=\"");
    lugar(q);
    crudo("\"");
  }
  if (p.vueltas > 0) {
    crudo(" data-prever-vueltas=\"");
    num(p.vueltas);
    crudo("\"");
  }
  if (orden == Orden::exiOrden) {
    crudo(p.existia == TRUE ? " data-prever-resultado=\"TRUE\""
                            : " data-prever-resultado=\"FALSE\"");
  }
  const Lugar dado = p.dado ? Lugar(p.dado->posicion) : std::nullopt;
  if ((orden == Orden::loEncuentro || orden == Orden::loBorramos) &&
      (!dado || previa.dibujado(*dado))) {
    // The node given was there before, at the same place.
    crudo(" data-prever-dado=\"");
    lugar(dado);
    crudo("\"");
  }
  preverMas(p);
  crudo(">\n");
  if (!p.comentario.empty()) {
    // A caption that asks is part of the question, and stays on show while
    // Predecir asks; any other may tell the answer.
    crudo(pregunta ? "<p class=\"comentario pregunta\">"
                   : "<p class=\"comentario\">");
    texto(p.comentario);
    crudo("</p>\n");
  }
  preguntas(p);
  crudo("<h2 id=\"t");
  num(n);
  crudo("\">Paso ");
  num(n);
  crudo(": <code class=\"operacion\">");
  texto(operacionEscrita(p.operacion));
  crudo("</code></h2>\n<p><span class=\"etiqueta\">Línea ");
  num(p.numero);
  crudo(":</span> <code class=\"linea\">");
  texto(p.texto);
  // What the step did, its list of stops and its drawings stand in a
  // noscript element: a page opened with its script holds them as text,
  // which the script puts in when the step is shown, so that the steps not
  // on show cost little to open; without a script they are shown as they
  // are.
  crudo("</code></p>\n<noscript class=\"dibujos\">");
  Pendiente e = std::move(libre);
  e.tras.clear();
  e.palabras.clear();
  e.medio.clear();
  e.dibujos.clear();
  e.numero = n;
  e.cadena = p.cadena;
  e.largo = p.largo;
  e.q = p.posicionQ;
  e.cambios = {orden,           p.nuevo,   p.subida, p.enlace,   dado,
               p.qAntesDespues, p.quitado, false,    p.enlazados};
  e.dibujado = dibujos;
  if (dibujos) {
    std::swap(s, e.dibujos);
    dibujosAntes(p, e);
    std::swap(s, e.dibujos);
  } else if (n == 1) {
    tomar(Lamina(p.antes, p.largoAntes));
  }
  e.medio +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cadena antes\" "
      "role=\"img\"></svg>\n";
  e.cola = "</noscript>\n";
  if (orden == Orden::imprimir) {
    e.cola += "<pre class=\"impreso\">";
    escaparHtml(p.impreso, e.cola);
    e.cola += "</pre>\n";
  }
  respuestas(p, e.cola);
  e.cola += "</section>\n";
  pendiente = std::move(e);
}

// The teacher's questions on step `p`, above its heading as a caption
// stands, each with what the script needs to ask it and check the answer:
// its kind (data-tipo), for a result what the class gives (data-es: lugar,
// numero or logico), the class's answer as a learner types it
// (data-respuesta: a place's number or null, a number, TRUE or FALSE,
// imprime's line, the number of a choice's right option; none where the
// class has nothing to give, as for no k-th node, and for an open
// question), how it is answered (data-como) and a choice's options, in
// their order. The texts are the input's own: escaped, never markup.
void Secciones::preguntas(const Paso& p) {
  if (p.preguntas.empty()) {
    return;
  }
  crudo("<div class=\"preguntas\">\n");
  for (const Pregunta& q : p.preguntas) {
    crudo("<div data-tipo=\"");
    crudo(nombreTipo(q.tipo));
    crudo("\"");
    const Respuesta& r = q.dada;
    if (q.tipo == Pregunta::Tipo::da) {
      crudo(r.es == Respuesta::Es::logico  ? " data-es=\"logico\""
            : r.es == Respuesta::Es::lugar ? " data-es=\"lugar\""
                                           : " data-es=\"numero\"");
    }
    if (q.tipo == Pregunta::Tipo::opciones) {
      const auto correcta =
          std::find_if(q.opciones.begin(), q.opciones.end(),
                       [](const Opcion& o) { return o.correcta; });
      crudo(" data-respuesta=\"");
      num(correcta - q.opciones.begin() + 1);
      crudo("\"");
    } else if (q.comprobable() && r.es != Respuesta::Es::ninguna) {
      crudo(" data-respuesta=\"");
      switch (r.es) {
        case Respuesta::Es::lugar:
          lugar(r.lugar);
          break;
        case Respuesta::Es::numero:
          num(r.numero);
          break;
        case Respuesta::Es::logico:
          crudo(r.numero != 0 ? "TRUE" : "FALSE");
          break;
        case Respuesta::Es::texto:
          texto(r.texto);
          break;
        case Respuesta::Es::ninguna:
          break;
      }
      crudo("\"");
    }
    if (q.tipo != Pregunta::Tipo::abierta) {
      crudo(" data-como=\"");
      texto(comoSeResponde(q));
      crudo("\"");
    }
    crudo(
        "><p><span class=\"etiqueta\">Pregunta:</span> <span "
        "class=\"texto\">");
    texto(q.texto);
    crudo("</span></p>");
    if (!q.opciones.empty()) {
      crudo("<ol class=\"opciones\">");
      for (const Opcion& o : q.opciones) {
        crudo("<li>");
        texto(o.texto);
        crudo("</li>");
      }
      crudo("</ol>");
    }
    crudo("</div>\n");
  }
  crudo("</div>\n");
}

// The class's answers to the teacher's questions on step `p`, in words and
// in their order, appended to `cola`, the end of its section: shown once
// the step is, never while Predecir asks on it.
void Secciones::respuestas(const Paso& p, std::string& cola) {
  if (p.preguntas.empty()) {
    return;
  }
  cola += "<div class=\"respuestas\">\n";
  for (const Pregunta& q : p.preguntas) {
    cola += "<p><span class=\"etiqueta\">Respuesta:</span> ";
    escaparHtml(respuestaEscrita(q), cola);
    cola += "</p>\n";
  }
  cola += "</div>\n";
}

// The other answers a learner may be asked to predict on step `p`: what
// vacia gives, the line of nodes imprimir writes, the place the node an
// insertion links in takes on the chain after, and the count exiOrden
// leaves on the first node that holds its value (the one it raised or
// linked in: the nodes before it hold smaller values). Those that depend on
// the values drawn are given only when the chain before is drawn whole,
// whatever the answer, so that their presence tells nothing.
void Secciones::preverMas(const Paso& p) {
  const Orden orden = p.operacion.orden;
  const bool entera = previa.dibujados().size() ==
                      static_cast<std::size_t>(previa.largoCadena());
  if (orden == Orden::vacia) {
    crudo(" data-prever-vacia=\"");
    num(p.vacia);
    crudo("\"");
  }
  if (orden == Orden::imprimir && entera) {
    // The line after the caption, without its newline.
    std::string_view linea = p.impreso;
    linea.remove_prefix(linea.find('\n') + 1);
    if (linea.ends_with('\n')) {
      linea.remove_suffix(1);
    }
    crudo(" data-prever-impreso=\"");
    texto(linea);
    crudo("\"");
  }
  Lugar lugar;
  if (orden == Orden::insPrimero || orden == Orden::insUltimo) {
    lugar = p.nuevo;
  } else if (orden == Orden::exiOrden && entera) {
    // Raised, linked in, or left at the top of its count where the search
    // stopped.
    lugar = p.nuevo ? p.nuevo : p.subida ? p.subida : p.parada;
  }
  if (lugar) {
    crudo(" data-prever-lugar=\"");
    num(*lugar);
    crudo("\"");
  }
  if (orden == Orden::exiOrden && entera) {
    const auto subida = nodoEn(p.cadena, p.subida);
    crudo(" data-prever-cuenta=\"");
    num(p.existia == FALSE ? 1
        : subida           ? subida->cuenta
                           : std::numeric_limits<std::int16_t>::max());
    crudo("\"");
  }
}

// Writes what a step did and the start of its drawings, up to its stops on
// the chain after it, which wait for the next step with `e`.
void Secciones::dibujosAntes(const Paso& p, Pendiente& e) {
  const std::size_t n = e.numero;
  const Orden orden = p.operacion.orden;
  crudo("\n<div class=\"despues\">");
  if (orden != Orden::insPrimero && orden != Orden::insUltimo &&
      orden != Orden::imprimir && orden != Orden::cadena) {
    crudo(
        "<p><span class=\"etiqueta\">Resultado:</span> "
        "<strong class=\"resultado\">");
    texto(resultadoEscrito(p));
    crudo("</strong></p>\n");
  }
  crudo("<p><span class=\"etiqueta\">Cambia:</span> <span class=\"cambios\">");
  borrador.clear();
  texto(ponerCambios(borrador, p));
  crudo(
      "</span></p>\n<p><span class=\"etiqueta\">Cursor:</span> "
      "<span class=\"cursor\">");
  borrador.clear();
  texto(ponerCursor(borrador, p));
  crudo("</span></p></div>\n");
  if (n == 1) {
    // The chain the first step starts on, which the script shows as the
    // chain before it, and hides otherwise.
    Lamina inicial(p.antes, p.largoAntes);
    dibujar(s, inicial, p.posicionQAntes, nullptr, 0);
    tomar(std::move(inicial));
  }

  // The chain before the step is the drawing of the step before, which the
  // script puts in the empty drawing here, with the pointers of the stops
  // on it.
  //
  // The walk, stop by stop: each a line of lista.h, with its pointers. The
  // stops on the chain before stand on the drawing of the step before; the
  // rest, from the change on, on this step's drawing, which waits for the
  // next step, and so do they.
  //
  // A stop shows the moment after its line has run: the pointers then, on
  // the chain they stand on then.
  if (const std::size_t paradas = paradasDe(p); paradas > 0) {
    const std::size_t cuantos = p.recorrido.size();
    const int lejos = p.lejos;
    crudo("<ol class=\"marcos\" aria-label=\"Recorrido\" data-marcos=\"");
    num(paradas);
    crudo("\">\n");
    int fuera = 0;  // stops left out since the last one listed
    const auto marcaFuera = [&] {
      if (fuera > 0) {
        crudo("<li class=\"elididas\">");
        // Digits and words of its own: nothing to escape.
        ponerMarcaElididos(s, fuera, "parada", "paradas");
        crudo("</li>\n");
        fuera = 0;
      }
    };
    bool devuelto = false;  // loBorramos has returned the node it gives
    // The stops the step did not keep, which it keeps only when the page
    // lists none of them, and the stop before each run.
    const std::vector<Paso::Omitidas>& omitidas = p.omitidas;
    std::size_t salto = 0;  // the next run
    for (std::size_t k = 0; k < cuantos; ++k) {
      if (salto < omitidas.size() && omitidas[salto].antes == k) {
        fuera += omitidas[salto].cuantas;
        ++salto;
      }
      if (salto < omitidas.size() && omitidas[salto].antes == k + 1) {
        ++fuera;
        continue;
      }
      const Marco m = trasLinea(p, k);
      devuelto = devuelto || p.recorrido[k].sentencia == Sentencia::borVuelveQ;
      const int sigue =
          k + 1 < cuantos ? lineaDe(p.recorrido[k + 1].sentencia) : 0;
      const int en = m.p.posicion;
      // A stop is listed when each of its pointers on a node stands on one
      // drawn: q (p2) one node behind p may still be in a run left out.
      const auto sinDibujar = [this](const Puntero& x) {
        return x.es == Puntero::Es::nodo && !previa.dibujado(x.posicion);
      };
      if (!m.despues &&
          ((m.p.es == Puntero::Es::nodo && lejos > kParadasEntero &&
            en > kParadasALaVista && en <= lejos - kParadasALaVista) ||
           sinDibujar(m.p) || sinDibujar(m.q))) {
        ++fuera;
        continue;
      }
      marcaFuera();
      // Of the walks that give a node, only loBorramos's stands on the
      // chain after it before it returns.
      const bool yaDado =
          devuelto || orden != Orden::loBorramos || !p.dado.has_value();
      if (m.despues) {
        ponerParada(e.palabras, p, k);
        e.tras.push_back({m, sigue, yaDado, e.palabras.size()});
      } else {
        borrador.clear();
        frase(m, sigue, yaDado, previa, orden, p.posicionQAntes,
              ponerParada(borrador, p, k));
      }
    }
    marcaFuera();
    e.cambios.conMarcos = !e.tras.empty();
    e.medio = "</ol>\n";
  }
}

// A step for PaginaEnPartes: the last step's drawings end as terminar
// would end them, on a copy, so that the next step can still end them.
PasoEscrito Secciones::enPartes(const Paso& p, bool dibujos) {
  PasoEscrito r;
  if (pendiente) {
    tomar(acabarDibujos(*pendiente, &p));
    r.previo = std::move(pendiente->dibujos);
    pendiente.reset();
  }
  seccion(p, dibujos);
  r.seccion = std::exchange(s, {}) + pendiente->cola;
  r.entrada = std::exchange(indice, {});
  Pendiente copia = *pendiente;
  huecosUltimo = acabarDibujos(copia, nullptr).huecos() + 1;
  r.dibujos = std::move(copia.dibujos);
  return r;
}

namespace {

// Length of the valid UTF-8 sequence at the start of t, or 0 when it is not
// one or encodes a character a page may not hold (controls, surrogates,
// noncharacters).
std::size_t secuencia(std::string_view t) {
  const Punto p = decodificar(t);
  const char32_t c = p.codigo;
  const bool prohibido = (c < 0x20 && c != '\t' && c != '\n') ||
                         (c >= 0x7f && c <= 0x9f) ||
                         (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
  return prohibido ? 0 : p.bytes;
}

// The bytes escaparHtml writes as they are, with no look at the bytes
// around them: printable ASCII but the five it escapes, tab and newline.
constexpr std::array<bool, 256> kLlano = [] {
  std::array<bool, 256> llano{};
  for (int c = 0x20; c < 0x7f; ++c) {
    llano[static_cast<std::size_t>(c)] = true;
  }
  for (const char c : {
           '&',
           '<',
           '>',
           '"',
           '\'',
       }) {
    llano[static_cast<unsigned char>(c)] = false;
  }
  llano['\t'] = true;
  llano['\n'] = true;
  return llano;
}();

}  // namespace

void escaparHtml(std::string_view texto, std::string& salida) {
  std::size_t i = 0;
  while (i < texto.size()) {
    // A run of the bytes that stand as they are, in one piece.
    std::size_t tras = i;
    while (tras < texto.size() &&
           kLlano[static_cast<unsigned char>(texto[tras])]) {
      ++tras;
    }
    salida.append(texto.data() + i, tras - i);
    i = tras;
    if (i == texto.size()) {
      break;
    }
    const char c = texto[i];
    switch (c) {
      case '&':
        salida += "&amp;";
        ++i;
        continue;
      case '<':
        salida += "&lt;";
        ++i;
        continue;
      case '>':
        salida += "&gt;";
        ++i;
        continue;
      case '"':
        salida += "&quot;";
        ++i;
        continue;
      case '\'':
        salida += "&#39;";
        ++i;
        continue;
      default:
        break;
    }
    const std::size_t largo = secuencia(texto.substr(i));
    if (largo == 0) {
      salida += "\xEF\xBF\xBD";  // U+FFFD, the replacement character
      ++i;
    } else {
      salida.append(texto.substr(i, largo));
      i += largo;
    }
  }
}

}  // namespace traza
