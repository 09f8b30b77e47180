// SPDX-License-Identifier: MIT
// Tests of the reader every reader of the tracer's input shares: the number
// of each line, the line check, the byte-order mark, the caption of an
// operation and where cadena may stand.
#include "lector.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <variant>

using namespace traza;

namespace {

// `texto` read by `lector` as a whole line. The texts stay for the tests'
// run, as the lines read view them.
LineaLeida leer(Lector& lector, std::string texto) {
  // A deque keeps its elements in place as it grows at the end. In a vector, growth could move the
  // strings and leave the views in earlier results dangling.
  static std::deque<std::string> textos;
  return lector.leer(textos.emplace_back(std::move(texto)));
}

// Gives an empty string when the line was not refused, so comparing the result with "" also tells
// whether it was.
std::string razon(const LineaLeida& l) {
  const auto* mala = std::get_if<LineaMala>(&l.lectura);
  return mala != nullptr ? mala->razon : "";
}

TEST(LectorTest, EveryLineReadTakesTheNextNumberARefusedOneToo) {
  Lector lector;
  EXPECT_EQ(leer(lector, "insPrimero 1").numero, 1);
  EXPECT_EQ(leer(lector, "").numero, 2);
  // This overload takes a line already judged unreadable, with its reason. It still uses up number
  // 3, so the next line read is 4.
  const LineaLeida refusada =
      lector.leer(Leida::larga, "", LineaMala{lineaLarga()});
  EXPECT_EQ(refusada.numero, 3);
  EXPECT_EQ(razon(refusada), lineaLarga().razon);
  EXPECT_TRUE(refusada.texto.empty());
  EXPECT_EQ(leer(lector, "# nota").numero, 4);
  EXPECT_EQ(leer(lector, "insPrimero 2").numero, 5);
}

TEST(LectorTest, AWholeLineIsCheckedAsRevisarLineaChecksIt) {
  // The second text needs its length, 10 + 1 + 2 = 13, because without it the string would end at
  // the null byte. The third is one character over the limit.
  for (std::string linea :
       {std::string("insPrimero 3\r"), std::string("insPrimero\0 3", 13),
        std::string(kLineaMaxima + 1, 'x')}) {
    Lector lector;
    // The check gets its own copy, so that the reader below still receives the raw line.
    std::string revisada = linea;
    LineaMala error;
    const Leida leida = revisarLinea(revisada, error);
    const LineaLeida l = leer(lector, linea);
    if (leida == Leida::linea) {
      EXPECT_EQ(l.texto, revisada);
      EXPECT_TRUE(std::holds_alternative<Operacion>(l.lectura)) << revisada;
    } else {
      EXPECT_EQ(razon(l), error.razon);
    }
  }
}

TEST(LectorTest, TheByteOrderMarkIsDroppedFromTheFirstLineAlone) {
  const std::string marca = "\xEF\xBB\xBF";
  Lector lector;
  const LineaLeida primera = leer(lector, marca + "insPrimero 3");
  EXPECT_EQ(primera.texto, "insPrimero 3");
  EXPECT_TRUE(std::holds_alternative<Operacion>(primera.lectura));
  const LineaLeida segunda = leer(lector, marca + "insPrimero 4");
  EXPECT_EQ(segunda.texto, marca + "insPrimero 4");
  // std::get throws if leerOperacion accepts this text, so the line also requires that a mark left
  // in place makes the operation unreadable.
  EXPECT_EQ(razon(segunda),
            std::get<LineaMala>(leerOperacion(marca + "insPrimero 4")).razon);
}

TEST(LectorTest, TheCommentLinesRightAboveAnOperationAreItsCaption) {
  Lector lector;
  EXPECT_EQ(leer(lector, "# uno").leyenda, "");
  leer(lector, "#");  // no text: no line of the caption
  leer(lector, "  #   dos ");
  ASSERT_TRUE(lector.leyenda().has_value());
  // Blanks before the text go but the one after "dos" stays, and the bare "#" adds no empty line
  // between the two.
  EXPECT_EQ(*lector.leyenda(), "uno\ndos ");
  const LineaLeida paso = leer(lector, "insPrimero 1");
  EXPECT_EQ(paso.leyenda, "uno\ndos ");
  EXPECT_FALSE(lector.leyenda().has_value());
  EXPECT_EQ(leer(lector, "insPrimero 2").leyenda, "");
}

TEST(LectorTest, AnyOtherLineKeepsTheCommentsFromTheOperation) {
  for (const std::string entre :
       {"", "   ", "ayuda", "ayuda insPrimero", "insPrimro 1"}) {
    Lector lector;
    leer(lector, "# leyenda");
    // The line in between takes the pending caption itself, which leaves none for the operation
    // after it.
    EXPECT_EQ(leer(lector, entre).leyenda, "leyenda") << entre;
    EXPECT_EQ(leer(lector, "insPrimero 1").leyenda, "") << entre;
  }
  Lector lector;
  leer(lector, "# leyenda");
  lector.leer(Leida::mala, "", LineaMala{"nula"});
  EXPECT_EQ(leer(lector, "insPrimero 1").leyenda, "");
}

TEST(LectorTest, CadenaStandsBeforeEveryOtherOperationAndOnlyOnce) {
  Lector lector;
  leer(lector, "# empieza");
  leer(lector, "");
  EXPECT_TRUE(
      std::holds_alternative<Operacion>(leer(lector, "cadena 1 2").lectura));
  const LineaLeida otra = leer(lector, "cadena 3");
  EXPECT_NE(razon(otra), "");
  EXPECT_NE(razon(otra).find("línea 3"), std::string::npos) << razon(otra);
  EXPECT_TRUE(
      std::holds_alternative<Operacion>(leer(lector, "insPrimero 1").lectura));

  Lector despues;
  leer(despues, "insUltimo 1");
  EXPECT_NE(razon(leer(despues, "cadena 3")).find("línea 1"),
            std::string::npos);
}

TEST(LectorTest, ACopyReadsOnAndLeavesTheReaderAsItWas) {
  Lector lector;
  leer(lector, "# leyenda");
  // The copy takes the count and the pending caption with it. If the two shared state, the copy's
  // insPrimero would leave the original at number 3, without a caption and refusing cadena.
  Lector copia = lector;
  EXPECT_EQ(leer(copia, "insPrimero 1").leyenda, "leyenda");
  const LineaLeida l = leer(lector, "cadena 5");
  EXPECT_EQ(l.numero, 2);
  EXPECT_EQ(l.leyenda, "leyenda");
  EXPECT_TRUE(std::holds_alternative<Operacion>(l.lectura));
}

}  // namespace
