// SPDX-License-Identifier: MIT
// Reading the tracer's input line after line: each line in its place, with
// what the lines before it leave for it.
#ifndef LISTAS_APP_LECTOR_H
#define LISTAS_APP_LECTOR_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lectura.h"
#include "orden.h"
#include "pregunta.h"

namespace traza {

// Where an operation may stand in the input: cadena builds the chain a trace
// starts from, so it comes before every other operation (comments, blank
// lines and help may come before it).
class Comienzo {
 public:
  // The reason `operacion`, read at line `numero`, cannot stand there, or
  // nothing; an operation it admits is one the input has, from then on.
  std::optional<LineaMala> admite(const Operacion& operacion, long numero);

 private:
  long primera = 0;  // the line of the first operation, 0 while none
  bool empiezaConCadena = false;  // whether that operation is a cadena
};

// One line as the reader read it.
struct LineaLeida {
  long numero = 0;  // from 1
  // The line, without its newline, its CR or the byte-order mark that may
  // start the input; it views the text the reader was given. Empty for a
  // line its source refused.
  std::string_view texto;
  // What it holds; a line its source refused, and a cadena where none may
  // stand, are a LineaMala.
  Lectura lectura;
  // The comment lines right above it, one a line, but those with no text
  // and a question's: an operation's caption. Empty when none.
  std::string leyenda;
  // The questions in those lines, of an operation.
  std::vector<Pregunta> preguntas;
  // For a LineaMala, the line its message names when that is not this one:
  // the `#?` of a question above an operation it cannot ask about, or above
  // this line, which is no operation. 0 for this one.
  long citada = 0;
};

// The reader of one input's lines, which every reader of the tracer's input
// uses, so that all of them read a line alike. It owns what the lines read
// so far leave for the next one: its number, where cadena may stand, and
// the comment lines and the questions waiting for an operation. Every line
// read counts,
// whatever it holds; a caller that leaves a line out reads it with a copy.
class Lector {
 public:
  // Reads `texto`, the next line, read whole without its newline: checks
  // it as revisarLinea does, which may drop its CR, then reads it as the
  // other leer. O(length of the line).
  LineaLeida leer(std::string& texto);

  // Reads the next line as a reader of lines (leerLinea, Teclado::leer)
  // gave it: `leida`, never Leida::fin, and the line in `texto` or the
  // reason in `error`. Drops the byte-order mark at the start of the first
  // line, reads the operation, and keeps a comment for the next operation.
  // O(length of the line and of the comment lines kept).
  LineaLeida leer(Leida leida, const std::string& texto,
                  const LineaMala& error);

  // The comment lines waiting for the next operation's caption, one a line.
  // O(1).
  const std::optional<std::string>& leyenda() const { return comentario; }

  // The `#?` line of a question with no operation below it yet, or 0. O(1).
  long preguntaPendiente() const { return preguntas.pendiente(); }

 private:
  long numero = 1;  // the next line's
  Comienzo comienzo;
  std::optional<std::string> comentario;  // above the next line, if any
  Preguntas preguntas;                    // above the next line
};

}  // namespace traza

#endif  // LISTAS_APP_LECTOR_H
