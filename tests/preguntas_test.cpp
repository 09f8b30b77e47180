// SPDX-License-Identifier: MIT
// Tests of a teacher's questions in the trace file: each form of a question
// line, good or malformed, with what the trace says of it, and answers the
// class contradicts.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "pregunta.h"
#include "proceso.h"
#include "temporal.h"

namespace {

// The chain every case's lines follow, at line 1.
constexpr std::string_view kCadena = "cadena 3 8 5\n";

// The lines of `texto` that start with `marca`.
std::vector<std::string> marcadas(const std::string& texto,
                                  std::string_view marca) {
  std::vector<std::string> v;
  for (const std::string& l : lineas(texto)) {
    // The mark stays in the lines given back, so what the tests expect starts with it too. Callers
    // pass it with its blank ("= ", "# "), and a line with the sign but no blank after it is left
    // out.
    if (l.starts_with(marca)) {
      v.push_back(l);
    }
  }
  return v;
}

TEST(PreguntasTest, EachKindOfAnswerIsCheckedAndWrittenAfterItsStep) {
  const struct {
    std::string lineas;  // after the chain
    // The answer lines expected, in the order of the questions and with their "= " mark.
    std::vector<std::string> respuestas;
  } casos[] = {
      // With no kind, the answer is the operation's result.
      {"#? ¿Qué nodo da loEncuentro(8)?\n#= nodo 2\nloEncuentro 8\n",
       {"= da el 2.º nodo"}},
      {"#? a\n#= da null\nloEncuentro 7\n", {"= da null"}},
      {"#? a\n#= TRUE\nexiOrden 8\n", {"= da TRUE"}},
      {"#? a\n#= da FALSE\nexiOrden 9\n", {"= da FALSE"}},
      {"#? a\n#= 0\nvacia\n", {"= da 0"}},
      {"#? a\n#= q null\ninsPrimero 1\n", {"= q en null"}},
      // q trails p: when p finds the 3rd node, q is on the 2nd.
      {"#? a\n#= q 2\nloEncuentro 5\n", {"= q en el 2.º nodo"}},
      {"#? a\n#= nodos 4\ninsUltimo 9\n", {"= 4 nodos"}},
      {"#? a\n#= nodos 2\nloBorramos 3\n", {"= 2 nodos"}},
      // Two questions on one step, answered in their order.
      {"#? a\n#= valor 2 8\n#? b\n#= cuenta 2 2\nexiOrden 8\n",
       {"= el valor del 2.º nodo es 8", "= la cuenta del 2.º nodo es 2"}},
      {"#? a\n#= nuevo 4\ninsUltimo 9\n", {"= el nodo nuevo es el 4.º"}},
      {"#? a\n#= nuevo null\nloBorramos 8\n", {"= no se enlaza ningún nodo"}},
      {"#? a\n#= nodo 1\nloBorramos 8\n", {"= da el 1.º nodo"}},
      {"#? a\n#= null\nloBorramos 3\n", {"= da null"}},
      // imprimir's line, its trailing blanks aside.
      {"#? a\n#= imprime 3(1), 8(1), 5(1),\nimprimir l\n",
       {"= imprime 3(1), 8(1), 5(1),"}},
      {"#? a\n#- al principio\n#+ al final\ninsUltimo 9\n", {"= 2. al final"}},
      {"#? ¿Por qué?\n#: porque q sigue a p\nvacia\n",
       {"= porque q sigue a p"}},
      // Blanks around the marks, and a "#" with no text between.
      {"  #?  a \n #=  nodos   3 \n#\nvacia\n", {"= 3 nodos"}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.lineas);
    const Resultado r = trazarTexto(std::string(kCadena) + caso.lineas);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "");
    // The diagram is on here, so the trace holds much more than answers; keeping only the "= "
    // lines leaves it aside. Comparing the whole vector makes a missing, extra or misplaced answer
    // fail.
    EXPECT_EQ(marcadas(r.salida, "= "), caso.respuestas);
  }
}

// The two questions stand on both sides of an ordinary comment. The comment joins the one before
// them in the caption, the questions follow together, and their answers come after the step in the
// same order. Options are numbered as they are written, whichever is correct: "arriba" comes
// first, so its answer is "1. arriba".
TEST(PreguntasTest, TheQuestionStandsAboveItsStepAndOutOfTheCaption) {
  // With the diagram off the output is short enough to compare whole, which is what checks the
  // order of the lines.
  const Resultado r = trazarTexto(
      std::string(kCadena) +
          "# Se busca el 8.\n#? ¿Qué nodo da?\n#= nodo 2\n# Y q le sigue.\n"
          "#? ¿Dónde va?\n#+ arriba\n#- abajo\nloEncuentro 8\n",
      {.diagrama = false});
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.salida,
            "cadena(3, 8, 5)\n"
            "# Se busca el 8.\n"
            "# Y q le sigue.\n"
            "? ¿Qué nodo da?\n"
            "? ¿Dónde va?\n"
            "  1. arriba\n"
            "  2. abajo\n"
            "loEncuentro(8) -> [8|1], el 2.º nodo\n"
            "= da el 2.º nodo\n"
            "= 1. arriba\n");
}

TEST(PreguntasTest, AMalformedQuestionIsSaidWithItsLine) {
  const struct {
    std::string lineas;  // after the chain, from line 2
    // The message from the line number on; the program's name and the file's are put before it
    // when comparing.
    std::string error;
  } casos[] = {
      {"#?\nvacia\n", "2: la pregunta no tiene texto: #? y la pregunta"},
      {"#? a\nvacia\n",
       "2: la pregunta no tiene respuesta: #= TIPO VALOR, opciones #+ y #-, "
       "o #: la respuesta abierta"},
      {"#? a\n#=\nvacia\n",
       "3: falta la respuesta tras #=: su tipo (q, da, nodos, valor, cuenta, "
       "nuevo o imprime) y su valor"},
      {"#? a\n#= cola 3\nvacia\n",
       "3: la respuesta no empieza por su tipo (q, da, nodos, valor, cuenta, "
       "nuevo o imprime) ni es un resultado (nodo N, null, TRUE, FALSE, 0 o "
       "1): «cola 3»"},
      {"#? a\n#= q 0\nvacia\n",
       "3: q espera el lugar de un nodo, desde 1, o null: «0»"},
      {"#? a\n#= nuevo x\nvacia\n",
       "3: nuevo espera el lugar de un nodo, desde 1, o null: «x»"},
      {"#? a\n#= nodos\nvacia\n", "3: falta el valor de la respuesta nodos"},
      {"#? a\n#= nodos -1\nvacia\n",
       "3: nodos espera un número de nodos: «-1»"},
      {"#? a\n#= da 2\nvacia\n",
       "3: da espera 0 o 1, TRUE o FALSE, nodo N o null: «2»"},
      {"#? a\n#= valor 0 3\nvacia\n",
       "3: valor espera el lugar de un nodo, desde 1: «0»"},
      {"#? a\n#= valor 2\nvacia\n",
       "3: falta el número tras el lugar: valor K N"},
      {"#? a\n#= valor 2 40000\nvacia\n",
       "3: el valor no es un entero de -32768 a 32767: «40000»"},
      {"#? a\n#= cuenta 2 0\nvacia\n",
       "3: la cuenta no es un número de 1 a 32767: «0»"},
      {"#? a\n#:\nvacia\n", "3: falta la respuesta abierta tras #:"},
      {"#? a\n#+\nvacia\n", "3: la opción no tiene texto: #+ o #- y la opción"},
      {"#? a\n#+ sí\nvacia\n",
       "2: la pregunta tiene una sola opción, y necesita dos o más: #+ la "
       "correcta y #- cada una de las otras"},
      {"#? a\n#- sí\n#- no\nvacia\n",
       "2: la pregunta no tiene opción correcta (#+); debe tener una"},
      {"#? a\n#+ sí\n#+ no\nvacia\n",
       "2: la pregunta tiene 2 opciones correctas (#+); debe tener una"},
      {"#? a\n#= q 1\n#= q 1\nvacia\n",
       "4: la pregunta de la línea 2 ya tiene su respuesta, en la línea 3"},
      {"#? a\n#: x\n#+ y\nvacia\n",
       "4: la pregunta de la línea 2 ya tiene su respuesta, en la línea 3"},
      // The answer's kind against the operation below.
      {"#? a\n#= da TRUE\nloEncuentro 8\n",
       "2: loEncuentro(8), en la línea 4, da nodo N o null, no «TRUE»"},
      {"#? a\n#= nodo 1\nvacia\n",
       "2: vacia(), en la línea 4, da 0 o 1, no «nodo 1»"},
      {"#? a\n#= 1\nexiOrden 3\n",
       "2: exiOrden(3), en la línea 4, da TRUE o FALSE, no «1»"},
      {"#? a\n#= null\ninsPrimero 3\n",
       "2: insPrimero(3), en la línea 4, no da resultado: la respuesta va con "
       "su tipo (q, nodos, valor, cuenta, nuevo o imprime)"},
      {"#? a\n#= imprime x\ninsPrimero 3\n",
       "2: imprime pregunta lo que escribe imprimir, y insPrimero(3), en la "
       "línea 4, no es imprimir"},
      // A question asks about the operation right below it.
      {"#? a\n#= q null\n\nvacia\n",
       "2: la pregunta no tiene su operación justo debajo: la línea 4 está en "
       "blanco"},
      {"#? a\n#= q null\nayuda\nvacia\n",
       "2: la pregunta no tiene su operación justo debajo: la línea 4 pide "
       "ayuda"},
      {"#? a\n#= q null\n",
       "2: la pregunta no tiene su operación debajo: la entrada acaba antes"},
      {"#? a\n#= q null\nsumar 1\n", "4: operación desconocida: «sumar»"},
      // An answer or an option needs its question right above it.
      {"#= q 1\nvacia\n",
       "2: la línea responde a una pregunta, pero no hay una justo encima: #? "
       "y la pregunta"},
      {"#? a\n# nota\n#- no\nvacia\n",
       "4: la línea responde a una pregunta, pero no hay una justo encima: #? "
       "y la pregunta"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.lineas);
    const Resultado r = trazarTexto(std::string(kCadena) + caso.lineas);
    EXPECT_EQ(r.estado, 2);
    // The whole error output is compared, so a malformed question has to give exactly one message.
    EXPECT_EQ(r.errores, "listas-traza: e.txt:" + caso.error + "\n");
  }
}

// A mark counts when a blank or the end of the line follows it: "#=" alone is an answer with its
// value missing, as the malformed cases show, while "#=====" and "#+1" are plain comments. The
// caption writes them as "# " and the text after the first "#".
TEST(PreguntasTest, CommentsThatOnlyLookLikeQuestionsStayInTheCaption) {
  const Resultado r =
      trazarTexto(std::string(kCadena) + "#-----\n#=====\n#+1\nvacia\n",
                  {.diagrama = false});
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.errores, "");
  EXPECT_EQ(marcadas(r.salida, "# "),
            (std::vector<std::string>{"# -----", "# =====", "# +1"}));
}

TEST(PreguntasTest, AWrongAnswerStopsTheTraceSayingWhatTheClassGives) {
  const struct {
    std::string lineas;  // after the chain, from line 2
    std::string error;
  } casos[] = {
      {"#? a\n#= nodo 1\nloEncuentro 8\n",
       "4: la línea 3 dice el 1.º nodo, pero loEncuentro(8) da el 2.º"},
      {"#? a\n#= nodo 2\nloEncuentro 4\n",
       "4: la línea 3 dice el 2.º nodo, pero loEncuentro(4) da null"},
      {"#? a\n#= TRUE\nexiOrden 4\n",
       "4: la línea 3 dice TRUE, pero exiOrden(4) da FALSE"},
      {"#? a\n#= 1\nvacia\n", "4: la línea 3 dice 1, pero vacia() da 0"},
      {"#? a\n#= q 1\nloEncuentro 5\n",
       "4: la línea 3 dice q en el 1.º nodo, pero tras loEncuentro(5) q queda "
       "en el 2.º"},
      {"#? a\n#= q 1\ninsPrimero 5\n",
       "4: la línea 3 dice q en el 1.º nodo, pero tras insPrimero(5) q queda "
       "en null"},
      {"#? a\n#= nodos 2\ninsPrimero 5\n",
       "4: la línea 3 dice 2 nodos, pero tras insPrimero(5) la cadena tiene 4"},
      {"#? a\n#= valor 1 3\ninsPrimero 5\n",
       "4: la línea 3 dice que el valor del 1.º nodo es 3, pero tras "
       "insPrimero(5) es 5"},
      {"#? a\n#= cuenta 1 2\nvacia\n",
       "4: la línea 3 dice que la cuenta del 1.º nodo es 2, pero tras vacia() "
       "es 1"},
      {"#? a\n#= valor 4 1\nloBorramos 8\n",
       "4: la línea 3 dice que el valor del 4.º nodo es 1, pero tras "
       "loBorramos(8) la cadena tiene 2 nodos"},
      {"#? a\n#= nuevo 1\ninsUltimo 5\n",
       "4: la línea 3 dice que el nodo nuevo es el 1.º, pero insUltimo(5) "
       "enlaza el nodo nuevo como 4.º nodo"},
      {"#? a\n#= nuevo null\ninsUltimo 5\n",
       "4: la línea 3 dice que no se enlaza ningún nodo, pero insUltimo(5) "
       "enlaza uno como 4.º nodo"},
      {"#? a\n#= nuevo 2\nvacia\n",
       "4: la línea 3 dice que el nodo nuevo es el 2.º, pero vacia() no enlaza "
       "ninguno"},
      {"#? a\n#= imprime 3(1)\nimprimir l\n",
       "4: la línea 3 dice «3(1)», pero imprimir(\"l\") escribe «3(1), 8(1), "
       "5(1),»"},
      // The first answer the class contradicts is the one said.
      {"#? a\n#= nodos 3\n#? b\n#= q 2\n#? c\n#= nodo 1\nloEncuentro 8\n",
       "8: la línea 5 dice q en el 2.º nodo, pero tras loEncuentro(8) q queda "
       "en el 1.º"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.lineas);
    const Resultado r = trazarTexto(std::string(kCadena) + caso.lineas);
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores, "listas-traza: e.txt:" + caso.error + "\n");
    // The trace stops before the step the answer is about.
    EXPECT_EQ(marcadas(r.salida, "= "), std::vector<std::string>{});
  }
}

TEST(PreguntasProgramaTest, AWrongAnswerInAFileIsSaidWithTheFileAndStatusTwo) {
  std::string texto = "insPrimero 5\ninsPrimero 8\ninsUltimo 1\n";
  for (int i = 0; i < 7; ++i) {
    texto += "# nota\n";
  }
  // Line 12 answers about the operation at line 13.
  texto += "#? ¿Qué nodo da loEncuentro(8)?\n#= nodo 2\nloEncuentro 8\n";
  const CarpetaTemporal dir;
  // The stream is a temporary, destroyed at the end of this statement, so the text is flushed and
  // the file closed before the program opens it.
  std::ofstream(dir / "f.txt") << texto;
  // Changing to the folder first lets the file be given as plain "f.txt", the name the message
  // must then carry.
  const Resultado r = ejecutar("cd " + citado(dir.camino().string()) + " && " +
                               citado(LISTAS_TRAZA) + " f.txt");
  EXPECT_EQ(r.estado, 2);
  EXPECT_EQ(r.errores,
            "listas-traza: f.txt:13: la línea 12 dice el 2.º nodo, pero "
            "loEncuentro(8) da el 1.º\n");
  // A search from the end limited to position 0 tests for a prefix: the steps before the
  // contradicted one are still written on standard output.
  EXPECT_EQ(r.salida.rfind("insPrimero(5)\n", 0), 0u);
}

// The fields of a line of aciertos.tsv, "\t" in them a tab.
std::vector<std::string> campos(const std::string& linea) {
  // Starts with one empty field, so a line with n tabs gives n + 1 fields and empty ones keep
  // their place, even at the end.
  std::vector<std::string> v(1);
  for (std::size_t i = 0; i < linea.size(); ++i) {
    if (linea[i] == '\t') {
      v.emplace_back();
    } else if (linea.compare(i, 2, "\\t") == 0) {
      // A backslash and a "t" written out in the table become a tab inside the field; the extra
      // step of i passes over the "t". This is how a field can hold a tab without being split.
      v.back() += '\t';
      ++i;
    } else {
      v.back() += linea[i];
    }
  }
  return v;
}

// The question of a line of aciertos.tsv, answered by the class as the
// line says.
traza::Pregunta preguntaDe(const std::vector<std::string>& c) {
  using traza::Pregunta;
  using traza::Respuesta;
  Pregunta p;
  // Walks the types by their numbers, so it relies on them running from 0 without gaps and on
  // abierta being the last. A type added after abierta would not be found here.
  for (int t = 0; t <= static_cast<int>(Pregunta::Tipo::abierta); ++t) {
    if (traza::nombreTipo(static_cast<Pregunta::Tipo>(t)) == c[0]) {
      p.tipo = static_cast<Pregunta::Tipo>(t);
    }
  }
  // A name no type matches leaves p.tipo as it began, which this reports.
  EXPECT_EQ(traza::nombreTipo(p.tipo), c[0]);
  const std::string& dada = c[2];
  Respuesta& r = p.dada;
  // For q and nuevo the answer is a place by its type alone; for the other types the second field
  // has to say so, since the result of an operation may also be a logical value or a number.
  const bool lugar = p.tipo == Pregunta::Tipo::q ||
                     p.tipo == Pregunta::Tipo::nuevo || c[1] == "lugar";
  if (p.tipo == Pregunta::Tipo::opciones) {
    // Here the third field is the number of the correct option and the fourth how many there are:
    // 2 and 3 give three options, the second one correct.
    for (int i = 1; i <= std::stoi(c[3]); ++i) {
      p.opciones.push_back({0, "o", i == std::stoi(dada)});
    }
  } else if (dada == "-" || p.tipo == Pregunta::Tipo::abierta) {
    // The "-" has to be taken before the conversions below, as std::stoi and std::stol throw on
    // it.
    r.es = Respuesta::Es::ninguna;
  } else if (lugar) {
    r.es = Respuesta::Es::lugar;
    // The word null becomes a place with no value, which is still an answer, unlike "-".
    r.lugar = dada == "null" ? std::nullopt : std::optional(std::stoi(dada));
  } else if (c[1] == "logico") {
    r.es = Respuesta::Es::logico;
    r.numero = dada == "TRUE" ? 1 : 0;
  } else if (p.tipo == Pregunta::Tipo::imprime) {
    r.es = Respuesta::Es::texto;
    r.texto = dada;
  } else {
    r.es = Respuesta::Es::numero;
    // What remains must be a number; other text makes std::stol throw and the test fail.
    r.numero = std::stol(dada);
  }
  return p;
}

// What a learner types, checked against the class's answer: the table the
// page's check runs too (web/pagina.test.js), so that both agree.
TEST(PreguntasTest, ALearnersAnswerIsCheckedAsThePageChecksIt) {
  std::ifstream tabla(LISTAS_ACIERTOS);
  // Without the table the loop would run no case, so the test stops here.
  ASSERT_TRUE(tabla);
  std::string linea;
  int casos = 0;
  while (std::getline(tabla, linea)) {
    if (linea.empty() || linea[0] == '#') {
      continue;
    }
    SCOPED_TRACE(linea);
    const std::vector<std::string> c = campos(linea);
    // Stops before any field is read, since preguntaDe and the lines below index c without
    // checking its size.
    ASSERT_EQ(c.size(), 6u);
    // The fifth field is what the learner typed and the sixth the verdict expected. There are
    // three verdicts: "bien", "mal", and "nada" when acierta gives no value at all.
    const std::optional<bool> dicho = traza::acierta(preguntaDe(c), c[4]);
    EXPECT_EQ(!dicho ? "nada" : *dicho ? "bien" : "mal", c[5]);
    ++casos;
  }
  // Guards against a table cut short or skipped: at least 41 lines must have been checked.
  EXPECT_GT(casos, 40);
}

}  // namespace
