// Runs the demonstration program and checks its report byte for byte, its
// exit status, and what it does when the report cannot be written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "temporal.h"

namespace {

std::string leer(const std::filesystem::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program with its output sent to `salida` and its errors to a
// file; gives the exit status, or -1 when it did not exit normally.
int ejecutar(const std::string& salida, std::string& errores) {
  const DirTemporal dir;
  const std::string err = dir / "stderr.txt";
  const std::string orden = std::string("'") + LISTAS_PROGRAMA + "' > '" +
                            salida + "' 2> '" + err + "' < /dev/null";
  const int estado = std::system(orden.c_str());
  errores = leer(err);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

TEST(ListasTest, WritesTheReportAndExitsWithOne) {
  const DirTemporal dir;
  const std::string salida = dir / "stdout.txt";
  std::string errores;
  EXPECT_EQ(ejecutar(salida, errores), 1);
  EXPECT_EQ(leer(salida), leer(LISTAS_INFORME));
  EXPECT_EQ(errores, "");
}

TEST(ListasTest, UnwritableOutputGivesStatusTwoAndAMessage) {
  std::string errores;
  EXPECT_EQ(ejecutar("/dev/full", errores), 2);
  EXPECT_NE(errores.find("listas: "), std::string::npos) << errores;
  EXPECT_NE(errores.find("No space left on device"), std::string::npos)
      << errores;
  EXPECT_EQ(errores.back(), '\n');
}

}  // namespace
