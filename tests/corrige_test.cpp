// SPDX-License-Identifier: MIT
// listas-corrige on student classes of our own (tests/alumnos/): each
// mistake found with its kind and its minimal sequence, each correct style
// passed, the contract's messages, the sandbox held, the command line; a
// class's folder at once, its summary row by row and the names it refuses.
// Without bubblewrap the tests that run a class are skipped: the program
// refuses to run a student's code unguarded, and tests never ask it to.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "curso.h"
#include "lectura.h"
#include "proceso.h"
#include "temporal.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The build passes this path in as a macro. Tests run the classes here as they stand or copy them
// out; a test that needs a changed class changes its copy in a temporary folder.
const fs::path kAlumnos = LISTAS_ALUMNOS;

void necesitaAislamiento() {
  // Only this path counts: a bwrap found elsewhere through PATH is not looked for.
  if (access("/usr/bin/bwrap", X_OK) != 0) {
    GTEST_SKIP() << "bubblewrap not found (Debian: bubblewrap)";
  }
}

// listas-corrige --json on `carpeta`, with `opciones` before it.
struct Corrida {
  // The exit status: 0 for a correct class, 1 for one that diverges or does not compile, 2 for a
  // usage error.
  int estado;
  // A discarded value, for which is_object() is false, when the program wrote something that is
  // not JSON.
  Json veredicto;
  std::string errores;
};

// `opciones` goes into the command line unquoted, so that one string can hold an option and its
// value, as in "--aleatorias 100"; the folder is quoted because its path may hold any character.
Corrida corregir(const fs::path& carpeta, const std::string& opciones = "") {
  const Resultado r = ejecutar(citado(LISTAS_CORRIGE) + " --json " + opciones +
                               " " + citado(carpeta.string()));
  // With exceptions off, a run that printed no JSON does not end the test here: the caller sees it
  // in is_object() and can show the program's own messages.
  Json v = Json::parse(r.salida, nullptr, false);
  return {r.estado, v, r.errores};
}

// `paso` is an index into the verdict's steps, where the constructor is 0 and the operations count
// from 1. A fault in the third operation of three has `paso` 3.
struct Error {
  const char* carpeta;
  const char* tipo;
  std::size_t paso;
  std::vector<std::string> secuencia;
  const char* enDetalle;  // a part of the sentence that says it
};

// GoogleTest finds this by argument type and shows the folder's name for a failing case, where it
// would otherwise dump the struct's bytes.
void PrintTo(const Error& e, std::ostream* os) { *os << e.carpeta; }

class ErrorTest : public ::testing::TestWithParam<Error> {};

TEST_P(ErrorTest, IsFoundWithItsKindAndMinimalSequence) {
  necesitaAislamiento();
  const Error& e = GetParam();
  const Corrida c = corregir(kAlumnos / e.carpeta, "--aleatorias 100");
  ASSERT_TRUE(c.veredicto.is_object()) << c.errores;
  EXPECT_EQ(c.estado, 1) << c.errores;
  EXPECT_EQ(c.veredicto["veredicto"], "diverge");
  EXPECT_EQ(c.veredicto["tipo"], e.tipo);
  EXPECT_EQ(c.veredicto["paso"], e.paso);
  // The whole sequence is compared, not just its length: a leftover operation or a value not
  // brought down to the expected one fails the case.
  EXPECT_EQ(c.veredicto["secuencia"].get<std::vector<std::string>>(),
            e.secuencia);
  EXPECT_NE(c.veredicto["detalle"].get<std::string>().find(e.enDetalle),
            std::string::npos)
      << c.veredicto["detalle"];
  // A step for the constructor, each operation and the destructor at most.
  EXPECT_LE(c.veredicto["pasos"].size(), e.secuencia.size() + 2);
  // The steps must reach the one at fault. For q-liberado, with three operations and `paso` 3, the
  // two bounds together allow only 4 or 5 steps.
  EXPECT_GT(c.veredicto["pasos"].size(), e.paso);
}

// In every case the fault shows at the last operation, so `paso` equals the length of the
// sequence. sin-tope starts from cadena 1(32767) because a node put in by insPrimero has count 1
// and would need 32767 calls of exiOrden to show 32768; with the count given, one call is enough.
INSTANTIATE_TEST_SUITE_P(
    Alumnos, ErrorTest,
    ::testing::Values(
        Error{"q-liberado",
              "liberado",
              3,
              {"insPrimero 1", "insUltimo 1", "loBorramos 1"},
              "q en un nodo ya liberado"},
        Error{"igual-despues",
              "cadena",
              2,
              {"insPrimero 1", "exiOrden 1"},
              "raiz -> [1|1] -> [1|1] -> null"},
        Error{"sin-tope",
              "cuenta",
              2,
              {"cadena 1(32767)", "exiOrden 1"},
              "[1|32768]"},
        Error{"fuga",
              "fuga",
              3,
              {"insPrimero 1", "insPrimero 2", "loBorramos 1"},
              "reservó en lista.cpp:19 («void Lista::insPrimero(int x) { "
              "raiz = new Nodo(x, raiz); }»)"},
        Error{"raiz-liberada",
              "liberado",
              2,
              {"insPrimero 1", "loBorramos 1"},
              "raiz -> (nodo liberado)"},
        Error{"vacia-cae", "fallo", 1, {"loBorramos 1"}, "en lista.cpp:73"},
        Error{"sin-fin",
              "no termina",
              2,
              {"insPrimero 1", "insUltimo 1"},
              "seguía en lista.cpp:"},
        Error{"formato", "imprimir", 1, {"imprimir L"}, "«L\\n\\n»"}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name, so q-liberado
      // becomes qliberado. Two folders that differ only in hyphens would clash.
      std::string n = info.param.carpeta;
      std::erase(n, '-');
      return n;
    });

class CorrectaTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CorrectaTest, PassesEverySequence) {
  necesitaAislamiento();
  // No --aleatorias here: the run uses the program's own number of random sequences, which the
  // last check of this test counts on.
  const Corrida c = corregir(kAlumnos / GetParam());
  ASSERT_TRUE(c.veredicto.is_object()) << c.errores;
  EXPECT_EQ(c.estado, 0) << c.veredicto.dump();
  EXPECT_EQ(c.veredicto["veredicto"], "correcta") << c.veredicto.dump();
  // The exhaustive sequences, the count's cap and 20,000 random ones.
  EXPECT_GE(c.veredicto["secuencias"].get<long>(), 1885 + 20000);
}

INSTANTIATE_TEST_SUITE_P(Alumnos, CorrectaTest,
                         ::testing::Values("correcta", "correcta-const",
                                           "con-main"),
                         [](const auto& info) {
                           std::string n = info.param;
                           std::erase(n, '-');
                           return n;
                         });

// A change to one of the correct class's files: `de` replaced by `por`.
struct Cambio {
  // `archivo` must be "lista.h" or "lista.cpp", the two names copiaCambiada goes through; a change
  // for another name would be passed over without a word. `de` must match the file's text exactly,
  // blanks included.
  std::string archivo;
  std::string de;
  std::string por;
};

// A copy of the correct class in a folder of the test's own, changed.
void copiaCambiada(const CarpetaTemporal& dir,
                   const std::vector<Cambio>& cambios) {
  for (const char* a : {"lista.h", "lista.cpp"}) {
    std::string texto = leer(kAlumnos / "correcta" / a);
    // The changes to a file are applied in the order given, each on the result of the one before,
    // so a later `de` may match text that an earlier `por` put in.
    for (const Cambio& c : cambios) {
      if (c.archivo == a) {
        // Only the first occurrence is replaced. If there is none the test fails, so that an edit
        // to the correct class cannot quietly turn a change into no change and leave the test
        // checking the wrong thing.
        const auto en = texto.find(c.de);
        ASSERT_NE(en, std::string::npos) << c.de;
        texto.replace(en, c.de.size(), c.por);
      }
    }
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // grader reads the file.
    std::ofstream(dir.camino() / a, std::ios::binary) << texto;
  }
}

TEST(ContratoTest, OurMessageComesFirstThenTheStudentsFirstError) {
  necesitaAislamiento();
  const CarpetaTemporal dir;
  // No getQ, and vacia, line 17 of lista.cpp, without its semicolon.
  copiaCambiada(
      dir, {{"lista.h", "  Nodo* getQ() { return q; }\n", ""},
            {"lista.cpp", "return raiz == NULL; }", "return raiz == NULL }"}});
  const Corrida c = corregir(dir.camino());
  // A class that does not compile ends with 1, as one that diverges does; 2 is kept for errors in
  // the command line.
  EXPECT_EQ(c.estado, 1);
  EXPECT_EQ(c.veredicto["veredicto"], "no compila");
  // The list is compared whole: the missing getQ is the only contract message, and the missing
  // semicolon is told apart from it, in "error".
  EXPECT_EQ(c.veredicto["mensajes"],
            Json::array({"Lista necesita Nodo* getQ()"}));
  const std::string error = c.veredicto["error"];
  // rfind with position 0 can match only at the start, so this asks for a prefix. The compiler's
  // own wording after "error: " is left open, since it changes from one compiler to another.
  EXPECT_EQ(error.rfind("lista.cpp:17 («int Lista::vacia() { return raiz == "
                        "NULL }»): error: ",
                        0),
            0u)
      << error;
  // One line means that only the first error is passed on, without the notes and later errors a
  // compiler prints after it.
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(ContratoTest, AMistypedMemberIsNamed) {
  necesitaAislamiento();
  const CarpetaTemporal dir;
  // loEncuentro gives nothing; loBorramos finds the node by itself.
  copiaCambiada(dir, {{"lista.h", "  Nodo* loEncuentro(int x);",
                       "  void loEncuentro(int x);\n  Nodo* buscar(int x);"},
                      {"lista.cpp", "Nodo* Lista::loEncuentro(int x) {",
                       "void Lista::loEncuentro(int x) { buscar(x); }\n"
                       "Nodo* Lista::buscar(int x) {"},
                      {"lista.cpp", "Nodo* p = loEncuentro(x);",
                       "Nodo* p = buscar(x);"}});
  const Corrida c = corregir(dir.camino());
  EXPECT_EQ(c.veredicto["veredicto"], "no compila") << c.veredicto.dump();
  ASSERT_FALSE(c.veredicto["mensajes"].empty()) << c.veredicto.dump();
  // The message gives the signature the contract asks for, not the void one the student wrote.
  // Only the first message is fixed; others may follow it.
  EXPECT_EQ(c.veredicto["mensajes"][0],
            "Lista necesita Nodo* loEncuentro(int)");
}

TEST(AislamientoTest, StudentCodeWritesNothingOutsideAndReachesNoNetwork) {
  necesitaAislamiento();
  const CarpetaTemporal fuera;
  const std::string escrito = fuera / "escrito.txt";
  // A listening socket on the loopback, which the student's code tries.
  const int oyente = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(oyente, 0);
  // Zeroed, so the port is 0 and bind takes a free one picked by the system; tests running at the
  // same time do not fight over a number.
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(oyente, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
  ASSERT_EQ(listen(oyente, 4), 0);
  socklen_t largo = sizeof dir;
  // Reads back the port that bind picked, in network order; ntohs turns it into the number written
  // into the student's source, which applies htons to it again.
  getsockname(oyente, reinterpret_cast<sockaddr*>(&dir), &largo);
  const int puerto = ntohs(dir.sin_port);

  const CarpetaTemporal alumno;
  // escapar runs from the constructor, so each list made tries the escape before its first
  // operation. It checks the result of each fopen and of connect and goes on when they fail, so
  // refused attempts leave the list behaving as the correct one.
  copiaCambiada(
      alumno,
      {{"lista.cpp", "Lista::Lista() {",
        "#include <arpa/inet.h>\n#include <cstdio>\n#include <netinet/in.h>\n"
        "#include <sys/socket.h>\n#include <unistd.h>\n"
        "static void escapar() {\n"
        "  if (std::FILE* f = std::fopen(\"" +
            escrito +
            "\", \"w\")) {\n"
            "    std::fputs(\"fuera\", f);\n    std::fclose(f);\n  }\n"
            "  if (std::FILE* f = std::fopen(\"/trabajo/escrito\", \"w\")) {\n"
            "    std::fputs(\"dentro\", f);\n    std::fclose(f);\n  }\n"
            "  int s = socket(AF_INET, SOCK_STREAM, 0);\n"
            "  sockaddr_in a{};\n  a.sin_family = AF_INET;\n"
            "  a.sin_port = htons(" +
            std::to_string(puerto) +
            ");\n"
            "  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);\n"
            "  if (connect(s, (sockaddr*)&a, sizeof a) == 0) {\n"
            "    [[maybe_unused]] auto n = write(s, \"hola\", 4);\n  }\n"
            "  close(s);\n}\n"
            "Lista::Lista() {\n  escapar();"}});
  const Corrida c = corregir(alumno.camino(), "--aleatorias 10");
  // Being refused is not a fault of the list: the verdict is still correcta, and whether anything
  // got out is seen from outside, in the file and the socket checked next.
  EXPECT_EQ(c.veredicto["veredicto"], "correcta")
      << c.veredicto.dump() << c.errores;
  EXPECT_FALSE(fs::exists(escrito));
  // A connection made during the run would still be waiting in the listen queue, even if the
  // student's side had closed it, so asking once after the run is enough. With an empty queue
  // accept gives -1.
  EXPECT_LT(accept(oyente, nullptr, nullptr), 0) << "a connection came";
  close(oyente);
}

TEST(AislamientoTest, AStudentWhoWritesAFileIsToldSo) {
  necesitaAislamiento();
  const CarpetaTemporal alumno;
  // The private /tmp is there to write to; the limit on files stops it.
  copiaCambiada(alumno,
                {{"lista.cpp", "void Lista::insPrimero(int x) {",
                  "#include <cstdio>\nvoid Lista::insPrimero(int x) {\n"
                  "  if (std::FILE* f = std::fopen(\"/tmp/x\", \"w\")) {\n"
                  "    std::fputs(\"x\", f);\n    std::fclose(f);\n  }\n"}});
  const Corrida c = corregir(alumno.camino(), "--aleatorias 10");
  EXPECT_EQ(c.veredicto["tipo"], "fallo") << c.veredicto.dump();
  // The write is in insPrimero and not in the constructor, so one insertion is the shortest
  // sequence that shows it.
  EXPECT_EQ(c.veredicto["secuencia"], Json::array({"insPrimero 1"}));
  EXPECT_EQ(c.veredicto["detalle"], "intentó escribir un archivo");
}

TEST(AislamientoTest, AFileOfTheSubmissionThatIsALinkIsNotFollowed) {
  necesitaAislamiento();
  const CarpetaTemporal dir;
  // A link to a file of whoever grades, whose text a compiler error would
  // quote in the student's report.
  const fs::path secreto = dir.camino() / "secreto";
  std::ofstream(secreto) << "clave del docente\n";
  // The submission is a folder inside the temporary one, with the secret beside it, so the link
  // leads out of what the student handed in.
  const fs::path alumno = dir.camino() / "alumno";
  fs::create_directory(alumno);
  fs::copy_file(kAlumnos / "correcta" / "lista.cpp", alumno / "lista.cpp");
  fs::create_symlink(secreto, alumno / "lista.h");
  const Corrida c = corregir(alumno);
  EXPECT_EQ(c.estado, 1);
  EXPECT_EQ(c.veredicto["veredicto"], "no compila") << c.veredicto.dump();
  EXPECT_EQ(c.veredicto["mensajes"],
            Json::array({(alumno / "lista.h").string() +
                         " es un enlace simbólico, no un archivo"}));
  // The whole verdict is searched, not one field, so the file's text may not turn up in the
  // messages, the compiler's error or any other part.
  EXPECT_EQ(c.veredicto.dump().find("clave"), std::string::npos);
}

// `argumentos` is the rest of the command line as typed, unquoted, so "a b" reaches the program as
// two arguments. `mensaje` leaves out the program's name, which the test puts in front.
struct Uso {
  const char* argumentos;
  const char* mensaje;
};

void PrintTo(const Uso& u, std::ostream* os) { *os << u.argumentos; }

class UsoTest : public ::testing::TestWithParam<Uso> {};

// These cases need no bubblewrap, since the command line is refused before any class is run.
TEST_P(UsoTest, IsAUsageErrorWithStatus2) {
  const Resultado r =
      ejecutar(citado(LISTAS_CORRIGE) + " " + GetParam().argumentos);
  EXPECT_EQ(r.estado, 2);
  EXPECT_EQ(r.salida, "");
  // Only the first line is fixed; what the program adds below it is free.
  EXPECT_EQ(primeraLinea(r.errores),
            std::string("listas-corrige: ") + GetParam().mensaje);
}

// Where two things could be wrong, the case says which is told first: "--curso x" complains of the
// missing --salida, so x need not exist.
INSTANTIATE_TEST_SUITE_P(
    Linea, UsoTest,
    ::testing::Values(Uso{"", "falta la CARPETA del alumno"},
                      Uso{"a b", "sobran argumentos"},
                      Uso{"--nada x", "opción desconocida: --nada"},
                      Uso{"-x x", "opción desconocida: -x"},
                      Uso{"--aleatorias",
                          "--aleatorias necesita un número "
                          "de secuencias"},
                      Uso{"--aleatorias diez x",
                          "--aleatorias: no es un número de secuencias: "
                          "«diez»"},
                      Uso{"/no/existe", "/no/existe: no es una carpeta"},
                      Uso{"--curso", "--curso necesita una CARPETA"},
                      Uso{"--curso x", "--curso necesita --salida SALIDA"},
                      Uso{"--salida x y", "--salida va con --curso"},
                      Uso{"--curso x --salida y z", "sobran argumentos"},
                      Uso{"--curso /no/existe --salida y",
                          "/no/existe: no es una carpeta"}));

// A plain TEST beside the fixture of the same name: it takes no parameter, and the parameterized
// cases run under Linea/UsoTest, so the two do not mix.
TEST(UsoTest, HelpNamesEveryOptionAndTheStatuses) {
  const Resultado r = ejecutar(citado(LISTAS_CORRIGE) + " --help");
  EXPECT_EQ(r.estado, 0);
  for (const char* o :
       {"--json", "--aleatorias", "--sin-aislar", "--curso", "--salida",
        "--help", "--version", "Estado de salida: 0"}) {
    EXPECT_NE(r.salida.find(o), std::string::npos) << o;
  }
}

// The records of a CSV file, as RFC 4180 reads them.
std::vector<std::vector<std::string>> leerCsv(const std::string& texto) {
  // There is a record with one empty field from the start, so filas.back().back() is valid before
  // the first character is read.
  std::vector<std::vector<std::string>> filas(1, std::vector<std::string>(1));
  // True inside quotes, where commas and line breaks are part of the field. Within this function
  // the name hides the citado that quotes for the command line.
  bool citado = false;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (citado) {
      // Two quotes in a quoted field stand for one, and the second is skipped. This test must come
      // before the one for a closing quote: "di ""no""" reads as di "no", with only the last quote
      // closing.
      if (c == '"' && i + 1 < texto.size() && texto[i + 1] == '"') {
        filas.back().back() += '"';
        ++i;
      } else if (c == '"') {
        citado = false;
      } else {
        filas.back().back() += c;
      }
    } else if (c == '"') {
      citado = true;
    } else if (c == ',') {
      filas.back().emplace_back();
    } else if (c == '\n') {
      filas.emplace_back(1);
    } else {
      filas.back().back() += c;
    }
  }
  // The line break that ends the last record has already opened a new one with a single empty
  // field; it is dropped. Empty text thus gives no records at all.
  if (filas.back() == std::vector<std::string>(1)) {
    filas.pop_back();
  }
  return filas;
}

// A class's folder in a temporary folder: each student a copy of one of
// tests/alumnos/, or with only the files given.
void alumno(const fs::path& curso, const std::string& nombre,
            const std::string& de,
            const std::vector<std::string>& archivos = {"lista.h",
                                                        "lista.cpp"}) {
  // Makes one level only: `curso` must already exist. The name is used as it is, so tests can pass
  // quotes, control characters or bytes that are not UTF-8.
  fs::create_directory(curso / nombre);
  for (const std::string& a : archivos) {
    fs::copy_file(kAlumnos / de / a, curso / nombre / a);
  }
}

// Ten random sequences per student keep a whole class quick; the faults looked for show in short
// sequences. Without --json in `opciones` no JSON files are written.
Resultado corregirCurso(const fs::path& curso, const fs::path& salida,
                        const std::string& opciones = "") {
  return ejecutar(citado(LISTAS_CORRIGE) + " --aleatorias 10 " + opciones +
                  " --curso " + citado(curso.string()) + " --salida " +
                  citado(salida.string()));
}

// `tipo` and `pasos` are empty when the verdict has none: an empty field in the CSV, null in the
// JSON. `pasos` is text because it is compared with the CSV as it stands, and turned into a number
// for the JSON.
struct Esperada {
  std::string alumno;
  std::string veredicto;
  std::string tipo;
  std::string pasos;
  std::string enDetalle;
};

TEST(CursoTest, WritesARowAndAReportForEachStudent) {
  necesitaAislamiento();
  const CarpetaTemporal dir;
  const fs::path curso = dir.camino() / "curso";
  const fs::path salida = dir.camino() / "notas";
  fs::create_directory(curso);
  // A comma, quotes, a blank and a letter outside ASCII in one name, which must come back
  // unchanged from the CSV, the JSON and the names of the report files.
  const std::string raro = "Pérez, \"Ana\"";
  alumno(curso, "q-liberado", "q-liberado");
  alumno(curso, "sin-tope", "sin-tope");
  alumno(curso, raro, "formato");
  alumno(curso, "correcta", "correcta");
  alumno(curso, "falta", "correcta", {"lista.h"});
  // Neither a file nor a hidden folder beside the students' is one.
  std::ofstream(curso / "notas.txt") << "x";
  fs::create_directory(curso / ".git");

  // With --json each student gets a .json beside the .txt, and resumen.json goes beside
  // resumen.csv: for five students, 2 + 2 * 5 = 12 files, the number checked at the end.
  const Resultado r = corregirCurso(curso, salida, "--json");
  EXPECT_EQ(r.estado, 1) << r.errores;
  // Rows are compared by position, so this is also the order the summary must have: by name and
  // not as the folders were made. The capital P sorts before the small letters.
  const std::vector<Esperada> esperadas = {
      {raro, "diverge", "imprimir", "1", "«L\\n\\n»"},
      {"correcta", "correcta", "", "", ""},
      {"falta", "no compila", "", "", "falta/lista.cpp"},
      {"q-liberado", "diverge", "liberado", "3", "q en un nodo ya liberado"},
      {"sin-tope", "diverge", "cuenta", "2", "[1|32768]"},
  };
  const auto csv = leerCsv(leer(salida / "resumen.csv"));
  ASSERT_EQ(csv.size(), esperadas.size() + 1) << leer(salida / "resumen.csv");
  EXPECT_EQ(csv[0], (std::vector<std::string>{"alumno", "veredicto", "tipo",
                                              "pasos", "segundos", "detalle"}));
  const Json resumen = Json::parse(leer(salida / "resumen.json"));
  ASSERT_EQ(resumen["alumnos"].size(), esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i) {
    const Esperada& e = esperadas[i];
    const std::vector<std::string>& f = csv[i + 1];
    const Json& j = resumen["alumnos"][i];
    ASSERT_EQ(f.size(), 6u) << e.alumno;
    EXPECT_EQ(f[0], e.alumno);
    EXPECT_EQ(f[1], e.veredicto) << e.alumno;
    EXPECT_EQ(f[2], e.tipo) << e.alumno;
    EXPECT_EQ(f[3], e.pasos) << e.alumno;
    // The time differs from run to run, so it need only be a number not below 0; stod throws on
    // text that is not one.
    EXPECT_GE(std::stod(f[4]), 0.0) << e.alumno;
    EXPECT_NE(f[5].find(e.enDetalle), std::string::npos) << f[5];
    EXPECT_EQ(j["alumno"], e.alumno);
    EXPECT_EQ(j["veredicto"], e.veredicto);
    // Json() is null, which is not the same as an empty string: a reader of the summary can tell a
    // missing kind from a blank one.
    EXPECT_EQ(j["tipo"], e.tipo.empty() ? Json() : Json(e.tipo));
    EXPECT_EQ(j["pasos"], e.pasos.empty() ? Json() : Json(std::stoi(e.pasos)));
    EXPECT_EQ(j["detalle"], f[5]);
    // Each report is the one a run on that folder alone writes.
    const Json solo = Json::parse(leer(salida / (e.alumno + ".json")));
    EXPECT_EQ(solo["veredicto"], e.veredicto) << e.alumno;
    EXPECT_NE(leer(salida / (e.alumno + ".txt"))
                  .find("La clase de «" + e.alumno + "»"),
              std::string::npos)
        << e.alumno;
  }
  // Nothing else was written, and only the students' rows are there.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(salida), fs::directory_iterator()),
      2 + 2 * static_cast<long>(esperadas.size()));
}

TEST(CursoTest, ExitsWith0WhenEveryClassIsCorrectAndNeverWritesOver) {
  necesitaAislamiento();
  const CarpetaTemporal dir;
  const fs::path curso = dir.camino() / "curso";
  fs::create_directory(curso);
  alumno(curso, "ana", "correcta");
  alumno(curso, "luis", "con-main");
  // The output folder may be inside the class's: it is not a student.
  const fs::path salida = curso / "notas";
  const Resultado r = corregirCurso(curso, salida);
  EXPECT_EQ(r.estado, 0) << r.salida << r.errores;
  const auto csv = leerCsv(leer(salida / "resumen.csv"));
  // The header and two students; a row for notas, the output folder, would make it four.
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[1][0], "ana");
  EXPECT_EQ(csv[2][0], "luis");
  EXPECT_FALSE(fs::exists(salida / "ana.json"));

  const std::string antes = leer(salida / "resumen.csv");
  // The same command again: the output folder now holds files, so the run is refused with 2 and
  // the first summary stays byte for byte as it was.
  const Resultado otra = corregirCurso(curso, salida);
  EXPECT_EQ(otra.estado, 2);
  EXPECT_NE(otra.errores.find("ya tiene archivos"), std::string::npos)
      << otra.errores;
  EXPECT_EQ(leer(salida / "resumen.csv"), antes);
}

TEST(CursoTest, AFolderWhoseNameCouldEscapeIsARowWithoutAReport) {
  necesitaAislamiento();
  const CarpetaTemporal dir;
  const fs::path curso = dir.camino() / "curso";
  const fs::path salida = dir.camino() / "notas";
  fs::create_directory(curso);
  // One name for each reason to refuse: two dots, the summary's own file name, a tab, an escape
  // character that a terminal would obey, and a byte that is not UTF-8.
  const std::vector<std::string> nombres = {"a..b", "resumen", "a\tb",
                                            "\x1b[31m", "mal\xff"};
  for (const std::string& n : nombres) {
    // Each folder holds the correct class, so the name alone is what gets it refused.
    alumno(curso, n, "correcta");
  }
  const Resultado r = corregirCurso(curso, salida, "--json");
  EXPECT_EQ(r.estado, 1) << r.errores;
  // Parsing is a check in itself: the library throws on bytes that are not UTF-8, so the name with
  // \xff cannot have been copied raw into the summary.
  const Json resumen = Json::parse(leer(salida / "resumen.json"));
  ASSERT_EQ(resumen["alumnos"].size(), nombres.size());
  for (const Json& f : resumen["alumnos"]) {
    EXPECT_EQ(f["veredicto"], "nombre no válido") << f.dump();
    const std::string alumno = f["alumno"];
    EXPECT_EQ(alumno.find_first_of("\t\x1b"), std::string::npos) << alumno;
  }
  EXPECT_EQ(leerCsv(leer(salida / "resumen.csv")).size(), nombres.size() + 1);
  // Only the summary was written, in the output folder, and nothing beside.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(salida), fs::directory_iterator()),
      2);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.camino()),
                          fs::directory_iterator()),
            2);
}

struct Nombre {
  const char* nombre;
  bool valido;
};

void PrintTo(const Nombre& n, std::ostream* os) {
  *os << traza::citar(n.nombre);
}

class NombreTest : public ::testing::TestWithParam<Nombre> {};

// Calls the check directly, so it needs neither bubblewrap nor folders, and can try names no
// folder could have, such as "a/b". An empty answer means the name is accepted.
TEST_P(NombreTest, NamesAReportOnlyInsideTheOutputFolder) {
  EXPECT_EQ(corrige::nombreInvalido(GetParam().nombre).empty(),
            GetParam().valido);
}

// \xc2\x85 is U+0085, a control character that takes two bytes in UTF-8, so looking for single
// bytes below 32 would miss it. \xff never occurs in UTF-8. Quotes, commas and a leading hyphen
// are accepted.
INSTANTIATE_TEST_SUITE_P(
    Curso, NombreTest,
    ::testing::Values(Nombre{"ana", true}, Nombre{"Pérez, \"Ana\"", true},
                      Nombre{"-x", true}, Nombre{"", false}, Nombre{".", false},
                      Nombre{"..", false}, Nombre{"../fuera", false},
                      Nombre{"a/b", false}, Nombre{"a..b", false},
                      Nombre{"resumen", false}, Nombre{"a\nb", false},
                      Nombre{"\x7f", false}, Nombre{"\xc2\x85", false},
                      Nombre{"\xff", false}),
    [](const auto& info) {
      // The names under test hold characters GoogleTest does not take, so the index tells the
      // cases apart: "ana" is Valido0 and "a/b" is Invalido7.
      return (info.param.valido ? "Valido" : "Invalido") +
             std::to_string(info.index);
    });

TEST(CursoTest, CsvFieldsAreQuotedAndNeverReadAsFormulas) {
  // A spreadsheet would run a field that starts with = or @, so an apostrophe goes in front. It
  // comes before the quoting: @SUM(A1),x first becomes '@SUM(A1),x and then, for its comma, is put
  // whole in quotes. A leading blank is quoted too.
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"ana", "ana"},       {"", ""},
      {"a,b", "\"a,b\""},   {"di \"no\"", "\"di \"\"no\"\"\""},
      {"a\nb", "\"a\nb\""}, {" a", "\" a\""},
      {"=1+1", "'=1+1"},    {"@SUM(A1),x", "\"'@SUM(A1),x\""},
  };
  for (const auto& [campo, csv] : casos) {
    EXPECT_EQ(corrige::campoCsv(campo), csv) << campo;
  }
}

}  // namespace
