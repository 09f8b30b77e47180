// SPDX-License-Identifier: MIT
// What the README shows is what the programs print and what the example
// holds. Each checked block in README.md follows a line
// "<!-- prueba: NAME -->"; the table below says what each NAME must match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "proceso.h"
#include "temporal.h"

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

// The message of examples/preguntas.txt traced as f.txt with its first
// answer made wrong: the first node for the second.
std::string errorDeRespuesta() {
  std::string texto = leer(LISTAS_PREGUNTAS);
  const std::string bien = "#= nodo 2\n";
  const std::size_t en = texto.find(bien);
  if (en == std::string::npos) {
    return {};
  }
  texto.replace(en, bien.size(), "#= nodo 1\n");
  const CarpetaTemporal dir;
  std::ofstream(dir / "f.txt") << texto;
  return ejecutar("cd " + citado(dir.camino()) + " && " + citado(LISTAS_TRAZA) +
                  " f.txt")
      .errores;
}

TEST(ReadmeTest, ShownBlocksMatchWhatTheProgramsPrint) {
  const std::string readme = documentacion(LISTAS_README);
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
      {"preguntas-archivo", leer(LISTAS_PREGUNTAS), true, ""},
      {"preguntas",
       salidaDe(citado(LISTAS_TRAZA) + " " + citado(LISTAS_PREGUNTAS)), false,
       ""},
      {"preguntas-error", errorDeRespuesta(), true, ""},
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

// The messages of listas-traza's table in the README, after the
// "listas-traza: " they start with.
std::set<std::string> mensajesDelReadme(const std::string& readme) {
  std::set<std::string> mensajes;
  const std::size_t tabla =
      readme.find("| Message (after `listas-traza: `) | Cause |\n");
  if (tabla == std::string::npos) {
    return mensajes;
  }
  std::istringstream filas(readme.substr(tabla));
  std::string fila;
  std::getline(filas, fila);  // the heading
  std::getline(filas, fila);  // the rule under it
  while (std::getline(filas, fila) && fila.starts_with("| `")) {
    mensajes.insert(fila.substr(3, fila.find("` |") - 3));
  }
  return mensajes;
}

// What groff makes of the man page `pagina`, as plain text, `ancho` columns
// wide (0: man's own width); empty without groff.
std::string manual(const std::string& pagina, int ancho = 0) {
  const CarpetaTemporal dir;
  const std::string texto = dir / "manual.txt";
  const std::string orden =
      "command -v groff >/dev/null && LC_ALL=C.UTF-8 groff -man -Tutf8 " +
      (ancho > 0 ? "-rLL=" + std::to_string(ancho) + "n " : std::string()) +
      "-P-cbou " + citado(pagina) + " > " + citado(texto);
  return ejecutar(orden).estado == 0 ? leer(texto) : std::string();
}

// The lines of the man page's DIAGNOSTICS that give a message, with its
// words in the README's: PAGE for PÁGINA.
std::set<std::string> mensajesDelManual(const std::string& texto) {
  std::set<std::string> mensajes;
  const std::size_t desde = texto.find("\nDIAGNOSTICS\n");
  const std::size_t hasta = texto.find("\nEXAMPLES\n");
  std::istringstream lineas(texto.substr(desde, hasta - desde));
  const std::string sangria(11, ' ');
  for (std::string l; std::getline(lineas, l);) {
    if (!l.starts_with(sangria) || l[sangria.size()] == ' ') {
      continue;
    }
    l.erase(0, sangria.size());
    for (std::size_t en; (en = l.find("PÁGINA")) != std::string::npos;) {
      l.replace(en, std::string("PÁGINA").size(), "PAGE");
    }
    mensajes.insert(l);
  }
  return mensajes;
}

// A message as a pattern: each word in capitals stands for what it names.
std::regex patron(const std::string& plantilla) {
  static const std::regex palabra(
      "\\b(FILE|LINE|XXXX|X|NAME|REASON|PAGE|HISTORY|OPTION|WHAT)\\b");
  static const std::regex especial(R"([.^$|()\[\]{}*+?\\])");
  std::string texto;
  std::sregex_iterator it(plantilla.begin(), plantilla.end(), palabra);
  std::size_t desde = 0;
  for (; it != std::sregex_iterator(); ++it) {
    const std::string antes = plantilla.substr(
        desde, static_cast<std::size_t>(it->position()) - desde);
    texto += std::regex_replace(antes, especial, R"(\$&)");
    const std::string p = (*it)[1];
    texto += p == "LINE"   ? "[0-9]+"
             : p == "XXXX" ? "[0-9A-F]{4}"
             : p == "NAME" ? "[A-Za-z]+"
                           : ".+";
    desde = static_cast<std::size_t>(it->position() + it->length());
  }
  texto += std::regex_replace(plantilla.substr(desde), especial, R"(\$&)");
  return std::regex(texto);
}

// Each message the tracer can give, and how to make it give it: a shell
// command run in a folder of its own, where T is the tracer, `lleno` a link
// to a full device, and `entrada` its standard input; or, for a message no
// input can cause, the source file that holds its words.
struct Mensaje {
  std::string plantilla;
  std::string orden;
  std::string entrada;
  std::string fuente;
};

const std::vector<Mensaje>& mensajes() {
  const std::string no = "operación desconocida: «X»";
  static const std::vector<Mensaje> todos = {
      {"FILE:LINE: " + no, "$T", "sumar 1\n", ""},
      {"FILE:LINE: " + no + "; ¿quiso decir NAME?", "$T", "insPrimro 1\n", ""},
      {"FILE:LINE: " + no +
           "; Ctrl-D termina la sesión y «ayuda» muestra las operaciones",
       "$T", "salir\n", ""},
      {"FILE:LINE: tras NAME hay un espacio no separable (U+00A0), no un "
       "blanco: «X»",
       "$T",
       "insPrimero\xC2\xA0"
       "3\n",
       ""},
      {"FILE:LINE: tras NAME hay un carácter invisible (U+XXXX), no un "
       "blanco: «X»",
       "$T", "vacia\xE2\x80\x8B\n", ""},
      {"FILE:LINE: falta el número de NAME", "$T", "insPrimero\n", ""},
      {"FILE:LINE: sobran argumentos: «X»", "$T", "insPrimero 1 2\n", ""},
      {"FILE:LINE: no es un número entero de -32768 a 32767: «X»", "$T",
       "insPrimero 3.0\n", ""},
      {"FILE:LINE: fuera de -32768..32767: «X»", "$T", "insPrimero 40000\n",
       ""},
      {"FILE:LINE: vacia no lleva argumento: «X»", "$T", "vacia 1\n", ""},
      {"FILE:LINE: faltan los números de cadena", "$T", "cadena\n", ""},
      {"FILE:LINE: sobra una coma: «X»", "$T", "cadena 1,,2\n", ""},
      {"FILE:LINE: la cuenta no es un número de 1 a 32767: «X»", "$T",
       "cadena 7(0)\n", ""},
      {"FILE:LINE: cadena solo puede ir antes de toda otra operación; la "
       "primera está en la línea LINE",
       "$T", "vacia\ncadena 1\n", ""},
      {"FILE:LINE: solo puede haber una cadena, y empieza la traza; ya hay "
       "una en la línea LINE",
       "$T", "cadena 1\ncadena 2\n", ""},
      {"FILE:LINE: falta la leyenda de imprimir", "$T", "imprimir\n", ""},
      {"FILE:LINE: falta el paréntesis de cierre: «X»", "$T", "vacia(\n", ""},
      {"FILE:LINE: sobra texto tras el paréntesis: «X»", "$T",
       "insPrimero(3) 4\n", ""},
      {"FILE:LINE: la línea contiene un carácter nulo", "$T",
       std::string("vacia\0\n", 7), ""},
      {"FILE:LINE: línea de más de 4096 bytes", "$T",
       std::string(5000, 'x') + "\n", ""},
      {"FILE:LINE: no se puede leer la entrada: REASON", "$T < .", "", ""},
      // A teacher's questions.
      {"FILE:LINE: la línea LINE dice X, pero WHAT", "$T",
       "insPrimero 1\n#? a\n#= nodos 2\nvacia\n", ""},
      {"FILE:LINE: la pregunta no tiene texto: #? y la pregunta", "$T",
       "#?\nvacia\n", ""},
      {"FILE:LINE: la pregunta no tiene respuesta: #= TIPO VALOR, opciones #+ "
       "y #-, o #: la respuesta abierta",
       "$T", "#? a\nvacia\n", ""},
      {"FILE:LINE: falta la respuesta tras #=: su tipo (q, da, nodos, valor, "
       "cuenta, nuevo o imprime) y su valor",
       "$T", "#? a\n#=\nvacia\n", ""},
      {"FILE:LINE: la respuesta no empieza por su tipo (q, da, nodos, valor, "
       "cuenta, nuevo o imprime) ni es un resultado (nodo N, null, TRUE, "
       "FALSE, 0 o 1): «X»",
       "$T", "#? a\n#= cola 3\nvacia\n", ""},
      {"FILE:LINE: falta el valor de la respuesta NAME", "$T",
       "#? a\n#= nodos\nvacia\n", ""},
      {"FILE:LINE: NAME espera el lugar de un nodo, desde 1, o null: «X»", "$T",
       "#? a\n#= q 0\nvacia\n", ""},
      {"FILE:LINE: da espera 0 o 1, TRUE o FALSE, nodo N o null: «X»", "$T",
       "#? a\n#= da 2\nvacia\n", ""},
      {"FILE:LINE: nodos espera un número de nodos: «X»", "$T",
       "#? a\n#= nodos -1\nvacia\n", ""},
      {"FILE:LINE: NAME espera el lugar de un nodo, desde 1: «X»", "$T",
       "#? a\n#= valor 0 3\nvacia\n", ""},
      {"FILE:LINE: falta el número tras el lugar: NAME K N", "$T",
       "#? a\n#= valor 2\nvacia\n", ""},
      {"FILE:LINE: el valor no es un entero de -32768 a 32767: «X»", "$T",
       "#? a\n#= valor 1 40000\nvacia\n", ""},
      {"FILE:LINE: falta la respuesta abierta tras #:", "$T",
       "#? a\n#:\nvacia\n", ""},
      {"FILE:LINE: la opción no tiene texto: #+ o #- y la opción", "$T",
       "#? a\n#+\nvacia\n", ""},
      {"FILE:LINE: la pregunta de la línea LINE ya tiene su respuesta, en la "
       "línea LINE",
       "$T", "#? a\n#= q 1\n#= q 1\nvacia\n", ""},
      {"FILE:LINE: la pregunta tiene una sola opción, y necesita dos o más: #+ "
       "la correcta y #- cada una de las otras",
       "$T", "#? a\n#+ sí\nvacia\n", ""},
      {"FILE:LINE: la pregunta no tiene opción correcta (#+); debe tener una",
       "$T", "#? a\n#- sí\n#- no\nvacia\n", ""},
      {"FILE:LINE: la pregunta tiene X opciones correctas (#+); debe tener una",
       "$T", "#? a\n#+ sí\n#+ no\nvacia\n", ""},
      {"FILE:LINE: X, en la línea LINE, da WHAT, no «X»", "$T",
       "#? a\n#= nodo 1\nvacia\n", ""},
      {"FILE:LINE: X, en la línea LINE, no da resultado: la respuesta va con "
       "su tipo (q, nodos, valor, cuenta, nuevo o imprime)",
       "$T", "#? a\n#= null\ninsPrimero 3\n", ""},
      {"FILE:LINE: imprime pregunta lo que escribe imprimir, y X, en la línea "
       "LINE, no es imprimir",
       "$T", "#? a\n#= imprime x\ninsPrimero 3\n", ""},
      {"FILE:LINE: la pregunta no tiene su operación justo debajo: la línea "
       "LINE WHAT",
       "$T", "#? a\n#= q null\n\nvacia\n", ""},
      {"FILE:LINE: la pregunta no tiene su operación debajo: la entrada acaba "
       "antes",
       "$T", "#? a\n#= q null\n", ""},
      {"FILE:LINE: la línea responde a una pregunta, pero no hay una justo "
       "encima: #? y la pregunta",
       "$T", "#= q 1\nvacia\n", ""},
      {"FILE: no se puede abrir: REASON", "$T falta.txt", "", ""},
      {"no se pudo escribir la traza: REASON", "$T > lleno", "vacia\n", ""},
      {"no se pudo escribir la ayuda: REASON", "$T --help > lleno", "", ""},
      {"no se pudo escribir la versión: REASON", "$T --version > lleno", "",
       ""},
      {"PAGE: no se puede crear el archivo temporal: REASON",
       "$T --html falta/p.html", "vacia\n", ""},
      {"PAGE: no se puede escribir: REASON",
       "trap '' XFSZ; ulimit -f 8; $T --html p.html", "vacia\n", ""},
      {"PAGE: no se puede reemplazar: REASON", "mkdir c; $T --html c",
       "vacia\n", ""},
      {"PAGE: no se puede seguir el enlace: REASON",
       "ln -s a b; ln -s b a; $T --html a", "vacia\n", ""},
      // At the keyboard; the terminal's tests make it say it.
      {"HISTORY: no se guarda el historial: REASON", "", "",
       "app/terminal.cpp"},
      {"opción desconocida: OPTION", "$T --colores", "", ""},
      {"--html necesita el nombre de la página", "$T --html", "", ""},
      {"--nodos necesita un número de nodos", "$T --nodos", "", ""},
      {"sobran argumentos", "$T a b", "", ""},
      {"--color: no es auto, always ni never: «X»", "$T --color=x", "", ""},
      {"--nodos: no es un número de nodos: «X»", "$T --nodos x", "", ""},
      {"--preguntar necesita un ARCHIVO: la entrada estándar es para las "
       "respuestas",
       "$T --preguntar", "", ""},
      {"--preguntar necesita una terminal en la entrada y en la salida "
       "estándar: allí pregunta y lee las respuestas",
       "$T --preguntar f.txt", "", ""},
      // The tracer's own fault, which no input causes.
      {"error interno: WHAT", "", "", "app/error.h"},
  };
  return todos;
}

TEST(ReadmeTest, EveryMessageListedIsOneTheTracerGives) {
  const std::filesystem::path raiz =
      std::filesystem::path(LISTAS_README).parent_path();
  std::set<std::string> dichos;
  for (const Mensaje& m : mensajes()) {
    SCOPED_TRACE(m.plantilla);
    dichos.insert(m.plantilla);
    if (!m.fuente.empty()) {
      // Its words, without the names of what it says first and last.
      std::string palabras = m.plantilla;
      const std::size_t dos = palabras.find(": ");
      if (std::all_of(palabras.begin(), palabras.begin() + dos,
                      [](char c) { return c >= 'A' && c <= 'Z'; })) {
        palabras.erase(0, dos + 2);
      }
      palabras.erase(palabras.rfind(' ') + 1);
      EXPECT_NE(leer(raiz / m.fuente).find(palabras), std::string::npos)
          << palabras;
      continue;
    }
    const CarpetaTemporal dir;
    std::filesystem::create_symlink("/dev/full", dir / "lleno");
    const Resultado r = ejecutar("cd " + citado(dir.camino()) + " && T=" +
                                     citado(LISTAS_TRAZA) + " && " + m.orden,
                                 m.entrada);
    EXPECT_EQ(r.estado, 2) << r.errores;
    const std::string primera = primeraLinea(r.errores);
    const std::string inicio = "listas-traza: ";
    ASSERT_TRUE(primera.starts_with(inicio)) << r.errores;
    EXPECT_TRUE(
        std::regex_match(primera.substr(inicio.size()), patron(m.plantilla)))
        << primera;
  }
  EXPECT_EQ(mensajesDelReadme(documentacion(LISTAS_README)), dichos);
  const std::string pagina = (raiz / "docs/man/listas-traza.1.in").string();
  const std::string texto = manual(pagina, 250);
  if (texto.empty()) {
    GTEST_SKIP() << "groff is not installed: the man page is not compared";
  }
  EXPECT_EQ(mensajesDelManual(texto), dichos);

  // At man's own width the usage lines stand whole, as the program says
  // them.
  const std::string estrecho = manual(pagina);
  const std::string uso = ejecutar(citado(LISTAS_TRAZA) + " a b").errores;
  std::istringstream lineas(uso.substr(uso.find('\n') + 1));
  for (std::string l; std::getline(lineas, l);) {
    EXPECT_NE(estrecho.find(l.substr(l.find_first_not_of(' ')) + "\n"),
              std::string::npos)
        << l;
  }
}

// The anchor a Markdown heading gets: lower case, blanks as hyphens,
// punctuation dropped.
std::string ancla(const std::string& titulo) {
  std::string a;
  for (const char c : titulo) {
    if (c == ' ' || c == '-') {
      a += '-';
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
               static_cast<unsigned char>(c) >= 0x80) {
      a += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return a;
}

// The anchors of the headings of a Markdown text, outside its code blocks.
std::set<std::string> anclas(const std::string& texto) {
  std::set<std::string> todas;
  std::istringstream lineas(texto);
  bool codigo = false;
  for (std::string l; std::getline(lineas, l);) {
    if (l.starts_with("```")) {
      codigo = !codigo;
    } else if (!codigo && l.starts_with("#")) {
      todas.insert(ancla(l.substr(l.find_first_not_of('#') + 1)));
    }
  }
  return todas;
}

// Every link between the README and the files of docs/ leads to a file that
// is there, and to a heading it holds.
TEST(ReadmeTest, EveryLinkLeadsToAFileAndAHeadingThatAreThere) {
  namespace fs = std::filesystem;
  const fs::path raiz = fs::path(LISTAS_README).parent_path();
  std::vector<fs::path> textos{raiz / "README.md"};
  for (const auto& e : fs::directory_iterator(raiz / "docs")) {
    if (e.path().extension() == ".md") {
      textos.push_back(e.path());
    }
  }
  ASSERT_GT(textos.size(), 1u) << "no documentation in docs/";
  const std::regex enlace(R"(\]\(([^)\s]+)\))");
  for (const fs::path& texto : textos) {
    const std::string contenido = leer(texto);
    for (std::sregex_iterator it(contenido.begin(), contenido.end(), enlace);
         it != std::sregex_iterator(); ++it) {
      const std::string destino = (*it)[1];
      if (destino.starts_with("http:") || destino.starts_with("https:")) {
        continue;
      }
      SCOPED_TRACE(texto.filename().string() + ": " + destino);
      const std::size_t almohadilla = destino.find('#');
      const std::string archivo = destino.substr(0, almohadilla);
      const fs::path camino =
          archivo.empty() ? texto : texto.parent_path() / archivo;
      ASSERT_TRUE(fs::exists(camino));
      if (almohadilla != std::string::npos) {
        EXPECT_TRUE(
            anclas(leer(camino)).contains(destino.substr(almohadilla + 1)));
      }
    }
  }
}

// The README's table of exercises names every file of examples/ejercicios.
TEST(ReadmeTest, ListsEveryExercise) {
  namespace fs = std::filesystem;
  const fs::path raiz = fs::path(LISTAS_README).parent_path();
  const std::string readme = leer(raiz / "README.md");
  std::size_t cuantos = 0;
  for (const auto& e : fs::directory_iterator(raiz / "examples/ejercicios")) {
    const std::string nombre = e.path().filename().string();
    EXPECT_NE(readme.find("| [`" + nombre + "`](examples/ejercicios/" + nombre +
                          ") |"),
              std::string::npos)
        << nombre;
    ++cuantos;
  }
  EXPECT_GT(cuantos, 0u);
}

}  // namespace
