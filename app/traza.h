// SPDX-License-Identifier: MIT
// Step-by-step tracing of list operations read as text, one per line: the
// run that applies them and hands each step to the views it is given,
// knowing nothing of any view but what Vista says.
#ifndef LISTAS_APP_TRAZA_H
#define LISTAS_APP_TRAZA_H

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include <listas/lista.h>

#include "lector.h"
#include "lectura.h"
#include "paso.h"
#include "vista.h"

namespace traza {

// How a run goes, whatever its views are. It owns nothing: the streams and
// the reader of the keyboard are the caller's.
struct Ajustes {
  // A learner at the keyboard: a bad line is reported and the session goes
  // on with the list as it was.
  bool interactiva = false;
  // Where a session at the keyboard greets, prompts, and says the help and
  // the bad lines, if anywhere; never the trace itself when that is not a
  // terminal. Without it they go to the run's stream of errors.
  std::ostream* indicador = nullptr;
  // The caller's reader of the lines typed at a terminal (Teclado::leer),
  // which prompts itself; without it lines are read from the input stream.
  std::function<Leida(std::string& linea, LineaMala& error)> teclado = nullptr;
};

// One run over the lines of one input, given one at a time, applied to one
// list, each step handed to every view, in order. It owns the list, its
// tracker and the reader of the lines; the views and the streams are the
// caller's. A bad line is said as "listas-traza: NOMBRE:LINEA: reason" (an
// input with no name says "línea LINEA") on the stream of errors, or at the
// keyboard on `ajustes.indicador`; any Error (a view that cannot write, the
// tracer's own fault) is said there too, and ends the run.
class Corrida {
 public:
  // What one line did.
  enum class Efecto {
    paso,        // it was applied: every view has its step
    blanca,      // a blank line
    comentario,  // a comment, kept for the next operation's caption
    ayuda,       // it asked for help, which was said
    mala,        // it was bad, and said so; outside a session it ends the run
    acabada,     // the run had ended, or an Error ended it at this line
  };

  // Which lines count: one that does not leaves the reader as it was, and
  // the next line takes its number. A file and the keyboard count every
  // line; the live page's session is the lines it kept.
  enum class Cuentan {
    todas,
    buenas,          // all but a bad line
    pasoOComentario  // a step or a comment, as the lines typed on the page
  };

  // Whether a line that had `efecto` counts, as `cuentan` says.
  static bool cuenta(Efecto efecto, Cuentan cuentan) {
    return efecto == Efecto::paso || efecto == Efecto::comentario ||
           (cuentan == Cuentan::todas && efecto != Efecto::acabada) ||
           (cuentan == Cuentan::buenas && efecto != Efecto::mala &&
            efecto != Efecto::acabada);
  }

  Corrida(std::string nombre, std::span<Vista* const> vistas,
          std::ostream& errores, const Ajustes& ajustes = {});
  Corrida(const Corrida&) = delete;
  Corrida& operator=(const Corrida&) = delete;

  // Takes `texto`, the next line, read whole without its newline, checked
  // as revisarLinea checks it, counted as `cuentan` says. O(the line and
  // its step).
  Efecto linea(std::string texto, Cuentan cuentan = Cuentan::todas);

  // Takes the next line as a reader of lines (leerLinea, Teclado::leer)
  // gave it: `leida`, never Leida::fin, and the line in `texto` or the
  // reason in `error`. O(the line and its step).
  Efecto linea(Leida leida, const std::string& texto, const LineaMala& error,
               Cuentan cuentan = Cuentan::todas);

  // Names the input `nombre` in the messages of the lines to come.
  void nombrar(std::string nombre) { this->nombre = std::move(nombre); }

  // Sends out what every view has written so far, before the caller says
  // something on another stream or waits for a line; a view that cannot
  // write ends the run.
  void vaciar();

  // Ends the run, if no line ended it, telling every view whether every
  // line was traced. Gives the exit status: 0 when every line was traced or
  // the session went on to its end, 2 for a bad line or a failed read or
  // write, 3 for an ErrorInterno, such as a step that disagrees with its
  // own walk.
  int terminar();

  // Whether the run has ended: a line ended it, or terminar was called.
  bool acabo() const { return acabada; }

  // The comment lines waiting for the next operation's caption, one a line.
  const std::optional<std::string>& leyenda() const { return lector.leyenda(); }

 private:
  Efecto aplicar(const LineaLeida& actual, Leida leida);
  // Says `razon`, naming line `linea`, as a bad line is said; unless the
  // run goes on, when `sigue`, ends it with status 2.
  void decirMala(long linea, const std::string& razon, bool sigue);
  // Sends out what every view holds. Throws FalloEscritura.
  void vaciarVistas();
  // Ends the run on `error`: tells every view the run stopped short, which
  // sends out what it holds, then says the error.
  void parar(const Error& error);

  std::string nombre;
  const std::span<Vista* const> vistas;
  std::ostream& errores;
  const Ajustes ajustes;
  Lista l;
  Seguimiento seguimiento{l};
  Lector lector;
  int estado = 0;
  bool acabada = false;
};

// Reads the lines of `entrada`, or those typed when `ajustes.teclado` is
// set, into one Corrida until the input ends or the run does; at the
// keyboard greets first and prompts before each line. Gives the run's exit
// status.
int trazar(std::istream& entrada, std::string nombre,
           std::span<Vista* const> vistas, std::ostream& errores,
           const Ajustes& ajustes = {});

}  // namespace traza

#endif  // LISTAS_APP_TRAZA_H
