// SPDX-License-Identifier: MIT
#include "vista_json.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "utf8.h"

namespace traza {

// The line is written as text, piece by piece, in the form nlohmann/json's
// dump() gives a document with no indentation and error_handler_t::replace,
// which tools that compared lines byte for byte rely on: keys in a fixed
// order, no blanks, '"' and '\\' escaped, \b \f \n \r \t by their letters,
// the other characters below U+0020 as \u00xx, and '/', DEL and every
// other character as they are.

namespace {

void entero(std::string& s, long v) {
  char cifras[24];
  char* const fin = std::to_chars(std::begin(cifras), std::end(cifras), v).ptr;
  s.append(std::begin(cifras), fin);
}

// A byte that stands in a JSON string as it is.
bool talCual(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
}

// An ASCII character that does not stand as it is.
void escapar(std::string& s, char c) {
  switch (c) {
    case '"':
      s.append("\\\"");
      return;
    case '\\':
      s.append("\\\\");
      return;
    case '\b':
      s.append("\\b");
      return;
    case '\f':
      s.append("\\f");
      return;
    case '\n':
      s.append("\\n");
      return;
    case '\r':
      s.append("\\r");
      return;
    case '\t':
      s.append("\\t");
      return;
    default: {
      constexpr std::string_view kCifras = "0123456789abcdef";
      const auto b = static_cast<unsigned char>(c);
      s.append("\\u00");
      s += kCifras[b >> 4];
      s += kCifras[b & 0xF];
    }
  }
}

}  // namespace

void textoJson(std::string& s, std::string_view t) {
  s += '"';
  std::size_t i = 0;
  while (i < t.size()) {
    std::size_t tal = i;
    while (tal < t.size() && talCual(t[tal])) {
      ++tal;
    }
    s.append(t.substr(i, tal - i));
    if (tal == t.size()) {
      break;
    }
    if (static_cast<unsigned char>(t[tal]) < 0x80) {
      escapar(s, t[tal]);
      i = tal + 1;
      continue;
    }
    const Punto p = decodificar(t.substr(tal));
    s.append(p.bytes > 0 ? t.substr(tal, p.bytes) : "\xEF\xBF\xBD");
    i = tal + (p.bytes > 0 ? p.bytes : p.malos);
  }
  s += '"';
}

namespace {

void lugar(std::string& s, Lugar en) {
  if (en) {
    entero(s, *en);
  } else {
    s.append("null");
  }
}

void nodo(std::string& s, const NodoVisto& n) {
  s.append("{\"posicion\":");
  entero(s, n.posicion);
  s.append(",\"info\":");
  entero(s, n.info);
  s.append(",\"cuenta\":");
  entero(s, n.cuenta);
  s += '}';
}

// The whole chain, [info,cuenta] for each node: the bulk of a long line,
// so each node is written in one piece.
void cadena(std::string& s, const std::vector<NodoVisto>& nodos) {
  s += '[';
  for (const NodoVisto& n : nodos) {
    char pieza[16];  // [-32768,-32768],
    char* const fin = std::end(pieza);
    char* p = pieza;
    *p++ = '[';
    p = std::to_chars(p, fin, n.info).ptr;
    *p++ = ',';
    p = std::to_chars(p, fin, n.cuenta).ptr;
    *p++ = ']';
    *p++ = ',';
    s.append(std::begin(pieza), p);
  }
  if (nodos.empty()) {
    s += ']';
  } else {
    s.back() = ']';  // in place of the last comma
  }
}

// The result, after its key, for the operations that give one.
void resultado(std::string& s, const Paso& paso) {
  switch (paso.operacion.orden) {
    case Orden::exiOrden:
      s.append(paso.existia == TRUE ? ",\"resultado\":true"
                                    : ",\"resultado\":false");
      return;
    case Orden::vacia:
      s.append(",\"resultado\":");
      entero(s, paso.vacia);
      return;
    case Orden::loEncuentro:
    case Orden::loBorramos:
      s.append(",\"resultado\":");
      if (paso.dado) {
        nodo(s, *paso.dado);
      } else {
        s.append("null");
      }
      return;
    case Orden::insPrimero:
    case Orden::insUltimo:
    case Orden::imprimir:
    case Orden::cadena:
      return;
  }
}

// One of a frame's pointers with its key `clave` (`,"p":` and the like):
// its node's position, null, or what became of the node the operation
// unlinked; a pointer with no value yet is left out.
void puntero(std::string& s, std::string_view clave, const Puntero& p) {
  switch (p.es) {
    case Puntero::Es::sinValor:
      return;
    case Puntero::Es::nulo:
      s.append(clave).append("null");
      return;
    case Puntero::Es::nodo:
      s.append(clave);
      entero(s, p.posicion);
      return;
    case Puntero::Es::suelto:
      s.append(clave).append("\"quitado\"");
      return;
    case Puntero::Es::liberado:
      s.append(clave).append("\"liberado\"");
      return;
  }
}

void marcos(std::string& s, const Paso& paso) {
  const bool exiOrden = paso.operacion.orden == Orden::exiOrden;
  const std::string_view claveP = exiOrden ? ",\"p1\":" : ",\"p\":";
  const std::string_view claveQ = exiOrden ? ",\"p2\":" : ",\"q\":";
  s.append(",\"recorrido\":[");
  std::string_view coma;
  for (const Marco& m : paso.recorrido) {
    s.append(coma).append("{\"fuente\":");
    coma = ",";
    entero(s, lineaDe(m.sentencia));
    s.append(m.despues ? ",\"cadena\":\"despues\"" : ",\"cadena\":\"antes\"");
    puntero(s, claveP, m.p);
    puntero(s, claveQ, m.q);
    s += '}';
  }
  s += ']';
}

// An answer in JSON's terms: a place or null, a number, true or false as
// the results are written, a text; null where the class has none.
void respuesta(std::string& s, const Respuesta& r) {
  switch (r.es) {
    case Respuesta::Es::lugar:
      lugar(s, r.lugar);
      return;
    case Respuesta::Es::numero:
      entero(s, r.numero);
      return;
    case Respuesta::Es::logico:
      s.append(r.numero != 0 ? "true" : "false");
      return;
    case Respuesta::Es::texto:
      textoJson(s, r.texto);
      return;
    case Respuesta::Es::ninguna:
      s.append("null");
      return;
  }
}

// The step's questions, after their key, with the class's answers; a
// choice has its options in place of an answer.
void preguntas(std::string& s, const Paso& paso) {
  s.append(",\"preguntas\":[");
  std::string_view coma;
  for (const Pregunta& p : paso.preguntas) {
    s.append(coma).append("{\"linea\":");
    coma = ",";
    entero(s, p.linea);
    s.append(",\"pregunta\":");
    textoJson(s, p.texto);
    s.append(",\"tipo\":\"").append(nombreTipo(p.tipo)).append("\"");
    if (p.tipo == Pregunta::Tipo::valor || p.tipo == Pregunta::Tipo::cuenta) {
      s.append(",\"nodo\":");
      entero(s, p.k);
    }
    if (p.tipo == Pregunta::Tipo::opciones) {
      s.append(",\"opciones\":[");
      std::string_view otra;
      for (const Opcion& o : p.opciones) {
        s.append(otra).append("{\"texto\":");
        otra = ",";
        textoJson(s, o.texto);
        s.append(o.correcta ? ",\"correcta\":true}" : ",\"correcta\":false}");
      }
      s += ']';
    } else {
      s.append(",\"respuesta\":");
      respuesta(s, p.dada);
    }
    s += '}';
  }
  s += ']';
}

}  // namespace

void VistaJson::paso(const Paso& paso) {
  const Operacion& op = paso.operacion;
  std::string& s = linea;
  s.clear();
  s.append("{\"linea\":");
  entero(s, paso.numero);
  s.append(",\"texto\":");
  textoJson(s, paso.texto);
  s.append(",\"orden\":\"").append(nombreOrden(op.orden)).append("\"");
  if (llevaValor(op.orden)) {
    s.append(",\"x\":");
    entero(s, op.x);
  }
  if (op.orden == Orden::imprimir) {
    s.append(",\"leyenda\":");
    textoJson(s, op.leyenda);
  }
  if (op.orden == Orden::cadena) {
    s.append(",\"valores\":[");
    std::string_view coma;
    for (const Contado& v : op.valores) {
      s.append(coma).append("[");
      entero(s, v.info);
      s += ',';
      entero(s, v.cuenta);
      s += ']';
      coma = ",";
    }
    s += ']';
  }
  if (!paso.comentario.empty()) {
    s.append(",\"comentario\":");
    textoJson(s, paso.comentario);
  }
  resultado(s, paso);
  if (op.orden == Orden::imprimir) {
    s.append(",\"impreso\":");
    textoJson(s, paso.impreso);
  }
  s.append(",\"cadena\":");
  cadena(s, paso.cadena);
  s.append(",\"q\":");
  lugar(s, paso.posicionQ);
  s.append(",\"q_antes\":");
  lugar(s, paso.posicionQAntes);
  s.append(",\"cambios\":{");
  std::string_view coma;
  const auto clave = [&](std::string_view nombre) {
    s.append(coma).append(nombre);
    coma = ",";
  };
  if (paso.enlazados > 0) {
    clave("\"enlazados\":");
    entero(s, paso.enlazados);
  }
  if (paso.nuevo) {
    clave("\"nuevo\":");
    entero(s, *paso.nuevo);
  }
  if (paso.subida) {
    clave("\"subida\":");
    entero(s, *paso.subida);
  }
  if (paso.enlace) {
    clave("\"enlace\":");
    entero(s, *paso.enlace);
  }
  if (paso.quitado) {
    clave("\"quitado\":");
    nodo(s, *paso.quitado);
  }
  s += '}';
  if (recorrido) {
    marcos(s, paso);
  }
  if (!paso.preguntas.empty()) {
    preguntas(s, paso);
  }
  s.append("}\n");
  errno = 0;
  salida.write(s.data(), static_cast<std::streamsize>(s.size()));
  if (!salida) {
    throw FalloEscritura(errno);
  }
}

void VistaJson::vaciar() {
  errno = 0;
  salida.flush();
  if (!salida) {
    throw FalloEscritura(errno);
  }
}

}  // namespace traza
