// Tests of the page listas-traza --html writes: it parses as XML, holds one
// step per traced line with what each step did, shows the input as text, and
// is written whole or not at all.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frases.h"
#include "proceso.h"
#include "traza.h"
#include "vista_html.h"

namespace {

// The steps of `entrada` as listas-traza --html keeps them.
std::vector<Paso> pasosDe(std::istream& entrada,
                          const Opciones& opciones = {}) {
  std::ostringstream salida;
  std::ostringstream errores;
  std::vector<Paso> pasos;
  EXPECT_EQ(trazar(entrada, "prueba", salida, errores, opciones,
                   [&pasos](const Paso& p) { pasos.push_back(p); }),
            0)
      << errores.str();
  return pasos;
}

// The page of `texto` as trazar and paginaHtml make it.
std::string paginaDe(const std::string& texto) {
  std::istringstream entrada(texto);
  return paginaHtml(pasosDe(entrada), "prueba");
}

// The page of examples/demo.txt.
std::string paginaDemo() {
  std::ifstream demo(LISTAS_DEMO, std::ios::binary);
  EXPECT_TRUE(demo);
  return paginaHtml(pasosDe(demo), "demo.txt");
}

// XPath of the drawing of the chain after step `paso` (from 1), or before
// it.
std::string dibujoDe(int paso, bool antes = false) {
  return "//h:section[@id='paso-" + std::to_string(paso) +
         "']/h:noscript/s:svg[contains(@class, '" +
         (antes ? "antes" : "despues") + "')]";
}

// An attribute of `n`, or "" when it has none.
std::string atributo(xmlNodePtr n, const char* nombre) {
  xmlChar* v = xmlGetProp(n, BAD_CAST nombre);
  const std::string texto(v != nullptr ? reinterpret_cast<const char*>(v) : "");
  xmlFree(v);
  return texto;
}

// A page parsed as strict XML, with the XHTML namespace as h: and the SVG
// one as s: for its queries. It owns the parsed document.
class Documento {
 public:
  explicit Documento(const std::string& pagina) {
    xmlSetGenericErrorFunc(&errores, &Documento::anotar);
    doc = xmlReadMemory(pagina.data(), static_cast<int>(pagina.size()),
                        "pagina.html", nullptr, XML_PARSE_NONET);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    if (doc != nullptr) {
      ctx = xmlXPathNewContext(doc);
      xmlXPathRegisterNs(ctx, BAD_CAST "h",
                         BAD_CAST "http://www.w3.org/1999/xhtml");
      xmlXPathRegisterNs(ctx, BAD_CAST "s",
                         BAD_CAST "http://www.w3.org/2000/svg");
    }
  }
  ~Documento() {
    if (ctx != nullptr) {
      xmlXPathFreeContext(ctx);
    }
    if (doc != nullptr) {
      xmlFreeDoc(doc);
    }
  }
  Documento(const Documento&) = delete;
  Documento& operator=(const Documento&) = delete;

  bool valido() const { return doc != nullptr && errores.empty(); }
  const std::string& mensajes() const { return errores; }

  // The text of every node `xpath` selects, from `desde` (the whole
  // document when null).
  std::vector<std::string> textos(const std::string& xpath,
                                  xmlNodePtr desde = nullptr) const {
    std::vector<std::string> v;
    for (xmlNodePtr n : nodos(xpath, desde)) {
      xmlChar* t = xmlNodeGetContent(n);
      v.emplace_back(t != nullptr ? reinterpret_cast<const char*>(t) : "");
      xmlFree(t);
    }
    return v;
  }

  std::vector<xmlNodePtr> nodos(const std::string& xpath,
                                xmlNodePtr desde = nullptr) const {
    std::vector<xmlNodePtr> v;
    if (ctx == nullptr) {
      return v;
    }
    ctx->node = desde != nullptr ? desde : xmlDocGetRootElement(doc);
    xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), ctx);
    EXPECT_NE(r, nullptr) << xpath;
    if (r != nullptr && r->nodesetval != nullptr) {
      for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
        v.push_back(r->nodesetval->nodeTab[i]);
      }
    }
    xmlXPathFreeObject(r);
    return v;
  }

 private:
  static void anotar(void* destino, const char* formato, ...) {
    static_cast<std::string*>(destino)->append(formato);
  }

  xmlDocPtr doc = nullptr;
  xmlXPathContextPtr ctx = nullptr;
  std::string errores;
};

// The nodes of one step's drawing after it as "info|cuenta", in chain
// order.
std::vector<std::string> valores(const Documento& d, xmlNodePtr paso) {
  std::vector<std::string> v;
  for (xmlNodePtr g : d.nodos("h:noscript/s:svg[contains(@class, "
                              "'despues')]/s:g[starts-with(@class, "
                              "'n ')]",
                              paso)) {
    const std::vector<std::string> t = d.textos("s:text", g);
    v.push_back(t.size() >= 2 ? t[0] + "|" + t[1] : "?");
  }
  return v;
}

// Where one step draws q: the node's place, or 0 for "q = null".
int posicionDeQ(const Documento& d, xmlNodePtr paso) {
  const std::vector<xmlNodePtr> q = d.nodos(
      "h:noscript/s:svg[contains(@class, 'despues')]/s:g[starts-with(@class, "
      "'q ')]",
      paso);
  if (q.empty()) {
    return d.textos(
                "h:noscript/s:svg[contains(@class, "
                "'despues')]/s:text[@class='qnulo']",
                paso)
                       .size() == 1
               ? 0
               : -1;
  }
  xmlChar* clase = xmlGetProp(q.front(), BAD_CAST "class");
  const std::string c(reinterpret_cast<const char*>(clase));
  xmlFree(clase);
  return std::stoi(c.substr(c.find(" s") + 2)) + 1;
}

struct PasoEsperado {
  std::string operacion;
  std::string resultado;  // empty for the operations that give none
  std::vector<std::string> nodos;
  int q;
};

TEST(PaginaTest, DemoPageHoldsEveryStepInOrder) {
  const Documento d(paginaDemo());
  ASSERT_TRUE(d.valido()) << d.mensajes();

  const std::vector<std::string> tres = {"3|1", "2|1", "1|1"};
  const std::vector<std::string> seis = {"3|1", "2|1", "1|1",
                                         "7|1", "8|1", "9|1"};
  const std::vector<std::string> cinco = {"3|1", "2|1", "1|1", "8|1", "9|1"};
  const std::string falso = "FALSE (no estaba: se enlaza un nodo nuevo)";
  const std::string cierto = "TRUE (ya estaba: sube su cuenta)";
  const std::vector<std::string> ocho = {"0|1", "3|1", "2|1", "1|1",
                                         "7|1", "8|2", "9|2", "11|1"};
  const PasoEsperado esperados[] = {
      {"insPrimero(1)", "", {"1|1"}, 0},
      {"insPrimero(2)", "", {"2|1", "1|1"}, 0},
      {"insPrimero(3)", "", tres, 0},
      {"imprimir(\"objeto l1, insPrimero(), insertamos {frente}\")", "", tres,
       0},
      {"insUltimo(7)", "", {"3|1", "2|1", "1|1", "7|1"}, 3},
      {"insUltimo(8)", "", {"3|1", "2|1", "1|1", "7|1", "8|1"}, 4},
      {"insUltimo(9)", "", seis, 5},
      {"imprimir(\"objeto l1, insUltimo(), agregamos {fondon}\")", "", seis, 5},
      {"loBorramos(7)", "[1|1], el 3.º nodo, el anterior al quitado", cinco, 3},
      {"imprimir(\"objeto l1, loBorramos(7), queda:\")", "", cinco, 3},
      {"exiOrden(0)", falso, {"0|1", "3|1", "2|1", "1|1", "8|1", "9|1"}, 4},
      {"exiOrden(7)",
       falso,
       {"0|1", "3|1", "2|1", "1|1", "7|1", "8|1", "9|1"},
       4},
      {"exiOrden(8)",
       cierto,
       {"0|1", "3|1", "2|1", "1|1", "7|1", "8|2", "9|1"},
       4},
      {"exiOrden(9)",
       cierto,
       {"0|1", "3|1", "2|1", "1|1", "7|1", "8|2", "9|2"},
       4},
      {"exiOrden(11)", falso, ocho, 4},
      {"imprimir(\"objeto l1, exiOrden(), procesamos {pruord}\")", "", ocho, 4},
  };
  const std::vector<xmlNodePtr> secciones =
      d.nodos("//h:section[@class='paso']");
  ASSERT_EQ(secciones.size(), std::size(esperados));
  ASSERT_EQ(d.textos("//h:nav[@id='indice']//h:a").size(),
            std::size(esperados));
  for (std::size_t i = 0; i < secciones.size(); ++i) {
    const PasoEsperado& e = esperados[i];
    SCOPED_TRACE("paso " + std::to_string(i + 1) + ": " + e.operacion);
    xmlNodePtr s = secciones[i];
    xmlChar* id = xmlGetProp(s, BAD_CAST "id");
    EXPECT_EQ(reinterpret_cast<const char*>(id),
              "paso-" + std::to_string(i + 1));
    xmlFree(id);
    EXPECT_EQ(d.textos(".//h:code[@class='operacion']", s),
              std::vector<std::string>{e.operacion});
    const std::vector<std::string> r =
        d.textos(".//h:strong[@class='resultado']", s);
    EXPECT_EQ(r, e.resultado.empty() ? std::vector<std::string>{}
                                     : std::vector<std::string>{e.resultado});
    EXPECT_EQ(valores(d, s), e.nodos);
    EXPECT_EQ(posicionDeQ(d, s), e.q);
  }
  // The report's lines, under the drawing of the step that printed them.
  EXPECT_EQ(d.textos("//h:section[@id='paso-10']//h:pre[@class='impreso']"),
            std::vector<std::string>{"objeto l1, loBorramos(7), queda:\n"
                                     "3(1), 2(1), 1(1), 8(1), 9(1),  \n"});
}

TEST(PaginaTest, MarksWhatEachStepChanged) {
  const Documento d(paginaDe(
      "insUltimo 1\ninsUltimo 2\ninsUltimo 3\nexiOrden 2\nloBorramos 3\n"
      "loEncuentro 2\n"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const auto marcas = [&](int paso, const std::string& clase) {
    return d.textos("//h:section[@id='paso-" + std::to_string(paso) +
                    "']//s:g[contains(concat(' ', @class, ' '), ' " + clase +
                    " ')]/s:text[1]");
  };
  const std::vector<std::string> ninguna;
  EXPECT_EQ(marcas(3, "nuevo"), std::vector<std::string>{"3"});
  EXPECT_EQ(marcas(4, "subida"), std::vector<std::string>{"2"});
  EXPECT_EQ(marcas(4, "nuevo"), ninguna);
  EXPECT_EQ(marcas(5, "quitado"), std::vector<std::string>{"3"});
  EXPECT_EQ(marcas(5, "dado"), std::vector<std::string>{"2"});
  EXPECT_EQ(marcas(6, "dado"), std::vector<std::string>{"2"});
  // The rewired link: after the second node when 3 is appended, after the
  // second when it is removed, none when only a count rises.
  const auto enlace = [&](int paso) {
    return d
        .nodos("//h:section[@id='paso-" + std::to_string(paso) +
               "']//s:g[starts-with(@class, 'enlace ')]")
        .size();
  };
  EXPECT_EQ(enlace(3), 1u);
  EXPECT_EQ(enlace(4), 0u);
  EXPECT_EQ(enlace(5), 1u);
  EXPECT_EQ(
      d.textos("//h:section[@id='paso-1']//s:path[@class='cambio']").size(),
      1u);  // raiz, on the first insertion
}

int huecoDe(xmlNodePtr g);

// The place, on the chain before a step, of the node in slot `hueco` of
// that drawing: what its data-l says, 0 for the null mark, -1 for none.
int lugarEnAntes(const Documento& d, int paso, int hueco) {
  const std::string antes = dibujoDe(paso, true);
  const std::string clase = " s" + std::to_string(hueco);
  if (!d.nodos(antes + "/s:g[starts-with(@class, 'nulo ') and " +
               "substring(@class, string-length(@class) - " +
               std::to_string(clase.size() - 1) + ") = '" + clase + "']")
           .empty()) {
    return 0;
  }
  const std::vector<xmlNodePtr> g =
      d.nodos(antes + "/s:g[starts-with(@class, 'n ') and substring(@class, " +
              "string-length(@class) - " + std::to_string(clase.size() - 1) +
              ") = '" + clase + "']");
  return g.size() == 1 ? std::stoi(atributo(g[0], "data-l")) : -1;
}

// One pointer of a frame, as the page draws it: the place of its node on
// the chain before (0 for null), from the shared piece it uses.
struct Puntero {
  std::string pieza;  // "pp", "pp1", "pp2" or "pq"; "nq", "np2" for null
  int lugar;

  bool operator==(const Puntero&) const = default;
};

void PrintTo(const Puntero& p, std::ostream* salida) {
  *salida << p.pieza << "@" << p.lugar;
}

struct MarcosEsperados {
  const char* nombre;
  std::string entrada;
  int paso;
  std::vector<std::vector<Puntero>> marcos;
  std::vector<std::string> frases;  // the first and the last
};

void PrintTo(const MarcosEsperados& caso, std::ostream* salida) {
  *salida << caso.nombre;
}

class MarcosTest : public ::testing::TestWithParam<MarcosEsperados> {};

// Each frame of a walk is one group of pointers on the chain before the
// step, in order, with its sentence listed in the same order.
TEST_P(MarcosTest, FramesStandInOrderOnTheChainBefore) {
  const MarcosEsperados& e = GetParam();
  const Documento d(e.entrada.empty() ? paginaDemo() : paginaDe(e.entrada));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const std::vector<xmlNodePtr> marcos =
      d.nodos(dibujoDe(e.paso, true) + "/s:g[@class='marco']");
  ASSERT_EQ(marcos.size(), e.marcos.size());
  for (std::size_t i = 0; i < marcos.size(); ++i) {
    SCOPED_TRACE("vuelta " + std::to_string(i + 1));
    std::vector<Puntero> punteros;
    for (xmlNodePtr u : d.nodos("s:use", marcos[i])) {
      const std::string clase = atributo(u, "class");
      punteros.push_back(
          {atributo(u, "href").substr(1),
           clase.empty()
               ? 0
               : lugarEnAntes(d, e.paso, std::stoi(clase.substr(1)))});
    }
    EXPECT_EQ(punteros, e.marcos[i]);
  }
  const std::vector<std::string> frases =
      d.textos("//h:section[@id='paso-" + std::to_string(e.paso) +
               "']/h:ol[@class='marcos']/h:li");
  ASSERT_EQ(frases.size(), e.marcos.size());
  for (std::size_t i = 0; i < frases.size(); ++i) {
    EXPECT_EQ(frases[i].rfind("Vuelta " + std::to_string(i + 1) + ": ", 0), 0u)
        << frases[i];
  }
  EXPECT_EQ(frases.front(), e.frases.front());
  EXPECT_EQ(frases.back(), e.frases.back());
}

INSTANTIATE_TEST_SUITE_P(
    Recorridos, MarcosTest,
    ::testing::Values(
        MarcosEsperados{"loBorramos7EnLaDemo",
                        "",
                        9,
                        {{{"pp", 1}, {"pq", 5}},
                         {{"pp", 2}, {"pq", 1}},
                         {{"pp", 3}, {"pq", 2}},
                         {{"pp", 4}, {"pq", 3}}},
                        {"Vuelta 1: p en el 1.º nodo, q en el 5.º nodo — 3 ≠ "
                         "7: q = p, p avanza",
                         "Vuelta 4: p en el 4.º nodo, q en el 3.º nodo — 7 = "
                         "7: la búsqueda se detiene en p"}},
        MarcosEsperados{
            "exiOrden7EnLaDemo",
            "",
            12,
            {{{"pp1", 1}, {"np2", 0}, {"pq", 4}},
             {{"pp1", 2}, {"pp2", 1}, {"pq", 4}},
             {{"pp1", 3}, {"pp2", 2}, {"pq", 4}},
             {{"pp1", 4}, {"pp2", 3}, {"pq", 4}},
             {{"pp1", 5}, {"pp2", 4}, {"pq", 4}}},
            {"Vuelta 1: p1 en el 1.º nodo, p2 es null, q en el 4.º "
             "nodo — 0 < 7 y p1 tiene siguiente: p2 = p1, p1 avanza",
             "Vuelta 5: p1 en el 5.º nodo, p2 en el 4.º nodo, q en "
             "el 4.º nodo — 8 > 7: se detiene en p1"}},
        // Off the end, p stands under the null mark.
        MarcosEsperados{"loEncuentroSinHallarlo",
                        "insUltimo 1\ninsUltimo 2\nloEncuentro 5\n",
                        3,
                        {{{"pp", 1}, {"pq", 1}},
                         {{"pp", 2}, {"pq", 1}},
                         {{"pp", 0}, {"pq", 2}}},
                        {"Vuelta 1: p en el 1.º nodo, q en el 1.º nodo — 1 ≠ "
                         "5: q = p, p avanza",
                         "Vuelta 3: p es null, q en el 2.º nodo — p es null: "
                         "ningún nodo tiene 5"}},
        MarcosEsperados{"loEncuentroEnUnaListaVacia",
                        "loEncuentro 5\n",
                        1,
                        {{{"pp", 0}, {"nq", 0}}},
                        {"Vuelta 1: p es null, q es null — p es null: ningún "
                         "nodo tiene 5",
                         "Vuelta 1: p es null, q es null — p es null: ningún "
                         "nodo tiene 5"}}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// Steps without a walk list no frames, but still draw the chain before.
TEST(PaginaTest, StepsWithoutAWalkHaveNoFrames) {
  const Documento d(paginaDemo());
  ASSERT_TRUE(d.valido()) << d.mensajes();
  for (const int paso : {1, 4, 11}) {  // insPrimero, imprimir, exiOrden(0)
    SCOPED_TRACE(paso);
    EXPECT_EQ(d.nodos("//h:section[@id='paso-" + std::to_string(paso) +
                      "']//h:ol[@class='marcos']")
                  .size(),
              0u);
    EXPECT_EQ(d.nodos(dibujoDe(paso, true)).size(), 1u);
  }
}

// A walk over a chain longer than the drawing keeps only the frames whose
// first pointer stands on a drawn node (or on null), each run of the others
// as one mark, so a page grows with the nodes drawn, not with the chain.
TEST(PaginaTest, FramesOnNodesLeftOutOfTheDrawingStandAsOneMark) {
  std::string texto;
  for (int i = 1; i <= 100; ++i) {
    texto += "insUltimo " + std::to_string(i) + "\n";
  }
  texto += "loEncuentro 999\n";
  std::istringstream entrada(texto);
  Opciones opciones;
  opciones.nodos = 10;
  const Documento d(paginaHtml(pasosDe(entrada, opciones), "prueba"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const std::string ol = "//h:section[@id='paso-101']//h:ol[@class='marcos']";
  const std::vector<xmlNodePtr> lista = d.nodos(ol);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(atributo(lista[0], "data-vueltas"), "101");  // 100 nodes and null
  const std::vector<xmlNodePtr> vistas = d.nodos(ol + "/h:li[@data-vuelta]");
  const std::vector<std::string> marcas =
      d.textos(ol + "/h:li[@class='elididas']");
  ASSERT_EQ(marcas.size(), 1u);
  // The frames drawn, and those the mark stands for, are the whole walk.
  const std::string cuenta = marcas[0].substr(marcas[0].find(' ') + 1);
  EXPECT_EQ(vistas.size() + std::stoul(cuenta), 101u) << marcas[0];
  EXPECT_LE(vistas.size(), 12u);
  EXPECT_EQ(atributo(vistas.back(), "data-vuelta"), "101");
  EXPECT_EQ(d.nodos(dibujoDe(101, true) + "/s:g[@class='marco']").size(),
            vistas.size());
}
// The comment lines right above an operation stand above it, lines and
// all, as text.
TEST(PaginaTest, ShowsEachStepsCaption) {
  const Documento demo(paginaDemo());
  ASSERT_TRUE(demo.valido()) << demo.mensajes();
  const std::map<int, std::string> leyendas = {
      {1, "frente: 1, 2, 3 go in front one by one."},
      {5, "fondon: 7, 8, 9 are appended; watch where q is left."},
      {9, "The search passes 3, 2 and 1, so 7 is unlinked behind node 1."},
      {11, "pruord: ordered insertion on a chain that is not sorted."},
  };
  for (int paso = 1; paso <= 16; ++paso) {
    SCOPED_TRACE(paso);
    const auto l = leyendas.find(paso);
    EXPECT_EQ(demo.textos("//h:section[@id='paso-" + std::to_string(paso) +
                          "']/h:p[@class='comentario']"),
              l == leyendas.end() ? std::vector<std::string>{}
                                  : std::vector<std::string>{l->second});
  }
  const Documento d(paginaDe(
      "# uno <b>dos</b>\n#  & tres ]]>\ninsPrimero 1\ninsPrimero 2\n"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const std::vector<xmlNodePtr> p =
      d.nodos("//h:section[@id='paso-1']/h:p[@class='comentario']");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(d.textos(".", p[0]),
            std::vector<std::string>{"uno <b>dos</b>\n& tres ]]>"});
  EXPECT_EQ(d.nodos("//h:b").size(), 0u);
  // It stands above the operation.
  EXPECT_EQ(
      d.nodos("//h:section[@id='paso-1']/*[1][@class='comentario']").size(),
      1u);
  EXPECT_EQ(
      d.nodos("//h:section[@id='paso-2']/h:p[@class='comentario']").size(), 0u);
}

struct Prediccion {
  const char* nombre;
  std::string entrada;
  int paso;
  // The data the page writes; "-" for none.
  std::string q;
  std::string resultado;
  std::string dado;
};

void PrintTo(const Prediccion& caso, std::ostream* salida) {
  *salida << caso.nombre;
}

class PrediccionTest : public ::testing::TestWithParam<Prediccion> {};

// What a learner predicting a step must answer, given as places on the
// chain before it, where the learner clicks; the node named is drawn there.
TEST_P(PrediccionTest, GivesTheAnswersOnTheChainBefore) {
  const Prediccion& e = GetParam();
  const Documento d(e.entrada.empty() ? paginaDemo() : paginaDe(e.entrada));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const std::vector<xmlNodePtr> s =
      d.nodos("//h:section[@id='paso-" + std::to_string(e.paso) + "']");
  ASSERT_EQ(s.size(), 1u);
  const auto dato = [&](const char* nombre) {
    return xmlHasProp(s[0], BAD_CAST nombre) == nullptr
               ? std::string("-")
               : atributo(s[0], nombre);
  };
  EXPECT_EQ(dato("data-prever-q"), e.q);
  EXPECT_EQ(dato("data-prever-resultado"), e.resultado);
  EXPECT_EQ(dato("data-prever-dado"), e.dado);
  for (const std::string& lugar : {e.q, e.dado}) {
    if (lugar != "-" && lugar != "null") {
      EXPECT_EQ(
          d.nodos(dibujoDe(e.paso, true) + "/s:g[@data-l='" + lugar + "']")
              .size(),
          1u)
          << lugar;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, PrediccionTest,
    ::testing::Values(
        // q ends on the 3rd node, which was the 3rd before too.
        Prediccion{"loBorramos7", "", 9, "3", "-", "3"},
        // A node linked in front: q's node was the 3rd before, the 4th now.
        Prediccion{"exiOrden0", "", 11, "3", "FALSE", "-"},
        Prediccion{"exiOrden8", "", 13, "4", "TRUE", "-"},
        Prediccion{"insUltimo7", "", 5, "3", "-", "-"},
        Prediccion{"insPrimero1", "", 1, "null", "-", "-"},
        Prediccion{"imprimir", "", 4, "null", "-", "-"},
        // q stood on the node released: it ends on null.
        Prediccion{"loBorramosDelNodoDeQ",
                   "insUltimo 1\ninsUltimo 2\nloBorramos 1\n", 3, "null", "-",
                   "null"},
        Prediccion{"loEncuentroSinHallarlo",
                   "insUltimo 1\ninsUltimo 2\nloEncuentro 5\n", 3, "2", "-",
                   "null"},
        Prediccion{"vacia", "insPrimero 4\nvacia\n", 2, "null", "-", "-"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// After a step that moved q, the page draws where q stood, faintly and
// named, on that node if it is still there.
TEST(PaginaTest, DrawsWhereQStoodWhenItMoved) {
  const Documento d(paginaDemo());
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const auto antes = [&](int paso) {
    std::vector<std::string> v;
    for (xmlNodePtr g : d.nodos(dibujoDe(paso) + "/s:g[starts-with(@class, "
                                                 "'qantes ')]")) {
      const int hueco = huecoDe(g);
      v.push_back(d.textos("s:text", g).at(0) + "@" + std::to_string(hueco));
    }
    return v;
  };
  // loBorramos(7): q from the 5th node, now the 4th, to the 3rd.
  EXPECT_EQ(antes(9), std::vector<std::string>{"q antes@3"});
  EXPECT_EQ(antes(6), std::vector<std::string>{"q antes@2"});  // insUltimo(8)
  EXPECT_EQ(antes(5), std::vector<std::string>{});             // from null
  EXPECT_EQ(antes(11), std::vector<std::string>{});            // the same node
}

// The slot a drawing's group stands in, from its class "... sK".
int huecoDe(xmlNodePtr g) {
  xmlChar* clase = xmlGetProp(g, BAD_CAST "class");
  const std::string c(reinterpret_cast<const char*>(clase));
  xmlFree(clase);
  return std::stoi(c.substr(c.rfind(" s") + 2));
}

// The count a mark of left-out nodes gives, "… 1.234 nodos …", or -1.
long cuentaDeMarca(const std::string& marca) {
  long cuenta = 0;
  bool cifras = false;
  for (const char c : marca) {
    if (c >= '0' && c <= '9') {
      cuenta = cuenta * 10 + (c - '0');
      cifras = true;
    }
  }
  return cifras && marca.starts_with("… ") && marca.ends_with(" …") ? cuenta
                                                                    : -1;
}

struct CadenaLarga {
  int nodos;              // the drawing limit; 0 draws every node
  std::size_t dibujados;  // the nodes the page must draw of the 100
};

// Names a case by its limit: GoogleTest would otherwise print its bytes,
// padding and all.
void PrintTo(const CadenaLarga& caso, std::ostream* salida) {
  *salida << "--nodos " << caso.nodos;
}

class CadenaLargaTest : public ::testing::TestWithParam<CadenaLarga> {};

// 100 nodes whose values are their places, then a search and a removal
// in the middle: the page draws the nodes the step keeps, one mark in the
// slot of each run left out with that run's count, and q and the rewired
// link on the slots of their nodes.
TEST_P(CadenaLargaTest, DrawsTheNodesKeptAndOneMarkPerRunLeftOut) {
  std::string texto;
  for (int i = 1; i <= 100; ++i) {
    texto += "insUltimo " + std::to_string(i) + "\n";
  }
  texto += "loEncuentro 50\nloBorramos 70\n";
  std::istringstream entrada(texto);
  Opciones opciones;
  opciones.nodos = GetParam().nodos;
  const std::vector<Paso> pasos = pasosDe(entrada, opciones);
  ASSERT_EQ(pasos.size(), 102u);
  const Documento d(paginaHtml(pasos, "prueba"));
  ASSERT_TRUE(d.valido()) << d.mensajes();

  for (const std::size_t numero : {101u, 102u}) {
    const Paso& p = pasos[numero - 1];
    for (const bool antes : {false, true}) {
      SCOPED_TRACE("paso " + std::to_string(numero) +
                   (antes ? ", antes" : ", después"));
      const std::string dibujo = dibujoDe(static_cast<int>(numero), antes);
      const int largo = antes ? p.largoAntes : p.largo;
      // Before the step the nodes' values are their places; after the
      // removal, the node now at a place past the removed one holds the
      // value of the next place.
      const auto lugarDe = [&](int valor) {
        return !antes && p.quitado && valor > p.quitado->posicion ? valor - 1
                                                                  : valor;
      };
      EXPECT_EQ(d.textos(dibujo + "/s:title")
                    .at(0)
                    .find("adena de " + std::to_string(largo) + " nodos"),
                antes ? std::string("Antes del paso: c").size() : 1u);
      // Walks the slots in order, keeping the place in the chain: a node
      // stands right after the place reached, a mark moves it on by its
      // count, and two marks never stand together.
      const std::vector<xmlNodePtr> grupos =
          d.nodos(dibujo +
                  "/s:g[starts-with(@class, 'n ') or "
                  "starts-with(@class, 'elididos ')]");
      std::map<int, int> posicionEnHueco;  // slot -> place of its node
      int posicion = 0;
      std::size_t dibujados = 0;
      std::size_t marcas = 0;
      bool marcaAntes = false;
      for (std::size_t i = 0; i < grupos.size(); ++i) {
        ASSERT_EQ(huecoDe(grupos[i]), static_cast<int>(i));
        const std::vector<std::string> t = d.textos("s:text", grupos[i]);
        ASSERT_FALSE(t.empty());
        if (d.nodos("self::s:g[starts-with(@class, 'elididos ')]", grupos[i])
                .empty()) {
          const int lugar = lugarDe(std::stoi(t[0]));
          EXPECT_EQ(lugar, posicion + 1) << "slot " << i;
          // A node before the step names its place, for the learner's
          // clicks.
          EXPECT_EQ(atributo(grupos[i], "data-l"),
                    antes ? std::to_string(lugar) : "");
          posicion = lugar;
          posicionEnHueco[static_cast<int>(i)] = lugar;
          ++dibujados;
          marcaAntes = false;
        } else {
          const long cuenta = cuentaDeMarca(t[0]);
          EXPECT_GT(cuenta, 0) << t[0];
          EXPECT_FALSE(marcaAntes) << "slot " << i;
          EXPECT_EQ(t[0], marcaElididos(static_cast<int>(cuenta)));
          posicion += static_cast<int>(cuenta);
          ++marcas;
          marcaAntes = true;
        }
      }
      EXPECT_EQ(posicion, largo);
      EXPECT_EQ(dibujados, std::min(GetParam().dibujados,
                                    static_cast<std::size_t>(largo)));
      if (GetParam().nodos == 0) {
        EXPECT_EQ(marcas, 0u);
      } else {
        EXPECT_GT(marcas, 0u);
      }
      // The null mark takes the slot after the last one.
      const std::vector<xmlNodePtr> nulo =
          d.nodos(dibujo + "/s:g[starts-with(@class, 'nulo ')]");
      ASSERT_EQ(nulo.size(), 1u);
      EXPECT_EQ(huecoDe(nulo[0]), static_cast<int>(grupos.size()));
      if (antes) {
        // q as it stood, on its node.
        const std::vector<xmlNodePtr> q =
            d.nodos(dibujo + "/s:use[starts-with(@class, 'qfija s')]");
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(posicionEnHueco[huecoDe(q[0])], p.posicionQAntes);
        continue;
      }
      const std::vector<xmlNodePtr> q =
          d.nodos(dibujo + "/s:g[starts-with(@class, 'q ')]");
      ASSERT_EQ(q.size(), 1u);
      EXPECT_EQ(posicionEnHueco[huecoDe(q[0])], p.posicionQ);
      const std::vector<xmlNodePtr> enlace =
          d.nodos(dibujo + "/s:g[starts-with(@class, 'enlace ')]");
      if (p.enlace > 0) {
        ASSERT_EQ(enlace.size(), 1u);
        EXPECT_EQ(posicionEnHueco[huecoDe(enlace[0])], p.enlace);
        // It leads to the node now in the removed one's place, in the next
        // slot.
        EXPECT_EQ(posicionEnHueco[huecoDe(enlace[0]) + 1], *p.enlace + 1);
      } else {
        EXPECT_EQ(enlace.size(), 0u);
      }
    }
  }
  EXPECT_GT(pasos[101].enlace, 0);  // the removal rewires a link
}

INSTANTIATE_TEST_SUITE_P(Limites, CadenaLargaTest,
                         ::testing::Values(CadenaLarga{40, 40},
                                           CadenaLarga{6, 6},
                                           CadenaLarga{0, 100}),
                         [](const auto& caso) {
                           return "nodos" + std::to_string(caso.param.nodos);
                         });

struct LineaHostil {
  const char* nombre;
  std::string linea;
  std::string mostrada;  // the line as the page shows it
};

TEST(PaginaTest, ShowsInputAsTextAndRunsNothingFromIt) {
  const LineaHostil casos[] = {
      {"script", "imprimir <script>alert(1)</script>",
       "imprimir <script>alert(1)</script>"},
      {"closing svg", "imprimir </svg><img src=x onerror=alert(1)>",
       "imprimir </svg><img src=x onerror=alert(1)>"},
      {"quotes and entities", "imprimir \"a\" 'b' &amp; &#60; ]]> <!--",
       "imprimir \"a\" 'b' &amp; &#60; ]]> <!--"},
      {"CDATA end and script end", "imprimir //]]></script><b>x</b>",
       "imprimir //]]></script><b>x</b>"},
      {"bytes that are not UTF-8", "imprimir a\xff\xc3(\x01z",
       "imprimir a\xEF\xBF\xBD\xEF\xBF\xBD(\xEF\xBF\xBDz"},
      {"UTF-8 kept", "imprimir ñandú ≠ 𝄞", "imprimir ñandú ≠ 𝄞"},
  };
  for (const LineaHostil& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Documento d(paginaDe("insPrimero 1\n" + caso.linea + "\n"));
    ASSERT_TRUE(d.valido()) << d.mensajes();
    EXPECT_EQ(d.textos("//h:section[@id='paso-2']//h:code[@class='linea']"),
              std::vector<std::string>{caso.mostrada});
    // The page's own script is the only one, and no input made elements.
    EXPECT_EQ(d.nodos("//h:script").size(), 1u);
    EXPECT_EQ(d.nodos("//*[local-name()='img' or local-name()='b' or "
                      "@onerror or @src]")
                  .size(),
              0u);
    const std::vector<std::string> impreso =
        d.textos("//h:pre[@class='impreso']");
    ASSERT_EQ(impreso.size(), 1u);
    EXPECT_EQ(impreso[0].substr(0, impreso[0].find('\n')),
              caso.mostrada.substr(std::string("imprimir ").size()));
  }
}

TEST(PaginaTest, EmptyInputGivesAPageWithoutSteps) {
  const Documento d(paginaDe("# nada\n"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  EXPECT_EQ(d.nodos("//h:section").size(), 0u);
}

// The page's size grows with the nodes drawn, not faster.
TEST(PaginaTest, SizeGrowsLinearlyWithNodesDrawn) {
  const auto tamano = [](int nodos, int pasos) {
    std::string texto;
    for (int i = 0; i < nodos; ++i) {
      texto += "insUltimo " + std::to_string(i) + "\n";
    }
    for (int i = 0; i < pasos; ++i) {
      texto += "loEncuentro " + std::to_string(i % nodos) + "\n";
    }
    return static_cast<double>(paginaDe(texto).size());
  };
  const double base = tamano(50, 200);
  const double doble = tamano(50, 400);
  const double ancha = tamano(100, 200);
  // Twice the steps over the same chain: at most twice the size.
  EXPECT_LT(doble / base, 2.05);
  // Each node drawn costs a bounded number of bytes, frames and all: each
  // step draws the 50 nodes before it and the 50 after.
  EXPECT_LT((doble - base) / (200.0 * 100), 160.0);
  EXPECT_LT(ancha / base, 2.2);
}

// Runs listas-traza in `dir` with the given arguments and standard input,
// after the shell commands `antes`. What it writes on its standard output and
// error is kept elsewhere, so `dir` holds only what the program made.
Resultado trazarEn(const CarpetaTemporal& dir, const std::string& argumentos,
                   const std::string& entrada, const std::string& antes = "") {
  return ejecutar("cd " + citado(dir.camino().string()) + " && " + antes +
                      citado(LISTAS_TRAZA) + " " + argumentos,
                  entrada);
}

std::set<std::string> archivos(const CarpetaTemporal& dir) {
  std::set<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(dir.camino())) {
    v.insert(e.path().filename().string());
  }
  return v;
}

TEST(PaginaProgramaTest, WritesThePageAndTheSameTextTrace) {
  const CarpetaTemporal dir;
  const std::string demo = std::string("'") + LISTAS_DEMO + "'";
  const Resultado solo = trazarEn(dir, demo, "");
  const Resultado con = trazarEn(dir, "--html demo.html " + demo, "");
  EXPECT_EQ(con.estado, 0);
  EXPECT_EQ(con.errores, "");
  EXPECT_EQ(con.salida, solo.salida);
  EXPECT_EQ(archivos(dir), std::set<std::string>{"demo.html"});
  const Documento d(leer(dir / "demo.html"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  EXPECT_EQ(d.nodos("//h:section[@class='paso']").size(), 16u);
  // The page is readable like any new file, not private to its writer.
  EXPECT_NE(std::filesystem::status(dir / "demo.html").permissions() &
                std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}

TEST(PaginaProgramaTest, ABadLineLeavesNoPageAndAnOldOneUntouched) {
  for (const bool habia : {false, true}) {
    SCOPED_TRACE(habia ? "an old page" : "no page");
    const CarpetaTemporal dir;
    if (habia) {
      std::ofstream(dir / "p.html") << "antes";
    }
    const Resultado r =
        trazarEn(dir, "--html p.html", "insPrimero 1\nsumar 2\n");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores, "listas-traza: -:2: operación desconocida: «sumar»\n");
    EXPECT_EQ(r.salida.rfind("insPrimero(1)\n", 0), 0u);
    if (habia) {
      EXPECT_EQ(archivos(dir), std::set<std::string>{"p.html"});
      EXPECT_EQ(leer(dir / "p.html"), "antes");
    } else {
      EXPECT_EQ(archivos(dir), std::set<std::string>{});
    }
  }
}

// A page that cannot be written is said before any line is traced.
TEST(PaginaProgramaTest, APageThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
  const CarpetaTemporal dir;
  std::filesystem::create_directory(dir / "carpeta");
  std::ofstream(dir / "carpeta/dentro") << "x";
  const struct {
    std::string pagina;
    std::string errores;
  } casos[] = {
      {"falta/p.html",
       "listas-traza: falta/p.html: no se puede crear el archivo temporal: no "
       "existe el archivo o la carpeta\n"},
      {"carpeta",
       "listas-traza: carpeta: no se puede reemplazar: es una carpeta\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.pagina);
    const Resultado r = trazarEn(dir, "--html " + caso.pagina, "vacia\n");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, caso.errores);
    EXPECT_EQ(archivos(dir), std::set<std::string>{"carpeta"});
    EXPECT_EQ(leer(dir / "carpeta/dentro"), "x");
  }
}

// A write that fails part way, as on a full disk: here the file size limit
// stops it, with SIGXFSZ ignored so that write gives EFBIG.
TEST(PaginaProgramaTest, AWriteThatFailsMidwayLeavesTheOldPage) {
  const CarpetaTemporal dir;
  std::ofstream(dir / "p.html") << "antes";
  const Resultado r =
      trazarEn(dir, "--html p.html", "vacia\n", "trap '' XFSZ; ulimit -f 8; ");
  EXPECT_EQ(r.estado, 2);
  EXPECT_EQ(r.errores,
            "listas-traza: p.html: no se puede escribir: el archivo es "
            "demasiado grande\n");
  EXPECT_EQ(archivos(dir), std::set<std::string>{"p.html"});
  EXPECT_EQ(leer(dir / "p.html"), "antes");
}

TEST(PaginaProgramaTest, ParsesItsOptions) {
  const std::string uso =
      "uso: listas-traza [--html PÁGINA] [--json] [--recorrido] [--nodos N]\n"
      "                  [--sin-diagrama] [--color[=CUÁNDO]] [ARCHIVO|-]\n";
  const struct {
    std::string argumentos;
    int estado;
    std::string salida;   // its start
    std::string errores;  // whole
  } casos[] = {
      {"-h", 0, uso + "Traza paso a paso", ""},
      {"--help", 0, uso + "Traza paso a paso", ""},
      {"--version", 0, std::string("listas-traza ") + LISTAS_VERSION + "\n",
       ""},
      {"-x", 2, "", "listas-traza: opción desconocida: -x\n" + uso},
      {"--colores", 2, "",
       "listas-traza: opción desconocida: --colores\n" + uso},
      {"--html", 2, "",
       "listas-traza: --html necesita el nombre de la página\n" + uso},
      {"--html ''", 2, "",
       "listas-traza: --html necesita el nombre de la página\n" + uso},
      {"a b", 2, "", "listas-traza: sobran argumentos\n" + uso},
      {"-- -x", 0, "insPrimero(4)\n", ""},
      {"--html=p.html -- -x", 0, "insPrimero(4)\n", ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.argumentos);
    const CarpetaTemporal dir;
    std::ofstream(dir / "-x") << "insPrimero 4\n";
    const Resultado r = trazarEn(dir, caso.argumentos, "");
    EXPECT_EQ(r.estado, caso.estado);
    EXPECT_EQ(r.salida.substr(0, caso.salida.size()), caso.salida);
    EXPECT_EQ(r.errores, caso.errores);
  }
}

// The README shows the help as a text block; it must be what -h prints.
TEST(PaginaProgramaTest, ReadmeShowsTheHelpAsPrinted) {
  const std::string readme = leer(LISTAS_README);
  const std::string inicio = "```text\nuso: listas-traza";
  const std::size_t desde = readme.find(inicio);
  ASSERT_NE(desde, std::string::npos);
  const std::size_t hasta = readme.find("```\n", desde + inicio.size());
  ASSERT_NE(hasta, std::string::npos);
  const std::string bloque =
      readme.substr(desde + 8, hasta - desde - 8);  // after "```text\n"
  const CarpetaTemporal dir;
  const Resultado r = trazarEn(dir, "--help", "");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.salida, bloque);
}

}  // namespace
