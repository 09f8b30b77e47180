// Reading the tracer's input: lines with their limits, and one line into the
// list operation it names.
#ifndef LISTAS_APP_LECTURA_H
#define LISTAS_APP_LECTURA_H

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <variant>

// Longest line read; a longer one is refused rather than held in memory.
inline constexpr std::size_t kLineaMaxima = 4096;

// The operations a line can name.
enum class Orden {
  insPrimero,
  insUltimo,
  exiOrden,
  loBorramos,
  loEncuentro,
  vacia,
  imprimir,
};

// The name of the operation as it is written in a line and in the trace.
std::string_view nombreOrden(Orden orden);

// One operation read from a line. x is the value of the operations that take
// one; leyenda is the caption of imprimir. It owns its caption.
struct Operacion {
  Orden orden = Orden::vacia;
  std::int16_t x = 0;
  std::string leyenda;
};

// A line that cannot be traced, with the reason to give.
struct LineaMala {
  std::string razon;
};

// What one line holds: nothing to do (a blank line or a comment), an
// operation, or the reason it cannot be traced.
using Lectura = std::variant<std::monostate, Operacion, LineaMala>;

// Reads one line, as leerLinea gives it.
Lectura leerOperacion(std::string_view linea);

// How reading a line ended.
enum class Leida { linea, fin, mala };

// Reads the next line of `entrada` into `linea`, without its newline or the
// CR of a CR LF. Gives Leida::fin at the end of input, and Leida::mala with
// the reason in `error` for a line longer than kLineaMaxima, a line holding a
// null character, or input that cannot be read.
Leida leerLinea(std::istream& entrada, std::string& linea, LineaMala& error);

#endif  // LISTAS_APP_LECTURA_H
