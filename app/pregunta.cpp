// SPDX-License-Identifier: MIT
#include "pregunta.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>

#include "frases.h"
#include "paso.h"

namespace traza {

namespace {

// Turns the marked comment lines above an operation into questions, and sets each written answer
// against what the operation really did. Preguntas::leer adds the marked lines to the question
// last opened, and tomar hands the questions over once noSirve finds that they all fit the
// operation. After the step has run, responder stores the class's answer in `dada` and reports the
// first one that differs from the written answer, `dicha`. respuestaEscrita, acierta and
// comoSeResponde then work from `dada`, so for most kinds they need responder to have run first.
constexpr std::string_view kBlancos = " \t";

// Cuts blanks from both ends; for "  a b " the first kept index is 2 and the last 4, so 3
// characters stay. Text of blanks alone gives an empty view. The result points into `s` and lives
// no longer than its characters do.
std::string_view recortada(std::string_view s) {
  const std::size_t i = s.find_first_not_of(kBlancos);
  if (i == std::string_view::npos) {
    return {};
  }
  return s.substr(i, s.find_last_not_of(kBlancos) - i + 1);
}

// Keeps leading blanks, unlike recortada; responder uses it on the line imprimir wrote.
std::string_view sinBlancosDetras(std::string_view s) {
  const std::size_t i = s.find_last_not_of(kBlancos);
  return i == std::string_view::npos ? std::string_view() : s.substr(0, i + 1);
}

// The first word of `texto`, and in `resto` what follows it, trimmed.
std::string_view palabra(std::string_view texto, std::string_view& resto) {
  // With no blank in `texto`, `fin` is npos, so substr takes it all and `resto` ends up empty. A
  // leading blank would make the first word empty, so callers pass text that is already trimmed.
  const std::size_t fin = texto.find_first_of(kBlancos);
  const std::string_view primera = texto.substr(0, fin);
  resto = fin == std::string_view::npos ? std::string_view()
                                        : recortada(texto.substr(fin));
  return primera;
}

// A comment line of a question: its mark, the character right after the
// '#', and the text after the mark, trimmed.
struct Marcada {
  char marca;
  std::string_view resto;
};

// Gives nothing for a line that is not a '#' followed at once by one of the five marks, so "# ?"
// and a lone "#" are ordinary comments. Blanks before the '#' are skipped. For "#?" alone, i + 2
// equals the length, which substr accepts, and `resto` is empty.
std::optional<Marcada> marcada(std::string_view linea) {
  const std::size_t i = linea.find_first_not_of(kBlancos);
  if (i == std::string_view::npos || linea[i] != '#' || i + 1 >= linea.size() ||
      std::string_view("?=+-:").find(linea[i + 1]) == std::string_view::npos) {
    return std::nullopt;
  }
  return Marcada{linea[i + 1], recortada(linea.substr(i + 2))};
}

// Builds a refusal; `dato`, when not empty, is the offending text, quoted after the message, which
// is why the messages given one end in a space.
LineaMala mala(std::string texto, std::string_view dato = {}) {
  if (!dato.empty()) {
    texto.append(citar(dato));
  }
  return {texto};
}

// A whole decimal number in [menor, mayor], or nothing.
std::optional<long> numero(std::string_view texto, long menor, long mayor) {
  long n = 0;
  // from_chars skips no blanks and takes no '+', and it stops at the first character that is not a
  // digit. Comparing `fin` with the end therefore refuses "3x" and "3 4", and `error` catches a
  // number too large for long.
  const auto [fin, error] =
      std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (texto.empty() || error != std::errc() ||
      fin != texto.data() + texto.size() || n < menor || n > mayor) {
    return std::nullopt;
  }
  return n;
}

// An empty `lugar` is an answer in its own right, null, and differs from having no answer, which
// is Es::ninguna.
Respuesta enLugar(std::optional<int> lugar) {
  Respuesta r;
  r.es = Respuesta::Es::lugar;
  r.lugar = lugar;
  return r;
}

// TRUE and FALSE travel as 1 and 0 under Es::logico, so `numero` alone does not tell them from a
// plain 1 or 0; `es` does.
Respuesta enNumero(long n, Respuesta::Es es = Respuesta::Es::numero) {
  Respuesta r;
  r.es = es;
  r.numero = n;
  return r;
}

Respuesta enTexto(std::string_view texto) {
  Respuesta r;
  r.es = Respuesta::Es::texto;
  r.texto = texto;
  return r;
}

// A place of the chain, "N" from 1, or "null".
std::optional<Respuesta> lugarLeido(std::string_view texto) {
  if (texto == "null") {
    return enLugar(std::nullopt);
  }
  // The upper bound INT_MAX is what makes the cast to int below lossless.
  if (const auto n = numero(texto, 1, INT_MAX)) {
    return enLugar(static_cast<int>(*n));
  }
  return std::nullopt;
}

// What `da` says an operation gives: "0", "1", "TRUE", "FALSE", "nodo N" or
// "null"; which of them fits the operation is seen when it is read.
std::optional<Respuesta> resultadoLeido(std::string_view texto) {
  // The form as written is kept: "TRUE" becomes logico and "1" becomes numero. noSirve relies on
  // this to refuse `da 1` for exiOrden and `da TRUE` for vacia.
  if (texto == "TRUE" || texto == "FALSE") {
    return enNumero(texto == "TRUE" ? 1 : 0, Respuesta::Es::logico);
  }
  if (texto == "null") {
    return enLugar(std::nullopt);
  }
  std::string_view resto;
  // "nodo 2" gives place 2, while "nodo" alone or "nodo 0" gives nothing, since lugarLeido needs a
  // number from 1 or null.
  if (palabra(texto, resto) == "nodo") {
    return lugarLeido(resto);
  }
  if (const auto n = numero(texto, 0, 1)) {
    return enNumero(*n);
  }
  return std::nullopt;
}

// Read both ways: leerRespuesta goes from word to kind, and nombreTipo from kind to word. opciones
// and abierta are here for the second use alone, as their answers are written with #+, #- and #:
// and not by name after #=.
constexpr std::array<std::pair<std::string_view, Pregunta::Tipo>, 9> kTipos = {{
    {"q", Pregunta::Tipo::q},
    {"da", Pregunta::Tipo::da},
    {"nodos", Pregunta::Tipo::nodos},
    {"valor", Pregunta::Tipo::valor},
    {"cuenta", Pregunta::Tipo::cuenta},
    {"nuevo", Pregunta::Tipo::nuevo},
    {"imprime", Pregunta::Tipo::imprime},
    {"opciones", Pregunta::Tipo::opciones},
    {"abierta", Pregunta::Tipo::abierta},
}};

// Quoted in the refusals, so it has to list the same words that leerRespuesta accepts from kTipos.
constexpr std::string_view kLosTipos =
    "q, da, nodos, valor, cuenta, nuevo o imprime";

// Reads the answer of `p` from the text of its `#=` line.
std::optional<LineaMala> leerRespuesta(Pregunta& p, std::string_view resto) {
  if (resto.empty()) {
    return mala("falta la respuesta tras #=: su tipo (" +
                std::string(kLosTipos) + ") y su valor");
  }
  std::string_view valor;
  const std::string_view tipo = palabra(resto, valor);
  // Skips opciones and abierta, so naming either after #= counts as no kind at all and goes on to
  // the bare result below.
  const auto t = std::find_if(kTipos.begin(), kTipos.end(), [&](auto& par) {
    return par.first == tipo && par.second != Pregunta::Tipo::opciones &&
           par.second != Pregunta::Tipo::abierta;
  });
  if (t == kTipos.end()) {
    // With no kind, the answer is the operation's result: `#= nodo 2`.
    if (const auto r = resultadoLeido(resto)) {
      p.tipo = Pregunta::Tipo::da;
      p.escrita = resto;
      p.dicha = *r;
      return std::nullopt;
    }
    return mala("la respuesta no empieza por su tipo (" +
                    std::string(kLosTipos) +
                    ") ni es un resultado (nodo N, null, TRUE, FALSE, 0 o "
                    "1): ",
                resto);
  }
  // `p` is filled in before its value is checked, so a refused answer can leave the kind and the
  // text set. What marks the question as answered is lineaRespuesta, which leer sets only after
  // this function succeeds.
  p.tipo = t->second;
  p.escrita = valor;
  const std::string nombre(tipo);
  // imprime may go without a value: it then says that the line of nodes is empty.
  if (valor.empty() && p.tipo != Pregunta::Tipo::imprime) {
    return mala("falta el valor de la respuesta " + nombre);
  }
  switch (p.tipo) {
    case Pregunta::Tipo::q:
    case Pregunta::Tipo::nuevo:
      if (const auto r = lugarLeido(valor)) {
        p.dicha = *r;
        return std::nullopt;
      }
      return mala(nombre + " espera el lugar de un nodo, desde 1, o null: ",
                  valor);
    case Pregunta::Tipo::da:
      if (const auto r = resultadoLeido(valor)) {
        p.dicha = *r;
        return std::nullopt;
      }
      return mala("da espera 0 o 1, TRUE o FALSE, nodo N o null: ", valor);
    case Pregunta::Tipo::nodos:
      if (const auto n = numero(valor, 0, INT_MAX)) {
        p.dicha = enNumero(*n);
        return std::nullopt;
      }
      return mala("nodos espera un número de nodos: ", valor);
    case Pregunta::Tipo::valor:
    case Pregunta::Tipo::cuenta: {
      // For "valor 2 -5", `k` is "2" and `n` is "-5", so p.k becomes 2 and the answer -5. Anything
      // after the second number stays in `n` and makes numero refuse it.
      std::string_view n;
      const std::string_view k = palabra(valor, n);
      const auto lugar = numero(k, 1, INT_MAX);
      if (!lugar) {
        return mala(nombre + " espera el lugar de un nodo, desde 1: ", k);
      }
      p.k = static_cast<int>(*lugar);
      if (n.empty()) {
        return mala("falta el número tras el lugar: " + nombre + " K N");
      }
      const bool esValor = p.tipo == Pregunta::Tipo::valor;
      // Both ranges fit the 16-bit value and count of a node; a count starts at 1, while a value
      // may be negative.
      if (const auto leido =
              esValor ? numero(n, -32768, 32767) : numero(n, 1, 32767)) {
        p.dicha = enNumero(*leido);
        return std::nullopt;
      }
      return mala(esValor ? "el valor no es un entero de -32768 a 32767: "
                          : "la cuenta no es un número de 1 a 32767: ",
                  n);
    }
    case Pregunta::Tipo::imprime:
      p.dicha = enTexto(valor);
      return std::nullopt;
    // The search in kTipos has left these two out, so neither gets here; they are listed so that
    // the switch names each kind.
    case Pregunta::Tipo::opciones:
    case Pregunta::Tipo::abierta:
      break;
  }
  return std::nullopt;
}

std::string enLinea(long linea) { return "la línea " + std::to_string(linea); }

// Why the form of `p` cannot ask about `op`, read at line `numero`, if it
// cannot.
std::optional<LineaMala> noSirve(const Pregunta& p, const Operacion& op,
                                 long numero) {
  // Comes first because the kind means nothing until an answer line has been taken.
  if (p.lineaRespuesta == 0) {
    return mala(
        "la pregunta no tiene respuesta: #= TIPO VALOR, opciones #+ y #-, o "
        "#: la respuesta abierta");
  }
  const std::string operacion =
      operacionEscrita(op) + ", en " + enLinea(numero) + ",";
  // The number of options can only be judged here, once the operation's line shows that no more
  // will follow; leer takes them one at a time.
  if (p.tipo == Pregunta::Tipo::opciones) {
    const auto correctas =
        std::count_if(p.opciones.begin(), p.opciones.end(),
                      [](const Opcion& o) { return o.correcta; });
    if (p.opciones.size() < 2) {
      return mala(
          "la pregunta tiene una sola opción, y necesita dos o más: #+ la "
          "correcta y #- cada una de las otras");
    }
    if (correctas == 0) {
      return mala("la pregunta no tiene opción correcta (#+); debe tener una");
    }
    if (correctas > 1) {
      return mala("la pregunta tiene " + std::to_string(correctas) +
                  " opciones correctas (#+); debe tener una");
    }
  }
  if (p.tipo == Pregunta::Tipo::imprime && op.orden != Orden::imprimir) {
    return mala("imprime pregunta lo que escribe imprimir, y " + operacion +
                " no es imprimir");
  }
  // The remaining kinds ask about the chain, q or the node linked in, or carry their own answer,
  // so they fit any operation. Only `da` depends on what the operation returns.
  if (p.tipo != Pregunta::Tipo::da) {
    return std::nullopt;
  }
  // The form must match the result: a number for vacia, TRUE or FALSE for exiOrden, a place or
  // null for the two that give a node. `#= nodo 2` above exiOrden is refused here, before the
  // operation runs, instead of being reported later as a wrong answer.
  const Respuesta::Es es = p.dicha.es;
  switch (op.orden) {
    case Orden::vacia:
      if (es == Respuesta::Es::numero) {
        return std::nullopt;
      }
      return mala(operacion + " da 0 o 1, no ", p.escrita);
    case Orden::exiOrden:
      if (es == Respuesta::Es::logico) {
        return std::nullopt;
      }
      return mala(operacion + " da TRUE o FALSE, no ", p.escrita);
    case Orden::loEncuentro:
    case Orden::loBorramos:
      if (es == Respuesta::Es::lugar) {
        return std::nullopt;
      }
      return mala(operacion + " da nodo N o null, no ", p.escrita);
    // These operations return nothing to ask about, so a bare result such as `#= null`, which was
    // read as `da`, ends in the message below.
    case Orden::insPrimero:
    case Orden::insUltimo:
    case Orden::imprimir:
    case Orden::cadena:
      break;
  }
  return mala(operacion +
              " no da resultado: la respuesta va con su tipo (q, nodos, "
              "valor, cuenta, nuevo o imprime)");
}

// The line of nodes imprimir wrote, below its caption.
std::string_view lineaDeNodos(std::string_view impreso) {
  const std::size_t salto = impreso.find('\n');
  if (salto == std::string_view::npos) {
    return {};
  }
  std::string_view nodos = impreso.substr(salto + 1);
  return nodos.substr(0, nodos.find('\n'));
}

// "el 2.º nodo", "null", "3", "TRUE", «texto»; for a place written after
// words that name a node already, `corto` leaves the noun out: "el 2.º".
std::string dicho(const Respuesta& r, bool corto = false) {
  // `corto` changes only a place that names a node; null is written the same either way.
  // Es::ninguna gives an empty string, so callers that can meet it test for it first.
  switch (r.es) {
    case Respuesta::Es::lugar:
      if (corto && r.lugar) {
        return "el " + ordinal(*r.lugar);
      }
      return lugarEscrito(r.lugar);
    case Respuesta::Es::numero:
      return std::to_string(r.numero);
    case Respuesta::Es::logico:
      return r.numero != 0 ? "TRUE" : "FALSE";
    case Respuesta::Es::texto:
      return citar(r.texto);
    case Respuesta::Es::ninguna:
      break;
  }
  return {};
}

std::string nodosContados(long n) {
  return std::to_string(n) + (n == 1 ? " nodo" : " nodos");
}

// What the line of the answer of `p` says, and what the class gives
// instead, about the step `paso`: "la línea 12 dice el 2.º nodo, pero
// loEncuentro(8) da el 1.º".
std::string contradicha(const Pregunta& p, const Paso& paso) {
  const std::string op = operacionEscrita(paso.operacion);
  const std::string tras = "tras " + op + " ";
  const Respuesta& d = p.dicha;
  const Respuesta& c = p.dada;
  std::string dice;
  std::string pero;
  switch (p.tipo) {
    case Pregunta::Tipo::q:
      dice = "q en " + dicho(d);
      // The noun is dropped only if the first half has already said it: "q en el 2.º nodo, pero
      // ... q queda en el 1.º". When the line says null, the second half has to write "el 1.º
      // nodo" in full.
      pero = tras + "q queda en " + dicho(c, d.lugar.has_value());
      break;
    case Pregunta::Tipo::da:
      dice = dicho(d);
      pero = op + " da " + dicho(c, d.lugar.has_value());
      break;
    case Pregunta::Tipo::nodos:
      dice = nodosContados(d.numero);
      pero = tras + "la cadena tiene " + std::to_string(c.numero);
      break;
    case Pregunta::Tipo::valor:
    case Pregunta::Tipo::cuenta: {
      const bool valor = p.tipo == Pregunta::Tipo::valor;
      dice = "que " + std::string(valor ? "el valor" : "la cuenta") + " del " +
             ordinal(p.k) + " nodo es " + dicho(d);
      // Es::ninguna means that the chain has no node p.k, so the message gives the chain's length
      // in place of a value.
      pero = c.es == Respuesta::Es::ninguna
                 ? tras + "la cadena tiene " + nodosContados(paso.largo)
                 : tras + "es " + dicho(c);
      break;
    }
    case Pregunta::Tipo::nuevo:
      dice = d.lugar ? "que el nodo nuevo es " + dicho(d, true)
                     : std::string("que no se enlaza ningún nodo");
      pero = c.lugar ? op + " enlaza " + (d.lugar ? "el nodo nuevo" : "uno") +
                           " como " + ordinal(*c.lugar) + " nodo"
                     : op + " no enlaza ninguno";
      break;
    case Pregunta::Tipo::imprime:
      dice = dicho(d);
      pero = op + " escribe " + dicho(c);
      break;
    case Pregunta::Tipo::opciones:
    case Pregunta::Tipo::abierta:
      break;
  }
  return enLinea(p.lineaRespuesta) + " dice " + dice + ", pero " + pero;
}

// The cast matters: std::tolower is undefined for a negative value other than EOF, and a char
// outside ASCII may be negative.
char minuscula(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

// Gives an empty view for a kind that is not in the table. The names are literals, so the view
// stays valid for the whole run.
std::string_view nombreTipo(Pregunta::Tipo tipo) {
  for (const auto& [nombre, t] : kTipos) {
    if (t == tipo) {
      return nombre;
    }
  }
  return {};
}

// The result depends on whether a question is open, so lines must be asked about in order, each
// one before the next is passed to leer. "#-----" is a comment on its own but an option with the
// text "----" under an open question.
bool Preguntas::esDePregunta(std::string_view linea) const {
  const std::optional<Marcada> m = marcada(linea);
  if (!m) {
    return false;
  }
  // Outside a question, a mark followed by a blank is still an answer or
  // an option, one with no question: refused, not read as a caption. A
  // line such as "#-----" stays a comment.
  const std::size_t marca = linea.find_first_not_of(kBlancos) + 1;
  return m->marca == '?' || abierta ||
         (marca + 1 < linea.size() &&
          kBlancos.find(linea[marca + 1]) != std::string_view::npos);
}

std::optional<LineaMala> Preguntas::leer(std::string_view linea, long numero) {
  // A line without a mark is taken as a #? with no text, so it is refused below instead of being
  // read through an empty optional.
  const Marcada m = marcada(linea).value_or(Marcada{'?', {}});
  if (m.marca == '?') {
    // Closes the previous question before the new one is checked. Otherwise, after a #? refused
    // for having no text, the answer lines that follow would be added to the question before it.
    abierta = false;
    if (m.resto.empty()) {
      return mala("la pregunta no tiene texto: #? y la pregunta");
    }
    Pregunta p;
    p.linea = numero;
    p.texto = m.resto;
    leidas.push_back(std::move(p));
    abierta = true;
    return std::nullopt;
  }
  if (!abierta) {
    return mala(
        "la línea responde a una pregunta, pero no hay una justo encima: #? "
        "y la pregunta");
  }
  Pregunta& p = leidas.back();
  const bool opcion = m.marca == '+' || m.marca == '-';
  // A question takes one answer, except that options may keep coming after the first. This also
  // refuses mixtures: #= after #+, or #+ after #=, since the kind is then not opciones.
  if (p.lineaRespuesta != 0 &&
      !(opcion && p.tipo == Pregunta::Tipo::opciones)) {
    return mala("la pregunta de " + enLinea(p.linea) +
                " ya tiene su respuesta, en " + enLinea(p.lineaRespuesta));
  }
  if (opcion) {
    if (m.resto.empty()) {
      return mala("la opción no tiene texto: #+ o #- y la opción");
    }
    // The first option settles the kind and gives the answer its line; later ones are only added,
    // in the order that respuestaEscrita and acierta number them.
    if (p.lineaRespuesta == 0) {
      p.tipo = Pregunta::Tipo::opciones;
      p.lineaRespuesta = numero;
    }
    p.opciones.push_back({numero, std::string(m.resto), m.marca == '+'});
    return std::nullopt;
  }
  if (m.marca == ':') {
    if (m.resto.empty()) {
      return mala("falta la respuesta abierta tras #:");
    }
    p.tipo = Pregunta::Tipo::abierta;
    p.escrita = m.resto;
    p.lineaRespuesta = numero;
    return std::nullopt;
  }
  // On failure lineaRespuesta stays 0, so the question still counts as unanswered and another
  // answer line can be tried.
  if (auto error = leerRespuesta(p, m.resto)) {
    return error;
  }
  p.lineaRespuesta = numero;
  return std::nullopt;
}

// Hands over all the questions or none. If one does not fit, `preguntas` is left as it was,
// `linea` receives the line of that question, and the whole group is dropped, so `linea` must
// point to a long whenever a refusal is possible.
std::optional<LineaMala> Preguntas::tomar(const Operacion& operacion,
                                          long numero,
                                          std::vector<Pregunta>& preguntas,
                                          long* linea) {
  for (const Pregunta& p : leidas) {
    if (auto error = noSirve(p, operacion, numero)) {
      *linea = p.linea;
      // `p` refers to an element of `leidas`, so its line is copied out before olvidar runs.
      olvidar();
      return error;
    }
  }
  // A vector that has been moved from holds unspecified contents, so olvidar follows at once,
  // before another line can be read.
  preguntas = std::move(leidas);
  olvidar();
  return std::nullopt;
}

// Must run after the step and before the list changes again, since valor and cuenta are read from
// `l` itself. Every question gets its `dada`, even after a contradiction has been found; only the
// first contradiction is returned.
std::optional<std::string> responder(Paso& paso, const Lista& l) {
  std::optional<std::string> error;
  for (Pregunta& p : paso.preguntas) {
    switch (p.tipo) {
      case Pregunta::Tipo::q:
        p.dada = enLugar(paso.posicionQ);
        break;
      case Pregunta::Tipo::da:
        if (paso.operacion.orden == Orden::vacia) {
          p.dada = enNumero(paso.vacia);
        } else if (paso.operacion.orden == Orden::exiOrden) {
          p.dada =
              enNumero(paso.existia == TRUE ? 1 : 0, Respuesta::Es::logico);
        } else {
          // An absent `dado` is the null that the operation returned, so it becomes the place null
          // and not a missing answer.
          p.dada = enLugar(paso.dado ? std::optional(paso.dado->posicion)
                                     : std::nullopt);
        }
        break;
      case Pregunta::Tipo::nodos:
        p.dada = enNumero(paso.largo);
        break;
      case Pregunta::Tipo::valor:
      case Pregunta::Tipo::cuenta: {
        // The list itself, not the drawn chain, which may be cut short.
        const Nodo* n = l.getRaiz();
        // Starts on node 1 and takes p.k - 1 steps: for k = 3 it follows getProx twice. In a
        // shorter chain it stops at null, and the empty Respuesta then tells contradicha and
        // respuestaEscrita that there is no such node.
        for (int i = 1; i < p.k && n != nullptr; ++i) {
          n = n->getProx();
        }
        p.dada = n == nullptr                      ? Respuesta{}
                 : p.tipo == Pregunta::Tipo::valor ? enNumero(n->getInfo())
                                                   : enNumero(n->getCuenta());
        break;
      }
      case Pregunta::Tipo::nuevo:
        p.dada = enLugar(paso.nuevo);
        break;
      case Pregunta::Tipo::imprime:
        // Its trailing blanks are no part of an answer.
        p.dada = enTexto(sinBlancosDetras(lineaDeNodos(paso.impreso)));
        break;
      case Pregunta::Tipo::opciones:
        for (const Opcion& o : p.opciones) {
          // noSirve has let through only questions with exactly one correct option, so this
          // assigns once.
          if (o.correcta) {
            p.dada = enTexto(o.texto);
          }
        }
        break;
      case Pregunta::Tipo::abierta:
        p.dada = enTexto(p.escrita);
        break;
    }
    // `!error` keeps the first contradiction. opciones and abierta never set `dicha`, so they have
    // no written answer to compare.
    if (!error && p.comprobable() && p.dicha != p.dada) {
      error = contradicha(p, paso);
    }
  }
  return error;
}

// Writes the class's answer from `dada`, not what the line claimed. opciones and abierta use the
// question's own text instead.
std::string respuestaEscrita(const Pregunta& p) {
  const Respuesta& r = p.dada;
  switch (p.tipo) {
    case Pregunta::Tipo::q:
      return "q en " + dicho(r);
    case Pregunta::Tipo::nodos:
      return nodosContados(r.numero);
    case Pregunta::Tipo::valor:
    case Pregunta::Tipo::cuenta:
      // Only valor and cuenta can lack an answer, when the chain is shorter than p.k.
      if (r.es == Respuesta::Es::ninguna) {
        return "no hay " + ordinal(p.k) + " nodo";
      }
      return std::string(p.tipo == Pregunta::Tipo::valor ? "el valor"
                                                         : "la cuenta") +
             " del " + ordinal(p.k) + " nodo es " + dicho(r);
    case Pregunta::Tipo::nuevo:
      return r.lugar ? "el nodo nuevo es " + dicho(r, true)
                     : std::string("no se enlaza ningún nodo");
    case Pregunta::Tipo::imprime:
      return "imprime " + r.texto;
    case Pregunta::Tipo::opciones:
      for (std::size_t i = 0; i < p.opciones.size(); ++i) {
        if (p.opciones[i].correcta) {
          // Options are numbered from 1, the same numbers acierta accepts.
          return std::to_string(i + 1) + ". " + p.opciones[i].texto;
        }
      }
      return {};
    case Pregunta::Tipo::abierta:
      return p.escrita;
    case Pregunta::Tipo::da:
      break;
  }
  return "da " + dicho(r);
}

// Three outcomes: true, false, or nothing when `texto` cannot be read as an answer of this kind,
// which lets a caller tell a mistyped reply from a wrong one.
std::optional<bool> acierta(const Pregunta& p, std::string_view texto) {
  const std::string_view dato = recortada(texto);
  std::optional<Respuesta> leida;
  switch (p.tipo) {
    case Pregunta::Tipo::q:
    case Pregunta::Tipo::nuevo:
      leida = lugarLeido(dato);
      break;
    case Pregunta::Tipo::da: {
      std::string mayusculas(dato);
      std::transform(mayusculas.begin(), mayusculas.end(), mayusculas.begin(),
                     [](char c) {
                       return static_cast<char>(
                           std::toupper(static_cast<unsigned char>(c)));
                     });
      // The form expected is that of `dada`, so for exiOrden a "1" is unreadable, not wrong. Upper
      // case lets "true" pass as TRUE.
      if (p.dada.es == Respuesta::Es::logico) {
        if (mayusculas == "TRUE" || mayusculas == "FALSE") {
          leida = enNumero(mayusculas == "TRUE" ? 1 : 0, Respuesta::Es::logico);
        }
      } else if (p.dada.es == Respuesta::Es::lugar) {
        std::string_view resto;
        std::string minusculas(dato);
        std::transform(minusculas.begin(), minusculas.end(), minusculas.begin(),
                       minuscula);
        // Accepts both "nodo 2" and "2", in any case, as well as null. `resto` points into
        // `minusculas`, which outlives the call, and the Respuesta keeps only the number.
        leida = palabra(minusculas, resto) == "nodo" ? lugarLeido(resto)
                                                     : lugarLeido(minusculas);
      } else if (const auto n = numero(dato, LONG_MIN, LONG_MAX)) {
        leida = enNumero(*n);
      }
      break;
    }
    case Pregunta::Tipo::nodos:
    case Pregunta::Tipo::valor:
    case Pregunta::Tipo::cuenta:
      // The full range of long is allowed on purpose: 99999 is no possible value of a node, yet it
      // is a readable answer and counts as wrong, not as unreadable.
      if (const auto n = numero(dato, LONG_MIN, LONG_MAX)) {
        leida = enNumero(*n);
      }
      break;
    case Pregunta::Tipo::imprime:
      leida = enTexto(dato);
      break;
    case Pregunta::Tipo::opciones:
      // Returns directly, as the option's own mark decides. With three options, "3" looks at index
      // 2, while "0" and "4" are out of range and give nothing.
      if (const auto n =
              numero(dato, 1, static_cast<long>(p.opciones.size()))) {
        return p.opciones[static_cast<std::size_t>(*n - 1)].correcta;
      }
      return std::nullopt;
    // An open answer cannot be judged by comparing text, so it gives nothing whatever was typed.
    case Pregunta::Tipo::abierta:
      return std::nullopt;
  }
  if (!leida) {
    return std::nullopt;
  }
  return *leida == p.dada;
}

// Describes the replies acierta can read, so the two must change together. For `da` the hint
// depends on the form of `dada`, which responder sets.
std::string_view comoSeResponde(const Pregunta& p) {
  switch (p.tipo) {
    case Pregunta::Tipo::q:
    case Pregunta::Tipo::nuevo:
      return "el número del nodo, desde 1, o null";
    case Pregunta::Tipo::da:
      return p.dada.es == Respuesta::Es::logico ? "TRUE o FALSE"
             : p.dada.es == Respuesta::Es::lugar
                 ? "el número del nodo, desde 1, o null"
                 : "un número";
    case Pregunta::Tipo::nodos:
    case Pregunta::Tipo::valor:
    case Pregunta::Tipo::cuenta:
      return "un número";
    case Pregunta::Tipo::imprime:
      return "la línea que escribe";
    case Pregunta::Tipo::opciones:
      return "el número de la opción";
    // There is nothing to judge in an open question, so the hint is just the key to press.
    case Pregunta::Tipo::abierta:
      break;
  }
  return "Enter";
}

}  // namespace traza
