// SPDX-License-Identifier: MIT
// Reading the tracer's input: lines with their limits, and one line into the
// list operation it names.
#ifndef LISTAS_APP_LECTURA_H
#define LISTAS_APP_LECTURA_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "orden.h"

namespace traza {

// Longest line read, in bytes, not counting its line ending; a longer one is
// refused rather than held in memory.
inline constexpr std::size_t kLineaMaxima = 4096;

// A line that cannot be traced, with the reason to give.
struct LineaMala {
  std::string razon;
};

// A line asking for the list of operations, or for how one of them works.
struct Ayuda {
  std::optional<Orden> de;  // absent for the list
};

// A comment line: its text, without the '#' and the blanks after it.
struct Comentario {
  std::string texto;
};

// What one line holds: nothing to do (a blank line), an operation, the
// reason it cannot be traced, a request for help, or a comment.
using Lectura =
    std::variant<std::monostate, Operacion, LineaMala, Ayuda, Comentario>;

// Reads one line, as leerLinea gives it. An operation is written either as
// "insPrimero 3" or as the trace shows it, "insPrimero(3)", also with blanks
// before the parenthesis; a '#' after any operation but imprimir starts a
// comment that runs to the end of the line.
Lectura leerOperacion(std::string_view linea);

// An operation a line can name, or ayuda, as the help shows it.
struct Ficha {
  std::string_view uso;          // how a line writes it: "insPrimero N"
  std::string_view que;          // what it does, in its line of the help
  std::string_view ejemplo;      // a line that names it, from its texts
  std::optional<Orden> orden;    // absent for ayuda
  std::string_view explicacion;  // what "ayuda OPERACION" prints; empty
                                 // for ayuda, whose is the help itself

  // The name it is written by, letter case aside: "insPrimero".
  constexpr std::string_view nombre() const {
    return uso.substr(0, uso.find(' '));
  }
};

// The operations a line can name, then ayuda, in the help's order.
std::span<const Ficha> fichas();

// What the line "ayuda" prints: one line for each operation.
std::string_view textoAyuda();

// What "ayuda OPERACION" prints: what the operation does, where it leaves q,
// what it gives and what it costs, and an example, in three or four lines.
std::string_view textoAyuda(Orden orden);

// `texto` between « and », with control characters, invisible characters
// and bytes that are not UTF-8 written out (\t, \x1b, <U+00A0>), so that a
// message quoting it cannot act on a terminal or look like other text.
std::string citar(std::string_view texto);

// How reading a line ended.
enum class Leida {
  linea,  // a line was read
  fin,    // the input is over
  mala,   // the line cannot be traced; the reason is in `error`
  larga,  // as mala, for a line over the limit whose rest is still unread
  error,  // the input cannot be read; the reason is in `error`
};

// Reads the next line of `entrada` into `linea`, without its newline or the
// CR of a CR LF. Refuses a line longer than kLineaMaxima bytes, and one that
// holds a null character.
Leida leerLinea(std::istream& entrada, std::string& linea, LineaMala& error);

// The reason a line longer than kLineaMaxima bytes is refused.
LineaMala lineaLarga();

// The reason the input cannot be read, with errno's when it is set.
LineaMala entradaIlegible();

// Checks `linea`, read whole and without its newline, as leerLinea does:
// drops the CR of a CR LF, and refuses it when it is longer than kLineaMaxima
// bytes or holds a null character.
Leida revisarLinea(std::string& linea, LineaMala& error);

}  // namespace traza

#endif  // LISTAS_APP_LECTURA_H
