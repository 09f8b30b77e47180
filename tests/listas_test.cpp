// Runs the demonstration program and checks its report byte for byte, its
// exit status, and what it does when the report cannot be written.
#include <gtest/gtest.h>

#include <string>

#include "proceso.h"

namespace {

TEST(ListasTest, WritesTheReportAndExitsWithOne) {
  const Resultado r = ejecutar(citado(LISTAS_PROGRAMA));
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(r.salida, leer(LISTAS_INFORME));
  EXPECT_EQ(r.errores, "");
}

TEST(ListasTest, UnwritableOutputGivesStatusTwoAndAMessage) {
  const Resultado r = ejecutar(citado(LISTAS_PROGRAMA) + " > /dev/full");
  EXPECT_EQ(r.estado, 2);
  EXPECT_NE(r.errores.find("listas: "), std::string::npos) << r.errores;
  EXPECT_NE(r.errores.find("No space left on device"), std::string::npos)
      << r.errores;
  EXPECT_EQ(r.errores.back(), '\n');
}

}  // namespace
