// SPDX-License-Identifier: MIT
// The tracer at a terminal: reading the lines a learner types, and what the
// terminal is like (its width, whether it shows colour).
#ifndef LISTAS_APP_TERMINAL_H
#define LISTAS_APP_TERMINAL_H

#include <cstddef>
#include <cstdio>
#include <deque>
#include <optional>
#include <ostream>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

#include "lectura.h"
#include "pregunta.h"
#include "vista.h"
#include "vista_texto.h"

// libedit's own types, declared as its header does.
struct editline;
struct history;

namespace traza {

// Reads the lines typed at the terminal that is standard input. Built with
// libedit, and with a terminal to prompt on, a line is edited with the Emacs
// keys, Up and Down recall earlier lines, and the lines are kept in a
// history file between sessions (written as escribirEntero writes);
// otherwise the terminal's own line reading
// is used. Either way Ctrl-D on a line that holds text ends it as Enter does,
// and on an empty line ends the input. It owns the editor and its history;
// the terminal's stream is the caller's.
class Teclado {
 public:
  // `terminal` is where the prompt and the editing show (standard output or
  // error, whichever is the terminal), or null for none. `historial` is the
  // history file, empty for none; a history file that cannot be written is
  // said on `avisos`, the caller's stream, once, and then left alone.
  Teclado(std::FILE* terminal, std::string historial, std::ostream& avisos);
  ~Teclado();
  Teclado(const Teclado&) = delete;
  Teclado& operator=(const Teclado&) = delete;

  // Shows the prompt, when there is a terminal for it, and reads the next
  // line into `linea` with the limits of leerLinea; never gives
  // Leida::larga, as the rest of a long line is read here.
  Leida leer(std::string& linea, LineaMala& error);

  // Whether lines are edited, and recalled, with libedit.
  bool edita() const { return editor != nullptr; }

  // Most lines the history file keeps, the latest ones.
  static constexpr std::size_t kHistorialMaximo = 1000;

 private:
  Leida leerEditada(std::string& linea, LineaMala& error);
  Leida leerPlana(std::string& linea, LineaMala& error);
  void recordar(const std::string& linea);

  std::FILE* terminal;
  std::string historial;
  std::ostream& avisos;
  std::deque<std::string> recordadas;  // what the history file holds
  editline* editor = nullptr;
  // Used only when built with libedit; the class is the same either way.
  [[maybe_unused]] history* historia = nullptr;
  std::string pendiente;  // read past the end of the last plain line
};

// Where the history of the sessions at the keyboard is kept:
// $XDG_STATE_HOME/listas/historial, or ~/.local/state/listas/historial when
// XDG_STATE_HOME is unset or not an absolute path. Makes the folders that
// are missing, private to the user; empty when there is no home or a folder
// cannot be made.
std::string rutaHistorial();

// The columns of the terminal on `fd`; else the value of COLUMNS, else 80.
int anchoTerminal(int fd);

// `texto` for a terminal `ancho` columns wide (0: any width). Its lines are
// taken as paragraphs: a blank line stands alone; a table's row (a term, two
// blanks or more, and its text, aligned with a line above or below) goes on
// in the lines indented to its text column; any other line goes on in the
// lines indented as its second line is, which is either the left margin,
// when the paragraph starts there, or more than two columns deeper than its
// first line. A paragraph whose lines all fit is left as it is; else it is
// joined and broken again at the last blank that fits (or the first, when
// none does), its further lines indented as its second line, under a row's
// text column, or for a line alone two columns more than the line itself.
std::string ajustar(std::string_view texto, int ancho);

// Passes what is written through it on to `destino`, wrapped by ajustar to
// `ancho` columns, once it ends a line: all that was written since the last
// time is wrapped together, so that a text written in pieces is wrapped as
// a whole. Flushes `destino` after each time. What does not end a line is
// held until it does or the buffer goes. The stream buffer `destino` is the
// caller's and must outlive it.
class AjusteTerminal : public std::streambuf {
 public:
  AjusteTerminal(std::streambuf* destino, int ancho)
      : destino(destino), ancho(ancho) {}
  ~AjusteTerminal() override;
  AjusteTerminal(const AjusteTerminal&) = delete;
  AjusteTerminal& operator=(const AjusteTerminal&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool pasar(std::string_view texto);

  std::streambuf* destino;
  int ancho;
  std::string pendiente;  // what was written and does not yet end a line
};

// Whether a terminal is to be shown colour, when that is left to the tracer:
// NO_COLOR is unset or empty, and TERM is set and not "dumb".
bool colorEnTerminal();

// When the trace is coloured, as --color says.
enum class Color { automatico, siempre, nunca };

// Asks a learner each question of a step before the view `traza` shows the
// step: writes it on `terminal`, reads the answer typed with `teclado`
// (Enter for an open question), says whether it is the class's, and at the
// end, once every line was traced, the score: "Aciertos: 3 de 5", and
// " · 2 sin responder" for those left when the keyboard's input ended,
// after which the trace goes on unasked. A choice is checked by its
// option's number; an open question is not scored. It owns the count of
// answers; the view, the reader and the stream are the caller's.
class VistaPreguntas : public Vista {
 public:
  VistaPreguntas(Vista& traza, Teclado& teclado, std::ostream& terminal)
      : traza(traza), teclado(teclado), terminal(terminal) {}
  Detalle necesita() const override { return traza.necesita(); }
  void paso(const Paso& paso) override;
  void ayuda(std::string_view texto) override { traza.ayuda(texto); }
  void vaciar() override { traza.vaciar(); }
  void fin(bool entera) override;

 private:
  // Asks `pregunta` and reads its answer; false once the input has ended.
  bool preguntar(const Pregunta& pregunta);

  Vista& traza;
  Teclado& teclado;
  std::ostream& terminal;
  int puntuadas = 0;        // the questions scored, asked or not
  int hechas = 0;           // those answered
  int bien = 0;             // those answered right
  bool sinTeclado = false;  // the keyboard's input has ended
};

// listas-traza's standard streams, as they are: a terminal or not. While it
// lives, what is written on standard error is wrapped to the terminal's
// width when it is one. It owns that wrapping; the streams are the
// process's.
class Consola {
 public:
  Consola();
  ~Consola();
  Consola(const Consola&) = delete;
  Consola& operator=(const Consola&) = delete;

  // Whether standard input is a terminal: the lines are typed.
  bool teclado() const { return entrada; }

  // Writes `texto` on standard output, wrapped when it is a terminal, and
  // gives the status: 0, or 2 once the failed write is said, naming `que`
  // as what was not written.
  int escribir(std::string_view texto, std::string_view que) const;

  // `como` for standard output: in colour as `color` says (automatico: at a
  // terminal that shows it), and wrapped to the terminal's width.
  ComoTexto paraSalida(ComoTexto como, Color color) const;

  // Traces the lines of standard input, named `nombre` in messages, for
  // `vistas`; as a session at the keyboard when they are typed, whose
  // greeting, prompt, editing and messages go to the terminal (standard
  // output, else standard error), never into a trace or an error log that
  // was redirected to a file. Gives the run's exit status.
  int trazarEntrada(std::string nombre, std::span<Vista* const> vistas);

  // Traces the file `archivo` for `vistas`, asking the learner at the
  // terminal the questions of each step before the first view shows it,
  // as VistaPreguntas does. Both standard input and output must be the
  // terminal: otherwise it says so and gives 2. Gives the run's exit
  // status.
  int preguntar(const std::string& archivo, std::span<Vista* const> vistas);

 private:
  const bool entrada;
  const bool salida;
  const bool errores;
  // The wrapping of standard error, and its own buffer, given back at the
  // end.
  std::optional<AjusteTerminal> ajusteErrores;
  std::streambuf* buferErrores = nullptr;
};

}  // namespace traza

#endif  // LISTAS_APP_TERMINAL_H
