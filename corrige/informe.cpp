// SPDX-License-Identifier: MIT
#include "informe.h"

#include <algorithm>

#include "lectura.h"
#include "utf8.h"
#include "vista_json.h"

namespace corrige {

namespace {

// The operation of step `i`: the constructor, an operation, the destructor.
std::string operacionDe(const Hallazgo& h, std::size_t i) {
  // Steps count from the constructor, so step i is operation i - 1 of the sequence. With two
  // operations, step 0 is Lista(), 1 and 2 are the operations and 3 is ~Lista().
  if (i == 0) {
    return "Lista()";
  }
  if (i > h.secuencia.size()) {
    return "~Lista()";
  }
  return linea(h.secuencia[i - 1]);
}

const traza::Operacion* opDe(const Hallazgo& h, std::size_t i) {
  // The pointer goes into `h`, so it holds only while `h` lives and its sequence is unchanged.
  // Null marks the constructor and the destructor, which the callers test for.
  return i >= 1 && i <= h.secuencia.size() ? &h.secuencia[i - 1] : nullptr;
}

std::string celda(const Estado& e, const traza::Operacion* op) {
  // After a fault the cell says only how the step ended; what was reported comes out below the
  // table.
  if (e.final != Final::bien) {
    return e.final == Final::fallo ? "(falla)" : "(no termina)";
  }
  std::string s = dibujo(e) + "; q = " + dondeQ(e.q);
  if (e.dado.tipo != Dado::Tipo::nada) {
    s += "; da " + textoDado(e.dado, op);
  }
  // Decided by the operation and not by the text, so an imprimir that wrote nothing still shows
  // its empty output.
  if (op != nullptr && op->orden == traza::Orden::imprimir) {
    s += "; escribe " + traza::citar(e.impreso);
  }
  if (!e.perdidos.empty()) {
    s += "; pierde " + std::to_string(e.perdidos.size()) + " nodo" +
         (e.perdidos.size() == 1 ? "" : "s");
  }
  return s;
}

std::string relleno(const std::string& s, std::size_t ancho) {
  const std::size_t tiene = traza::columnas(s);
  // Widths come from traza::columnas because size() counts bytes: "operación" has nine letters but
  // ten bytes in UTF-8. The comparison keeps the unsigned subtraction from wrapping when the text
  // is already wider.
  return s + std::string(ancho > tiene ? ancho - tiene : 0, ' ');
}

// The JSON type varies with the case: null, a number for a node's position, or a string for the
// other two.
void puntero(std::string& s, const Puntero& p) {
  switch (p.tipo) {
    case Puntero::Tipo::nulo:
      s += "null";
      return;
    case Puntero::Tipo::nodo:
      s += std::to_string(p.posicion);
      return;
    case Puntero::Tipo::liberado:
      s += "\"liberado\"";
      return;
    case Puntero::Tipo::fuera:
      s += "\"fuera\"";
      return;
  }
}

// Keys that do not apply are left out instead of being null: "resultado" needs a result, "impreso"
// an imprimir, and "falla" a step that did not end well.
void estadoJson(std::string& s, const Estado& e, const traza::Operacion* op) {
  s += "{\"cadena\":[";
  for (std::size_t i = 0; i < e.cadena.size(); ++i) {
    s += (i == 0 ? "[" : ",[") + std::to_string(e.cadena[i].first) + "," +
         std::to_string(e.cadena[i].second) + "]";
  }
  // Indexed by the value of Fin, so the names must keep the enum's order, and a new Fin needs its
  // name here or the read goes past the end. Here "null" is written as a string, while q's null is
  // bare.
  constexpr const char* kFines[] = {"null", "liberado", "fuera", "ciclo",
                                    "largo"};
  s += "],\"fin\":\"";
  s += kFines[static_cast<int>(e.fin)];
  s += "\",\"q\":";
  puntero(s, e.q);
  if (e.dado.tipo == Dado::Tipo::entero) {
    s += ",\"resultado\":" + std::to_string(e.dado.entero);
  } else if (e.dado.tipo == Dado::Tipo::puntero) {
    s += ",\"resultado\":";
    puntero(s, e.dado.puntero);
  }
  if (op != nullptr && op->orden == traza::Orden::imprimir) {
    s += ",\"impreso\":";
    traza::textoJson(s, e.impreso);
  }
  s += ",\"nodos\":" + std::to_string(e.nodos) + ",\"perdidos\":[";
  for (std::size_t i = 0; i < e.perdidos.size(); ++i) {
    s += i == 0 ? "{\"paso\":" : ",{\"paso\":";
    s += std::to_string(e.perdidos[i].paso) + ",\"lugar\":";
    traza::textoJson(s, e.perdidos[i].lugar);
    s += "}";
  }
  s += "]";
  if (e.final != Final::bien) {
    s += ",\"falla\":";
    traza::textoJson(s, e.falla);
  }
  s += "}";
}

}  // namespace

std::string palabra(const Veredicto& v) {
  // The build is tested first: one that failed has no hallazgo either, and would pass for
  // "correcta".
  if (!v.compilacion.bien) {
    return "no compila";
  }
  return v.hallazgo ? "diverge" : "correcta";
}

void escribirTexto(std::ostream& salida, const Veredicto& v,
                   const std::string& carpeta) {
  const std::string nombre = traza::citar(carpeta);
  if (!v.compilacion.bien) {
    salida << "La clase de " << nombre << " no compila:\n";
    for (const std::string& m : v.compilacion.nuestros) {
      salida << "  " << m << "\n";
    }
    if (!v.compilacion.suyo.empty()) {
      // The compiler's output can quote the student's source, so its controls are taken out before
      // it reaches the terminal. Our own messages above go as they are.
      salida << "  " << traza::sinControles(v.compilacion.suyo) << "\n";
    }
    return;
  }
  if (!v.hallazgo) {
    salida << "La clase de " << nombre
           << " hace lo mismo que la nuestra en las " << v.secuencias
           << " secuencias probadas.\n";
    return;
  }
  const Hallazgo& h = *v.hallazgo;
  salida << "La clase de " << nombre << " hace otra cosa que la nuestra en el"
         << " paso " << h.paso << " (" << h.diferencia.tipo << ").\n"
         << "Secuencia mínima, que listas-traza lee tal cual:\n";
  for (const traza::Operacion& op : h.secuencia) {
    salida << "  " << linea(op) << "\n";
  }
  salida << "\n";
  std::vector<std::array<std::string, 4>> filas = {
      {"paso", "operación", "la nuestra deja", "la suya deja"}};
  // The rows follow the student's states, which can stop early at a fault. `nuestros` is read at
  // the same index, so it must hold at least as many.
  for (std::size_t i = 0; i < h.suyos.size(); ++i) {
    const traza::Operacion* op = opDe(h, i);
    // The mark and the two spaces are equally wide, so the step numbers stay aligned.
    filas.push_back({(i == h.paso ? "* " : "  ") + std::to_string(i),
                     operacionDe(h, i), celda(h.nuestros[i], op),
                     traza::sinControles(celda(h.suyos[i], op))});
  }
  // Three widths for four columns: the last is not padded, so a long cell there does not fill the
  // other rows with trailing spaces. The headings are in `filas` and count towards the widths.
  std::array<std::size_t, 3> ancho{};
  for (const auto& f : filas) {
    for (std::size_t c = 0; c < 3; ++c) {
      ancho[c] = std::max(ancho[c], traza::columnas(f[c]));
    }
  }
  for (const auto& f : filas) {
    salida << relleno(f[0], ancho[0]) << "  " << relleno(f[1], ancho[1]) << "  "
           << relleno(f[2], ancho[2]) << "  " << f[3] << "\n";
  }
  // The step is named through operacionDe because the difference may be at the constructor or the
  // destructor, which have no line in the sequence.
  salida << "\nPaso " << h.paso << ", " << operacionDe(h, h.paso) << ": "
         << traza::sinControles(h.diferencia.detalle) << ".\n";
}

// The keys depend on the verdict: a failed build gives "mensajes" and "error", a class that
// diverges the difference and its steps, and a correct one only the word and the count.
void escribirJson(std::ostream& salida, const Veredicto& v) {
  std::string s = "{\"veredicto\":";
  traza::textoJson(s, palabra(v));
  if (!v.compilacion.bien) {
    s += ",\"mensajes\":[";
    for (std::size_t i = 0; i < v.compilacion.nuestros.size(); ++i) {
      if (i > 0) {
        s += ",";
      }
      traza::textoJson(s, v.compilacion.nuestros[i]);
    }
    s += "],\"error\":";
    traza::textoJson(s, v.compilacion.suyo);
  } else if (v.hallazgo) {
    const Hallazgo& h = *v.hallazgo;
    s += ",\"tipo\":";
    traza::textoJson(s, h.diferencia.tipo);
    s += ",\"paso\":" + std::to_string(h.paso) + ",\"detalle\":";
    traza::textoJson(s, h.diferencia.detalle);
    s += ",\"secuencia\":[";
    for (std::size_t i = 0; i < h.secuencia.size(); ++i) {
      if (i > 0) {
        s += ",";
      }
      traza::textoJson(s, linea(h.secuencia[i]));
    }
    s += "],\"pasos\":[";
    // The constructor's entry comes first, so "paso" is an index into this array, while the same
    // operation stands one place earlier in "secuencia".
    for (std::size_t i = 0; i < h.suyos.size(); ++i) {
      s += i == 0 ? "{\"operacion\":" : ",{\"operacion\":";
      traza::textoJson(s, operacionDe(h, i));
      s += ",\"nuestra\":";
      estadoJson(s, h.nuestros[i], opDe(h, i));
      s += ",\"suya\":";
      estadoJson(s, h.suyos[i], opDe(h, i));
      s += "}";
    }
    s += "]";
  }
  // Written for every verdict. "secuencias" is the number run, not to be confused with
  // "secuencia", the list of lines. The object goes to the stream in one piece, once complete.
  s += ",\"secuencias\":" + std::to_string(v.secuencias) + "}\n";
  salida << s;
}

}  // namespace corrige
