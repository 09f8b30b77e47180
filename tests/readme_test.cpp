// What the README shows is what the programs print and what the example
// holds. Each checked block in README.md follows a line
// "<!-- prueba: NAME -->"; the table below says what each NAME must match.
#include <gtest/gtest.h>

#include <string>

#include "proceso.h"

namespace {

// The standard output of a shell command.
std::string salidaDe(const std::string& orden) {
  return ejecutar(orden).salida;
}

// The text of the fenced block that follows the marker of `nombre`, with its
// final newline; empty when there is no such block.
std::string bloque(const std::string& readme, const std::string& nombre) {
  const std::string marca = "<!-- prueba: " + nombre + " -->\n";
  const std::size_t en = readme.find(marca);
  if (en == std::string::npos) {
    return {};
  }
  const std::size_t abre = readme.find("```", en + marca.size());
  const std::size_t inicio = readme.find('\n', abre);
  const std::size_t cierra = readme.find("\n```", inicio);
  if (abre != en + marca.size() || inicio == std::string::npos ||
      cierra == std::string::npos) {
    return {};
  }
  return readme.substr(inicio + 1, cierra - inicio);
}

// The text without the lines that start with `prefijo`, if one is given.
std::string sinLineas(const std::string& texto, const std::string& prefijo) {
  if (prefijo.empty()) {
    return texto;
  }
  std::string queda;
  for (std::size_t i = 0; i < texto.size();) {
    std::size_t fin = texto.find('\n', i);
    fin = fin == std::string::npos ? texto.size() : fin + 1;
    if (texto.compare(i, prefijo.size(), prefijo) != 0) {
      queda.append(texto, i, fin - i);
    }
    i = fin;
  }
  return queda;
}

struct Caso {
  const char* nombre;
  std::string real;  // what the block stands for
  bool entero;       // the whole of it, or one piece of it
  // Lines of the block that are not output, such as the debugger's prompts.
  std::string sinPrefijo;
};

TEST(ReadmeTest, ShownBlocksMatchWhatTheProgramsPrint) {
  const std::string readme = leer(LISTAS_README);
  ASSERT_FALSE(readme.empty());
  const std::string traza =
      salidaDe(citado(LISTAS_TRAZA) + " " + citado(LISTAS_DEMO));
  const Caso casos[] = {
      {"informe", salidaDe(citado(LISTAS_PROGRAMA)), true, ""},
      {"traza", traza, false, ""},
      {"cadena-frente", traza, false, ""},
      {"cadena-fondo", traza, false, ""},
      {"cadena-borrar", traza, false, ""},
      {"cadena-orden", traza, false, ""},
      {"recorrido",
       salidaDe(citado(LISTAS_TRAZA) + " --recorrido " + citado(LISTAS_DEMO)),
       false, ""},
      {"json",
       salidaDe(citado(LISTAS_TRAZA) + " --json " + citado(LISTAS_DEMO)), false,
       ""},
      {"ayuda", salidaDe(citado(LISTAS_TRAZA) + " -h"), true, ""},
      {"uso", leer(LISTAS_USO_FUENTE), true, ""},
      {"uso-salida", salidaDe(citado(LISTAS_USO)), true, ""},
      // What the gdb test expects, which that test compares with gdb itself.
      {"gdb", sinLineas(leer(LISTAS_GDB_ESPERADO), "#"), false, "(gdb) "},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const std::string mostrado =
        sinLineas(bloque(readme, caso.nombre), caso.sinPrefijo);
    ASSERT_FALSE(mostrado.empty()) << "no checked block in README.md";
    ASSERT_FALSE(caso.real.empty());
    if (caso.entero) {
      EXPECT_EQ(mostrado, caso.real);
    } else {
      EXPECT_NE(caso.real.find(mostrado), std::string::npos)
          << "README shows:\n"
          << mostrado;
    }
  }
}

}  // namespace
