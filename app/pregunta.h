// SPDX-License-Identifier: MIT
// A teacher's questions about a step, written in the comment lines right
// above its operation: reading them, and checking their answers against the
// class once the step is applied.
//   #? ¿Qué nodo da loEncuentro(8)?
//   #= nodo 2
// A question is a `#?` line and the lines right after it: one answer of a
// kind the class can check (`#= KIND VALUE`, or `#= VALUE` for the
// operation's result, as `#= da VALUE`), or two options or more of a
// choice (`#+` the right one, `#-` each wrong one), or the answer of an open
// question (`#:`), shown and never checked.
#ifndef LISTAS_APP_PREGUNTA_H
#define LISTAS_APP_PREGUNTA_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <listas/lista.h>

#include "lectura.h"
#include "orden.h"

namespace traza {

struct Paso;

// One answer: a place in the chain or null, a number, TRUE or FALSE, or a
// text; or none, where the class has nothing to give (no K-th node).
struct Respuesta {
  enum class Es : std::uint8_t { ninguna, lugar, numero, logico, texto };
  Es es = Es::ninguna;
  std::optional<int> lugar;  // a place from 1, or null
  long numero = 0;           // a number; for logico, 1 for TRUE
  std::string texto;

  bool operator==(const Respuesta&) const = default;
};

// One option of a choice.
struct Opcion {
  long linea = 0;
  std::string texto;
  bool correcta = false;
};

// One question as the input wrote it and, once its step is applied, as the
// class answers it. It owns its texts.
struct Pregunta {
  enum class Tipo : std::uint8_t {
    q,         // where q ends after the step
    da,        // the operation's result
    nodos,     // how many nodes the chain has after the step
    valor,     // the value of the k-th node after the step
    cuenta,    // the count of the k-th node after the step
    nuevo,     // the place of the node the step linked in, or null
    imprime,   // the line of nodes imprimir writes
    opciones,  // a choice, whose options are words the tracer cannot check
    abierta,   // an open question, whose answer is shown, never checked
  };

  long linea = 0;  // the `#?` line
  std::string texto;
  Tipo tipo = Tipo::abierta;
  // The line of its answer (`#=` or `#:`), or of its first option; 0 while
  // it has none.
  long lineaRespuesta = 0;
  // The answer as the line writes it, after its kind ("nodo 2"); an open
  // question's answer.
  std::string escrita;
  int k = 0;        // valor and cuenta: the node asked about, from 1
  Respuesta dicha;  // the teacher's answer, read
  Respuesta dada;   // the class's, once the step is applied
  std::vector<Opcion> opciones;

  // Whether the class checks its answer: every kind but a choice and an
  // open question.
  bool comprobable() const {
    return tipo != Tipo::opciones && tipo != Tipo::abierta;
  }
};

// The kind's name, as a `#=` line and the JSON write it; "opciones" and
// "abierta" for a choice and an open question.
std::string_view nombreTipo(Pregunta::Tipo tipo);

// The questions being read in the comment lines above the next operation.
// It owns them until the operation takes them.
class Preguntas {
 public:
  // Whether the comment line `linea`, as read, is a line of a question: a
  // `#?`, or a `#=`, `#+`, `#-` or `#:` right after a question's lines, or
  // elsewhere followed by a blank, which leer refuses. O(1).
  bool esDePregunta(std::string_view linea) const;

  // Reads `linea` at `numero`, a line esDePregunta admits: the reason it
  // cannot stand there, or nothing. O(length of the line).
  std::optional<LineaMala> leer(std::string_view linea, long numero);

  // An ordinary comment line ends the lines of the last question. O(1).
  void cerrar() { abierta = false; }

  // Hands the questions read to the operation `operacion`, read at line
  // `numero`, right below them, in `preguntas`: the reason the first one
  // that cannot ask about it cannot, at `*linea`, its `#?` line. Leaves
  // none read. O(the questions).
  std::optional<LineaMala> tomar(const Operacion& operacion, long numero,
                                 std::vector<Pregunta>& preguntas, long* linea);

  // The `#?` line of the first question read and not yet taken, or 0.
  // O(1).
  long pendiente() const { return leidas.empty() ? 0 : leidas.front().linea; }

  // Drops the questions read, as a line that is no comment does. O(the
  // questions).
  void olvidar() {
    leidas.clear();
    abierta = false;
  }

 private:
  std::vector<Pregunta> leidas;
  bool abierta = false;  // the last one may still take lines
};

// Gives each question of `paso` the class's answer, from the step's result
// and changes and, for valor and cuenta, from the list `l` the step left,
// walked to the node asked about. Gives the reason the first answer the
// class contradicts is wrong, said from the line of the answer ("la línea 12
// dice el 2.º nodo, pero loEncuentro(8) da el 1.º"), or nothing.
// O(the questions and the nodes walked).
std::optional<std::string> responder(Paso& paso, const Lista& l);

// The class's answer to `pregunta`, in words, as the trace writes it after
// its step: "el 1.º nodo", "TRUE", "3 nodos", and for a choice its right
// option, for an open question its answer.
std::string respuestaEscrita(const Pregunta& pregunta);

// Whether `texto`, typed by a learner, is the class's answer to `pregunta`,
// one the class checks. A place is typed as its number or null, TRUE and
// FALSE in any letter case, imprime's line as the trace writes it, the
// blanks around it aside. Nothing when `texto` is not an answer of the
// question's kind. O(length of the text).
std::optional<bool> acierta(const Pregunta& pregunta, std::string_view texto);

// How a learner types an answer of `pregunta`'s kind: "el número del nodo o
// null".
std::string_view comoSeResponde(const Pregunta& pregunta);

}  // namespace traza

#endif  // LISTAS_APP_PREGUNTA_H
