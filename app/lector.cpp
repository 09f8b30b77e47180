// SPDX-License-Identifier: MIT
#include "lector.h"

#include <utility>
#include <variant>

namespace traza {

namespace {

// What a UTF-8 byte-order mark at the start of the input reads as.
constexpr std::string_view kMarcaBom = "\xEF\xBB\xBF";

}  // namespace

std::optional<LineaMala> Comienzo::admite(const Operacion& operacion,
                                          long numero) {
  if (operacion.orden == Orden::cadena && primera != 0) {
    return LineaMala{(empiezaConCadena
                          ? "solo puede haber una cadena, y empieza la traza; "
                            "ya hay una en la línea "
                          : "cadena solo puede ir antes de toda otra "
                            "operación; la primera está en la línea ") +
                     std::to_string(primera)};
  }
  if (primera == 0) {
    primera = numero;
    empiezaConCadena = operacion.orden == Orden::cadena;
  }
  return std::nullopt;
}

LineaLeida Lector::leer(std::string& texto) {
  LineaMala error;
  const Leida leida = revisarLinea(texto, error);
  return leer(leida, texto, error);
}

LineaLeida Lector::leer(Leida leida, const std::string& texto,
                        const LineaMala& error) {
  LineaLeida l;
  l.numero = numero++;
  if (leida != Leida::linea) {
    l.lectura = error;
  } else {
    l.texto = texto;
    if (l.numero == 1 && l.texto.starts_with(kMarcaBom)) {
      l.texto.remove_prefix(kMarcaBom.size());
    }
    l.lectura = leerOperacion(l.texto);
  }
  // The comment lines right above an operation are its caption, but for
  // the lines of its questions; one with no text adds no line to it, nor
  // keeps it from the operation. Any other line keeps them from it, as a
  // malformed line of a question does.
  if (const auto* nota = std::get_if<Comentario>(&l.lectura)) {
    if (!preguntas.esDePregunta(l.texto)) {
      if (!nota->texto.empty()) {
        comentario =
            comentario ? *comentario + '\n' + nota->texto : nota->texto;
        preguntas.cerrar();
      }
      return l;
    }
    auto razon = preguntas.leer(l.texto, l.numero);
    if (!razon) {
      return l;
    }
    l.lectura = std::move(*razon);
  }
  l.leyenda = std::exchange(comentario, {}).value_or("");
  if (const auto* operacion = std::get_if<Operacion>(&l.lectura)) {
    if (auto razon =
            preguntas.tomar(*operacion, l.numero, l.preguntas, &l.citada)) {
      l.lectura = std::move(*razon);
    } else if (auto otra = comienzo.admite(*operacion, l.numero)) {
      l.lectura = std::move(*otra);
      l.preguntas.clear();
    }
  } else {
    // A question asks about the operation right below it; a blank line or
    // help between them would leave it unasked.
    const long pregunta = preguntas.pendiente();
    if (pregunta != 0 && !std::holds_alternative<LineaMala>(l.lectura)) {
      l.lectura = LineaMala{
          "la pregunta no tiene su operación justo debajo: la línea " +
          std::to_string(l.numero) +
          (std::holds_alternative<Ayuda>(l.lectura) ? " pide ayuda"
                                                    : " está en blanco")};
      l.citada = pregunta;
    }
    preguntas.olvidar();
  }
  return l;
}

}  // namespace traza
