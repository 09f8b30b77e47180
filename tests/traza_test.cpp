// SPDX-License-Identifier: MIT
// Tests of listas-traza: the trace of the shipped example, the exact shape of
// a trace, the lines it refuses, and random input that must never crash it.
#include "traza.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "error.h"
#include "fuente.h"
#include "paso.h"
#include "proceso.h"
#include "vista.h"

using namespace traza;

namespace {

// Runs the shipped demo through trazar and looks for pieces of the report in the output. The trace
// holds much more than the report does, so the test searches for caption and node line pairs
// instead of comparing whole texts.
TEST(TrazaTest, ShippedExampleReproducesTheReportLines) {
  std::ifstream demo(LISTAS_DEMO, std::ios::binary);
  // An assertion, not an expectation: with the stream not open, the checks below would fail with
  // messages about the trace instead of naming the path that could not be opened.
  ASSERT_TRUE(demo) << LISTAS_DEMO;
  std::ostringstream salida;
  std::ostringstream errores;
  EXPECT_EQ(trazar(demo, "demo.txt", salida, errores), 0);
  EXPECT_EQ(errores.str(), "");

  // Lines 4 to 11 of the report are four captions, each with its node line;
  // every pair must appear, in order, in the trace.
  const std::vector<std::string> informe = lineas(leer(LISTAS_INFORME));
  // The loop below indexes up to informe[10] without a check of its own, so a report of another
  // length has to stop the test here.
  ASSERT_EQ(informe.size(), 13u);
  const std::string traza = salida.str();
  std::size_t desde = 0;
  for (std::size_t i = 3; i < 11; i += 2) {
    const std::string par = informe[i] + "\n" + informe[i + 1] + "\n";
    const std::size_t en = traza.find(par, desde);
    ASSERT_NE(en, std::string::npos) << "missing, in order: " << par;
    // The next search starts past the pair just found. This is what checks the order, and it keeps
    // two equal pairs from both matching the same stretch of the trace.
    desde = en + par.size();
  }
}

// Follows q through hits, misses and removals. A search leaves q on the node before the match:
// null when the match is the first node, as for loBorramos 4, and the last node when nothing
// matches, as for loEncuentro 9. exiOrden 5 raises the count of the second node to 2 without
// moving q.
TEST(TrazaTest, ShowsEachResultAndWhereTheCursorStands) {
  const Resultado r = trazarTexto(
      "insUltimo 4\n"
      "insUltimo 5\n"
      "exiOrden 5\n"
      "loEncuentro 9\n"
      "loBorramos 5\n"
      "loBorramos 4\n"
      "vacia\n");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.errores, "");
  // The whole output is compared as one string, so spacing and line order count too. The caret
  // stands under the first character of the value inside the brackets, one column right of the
  // opening bracket, so a change to how nodes are drawn must move it as well.
  EXPECT_EQ(r.salida,
            "insUltimo(4)\n"
            "  raiz -> [4|1] -> null\n"
            "  q = null\n"
            "  cambia: se enlaza un nodo nuevo [4|1] como 1.º nodo; cambia "
            "raiz\n"
            "  q sigue en null\n"
            "insUltimo(5)\n"
            "  raiz -> [4|1] -> [5|1] -> null\n"
            "           ^ q\n"
            "  cambia: se enlaza un nodo nuevo [5|1] como 2.º nodo; cambia el "
            "enlace del 1.º nodo\n"
            "  q pasa de null al 1.º nodo\n"
            "exiOrden(5) -> TRUE (ya estaba: sube su cuenta)\n"
            "  raiz -> [4|1] -> [5|2] -> null\n"
            "           ^ q\n"
            "  cambia: sube la cuenta del 2.º nodo: [5|2]\n"
            "  q se queda en el 1.º nodo\n"
            "loEncuentro(9) -> null (ningún nodo tiene 9)\n"
            "  raiz -> [4|1] -> [5|2] -> null\n"
            "                    ^ q\n"
            "  cambia: nada en la cadena\n"
            "  q pasa del 1.º nodo al 2.º nodo\n"
            "loBorramos(5) -> [4|1], el 1.º nodo, el anterior al quitado\n"
            "  raiz -> [4|1] -> null\n"
            "           ^ q\n"
            "  cambia: se quita y libera [5|2], que era el 2.º nodo; cambia el "
            "enlace del 1.º nodo\n"
            "  q pasa del 2.º nodo al 1.º nodo\n"
            "loBorramos(4) -> null (se quitó el 1.º nodo, que no tiene "
            "anterior)\n"
            "  raiz -> null\n"
            "  q = null\n"
            "  cambia: se quita y libera [4|1], que era el 1.º nodo; cambia "
            "raiz\n"
            "  q pasa del 1.º nodo a null\n"
            "vacia() -> 1 (la lista está vacía)\n"
            "  raiz -> null\n"
            "  q = null\n"
            "  cambia: nada en la cadena\n"
            "  q sigue en null\n");
}

// With --recorrido the chain before the walk, then each stop's line of
// lista.h with the pointers and what the line does, then the chain after;
// the comment lines right above an operation are its caption, and a blank
// line between them leaves the comment out.
TEST(TrazaTest, RecorridoWritesEveryFrameUnderItsCaption) {
  std::istringstream entrada(
      "insUltimo 4\n"
      "insUltimo 5\n"
      "# busca el 5\n"
      "# detrás del 4\n"
      "loBorramos 5\n"
      "# perdido\n"
      "\n"
      "exiOrden 3\n");
  std::ostringstream salida;
  std::ostringstream errores;
  Opciones opciones;
  // Turns on the walk between the chain before and the chain after. Without it a step shows its
  // chain once, as in the test above.
  opciones.recorrido = true;
  EXPECT_EQ(trazar(entrada, "prueba", salida, errores, opciones), 0);
  EXPECT_EQ(errores.str(), "");
  const std::string traza = salida.str();
  // If the caption were missing, find would give npos and the substr below would throw
  // std::out_of_range, so the test stops here and prints the trace instead.
  ASSERT_NE(traza.find("# busca"), std::string::npos) << traza;
  // A stop as the trace writes it: where its statement stands in lista.h,
  // the statement, and under it, as far in, what the stop says.
  const auto parada = [](Sentencia s, const std::string& sentencia,
                         const std::string& dice) {
    // The line number comes from lineaDe, so edits that shift lista.h need no change here. The
    // second line is indented by the length of this prefix, which keeps it under the statement
    // whether the line number has two digits or three.
    const std::string donde = "  lista.h:" + std::to_string(lineaDe(s)) + "  ";
    return donde + sentencia + "\n" + std::string(donde.size(), ' ') + dice +
           "\n";
  };
  // Compares everything from the first caption to the end, so a missing or extra stop fails.
  // loBorramos(5) calls loEncuentro, whose stops come between borLlama and borSiNulo; its loop
  // condition is tested twice, with 4 ≠ 5 and then 5 = 5, so encMientras appears twice. After
  // delete the trace describes p only as a freed node and no longer shows its contents.
  // exiOrden(3) stops at 4 > 3 and links in front, so q keeps its node while that node becomes the
  // second.
  EXPECT_EQ(
      traza.substr(traza.find("# busca")),
      std::string() +
          "# busca el 5\n"
          "# detrás del 4\n"
          "loBorramos(5) -> [4|1], el 1.º nodo, el anterior al quitado\n"
          "  antes:\n"
          "  raiz -> [4|1] -> [5|1] -> null\n"
          "           ^ q\n" +
          parada(Sentencia::borLlama, "Nodo* p = loEncuentro(x);",
                 "busca 5 con loEncuentro — ahora q en el 1.º nodo") +
          parada(Sentencia::encP, "Nodo* p = raiz;",
                 "p toma raiz: el 1.º nodo — ahora p en el 1.º nodo [4|1], q "
                 "en el 1.º nodo") +
          parada(Sentencia::encMientras,
                 "while (p != nullptr && p->info != x) {",
                 "4 ≠ 5: entra en el bucle — ahora p en el 1.º nodo [4|1], q "
                 "en el 1.º nodo") +
          parada(Sentencia::encQ, "q = p;",
                 "q toma p: el 1.º nodo — ahora p en el 1.º nodo [4|1], q en "
                 "el 1.º nodo") +
          parada(Sentencia::encAvanza, "p = p->prox;",
                 "p avanza a su siguiente: el 2.º nodo — ahora p en el 2.º "
                 "nodo [5|1], q en el 1.º nodo") +
          parada(Sentencia::encMientras,
                 "while (p != nullptr && p->info != x) {",
                 "5 = 5: sale del bucle — ahora p en el 2.º nodo [5|1], q en "
                 "el 1.º nodo") +
          parada(Sentencia::encVuelve, "return p;",
                 "devuelve p: el nodo con 5 — ahora p en el 2.º nodo [5|1], q "
                 "en el 1.º nodo") +
          parada(Sentencia::encFin, "}",
                 "sale de loEncuentro y vuelve a loBorramos — ahora p en el "
                 "2.º nodo [5|1], q en el 1.º nodo") +
          parada(Sentencia::borSiNulo, "if (p == nullptr) {",
                 "p no es null: encontró 5 — ahora p en el 2.º nodo [5|1], q "
                 "en el 1.º nodo") +
          parada(Sentencia::borSiRaiz, "if (p == raiz) {",
                 "p no es raiz: tiene un anterior, q — ahora p en el 2.º nodo "
                 "[5|1], q en el 1.º nodo") +
          parada(Sentencia::borEnlaza, "q->prox = p->prox;",
                 "el siguiente de q pasa a ser el siguiente de p: p queda "
                 "fuera de la cadena — ahora p en el nodo quitado de la cadena "
                 "[5|1], q en el 1.º nodo") +
          parada(Sentencia::borLibera, "delete p;",
                 "libera el nodo de p, [5|1] — ahora p en el nodo ya liberado, "
                 "q en el 1.º nodo") +
          parada(Sentencia::borVuelveQ, "return q;",
                 "devuelve q: el nodo anterior al quitado — ahora p en el nodo "
                 "ya liberado, q en el 1.º nodo") +
          parada(Sentencia::borFin, "}",
                 "sale de loBorramos — ahora q en el 1.º nodo") +
          "  después:\n"
          "  raiz -> [4|1] -> null\n"
          "           ^ q\n"
          "  cambia: se quita y libera [5|1], que era el 2.º nodo; cambia el "
          "enlace del 1.º nodo\n"
          "  q se queda en el 1.º nodo\n"
          "exiOrden(3) -> FALSE (el 1.º valor es mayor que 3: se enlaza un "
          "nodo nuevo delante)\n"
          "  antes:\n"
          "  raiz -> [4|1] -> null\n"
          "           ^ q\n" +
          parada(Sentencia::ordSiVacia, "if (vacia()) {",
                 "la lista no está vacía: sigue") +
          parada(Sentencia::ordSiMayor, "if (raiz->info > x) {",
                 "el 1.º valor, 4, es mayor que 3: el nodo nuevo va delante") +
          parada(Sentencia::ordRaizDelante, "raiz = new Nodo(x, raiz);",
                 "raiz pasa a ser un nodo nuevo [3|1] que apunta al que era el "
                 "primero") +
          parada(Sentencia::ordVuelveDelante, "return FALSE;",
                 "devuelve FALSE: 3 no estaba y se enlazó un nodo nuevo") +
          parada(Sentencia::ordFin, "}", "sale de exiOrden") +
          "  después:\n"
          "  raiz -> [3|1] -> [4|1] -> null\n"
          "                    ^ q\n"
          "  cambia: se enlaza un nodo nuevo [3|1] como 1.º nodo; cambia raiz\n"
          "  q se queda en el mismo nodo, que ahora es el 2.º\n");
}

// Every statement a walk stops at stands on the line of lista.h the tracer
// gives it, read here from the header itself, and the statements of one
// operation follow each other down its definition, as the enumeration lists
// them.
TEST(TrazaTest, EveryStatementStandsOnItsLineOfTheHeader) {
  const std::vector<std::string> cabecera = lineas(leer(LISTAS_CABECERA));
  ASSERT_FALSE(cabecera.empty()) << LISTAS_CABECERA;
  std::optional<Orden> anterior;
  int ultima = 0;
  // Walks the enumeration by number, which relies on its values running from 0 without gaps and on
  // encFin staying the last one. A statement added after encFin would not be visited.
  for (int i = 0; i <= static_cast<int>(Sentencia::encFin); ++i) {
    const auto s = static_cast<Sentencia>(i);
    const int numero = lineaDe(s);
    SCOPED_TRACE(std::string(textoDe(s)) + " on line " +
                 std::to_string(numero));
    ASSERT_GE(numero, 1);
    ASSERT_LE(numero, static_cast<int>(cabecera.size()));
    // Lines are numbered from 1 and the vector from 0, hence the subtraction. The two assertions
    // above keep the index within the header.
    const std::string& linea = cabecera[static_cast<std::size_t>(numero - 1)];
    // The statement texts carry no indentation, so the leading spaces of the header line are
    // dropped before comparing. A blank line would give npos, on which substr would throw, so that
    // is asserted first.
    const std::size_t sangria = linea.find_first_not_of(' ');
    ASSERT_NE(sangria, std::string::npos);
    EXPECT_EQ(linea.substr(sangria), textoDe(s));
    const std::optional<Orden> de = ordenDeLinea(numero);
    ASSERT_TRUE(de.has_value());
    // Order is required only within one operation. When the operation changes, the numbers may go
    // back, so the definitions can stand in the header in another order than in the enumeration.
    // On the first pass anterior is empty and equals no operation, so nothing is compared.
    if (de == anterior) {
      EXPECT_GT(numero, ultima);
    }
    anterior = de;
    ultima = numero;
  }
}

// A caption is the input's text: its control characters and bytes that are
// not UTF-8 are written out, so that an escape sequence in a trace file is
// shown at the terminal, not obeyed; the rest stays as it is.
TEST(TrazaTest, ACaptionShowsItsControlCharactersWrittenOut) {
  // The literal is split before 31m because a hexadecimal escape takes every hex digit that
  // follows: joined, \x9b31 would be read as one escape too large for a char.
  const Resultado r = trazarTexto(
      "# \x1b[2J\x1b]0;hola\x07 ñ\tfin \xff \xc2\x9b"
      "31m \\x\nvacia\n");
  EXPECT_EQ(r.estado, 0);
  // The bytes c2 9b are valid UTF-8 for the control character U+009B, so they are written by code
  // point as \x9b, while the lone ff is written as the byte it is. The tab and the ñ pass
  // unchanged, and so does a backslash typed in the input, which is not doubled.
  EXPECT_EQ(primeraLinea(r.salida),
            "# \\x1b[2J\\x1b]0;hola\\x07 ñ\tfin \\xff \\x9b31m \\x");
}

TEST(TrazaTest, ImprimirPassesTheRestOfTheLineAsCaption) {
  // The blanks between imprimir and its text are dropped, but those inside the caption and at its
  // end are kept. The expected text starts with a line break, so a caption with leftover leading
  // blanks would not match.
  const Resultado r = trazarTexto("insPrimero -1\nimprimir  a,  b {c} \n");
  EXPECT_EQ(r.estado, 0);
  EXPECT_NE(r.salida.find("\na,  b {c} \n-1(1),  \n"), std::string::npos)
      << r.salida;
}

struct LineaBuena {
  const char* nombre;
  // The complete input, line end included, because some cases are about the line end itself.
  std::string texto;
  std::string traza;  // the first line of its trace
};

TEST(TrazaTest, AcceptsBlanksCommentsAndLineEnds) {
  // The trace shows the number as parsed, not as typed: 007 becomes 7 and -0 becomes 0. Both ends
  // of the range, -32768 and 32767, are accepted. In the last case the line with just a tab counts
  // as blank and parts the comment from vacia, so the comment is no caption and the first line of
  // the trace is that of vacia.
  const LineaBuena casos[] = {
      {"blanks and tabs", " \t insPrimero \t -32768 \t\n",
       "insPrimero(-32768)"},
      {"leading zeros", "exiOrden 007\n",
       "exiOrden(7) -> FALSE (la lista estaba vacía: se enlaza un nodo nuevo)"},
      {"minus zero", "insUltimo -0\n", "insUltimo(0)"},
      {"greatest value", "insPrimero 32767\n", "insPrimero(32767)"},
      {"CR LF", "vacia\r\n", "vacia() -> 1 (la lista está vacía)"},
      {"no final newline", "loEncuentro 3",
       "loEncuentro(3) -> null (ningún nodo tiene 3)"},
      {"comment and blank lines", "\n  # nada\n\t\nvacia\n",
       "vacia() -> 1 (la lista está vacía)"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Resultado r = trazarTexto(caso.texto);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "");
    EXPECT_EQ(primeraLinea(r.salida), caso.traza);
  }
}

TEST(TrazaTest, EmptyInputTracesNothing) {
  // Input without any operation is a success, and no heading or closing line is written for it.
  const Resultado r = trazarTexto("");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(r.errores, "");
}

struct LineaMalaCaso {
  // Given without its line end, which the test adds, and razon without the program name, file and
  // line number that precede it in the message.
  std::string linea;
  std::string razon;
};

TEST(TrazaTest, StopsAtTheFirstBadLineWithItsNumber) {
  // Text that is not a plain decimal integer and an integer out of range get different messages,
  // and a number of any length, such as the one of 23 digits, still gets the second. A near miss
  // in the name is answered with a suggestion even in other case, while sumar gets none. The case
  // with a null character passes the length 13, its 12 visible characters plus the null, since a
  // string built from the bare literal would end before it.
  const LineaMalaCaso casos[] = {
      {"sumar 1", "operación desconocida: «sumar»"},
      {"INSPRIMRO 1",
       "operación desconocida: «INSPRIMRO»; ¿quiso decir insPrimero?"},
      {"insPrimero", "falta el número de insPrimero"},
      {"loBorramos   ", "falta el número de loBorramos"},
      {"insPrimero 1 2", "sobran argumentos: «1 2»"},
      {"exiOrden +1", "no es un número entero de -32768 a 32767: «+1»"},
      {"exiOrden 0x10", "no es un número entero de -32768 a 32767: «0x10»"},
      {"exiOrden 1.5", "no es un número entero de -32768 a 32767: «1.5»"},
      {"exiOrden -", "no es un número entero de -32768 a 32767: «-»"},
      {"exiOrden --1", "no es un número entero de -32768 a 32767: «--1»"},
      {"insUltimo 32768", "fuera de -32768..32767: «32768»"},
      {"insUltimo -32769", "fuera de -32768..32767: «-32769»"},
      {"insUltimo 99999999999999999999999",
       "fuera de -32768..32767: «99999999999999999999999»"},
      {"vacia 1", "vacia no lleva argumento: «1»"},
      {"imprimir", "falta la leyenda de imprimir"},
      {"imprimir \t ", "falta la leyenda de imprimir"},
      {std::string("insPrimero 1\0", 13), "la línea contiene un carácter nulo"},
      {std::string(5000, 'x'), "línea de más de 4096 bytes"},
  };
  for (const auto& caso : casos) {
    // Cut to 40 characters so that the case of 5000 bytes does not flood a failure message.
    SCOPED_TRACE(caso.linea.substr(0, 40));
    // The comment, the blank line and the first insertion take numbers 1 to 3, which puts the bad
    // line at 4 and shows that lines without an operation are counted too.
    const Resultado r = trazarTexto("# antes\n\ninsPrimero 5\n" + caso.linea +
                                    "\ninsPrimero 6\n");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores, "listas-traza: e.txt:4: " + caso.razon + "\n");
    // What came before stays traced; nothing after is.
    EXPECT_EQ(r.salida.rfind("insPrimero(5)\n", 0), 0u) << r.salida;
    EXPECT_EQ(r.salida.find("insPrimero(6)"), std::string::npos);
  }
}

// Every kind of error ends the run as a message on the errors' stream and a
// status, never as an exception out of trazar: a bad line, a view that
// cannot write, a step that disagrees with its walk and a fault of the map
// of lista.h. None but the bad line comes from the input, so a view thrown
// through stands in for the rest; what was traced before stays traced.
TEST(TrazaTest, EveryKindOfErrorIsSaidWithItsStatus) {
  // The relations between the error types are checked when compiling. Both write failures and
  // internal errors can be caught as Error, and Desacuerdo also as ErrorInterno, which matches the
  // status 3 and the words "error interno" expected for it below.
  static_assert(std::is_base_of_v<std::exception, Error>);
  static_assert(std::is_base_of_v<Error, FalloEscritura>);
  static_assert(std::is_base_of_v<Error, ErrorInterno>);
  static_assert(std::is_base_of_v<ErrorInterno, Desacuerdo>);
  struct Caso {
    const char* nombre;
    std::string entrada;
    std::function<void()> alSegundo;  // run at the second step, if any
    int estado;
    std::string errores;
  };
  // A bad line and a failed write give status 2, an internal fault 3. FalloEscritura with an errno
  // value gets the general sentence plus the reason in Spanish; with 0 and a text, the text alone
  // follows the program name. The last case casts 99 to Orden, a value codigoDe has no definition
  // for, to make it throw.
  const Caso casos[] = {
      {"a bad line",
       "insPrimero 1\nvacia 4\n",
       {},
       2,
       "listas-traza: e.txt:2: vacia no lleva argumento: «4»\n"},
      {"a view that cannot write, by errno", "insPrimero 1\nvacia\n",
       [] { throw FalloEscritura(ENOSPC); }, 2,
       "listas-traza: no se pudo escribir la traza: no queda espacio en el "
       "dispositivo\n"},
      {"a view that cannot write, in its words", "insPrimero 1\nvacia\n",
       [] { throw FalloEscritura(0, "p.html: no se puede escribir: x"); }, 2,
       "listas-traza: p.html: no se puede escribir: x\n"},
      {"a step that disagrees with its walk", "insPrimero 1\nvacia\n",
       [] {
         throw Desacuerdo("vacia(0): q no está donde lo deja el recorrido");
       },
       3,
       "listas-traza: error interno: vacia(0): q no está donde lo deja el "
       "recorrido\n"},
      {"an operation lista.h has no definition of", "insPrimero 1\nvacia\n",
       [] { static_cast<void>(codigoDe(static_cast<Orden>(99))); }, 3,
       "listas-traza: error interno: no se busca en lista.h la definición de "
       "la operación\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::istringstream entrada(caso.entrada);
    std::ostringstream salida;
    std::ostringstream errores;
    int vistos = 0;
    const AlPaso alPaso = [&](const Paso&) {
      // The throw waits for the second step so that the first is already in the output, which the
      // last check of the loop needs. An empty std::function throws std::bad_function_call when
      // called, so it is tested first; the bad line case leaves it empty.
      if (++vistos == 2 && caso.alSegundo) {
        caso.alSegundo();
      }
    };
    // Starts at a value no case expects: if trazar threw, the assignment would not happen and the
    // status check would fail as well.
    int estado = -1;
    EXPECT_NO_THROW(estado =
                        trazar(entrada, "e.txt", salida, errores, {}, alPaso));
    EXPECT_EQ(estado, caso.estado);
    EXPECT_EQ(errores.str(), caso.errores);
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this line.
    EXPECT_EQ(salida.str().rfind("insPrimero(1)\n", 0), 0u) << salida.str();
  }
}

// Keeps the number of the line of every step it is given.
class Numeros : public Vista {
 public:
  // This view reads nothing but the number of the step, so it returns a default Detalle.
  Detalle necesita() const override { return {}; }
  void paso(const Paso& paso) override { vistos.push_back(paso.numero); }
  std::vector<long> vistos;
};

// Fed one line at a time, a run counts the lines its caller says count: a
// line that does not leaves its number to the next, and a bad one said at
// the keyboard leaves the session going.
TEST(CorridaTest, ALineThatDoesNotCountLeavesItsNumberToTheNext) {
  using Cuentan = Corrida::Cuentan;
  using Efecto = Corrida::Efecto;
  // efectos has one entry for each input line, while numeros has one only for each line that was a
  // step.
  struct Caso {
    const char* nombre;
    Cuentan cuentan;
    std::vector<Efecto> efectos;  // of the lines below, in turn
    std::vector<long> numeros;    // of the steps' lines
    std::string dicho;            // at the keyboard
  };
  // This local name hides the function lineas used by the tests above, so that function cannot be
  // called by its plain name in this test.
  const std::vector<std::string> lineas = {
      "insUltimo 1", "", "ayuda", "vacia 4", "# nota", "insUltimo 2"};
  const Caso casos[] = {
      {"every line",
       Cuentan::todas,
       {Efecto::paso, Efecto::blanca, Efecto::ayuda, Efecto::mala,
        Efecto::comentario, Efecto::paso},
       {1, 6},
       "listas-traza: línea 4: vacia no lleva argumento: «4»\n"},
      {"all but the bad",
       Cuentan::buenas,
       {Efecto::paso, Efecto::blanca, Efecto::ayuda, Efecto::mala,
        Efecto::comentario, Efecto::paso},
       {1, 5},
       "listas-traza: línea 4: vacia no lleva argumento: «4»\n"},
      {"a step or a comment",
       Cuentan::pasoOComentario,
       {Efecto::paso, Efecto::blanca, Efecto::ayuda, Efecto::mala,
        Efecto::comentario, Efecto::paso},
       {1, 3},
       "listas-traza: línea 2: vacia no lleva argumento: «4»\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Numeros numeros;
    // The run is handed pointers to views it does not own. The view and the streams are declared
    // before corrida, so they are destroyed after it.
    Vista* const vistas[] = {&numeros};
    std::ostringstream errores;
    std::ostringstream dicho;
    // In a session complaints go to the stream given as indicador, and errores stays empty to the
    // end. With an empty name the message says "línea 4" where a file would give its name and
    // number.
    Corrida corrida("", vistas, errores,
                    {.interactiva = true, .indicador = &dicho});
    std::vector<Efecto> efectos;
    for (const std::string& linea : lineas) {
      // dicho gathers all that the session writes, so its length is noted before each call and
      // only what that call added is compared.
      const std::size_t antes = dicho.str().size();
      efectos.push_back(corrida.linea(linea, caso.cuentan));
      if (efectos.back() == Efecto::mala) {
        EXPECT_EQ(dicho.str().substr(antes), caso.dicho);
      }
    }
    EXPECT_EQ(efectos, caso.efectos);
    EXPECT_EQ(numeros.vistos, caso.numeros);
    // A bad line corrected at the keyboard does not spoil the session: its final status is still
    // 0.
    EXPECT_EQ(corrida.terminar(), 0);
    EXPECT_EQ(errores.str(), "");
  }
}

// Outside a session a bad line ends the run: the lines after it are not
// applied, and the run gives status 2.
TEST(CorridaTest, OutsideASessionABadLineEndsTheRun) {
  Numeros numeros;
  Vista* const vistas[] = {&numeros};
  std::ostringstream errores;
  Corrida corrida("f.txt", vistas, errores);
  EXPECT_EQ(corrida.linea("insUltimo 1"), Corrida::Efecto::paso);
  EXPECT_EQ(corrida.linea("insUltimo x"), Corrida::Efecto::mala);
  EXPECT_TRUE(corrida.acabo());
  // Once the run has ended, even a valid line is answered with acabada and reaches no view, which
  // is why vistos below holds just the 1 of the first insertion.
  EXPECT_EQ(corrida.linea("insUltimo 2"), Corrida::Efecto::acabada);
  EXPECT_EQ(corrida.terminar(), 2);
  EXPECT_EQ(numeros.vistos, std::vector<long>{1});
  EXPECT_EQ(errores.str(),
            "listas-traza: f.txt:2: no es un número entero de -32768 a 32767: "
            "«x»\n");
}

TEST(TrazaTest, ALineOfExactlyTheLimitIsRead) {
  // The operation name and its space take 9 bytes, which leaves 4087 for the caption and makes a
  // line of exactly 4096. The line end is not counted in the limit.
  const std::string caption(4096 - std::string("imprimir ").size(), 'c');
  const Resultado r = trazarTexto("imprimir " + caption + "\n");
  EXPECT_EQ(r.estado, 0);
  // The list is empty, so the line after the caption holds a single space.
  EXPECT_NE(r.salida.find("\n" + caption + "\n \n"), std::string::npos);
}

// Random lines, valid and malformed, must end in status 0 or 2 with the
// matching error output, never in a crash.
TEST(TrazaTest, RandomInputEndsWithStatusZeroOrTwo) {
  // Besides the seven operations there are a comment mark, an empty name, which gives a blank line
  // or an argument standing alone, and borrar, which is not an operation.
  const std::vector<std::string> operaciones = {
      "insPrimero", "insUltimo", "exiOrden", "loBorramos", "loEncuentro",
      "vacia",      "imprimir",  "#",        "",           "borrar"};
  // Valid numbers, the values at and just past the limits, and malformed text are mixed. The null
  // character is built with a count, because a literal holding only it would convert to an empty
  // string.
  const std::vector<std::string> argumentos = {"",
                                               "0",
                                               "1",
                                               "-1",
                                               "2",
                                               "3",
                                               "32767",
                                               "-32768",
                                               "32768",
                                               "-",
                                               "+4",
                                               "1 2",
                                               "0x1",
                                               "abc",
                                               "  7  ",
                                               "\t-3",
                                               "\r",
                                               "¿ñ?",
                                               std::string(1, '\0'),
                                               "1e3"};
  // The seed is fixed, so a failure comes back on the next run with the same standard library.
  std::mt19937 gen(7);
  std::uniform_int_distribution<std::size_t> op(0, operaciones.size() - 1);
  std::uniform_int_distribution<std::size_t> arg(0, argumentos.size() - 1);
  // Inputs may be as short as one line. A run ends at its first bad line, so short inputs are the
  // ones with a fair chance of being valid throughout, which the count in completas needs.
  std::uniform_int_distribution<int> largo(1, 60);
  int completas = 0;
  for (int caso = 0; caso < 2000; ++caso) {
    std::string texto;
    const int n = largo(gen);
    for (int i = 0; i < n; ++i) {
      texto += operaciones[op(gen)] + " " + argumentos[arg(gen)] + "\n";
    }
    const Resultado r = trazarTexto(texto);
    // The assertions print the generated input, so a failing case can be copied and run by itself.
    ASSERT_TRUE(r.estado == 0 || r.estado == 2) << texto;
    if (r.estado == 0) {
      ++completas;
      ASSERT_EQ(r.errores, "") << texto;
    } else {
      ASSERT_EQ(r.errores.rfind("listas-traza: e.txt:", 0), 0u) << texto;
      // The first line break must be the last character: a refused input produces one message line
      // and no more.
      ASSERT_EQ(r.errores.find('\n'), r.errores.size() - 1) << texto;
    }
  }
  // The grammar above also produces inputs that are valid all through.
  EXPECT_GT(completas, 0);
}

TEST(TrazaProgramaTest, ReadsStandardInputWithoutArgumentOrWithDash) {
  // With no argument and with a dash the program reads standard input, and in both cases messages
  // name it as "-". The list holds C strings, so each turn builds its own std::string.
  for (const std::string argumentos : {"", "-"}) {
    SCOPED_TRACE(argumentos);
    const Resultado r = trazarPrograma(argumentos, "insPrimero 3\nvacia 4\n");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.salida.rfind("insPrimero(3)\n", 0), 0u);
    EXPECT_EQ(r.errores, "listas-traza: -:2: vacia no lleva argumento: «4»\n");
  }
}

TEST(TrazaProgramaTest, TracesAFileAndExitsWithZero) {
  // The arguments are given as shell text, so the path is quoted to remain one word.
  const Resultado r = trazarPrograma(citado(LISTAS_DEMO), "");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.errores, "");
  EXPECT_NE(
      r.salida.find(
          "loBorramos(7) -> [1|1], el 3.º nodo, el anterior al quitado\n"),
      std::string::npos);
}

TEST(TrazaProgramaTest, UnreadableFileOrBadUsageGivesStatusTwo) {
  // Held in a named object so that the folder lasts while the loop below runs the program on it.
  const CarpetaTemporal carpeta;
  const std::string dir = carpeta.camino().string();
  const struct {
    std::string argumentos;
    std::string errores;
  } casos[] = {
      {"/no/existe.txt",
       "listas-traza: /no/existe.txt: no se puede abrir: no existe el "
       "archivo o la carpeta\n"},
      {"'" + dir + "'",
       "listas-traza: " + dir +
           ":1: no se puede leer la entrada: es una carpeta\n"},
      {"a b", "listas-traza: sobran argumentos\n" + kUsoTraza},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    const Resultado r = trazarPrograma(caso.argumentos, "");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, caso.errores);
  }
}

TEST(TrazaProgramaTest, UnwritableOutputGivesStatusTwo) {
  // On Linux /dev/full can be opened, but every write to it fails with ENOSPC. The program must
  // therefore notice the failed write itself and not end with status 0; its message carries the
  // same reason as the errno case tested above.
  const Resultado r = trazarPrograma(citado(LISTAS_DEMO) + " > /dev/full", "");
  EXPECT_EQ(r.estado, 2);
  EXPECT_NE(r.errores.find("no queda espacio en el dispositivo"),
            std::string::npos)
      << r.errores;
}

}  // namespace
