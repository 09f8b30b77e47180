// SPDX-License-Identifier: MIT
// Runs the demonstration program and checks its report byte for byte, its
// exit status, and what it does when the report cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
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
  // A full disk, as a link to the full device in a folder of the test's.
  const CarpetaTemporal dir;
  const std::string lleno = dir / "lleno";
  std::filesystem::create_symlink("/dev/full", lleno);
  const Resultado r = ejecutar(citado(LISTAS_PROGRAMA) + " > " + citado(lleno));
  EXPECT_EQ(r.estado, 2);
  EXPECT_EQ(r.errores,
            "listas: no se pudo escribir el informe en la salida estándar: no "
            "queda espacio en el dispositivo\n");
}

}  // namespace
