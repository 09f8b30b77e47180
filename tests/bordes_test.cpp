// SPDX-License-Identifier: MIT
// Tests of the edges of listas-traza's input and output: line limits and
// endings, the byte-order mark, how messages quote what they refuse, the
// operations named by a typo, the form the trace prints, and read and write
// errors of the program itself.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lectura.h"
#include "proceso.h"
#include "sistema.h"
#include "traza.h"
#include "vista_texto.h"

using namespace traza;

namespace {

struct Caso {
  const char* nombre;
  std::string entrada;
  int estado;
  std::string traza;    // the first line of the trace, when it is traced
  std::string errores;  // the message, when it is not
};

TEST(BordesTest, EachEdgeGivesItsStatusAndMessage) {
  const std::string largo(4096 - std::string("imprimir ").size(), 'c');
  const Caso casos[] = {
      {"4096 bytes and LF", "imprimir " + largo + "\n", 0,
       "imprimir(\"" + largo + "\")", ""},
      {"4096 bytes and CR LF", "imprimir " + largo + "\r\n", 0,
       "imprimir(\"" + largo + "\")", ""},
      {"4096 bytes and CR at the end of input", "imprimir " + largo + "\r", 0,
       "imprimir(\"" + largo + "\")", ""},
      {"4097 bytes and LF", "imprimir " + largo + "c\n", 2, "",
       "listas-traza: e.txt:1: línea de más de 4096 bytes\n"},
      {"4097 bytes and CR LF", "imprimir " + largo + "c\r\n", 2, "",
       "listas-traza: e.txt:1: línea de más de 4096 bytes\n"},
      {"byte-order mark", "\xEF\xBB\xBFinsPrimero 3\n", 0, "insPrimero(3)", ""},
      {"byte-order mark on a later line", "vacia\n\xEF\xBB\xBFvacia\n", 2,
       "vacia() -> 1 (la lista está vacía)",
       "listas-traza: e.txt:2: operación desconocida: «<U+FEFF>vacia»\n"},
      {"non-breaking space before the number",
       "insPrimero\xC2\xA0"
       "3\n",
       2, "",
       "listas-traza: e.txt:1: tras insPrimero hay un espacio no separable "
       "(U+00A0), no un blanco: «insPrimero<U+00A0>3»\n"},
      {"zero-width space after the name", "vacia\xE2\x80\x8B\n", 2, "",
       "listas-traza: e.txt:1: tras vacia hay un carácter invisible "
       "(U+200B), no un blanco: «vacia<U+200B>»\n"},
      {"non-breaking space after the number", "exiOrden 3\xC2\xA0\n", 2, "",
       "listas-traza: e.txt:1: no es un número entero de -32768 a 32767: "
       "«3<U+00A0>»\n"},
      {"escape sequence", "borrar\x1b[2J 1\n", 2, "",
       "listas-traza: e.txt:1: operación desconocida: «borrar\\x1b[2J»\n"},
      {"tab, delete and backslash in a number", "vacia 1\t\x7f\\\n", 2, "",
       "listas-traza: e.txt:1: vacia no lleva argumento: «1\\t\\x7f\\\\»\n"},
      {"bytes that are not UTF-8", "exiOrden 3\xff\xc3\n", 2, "",
       "listas-traza: e.txt:1: no es un número entero de -32768 a 32767: "
       "«3\\xff\\xc3»\n"},
      {"right-to-left override",
       "exiOrden \xE2\x80\xAE"
       "12\n",
       2, "",
       "listas-traza: e.txt:1: no es un número entero de -32768 a 32767: "
       "«<U+202E>12»\n"},
      {"letter case", "insprimero 3\n", 0, "insPrimero(3)", ""},
      {"capitals", "INSPRIMERO 3\n", 0, "insPrimero(3)", ""},
      {"ayuda in capitals", "Ayuda VACIA\n", 0,
       "vacia: devuelve 1 si la lista está vacía, 0 si tiene nodos; no la "
       "cambia.",
       ""},
      {"a semicolon, as in C++", "insPrimero 3;\n", 0, "insPrimero(3)", ""},
      {"a call, as in C++", "insPrimero(3);\n", 0, "insPrimero(3)", ""},
      {"a call without argument, as in C++", "vacia();\n", 0,
       "vacia() -> 1 (la lista está vacía)", ""},
      {"a semicolon and a comment", "insUltimo 5 ; # cinco\n", 0,
       "insUltimo(5)", ""},
      {"imprimir's call, as in C++", "imprimir(\"a;\");\n", 0,
       "imprimir(\"a;\")", ""},
      {"a semicolon in imprimir's caption", "imprimir a;\n", 0,
       "imprimir(\"a;\")", ""},
      {"imprimir and a semicolon alone", "imprimir ;\n", 2, "",
       "listas-traza: e.txt:1: falta la leyenda de imprimir\n"},
      {"two semicolons", "insPrimero 3;;\n", 2, "",
       "listas-traza: e.txt:1: no es un número entero de -32768 a 32767: "
       "«3;»\n"},
      {"a decimal fraction", "insPrimero 3.0\n", 2, "",
       "listas-traza: e.txt:1: no es un número entero de -32768 a 32767: "
       "«3.0»\n"},
      {"a letter missing", "loBorrams 3\n", 2, "",
       "listas-traza: e.txt:1: operación desconocida: «loBorrams»; ¿quiso "
       "decir loBorramos?\n"},
      {"a letter too many", "ayudaa\n", 2, "",
       "listas-traza: e.txt:1: operación desconocida: «ayudaa»; ¿quiso "
       "decir ayuda?\n"},
      {"two letters swapped", "exiOdren 3\n", 2, "",
       "listas-traza: e.txt:1: operación desconocida: «exiOdren»; ¿quiso "
       "decir exiOrden?\n"},
      {"a wrong letter and a wrong case", "InsUltimu 3\n", 2, "",
       "listas-traza: e.txt:1: operación desconocida: «InsUltimu»; ¿quiso "
       "decir insUltimo?\n"},
      {"salir", "salir\n", 2, "",
       "listas-traza: e.txt:1: operación desconocida: «salir»; Ctrl-D "
       "termina la sesión y «ayuda» muestra las operaciones\n"},
      {"exit as a call", "exit(0);\n", 2, "",
       "listas-traza: e.txt:1: operación desconocida: «exit»; Ctrl-D "
       "termina la sesión y «ayuda» muestra las operaciones\n"},
      {"a question mark", "?\n", 2, "",
       "listas-traza: e.txt:1: operación desconocida: «?»; Ctrl-D "
       "termina la sesión y «ayuda» muestra las operaciones\n"},
      {"two typos", "insUltmu 3\n", 2, "",
       "listas-traza: e.txt:1: operación desconocida: «insUltmu»\n"},
      {"the trace's form", "insPrimero(3)\n", 0, "insPrimero(3)", ""},
      {"the trace's form with blanks", "  exiOrden( -4 ) \n", 0,
       "exiOrden(-4) -> FALSE (la lista estaba vacía: se enlaza un nodo "
       "nuevo)",
       ""},
      {"the trace's form without argument", "vacia()\n", 0,
       "vacia() -> 1 (la lista está vacía)", ""},
      {"the trace's form of imprimir", "imprimir(\"a (b) \")\n", 0,
       "imprimir(\"a (b) \")", ""},
      {"no closing parenthesis", "insUltimo(3\n", 2, "",
       "listas-traza: e.txt:1: falta el paréntesis de cierre: "
       "«insUltimo(3»\n"},
      {"text after the parenthesis", "exiOrden(3) -> TRUE\n", 2, "",
       "listas-traza: e.txt:1: sobra texto tras el paréntesis: «-> TRUE»\n"},
      {"empty parentheses", "loEncuentro()\n", 2, "",
       "listas-traza: e.txt:1: falta el número de loEncuentro\n"},
      {"two arguments in parentheses", "insPrimero(1 2)\n", 2, "",
       "listas-traza: e.txt:1: sobran argumentos: «1 2»\n"},
      {"an argument to vacia()", "vacia(1)\n", 2, "",
       "listas-traza: e.txt:1: vacia no lleva argumento: «1»\n"},
      {"two arguments to ayuda", "ayuda insPrimero 3\n", 2, "",
       "listas-traza: e.txt:1: sobran argumentos: «insPrimero 3»\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Resultado r = trazarTexto(caso.entrada);
    EXPECT_EQ(r.estado, caso.estado);
    EXPECT_EQ(r.errores, caso.errores);
    EXPECT_EQ(primeraLinea(r.salida), caso.traza);
  }
}

// A line written as C++ or in capitals is the same step in every view: the
// operation as the trace writes it, and the line as it was typed.
TEST(BordesTest, ALineAsCxxWritesItKeepsItsTextInTheJson) {
  std::istringstream entrada("insPrimero(3);\nVACIA;\n");
  std::ostringstream salida;
  std::ostringstream errores;
  Opciones opciones;
  opciones.json = true;
  ASSERT_EQ(trazar(entrada, "e.txt", salida, errores, opciones), 0)
      << errores.str();
  const std::string json = salida.str();
  EXPECT_NE(json.find("\"texto\":\"insPrimero(3);\",\"orden\":\"insPrimero\","),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"texto\":\"VACIA;\",\"orden\":\"vacia\","),
            std::string::npos)
      << json;
}

TEST(BordesTest, AyudaListsEveryOperationOnALineOfItsOwn) {
  const Resultado r = trazarTexto("ayuda\ninsPrimero 1\n");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.salida.rfind(std::string(textoAyuda()), 0), 0u) << r.salida;
  for (const char* nombre :
       {"insPrimero N", "insUltimo N", "exiOrden N", "loBorramos N",
        "loEncuentro N", "vacia ", "imprimir TEXTO", "ayuda "}) {
    EXPECT_NE(r.salida.find(std::string("\n  ") + nombre), std::string::npos)
        << nombre;
  }
  // ayuda is no step: the list is as it was.
  EXPECT_NE(r.salida.find("insPrimero(1)\n  raiz -> [1|1] -> null\n"),
            std::string::npos);
}

// Quoted text holds no byte that a terminal would act on.
TEST(BordesTest, QuotedTextHoldsNoControlCharacter) {
  std::string todos;
  for (int c = 0; c < 256; ++c) {
    todos += static_cast<char>(c);
  }
  const std::string cita = citar(todos);
  for (const char c : cita) {
    const auto b = static_cast<unsigned char>(c);
    EXPECT_FALSE(b < 0x20 || b == 0x7f) << static_cast<int>(b);
  }
  EXPECT_EQ(citar("a\xC2\x85z"), "«a<U+0085>z»");
  EXPECT_EQ(citar("ñ¿?"), "«ñ¿?»");
}

// A reason stands at the end of a Spanish sentence: the tracer's own words
// for the errors a learner meets, and some text for any other.
TEST(BordesTest, SystemReasonsAreInSpanish) {
  const struct {
    int error;
    const char* razon;
  } casos[] = {
      {ENOENT, "no existe el archivo o la carpeta"},
      {EACCES, "permiso denegado"},
      {EISDIR, "es una carpeta"},
      {ENOSPC, "no queda espacio en el dispositivo"},
      {EFBIG, "el archivo es demasiado grande"},
      {0, "error de escritura"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.error);
    EXPECT_EQ(razonDelSistema(caso.error), caso.razon);
  }
  // Any other, from a Spanish catalogue or the C library's own words: never
  // empty.
  EXPECT_FALSE(razonDelSistema(EXDEV).empty());
}

// Runs the program through the shell with the given redirections.
Resultado ejecutarCon(const std::string& argumentos,
                      const std::string& redireccion) {
  return ejecutar(citado(LISTAS_TRAZA) + " " + argumentos + " " + redireccion);
}

TEST(BordesProgramaTest, ReadErrorsOnStandardInputEndWithStatusTwo) {
  const CarpetaTemporal dir;
  const std::string carpeta = dir.camino().string();
  const struct {
    const char* nombre;
    std::string argumentos;
    std::string redireccion;
    std::string errores;
  } casos[] = {
      {"a directory as standard input", "", "< '" + carpeta + "'",
       "listas-traza: -:1: no se puede leer la entrada: es una carpeta\n"},
      {"a directory as FILE", "'" + carpeta + "'", "< /dev/null",
       "listas-traza: " + carpeta +
           ":1: no se puede leer la entrada: es una carpeta\n"},
      {"standard input closed", "", "<&-",
       "listas-traza: -:1: no se puede leer la entrada: el descriptor de "
       "archivo no es válido\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Resultado r = ejecutarCon(caso.argumentos, caso.redireccion);
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, caso.errores);
  }
}

TEST(BordesProgramaTest, AFailedWriteGivesTheSameMessageForFileAndStdin) {
  const std::string mensaje =
      "listas-traza: no se pudo escribir la traza: no queda espacio en el "
      "dispositivo\n";
  const std::string demo = citado(LISTAS_DEMO);
  const Resultado archivo = ejecutarCon(demo, "< /dev/null > /dev/full");
  EXPECT_EQ(archivo.estado, 2);
  EXPECT_EQ(archivo.errores, mensaje);
  const Resultado entrada = ejecutarCon("", "< " + demo + " > /dev/full");
  EXPECT_EQ(entrada.estado, 2);
  EXPECT_EQ(entrada.errores, mensaje);
}

// The trace goes out in blocks: one many blocks long comes whole, and the
// message of the bad line that ends it comes after the steps before it.
TEST(BordesProgramaTest, ALongTraceComesWholeBeforeTheMessageThatEndsIt) {
  std::string lineas;
  for (int i = 0; i < 3000; ++i) {
    lineas += "insUltimo " + std::to_string(i % 100) + "\n";
  }
  const Resultado buena = ejecutar(citado(LISTAS_TRAZA), lineas);
  ASSERT_EQ(buena.estado, 0) << buena.errores;
  ASSERT_GT(buena.salida.size(), 8 * VistaTexto::kBloque);
  EXPECT_TRUE(buena.salida.ends_with(
      "como 3000.º nodo; cambia el enlace del 2999.º nodo\n"
      "  q pasa del 2998.º nodo al 2999.º nodo\n"))
      << buena.salida.substr(buena.salida.size() - 200);
  const Resultado mala =
      ejecutar(citado(LISTAS_TRAZA) + " 2>&1", lineas + "nada 1\n");
  EXPECT_EQ(mala.estado, 2);
  EXPECT_EQ(mala.salida, buena.salida +
                             "listas-traza: -:3001: operación desconocida: "
                             "«nada»\n");
}

// Endless input: a run that went on reading after the write failed would
// be ended by timeout, with status 124.
TEST(BordesProgramaTest, AFailedWriteStopsTheRunAtOnce) {
  const Resultado r = ejecutar("yes 'insPrimero 1' | timeout 60 " +
                               citado(LISTAS_TRAZA) + " > /dev/full");
  EXPECT_EQ(r.estado, 2);
  EXPECT_NE(r.errores.find("no queda espacio en el dispositivo"),
            std::string::npos)
      << r.errores;
}

// The help and the version, like the trace, say a write that failed.
TEST(BordesProgramaTest, AFailedWriteOfTheHelpOrTheVersionIsSaid) {
  const CarpetaTemporal dir;
  std::filesystem::create_symlink("/dev/full", dir / "lleno");
  const struct {
    const char* opcion;
    std::string errores;
  } casos[] = {
      {"--help",
       "listas-traza: no se pudo escribir la ayuda: no queda espacio en el "
       "dispositivo\n"},
      {"-h",
       "listas-traza: no se pudo escribir la ayuda: no queda espacio en el "
       "dispositivo\n"},
      {"--version",
       "listas-traza: no se pudo escribir la versión: no queda espacio en el "
       "dispositivo\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.opcion);
    const Resultado r = ejecutarCon(caso.opcion, "> " + citado(dir / "lleno"));
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores, caso.errores);
  }
}

TEST(BordesProgramaTest, BadOptionsGiveStatusTwo) {
  const std::string& uso = kUsoTraza;
  const struct {
    std::string argumentos;
    std::string errores;
  } casos[] = {
      {"--nodos x", "listas-traza: --nodos: no es un número de nodos: «x»\n"},
      {"--nodos -1", "listas-traza: --nodos: no es un número de nodos: «-1»\n"},
      {"--nodos", "listas-traza: --nodos necesita un número de nodos\n" + uso},
      {"--colores", "listas-traza: opción desconocida: --colores\n" + uso},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    const Resultado r = ejecutarCon(caso.argumentos, "< /dev/null");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, caso.errores);
  }
}

// What stands at `ruta`, the link itself when it is one: its type bits and,
// for a link, what it points to.
std::string queHay(const std::string& ruta) {
  struct stat datos {};
  if (lstat(ruta.c_str(), &datos) != 0) {
    return "nada";
  }
  std::string que = std::to_string(datos.st_mode & S_IFMT);
  if (S_ISLNK(datos.st_mode)) {
    que.append(" -> ").append(std::filesystem::read_symlink(ruta).string());
  }
  return que;
}

// Makes a Unix socket at `ruta`, as a program that listens there would.
void crearSocket(const std::string& ruta) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un direccion{};
  direccion.sun_family = AF_UNIX;
  ASSERT_LT(ruta.size(), sizeof direccion.sun_path);
  std::memcpy(direccion.sun_path, ruta.c_str(), ruta.size() + 1);
  ASSERT_EQ(
      bind(fd, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion),
      0)
      << ruta;
  close(fd);
}

// The paths under `carpeta`, hidden ones (a temporary file left over) too.
std::set<std::string> nombres(const std::filesystem::path& carpeta) {
  std::set<std::string> todos;
  for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta)) {
    todos.insert(e.path().lexically_relative(carpeta).string());
  }
  return todos;
}

// A page goes only where a file is or may be: a device, a FIFO, a socket or
// a folder, reached by a link or not, is refused before the first line is
// read and left as it was.
TEST(BordesProgramaTest, APageNeverReplacesWhatIsNotAFile) {
  const CarpetaTemporal dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir / "nulo");
  crearSocket(dir / "s");
  std::filesystem::create_directory(dir / "carpeta");
  std::filesystem::create_symlink("carpeta", dir / "a-carpeta");
  std::filesystem::create_symlink("fifo", dir / "a-fifo");
  std::filesystem::create_symlink("bucle2", dir / "bucle1");
  std::filesystem::create_symlink("bucle1", dir / "bucle2");
  const std::string noRegular = ", no un archivo regular\n";
  const struct {
    const char* pagina;
    std::string razon;
  } casos[] = {
      {"fifo",
       "no se puede reemplazar: es una tubería con nombre (FIFO)" + noRegular},
      {"a-fifo",
       "no se puede reemplazar: es una tubería con nombre (FIFO)" + noRegular},
      {"nulo", "no se puede reemplazar: es un dispositivo" + noRegular},
      {"s", "no se puede reemplazar: es un socket" + noRegular},
      {"carpeta", "no se puede reemplazar: es una carpeta\n"},
      {"a-carpeta", "no se puede reemplazar: es una carpeta\n"},
      {"bucle1",
       "no se puede seguir el enlace: demasiados enlaces simbólicos\n"},
  };
  const std::set<std::string> antes = nombres(dir.camino());
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.pagina);
    const std::string que = queHay(dir / caso.pagina);
    // Nothing of the input is traced: the refusal comes first. A tracer
    // that opened the FIFO would wait for a reader: the timeout fails it.
    const Resultado r =
        ejecutar("cd " + citado(dir.camino()) + " && timeout 10 " +
                     citado(LISTAS_TRAZA) + " --html " + caso.pagina,
                 "vacia\n");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores,
              "listas-traza: " + std::string(caso.pagina) + ": " + caso.razon);
    EXPECT_EQ(queHay(dir / caso.pagina), que);
    EXPECT_EQ(nombres(dir.camino()), antes);
  }
}

// A link is followed: the page replaces the file at the end of the links,
// written whole beside it, and every link stays as it was.
TEST(BordesProgramaTest, APageThroughALinkReplacesTheFileItPointsTo) {
  const struct {
    const char* nombre;
    std::vector<std::pair<std::string, std::string>> enlaces;  // name, to
    std::string archivo;  // where the page goes, under the folder
    bool existia;
  } casos[] = {
      {"a link", {{"p.html", "destino.html"}}, "destino.html", true},
      {"a link to another folder",
       {{"p.html", "otra/destino.html"}},
       "otra/destino.html",
       true},
      {"a link to nothing yet",
       {{"p.html", "nuevo.html"}},
       "nuevo.html",
       false},
      {"a chain of links",
       {{"p.html", "medio.html"}, {"medio.html", "otra/destino.html"}},
       "otra/destino.html",
       true},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const CarpetaTemporal dir;
    std::filesystem::create_directory(dir / "otra");
    if (caso.existia) {
      std::ofstream(dir / caso.archivo) << "antes";
    }
    for (const auto& [nombre, a] : caso.enlaces) {
      std::filesystem::create_symlink(a, dir / nombre);
    }
    std::set<std::string> esperados = nombres(dir.camino());
    esperados.insert(caso.archivo);
    const Resultado r = ejecutar("cd " + citado(dir.camino()) + " && " +
                                     citado(LISTAS_TRAZA) + " --html p.html",
                                 "insPrimero 1\n");
    EXPECT_EQ(r.estado, 0) << r.errores;
    for (const auto& [nombre, a] : caso.enlaces) {
      EXPECT_EQ(queHay(dir / nombre), std::to_string(S_IFLNK) + " -> " + a);
    }
    EXPECT_TRUE(leer(dir / caso.archivo).starts_with("<!DOCTYPE html>"));
    // No temporary file is left, and no link was replaced by a file.
    EXPECT_EQ(nombres(dir.camino()), esperados);
  }
}

}  // namespace
