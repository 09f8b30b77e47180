// SPDX-License-Identifier: MIT
// The command line of listas-traza read into what it asks for: every option,
// the file, and each mistake with its message. Each case reads a command
// line afresh in the same process, as getopt must allow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "argumentos.h"

using namespace traza;

namespace {

// Builds the argument vector a program would get and passes it to leerArgumentos. The pointers in
// argv lead into the strings of palabras, so the program name is inserted first and palabras must
// not be resized once they are taken.
Argumentos leer(std::vector<std::string> palabras) {
  palabras.insert(palabras.begin(), "listas-traza");
  std::vector<char*> argv;
  for (std::string& p : palabras) {
    argv.push_back(p.data());
  }
  // The null closes the array as argv[argc] does in main, but the span leaves it out: leer({})
  // passes one word, the program name.
  argv.push_back(nullptr);
  return leerArgumentos(std::span<char*>(argv.data(), argv.size() - 1));
}

TEST(ArgumentosTest, EveryOptionAndTheFile) {
  const Argumentos a =
      leer({"--html", "p.html", "--json", "--recorrido", "--nodos", "0",
            "--sin-diagrama", "--color=never", "demo.txt"});
  // ASSERT ends the test if the line was refused, as the fields below are checked only for a line
  // that asks for a trace.
  ASSERT_EQ(a.pide, Argumentos::Pide::trazar) << a.error;
  EXPECT_EQ(a.pagina, "p.html");
  EXPECT_TRUE(a.json);
  EXPECT_TRUE(a.como.recorrido);
  EXPECT_EQ(a.nodos, 0);
  EXPECT_FALSE(a.como.diagrama);
  EXPECT_EQ(a.color, Color::nunca);
  EXPECT_EQ(a.archivo, "demo.txt");
}

TEST(ArgumentosTest, DefaultsAndTheFormsOfAnOption) {
  const Argumentos nada = leer({});
  ASSERT_EQ(nada.pide, Argumentos::Pide::trazar);
  EXPECT_EQ(nada.archivo, "-");
  EXPECT_EQ(nada.pagina, std::nullopt);
  EXPECT_EQ(nada.nodos, 40);
  EXPECT_TRUE(nada.como.diagrama);
  EXPECT_FALSE(nada.json);
  EXPECT_EQ(nada.color, Color::automatico);

  // Options after the file, abbreviated, with = or apart.
  const Argumentos despues = leer({"demo.txt", "--rec", "--nodos=7", "--col"});
  ASSERT_EQ(despues.pide, Argumentos::Pide::trazar) << despues.error;
  EXPECT_EQ(despues.archivo, "demo.txt");
  EXPECT_TRUE(despues.como.recorrido);
  EXPECT_EQ(despues.nodos, 7);
  // A bare --col is short for --color with no value, which gives siempre; without the option it is
  // automatico.
  EXPECT_EQ(despues.color, Color::siempre);

  // "--" ends the options: a file may start with "-".
  const Argumentos guion = leer({"--", "-x"});
  ASSERT_EQ(guion.pide, Argumentos::Pide::trazar) << guion.error;
  EXPECT_EQ(guion.archivo, "-x");
  EXPECT_EQ(leer({"-"}).archivo, "-");
}

TEST(ArgumentosTest, HelpAndVersionDecideAtOnce) {
  EXPECT_EQ(leer({"-h"}).pide, Argumentos::Pide::ayuda);
  // The x would be refused as a number of nodes, but --help comes first and decides.
  EXPECT_EQ(leer({"--help", "--nodos", "x"}).pide, Argumentos::Pide::ayuda);
  EXPECT_EQ(leer({"--version", "a", "b"}).pide, Argumentos::Pide::version);
  // A mistake before them decides instead.
  EXPECT_EQ(leer({"--nodos", "x", "--help"}).pide, Argumentos::Pide::error);
}

TEST(ArgumentosTest, EachMistakeIsSaid) {
  const struct {
    std::vector<std::string> palabras;
    std::string error;
    // False in the cases where --nodos has a value that is not a valid number, true in the others,
    // a bad --color value included.
    bool conUso;
  } casos[] = {
      {{"--nodos"}, "--nodos necesita un número de nodos", true},
      {{"--nodos", "x"}, "--nodos: no es un número de nodos: «x»", false},
      {{"--nodos", "-1"}, "--nodos: no es un número de nodos: «-1»", false},
      {{"--nodos", "4 "}, "--nodos: no es un número de nodos: «4 »", false},
      {{"--html"}, "--html necesita el nombre de la página", true},
      {{"--html="}, "--html necesita el nombre de la página", true},
      {{"--color=rojo"}, "--color: no es auto, always ni never: «rojo»", true},
      {{"-x"}, "opción desconocida: -x", true},
      {{"--xyz"}, "opción desconocida: --xyz", true},
      {{"a.txt", "b.txt"}, "sobran argumentos", true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.palabras.front());
    const Argumentos a = leer(caso.palabras);
    // A failure here leaves the whole test, so later cases do not run. The trace shows just the
    // first word, which the four --nodos cases share.
    ASSERT_EQ(a.pide, Argumentos::Pide::error);
    EXPECT_EQ(a.error, caso.error);
    EXPECT_EQ(a.conUso, caso.conUso);
  }
}

}  // namespace
