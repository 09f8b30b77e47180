// SPDX-License-Identifier: MIT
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
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "escritura.h"
#include "frases.h"
#include "fuente.h"
#include "lectura.h"
#include "paso.h"
#include "proceso.h"
#include "traza.h"
#include "vista_html.h"

using namespace traza;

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

// The names of the files in `dir`.
std::set<std::string> archivos(const CarpetaTemporal& dir) {
  std::set<std::string> v;
  for (const auto& e : std::filesystem::directory_iterator(dir.camino())) {
    v.insert(e.path().filename().string());
  }
  return v;
}

// The page of examples/demo.txt.
std::string paginaDemo() {
  std::ifstream demo(LISTAS_DEMO, std::ios::binary);
  EXPECT_TRUE(demo);
  return paginaHtml(pasosDe(demo), "demo.txt");
}

// XPath of the drawing of the chain after step `paso` (from 1), or before
// it: the drawing of the step before, or of the chain the page starts on.
std::string dibujoDe(int paso, bool antes = false) {
  if (antes && paso == 1) {
    return "//h:section[@id='paso-1']/h:noscript/s:svg[@class='cadena "
           "inicial']";
  }
  return "//h:section[@id='paso-" + std::to_string(antes ? paso - 1 : paso) +
         "']/h:noscript/s:svg[contains(@class, 'despues')]";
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
      "h:noscript/s:svg[contains(@class, 'despues')]/s:use[starts-with(@class, "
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
      {"exiOrden(0)",
       "FALSE (el 1.º valor es mayor que 0: se enlaza un nodo nuevo delante)",
       {"0|1", "3|1", "2|1", "1|1", "8|1", "9|1"},
       4},
      {"exiOrden(7)",
       "FALSE (la búsqueda se detuvo en el 5.º nodo, el primero que no es "
       "menor que 7: se enlaza un nodo nuevo delante de él)",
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
      {"exiOrden(11)",
       "FALSE (todos los valores son menores que 11: se enlaza un nodo nuevo "
       "al final)",
       ocho, 4},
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

// cadena's step: its chain drawn all new, with q null and raiz rewired, no
// result and no stops, and the code it is made of, insPrimero's, under a
// note of its own.
TEST(PaginaTest, ACadenaStepDrawsItsChainAllNew) {
  const Documento d(paginaDe("# ¿Qué queda?\ncadena 3 1 4\ninsUltimo 5\n"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const std::vector<xmlNodePtr> s = d.nodos("//h:section[@id='paso-1']");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(atributo(s[0], "data-orden"), "cadena");
  EXPECT_EQ(d.textos("h:h2", s[0]),
            std::vector<std::string>{"Paso 1: cadena(3, 1, 4)"});
  EXPECT_EQ(d.textos("h:p[@class='comentario pregunta']", s[0]),
            std::vector<std::string>{"¿Qué queda?"});
  EXPECT_EQ(valores(d, s[0]), (std::vector<std::string>{"3|1", "1|1", "4|1"}));
  EXPECT_EQ(posicionDeQ(d, s[0]), 0);
  EXPECT_EQ(d.textos(".//s:g[contains(concat(' ', @class, ' '), ' nuevo ')]/"
                     "s:text[1]",
                     s[0]),
            (std::vector<std::string>{"3", "1", "4"}));
  EXPECT_EQ(d.textos(".//h:span[@class='cambios']", s[0]),
            std::vector<std::string>{
                "se enlazan 3 nodos nuevos, del 1.º al 3.º; cambia raiz"});
  EXPECT_EQ(d.textos(".//h:span[@class='cursor']", s[0]),
            std::vector<std::string>{"q sigue en null"});
  EXPECT_TRUE(d.nodos(".//h:strong[@class='resultado']", s[0]).empty());
  EXPECT_TRUE(d.nodos(".//h:ol[@class='marcos']", s[0]).empty());
  EXPECT_EQ(d.nodos(".//s:path[@class='cambio']", s[0]).size(), 1u);  // raiz
  // The next step walks the chain cadena drew, with nothing new on it.
  const std::vector<xmlNodePtr> t = d.nodos("//h:section[@id='paso-2']");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(valores(d, t[0]),
            (std::vector<std::string>{"3|1", "1|1", "4|1", "5|1"}));
  EXPECT_EQ(d.textos(".//s:g[contains(concat(' ', @class, ' '), ' nuevo ')]/"
                     "s:text[1]",
                     t[0]),
            std::vector<std::string>{"5"});
  // Its code: the note, then insPrimero's line of lista.h.
  const std::vector<xmlNodePtr> f =
      d.nodos("//h:div[@id='fuentes']/h:pre[@data-orden='cadena']");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(d.textos("h:span[@class='nota']", f[0]),
            std::vector<std::string>{"cadena no está en lista.h: enlaza sus "
                                     "valores con insPrimero, del último al "
                                     "primero"});
  std::vector<std::string> lineas;
  for (xmlNodePtr l : d.nodos("h:span[@data-linea]", f[0])) {
    lineas.push_back(atributo(l, "data-linea"));
  }
  std::vector<std::string> esperadas;
  for (const LineaFuente& l : codigoDe(Orden::insPrimero)) {
    esperadas.push_back(std::to_string(l.numero));
  }
  EXPECT_FALSE(esperadas.empty());
  EXPECT_EQ(lineas, esperadas);
}

int huecoDe(xmlNodePtr g);
long cuentaDeMarca(const std::string& marca);

// What a drawing's slot holds: a node's place and "info|cuenta", the first
// place of a mark of nodes left out and "…", or 0 and "null" for the null
// mark.
struct Hueco {
  int lugar = -1;
  std::string valor;
};

// The slots of the drawing `dibujo` (an XPath), found as a learner finds
// them: walking the nodes and marks in order, each node one place on, each
// mark as many as it says.
std::map<int, Hueco> huecosDe(const Documento& d, const std::string& dibujo) {
  std::map<int, Hueco> v;
  int lugar = 1;
  for (xmlNodePtr g :
       d.nodos(dibujo + "/s:g[starts-with(@class, 'n ') or starts-with(@class, "
                        "'elididos ') or starts-with(@class, 'nulo ')]")) {
    const std::string clase = atributo(g, "class");
    const std::vector<std::string> t = d.textos("s:text", g);
    if (clase.starts_with("nulo ")) {
      v[huecoDe(g)] = {0, "null"};
    } else if (clase.starts_with("elididos ")) {
      v[huecoDe(g)] = {lugar, "…"};
      lugar += static_cast<int>(cuentaDeMarca(t.at(0)));
    } else {
      v[huecoDe(g)] = {lugar++, t.at(0) + "|" + t.at(1)};
    }
  }
  return v;
}

// The stops a step lists, each with its number in the walk (from 1), as the
// script numbers them: one after the other, and past a mark as many as it
// stands for.
std::vector<std::pair<std::size_t, xmlNodePtr>> paradas(const Documento& d,
                                                        int paso) {
  std::vector<std::pair<std::size_t, xmlNodePtr>> v;
  std::size_t k = 0;
  for (xmlNodePtr li : d.nodos("//h:section[@id='paso-" + std::to_string(paso) +
                               "']//h:ol[@class='marcos']/h:li")) {
    if (atributo(li, "class") == "elididas") {
      k += static_cast<std::size_t>(cuentaDeMarca(d.textos(".", li).at(0)));
    } else {
      v.emplace_back(++k, li);
    }
  }
  return v;
}

// The pieces of a stop's pointers, from its data-p: piece and slot ("d-pp",
// 3), -1 for a piece that stands where it stands itself, -2 for a piece on
// the node unlinked and not yet freed, -4 on that node once freed.
std::map<std::string, int> piezasDe(const std::string& datos) {
  std::map<std::string, int> v;
  std::istringstream leer(datos);
  for (std::string t; leer >> t;) {
    const std::size_t dos = t.find(':');
    const std::string pieza = t.substr(0, dos);
    if (dos == std::string::npos) {
      v[pieza] = -1;
    } else if (t.substr(dos + 1) == "suelto") {
      v[pieza] = -2;
    } else if (t.substr(dos + 1) == "liberado") {
      v[pieza] = -4;
    } else {
      v[pieza] = std::stoi(t.substr(dos + 1));
    }
  }
  return v;
}

// Every stop a page lists stands on the line of lista.h its frame names, the
// line that has just run, names the line that runs next, and draws its
// pointers as they stand once that line has run, on the chain they stand on
// then: the chain before the step (the step before's drawing) until the
// chain changes, the chain after it from then on. A pointer's node is
// checked by its value, so a stop drawn on the other chain, where another
// node stands at that slot, fails.
void revisarParadas(const Documento& d, const std::vector<Paso>& pasos) {
  using Es = Puntero::Es;
  for (std::size_t i = 0; i < pasos.size(); ++i) {
    const Paso& p = pasos[i];
    const int numero = static_cast<int>(i) + 1;
    SCOPED_TRACE("paso " + std::to_string(numero));
    const std::vector<xmlNodePtr> ol =
        d.nodos("//h:section[@id='paso-" + std::to_string(numero) +
                "']//h:ol[@class='marcos']");
    ASSERT_EQ(ol.size(), p.recorrido.empty() ? 0u : 1u);
    if (p.recorrido.empty()) {
      continue;
    }
    EXPECT_EQ(atributo(ol[0], "data-marcos"),
              std::to_string(p.recorrido.size()));
    const auto lista = paradas(d, numero);
    ASSERT_FALSE(lista.empty());
    const std::map<int, Hueco> antes = huecosDe(d, dibujoDe(numero, true));
    const std::map<int, Hueco> despues = huecosDe(d, dibujoDe(numero));
    const bool exi = p.operacion.orden == Orden::exiOrden;
    for (const auto& [k, li] : lista) {
      ASSERT_LE(k, p.recorrido.size());
      const Marco m = trasLinea(p, k - 1);
      SCOPED_TRACE("parada " + std::to_string(k));
      EXPECT_EQ(atributo(li, "data-linea"),
                std::to_string(lineaDe(p.recorrido[k - 1].sentencia)));
      EXPECT_EQ(atributo(li, "data-sigue"),
                k < p.recorrido.size()
                    ? std::to_string(lineaDe(p.recorrido[k].sentencia))
                    : std::string());
      EXPECT_EQ(atributo(li, "class") == "tras", m.despues);
      // A stop on the chain after loBorramos's change, before it returns
      // the node it gives, leaves that node's mark out.
      const bool antesDeDar =
          m.despues && p.operacion.orden == Orden::loBorramos && p.dado &&
          std::none_of(p.recorrido.begin(), p.recorrido.begin() + k,
                       [](const Marco& r) {
                         return r.sentencia == Sentencia::borVuelveQ;
                       });
      EXPECT_EQ(xmlHasProp(li, BAD_CAST "data-sin-dado") != nullptr,
                antesDeDar);
      const std::map<int, Hueco>& h = m.despues ? despues : antes;
      const std::map<std::string, int> piezas =
          piezasDe(atributo(li, "data-p"));
      const auto en = [&](const std::string& pieza) -> Hueco {
        const auto e = piezas.find(pieza);
        if (e == piezas.end()) {
          return {-3, "ninguna"};
        }
        const auto hh = h.find(e->second);
        return hh == h.end() ? Hueco{e->second, "?"} : hh->second;
      };
      const std::string pp = exi ? "d-pp1" : "d-pp";
      const Hueco hp = en(pp);
      switch (m.p.es) {
        case Es::nodo:
          EXPECT_EQ(hp.lugar, m.p.posicion);
          EXPECT_EQ("[" + hp.valor + "]", nodoEscrito({0, m.info, m.cuenta}));
          break;
        case Es::nulo:
          EXPECT_EQ(hp.valor, "null");
          break;
        case Es::suelto:
          EXPECT_EQ(piezas.at("d-pp"), -2);
          break;
        case Es::liberado:
          EXPECT_EQ(piezas.at("d-pp"), -4);
          break;
        case Es::sinValor:
          EXPECT_EQ(piezas.count(pp), 0u);
          break;
      }
      if (m.q.es == Es::suelto) {
        EXPECT_EQ(piezas.at("d-pqs"), -2);
      }
      const Lugar q = exi ? (m.despues ? p.posicionQ : p.posicionQAntes)
                      : m.q.es == Es::nodo ? Lugar(m.q.posicion)
                                           : std::nullopt;
      if (q) {
        EXPECT_EQ(en("d-pq").lugar, *q);
      } else if (exi || m.q.es == Es::nulo) {
        EXPECT_EQ(piezas.count("d-nq"), 1u);
      }
      if (exi && m.q.es == Es::nodo) {
        EXPECT_EQ(en("d-pp2").lugar, m.q.posicion);
      }
    }
  }
}

TEST(PaginaTest, EveryStopStandsOnItsLineAndOnTheChainItSpeaksOf) {
  const char* entradas[] = {
      nullptr,  // the demo
      // exiOrden at the front, in the middle, met, and at the end, on a
      // chain that is sorted; a removal of the first node and of q's.
      "exiOrden 5\nexiOrden 1\nexiOrden 3\nexiOrden 3\nexiOrden 9\n"
      "loBorramos 1\nloBorramos 9\nloEncuentro 4\nvacia\n",
      "insUltimo 1\ninsUltimo 2\nloBorramos 1\nloBorramos 2\nloBorramos 2\n",
  };
  for (const char* texto : entradas) {
    SCOPED_TRACE(texto == nullptr ? "demo" : texto);
    std::vector<Paso> pasos;
    if (texto == nullptr) {
      std::ifstream demo(LISTAS_DEMO, std::ios::binary);
      pasos = pasosDe(demo);
    } else {
      std::istringstream entrada(texto);
      pasos = pasosDe(entrada);
    }
    const Documento d(paginaHtml(pasos, "prueba"));
    ASSERT_TRUE(d.valido()) << d.mensajes();
    revisarParadas(d, pasos);
  }
}

// At every stop of the exercises, the moment the page shows is the one
// after the line it names has run ("Línea N ejecutada: ..."), and each
// pointer the stop's sentence places, by what the line did ("p toma raiz:
// el 1.º nodo") or where it stands now ("ahora q en el 3.º nodo [1|1]"),
// stands at that place in the drawing on show at that stop.
TEST(PaginaTest, EveryPointerAStopPlacesStandsThereInItsDrawing) {
  const std::regex hecho(
      R"((p1|p2|p|q) (?:toma (?:raiz|p1|p)|avanza a su siguiente|empieza en|pasa a):? (?:el (\d+)\.º nodo|(null)))");
  const std::regex ahora(
      R"((p1|p2|p|q) (?:en el (\d+)\.º nodo(?: \[(-?\d+\|\d+)\])?|es (null)))");
  const std::filesystem::path carpeta =
      std::filesystem::path(LISTAS_DEMO).parent_path() / "ejercicios";
  int ejercicios = 0;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
    if (e.path().extension() != ".txt") {
      continue;
    }
    ++ejercicios;
    SCOPED_TRACE(e.path().filename().string());
    std::ifstream archivo(e.path(), std::ios::binary);
    const std::vector<Paso> pasos = pasosDe(archivo);
    const Documento d(paginaHtml(pasos, "prueba"));
    ASSERT_TRUE(d.valido()) << d.mensajes();
    int situados = 0;
    for (std::size_t i = 0; i < pasos.size(); ++i) {
      const int numero = static_cast<int>(i) + 1;
      const bool exi = pasos[i].operacion.orden == Orden::exiOrden;
      const std::map<int, Hueco> antes = huecosDe(d, dibujoDe(numero, true));
      const std::map<int, Hueco> despues = huecosDe(d, dibujoDe(numero));
      for (const auto& [k, li] : paradas(d, numero)) {
        const std::string texto = d.textos(".", li).at(0);
        SCOPED_TRACE("paso " + std::to_string(numero) + ", parada " +
                     std::to_string(k) + ": " + texto);
        const std::string linea = "Línea " + atributo(li, "data-linea");
        ASSERT_TRUE(texto.starts_with(linea + " ejecutada: "));
        const std::map<int, Hueco>& h =
            atributo(li, "class") == "tras" ? despues : antes;
        const std::map<std::string, int> piezas =
            piezasDe(atributo(li, "data-p"));
        // Where the drawing puts pointer `nombre`: a node's place and
        // value, "null", or nothing.
        const auto dibujado = [&](const std::string& nombre) -> Hueco {
          if (nombre == "q" && !exi) {
            if (piezas.contains("d-nq")) {
              return {0, "null"};
            }
          } else if (nombre == "p2" && piezas.contains("d-np2")) {
            return {0, "null"};
          }
          const std::string pieza = nombre == "q" ? "d-pq" : "d-p" + nombre;
          const auto en = piezas.find(pieza);
          if (en == piezas.end() || !h.contains(en->second)) {
            return {-3, "ninguno"};
          }
          return h.at(en->second);
        };
        const auto situar = [&](const std::smatch& m, bool conValor) {
          const Hueco visto = dibujado(m[1].str());
          if (m[m.size() - 1].matched) {
            EXPECT_EQ(visto.valor, "null") << m[0];
          } else {
            EXPECT_EQ(visto.lugar, std::stoi(m[2].str())) << m[0];
            if (conValor && m[3].matched) {
              EXPECT_EQ(visto.valor, m[3].str()) << m[0];
            }
          }
          ++situados;
        };
        const std::size_t corte = texto.find(" — ahora ");
        const std::string dicho = texto.substr(0, corte);
        for (auto m = std::sregex_iterator(dicho.begin(), dicho.end(), hecho);
             m != std::sregex_iterator(); ++m) {
          situar(*m, false);
        }
        if (corte != std::string::npos) {
          const std::string resto = texto.substr(corte);
          for (auto m = std::sregex_iterator(resto.begin(), resto.end(), ahora);
               m != std::sregex_iterator(); ++m) {
            situar(*m, true);
          }
        }
      }
    }
    EXPECT_GT(situados, 0);
  }
  EXPECT_GE(ejercicios, 10);
}

// The stops of two walks of the demo as the page lists them.
TEST(PaginaTest, ListsTheDemosStopsWithTheirLines) {
  const Documento d(paginaDemo());
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const auto frases = [&](int paso) {
    std::vector<std::string> v;
    for (const auto& [k, li] : paradas(d, paso)) {
      v.push_back(d.textos(".", li).at(0));
    }
    return v;
  };
  // loBorramos(7): loEncuentro's walk stops on 3, 2, 1 and 7; every stop
  // is listed, each the moment after its line has run, and the unlink, the
  // release and the returns stand after the change.
  const auto ejecutada = [](Sentencia s) {
    return "Línea " + std::to_string(lineaDe(s)) + " ejecutada: ";
  };
  const std::vector<std::string> borrar = frases(9);
  ASSERT_EQ(borrar.size(), 20u);
  EXPECT_EQ(borrar.front(),
            ejecutada(Sentencia::borLlama) +
                "busca 7 con loEncuentro — ahora q en el 5.º nodo");
  EXPECT_EQ(borrar[2], ejecutada(Sentencia::encMientras) +
                           "3 ≠ 7: entra en el bucle — ahora p en el 1.º "
                           "nodo [3|1], q en el 5.º nodo");
  EXPECT_EQ(borrar.back(), ejecutada(Sentencia::borFin) +
                               "sale de loBorramos — ahora q en el 3.º nodo");
  EXPECT_EQ(d.nodos("//h:section[@id='paso-9']//h:li[@class='tras']").size(),
            4u);
  // exiOrden(7): p1 on the 5th node before the step is 8, not the 7 that
  // stands there after it.
  const std::vector<std::string> orden = frases(12);
  ASSERT_FALSE(orden.empty());
  EXPECT_NE(std::find(orden.begin(), orden.end(),
                      ejecutada(Sentencia::ordMientras) +
                          "8 > 7: sale del bucle; p1 está en el primer "
                          "valor que no es menor que 7 — ahora p1 en el 5.º "
                          "nodo [8|1], p2 en el 4.º nodo"),
            orden.end())
      << ::testing::PrintToString(orden);
}

// A walk over a chain longer than the drawing lists the stops on its first
// and last nodes reached and those off the nodes, each run of the others as
// one mark, so a page grows with what it draws, not with the chain.
TEST(PaginaTest, StopsInTheMiddleOfALongWalkStandAsOneMark) {
  std::string texto;
  for (int i = 1; i <= 100; ++i) {
    texto += "insUltimo " + std::to_string(i) + "\n";
  }
  texto += "loEncuentro 999\n";
  std::istringstream entrada(texto);
  Opciones opciones;
  opciones.nodos = 10;
  const std::vector<Paso> pasos = pasosDe(entrada, opciones);
  const Documento d(paginaHtml(pasos, "prueba"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const std::string ol = "//h:section[@id='paso-101']//h:ol[@class='marcos']";
  const Paso& p = pasos.back();
  ASSERT_EQ(d.nodos(ol).size(), 1u);
  EXPECT_EQ(atributo(d.nodos(ol)[0], "data-marcos"),
            std::to_string(p.recorrido.size()));
  const std::vector<std::string> marcas =
      d.textos(ol + "/h:li[@class='elididas']");
  ASSERT_EQ(marcas.size(), 1u);
  EXPECT_EQ(marcas[0], marcaElididos(static_cast<int>(cuentaDeMarca(marcas[0])),
                                     "parada", "paradas"));
  const auto lista = paradas(d, 101);
  EXPECT_LE(lista.size(), 20u);
  // The first stop and the last are listed; the mark and the stops listed
  // make up the walk.
  EXPECT_EQ(lista.front().first, 1u);
  EXPECT_EQ(lista.back().first, p.recorrido.size());
  EXPECT_EQ(lista.size() + static_cast<std::size_t>(cuentaDeMarca(marcas[0])),
            p.recorrido.size());
  revisarParadas(d, pasos);
}

// The page of steps kept with only the stops it may list is the page of
// the same steps kept whole, drawn in full or with few nodes.
TEST(PaginaTest, StepsKeptWithTheStopsItListsGiveTheSamePage) {
  std::string texto;
  for (int i = 1; i <= 60; ++i) {
    texto += "insUltimo " + std::to_string(i % 7) + "\n";
  }
  for (int i = 0; i < 60; ++i) {
    const std::string x = std::to_string((i * 5) % 9);
    texto += (i % 3 == 0   ? "loBorramos "
              : i % 3 == 1 ? "loEncuentro "
                           : "exiOrden ") +
             x + "\n";
  }
  for (const int nodos : {10, 0}) {
    SCOPED_TRACE("nodos " + std::to_string(nodos));
    std::istringstream entrada(texto);
    std::vector<Paso> enteros;
    std::vector<Paso> resumidos;
    Lista a;
    Lista b;
    Seguimiento todas(a);
    Seguimiento pocas(b);
    std::string linea;
    std::size_t omitidas = 0;
    while (std::getline(entrada, linea)) {
      const Operacion op = std::get<Operacion>(leerOperacion(linea));
      enteros.push_back(todas.aplicar(op, {nodos, true, true, true, true}));
      resumidos.push_back(pocas.aplicar(op, {nodos, true, true, true, false}));
      omitidas += resumidos.back().omitidas.size();
    }
    EXPECT_GT(omitidas, 50u);
    EXPECT_EQ(paginaHtml(resumidos, "prueba"), paginaHtml(enteros, "prueba"));
  }
}

// The code of each operation shown stands in the page once, line by line,
// as lista.h holds it; loBorramos's with that of loEncuentro, which it
// calls. The script shows it beside the drawing.
TEST(PaginaTest, HoldsEachOperationsCodeOnce) {
  const Documento d(paginaDe(
      "insUltimo 1\ninsUltimo 2\nloBorramos 2\nloBorramos 1\ninsPrimero 3\n"
      "imprimir x\n"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  ASSERT_EQ(d.nodos("//h:pre[@id='codigo']").size(), 1u);
  const std::vector<xmlNodePtr> fuentes =
      d.nodos("//h:div[@id='fuentes']/h:pre[@class='fuente']");
  std::vector<std::string> ordenes;
  for (xmlNodePtr f : fuentes) {
    ordenes.push_back(atributo(f, "data-orden"));
  }
  EXPECT_EQ(ordenes, (std::vector<std::string>{"insPrimero", "insUltimo",
                                               "loBorramos", "imprimir"}));
  for (const Orden orden : {Orden::insPrimero, Orden::insUltimo,
                            Orden::loBorramos, Orden::imprimir}) {
    SCOPED_TRACE(std::string(nombreOrden(orden)));
    std::vector<std::string> esperadas;
    const auto de = [&](Orden o) {
      for (const LineaFuente& l : codigoDe(o)) {
        esperadas.push_back(std::to_string(l.numero) + " " +
                            std::string(l.texto));
      }
    };
    de(orden);
    if (orden == Orden::loBorramos) {
      de(Orden::loEncuentro);
    }
    std::vector<std::string> lineas;
    for (xmlNodePtr l :
         d.nodos("//h:div[@id='fuentes']/h:pre[@data-orden='" +
                 std::string(nombreOrden(orden)) + "']/h:span[@data-linea]")) {
      lineas.push_back(atributo(l, "data-linea") + " " +
                       d.textos(".", l).at(0));
    }
    EXPECT_EQ(lineas, esperadas);
  }
  EXPECT_FALSE(codigoDe(Orden::insUltimo).empty());
  // Every stop's line is one of its operation's.
  for (int paso = 1; paso <= 5; ++paso) {
    const std::string orden = atributo(
        d.nodos("//h:section[@id='paso-" + std::to_string(paso) + "']").at(0),
        "data-orden");
    for (const auto& [k, li] : paradas(d, paso)) {
      EXPECT_EQ(
          d.nodos("//h:div[@id='fuentes']/h:pre[@data-orden='" + orden +
                  "']/h:span[@data-linea='" + atributo(li, "data-linea") + "']")
              .size(),
          1u)
          << "paso " << paso << ", parada " << k;
    }
  }
}
// The comment lines right above an operation stand above it, lines and
// all, as text.
TEST(PaginaTest, ShowsEachStepsCaption) {
  const Documento demo(paginaDemo());
  ASSERT_TRUE(demo.valido()) << demo.mensajes();
  const std::map<int, std::string> leyendas = {
      {1, "frente: 1, 2 y 3 entran delante, uno tras otro."},
      {5, "fondon: 7, 8 y 9 se agregan al final; mire dónde queda q."},
      {9,
       "La búsqueda pasa por 3, 2 y 1: el 7 se desenlaza detrás del nodo 1."},
      {11, "pruord: inserción ordenada en una cadena que no está ordenada."},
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
  std::string vueltas;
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
  EXPECT_EQ(dato("data-prever-vueltas"), e.vueltas);
  EXPECT_EQ(dato("data-prever-resultado"), e.resultado);
  EXPECT_EQ(dato("data-prever-dado"), e.dado);
  std::set<int> dibujados;
  for (const auto& [hueco, h] : huecosDe(d, dibujoDe(e.paso, true))) {
    dibujados.insert(h.valor != "…" && h.valor != "null" ? h.lugar : -1);
  }
  for (const std::string& lugar : {e.q, e.dado}) {
    if (lugar != "-" && lugar != "null") {
      EXPECT_EQ(dibujados.count(std::stoi(lugar)), 1u) << lugar;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, PrediccionTest,
    ::testing::Values(
        // q ends on the 3rd node, which was the 3rd before too; the loop's
        // condition is tested on 3, 2, 1 and 7.
        Prediccion{"loBorramos7", "", 9, "3", "4", "-", "3"},
        // A node linked in front, before any loop: q's node was the 3rd
        // before, the 4th now.
        Prediccion{"exiOrden0", "", 11, "3", "-", "FALSE", "-"},
        // Tested on 0, 3, 2, 1, 7, and on 8, which ends it.
        Prediccion{"exiOrden8", "", 13, "4", "6", "TRUE", "-"},
        // Tested on 3, 2, 1 and on null.
        Prediccion{"insUltimo7", "", 5, "3", "4", "-", "-"},
        Prediccion{"insPrimero1", "", 1, "null", "-", "-", "-"},
        Prediccion{"imprimir", "", 4, "null", "-", "-", "-"},
        // q stood on the node released: it ends on null.
        Prediccion{"loBorramosDelNodoDeQ",
                   "insUltimo 1\ninsUltimo 2\nloBorramos 1\n", 3, "null", "1",
                   "-", "null"},
        Prediccion{"loEncuentroSinHallarlo",
                   "insUltimo 1\ninsUltimo 2\nloEncuentro 5\n", 3, "2", "3",
                   "-", "null"},
        Prediccion{"vacia", "insPrimero 4\nvacia\n", 2, "null", "-", "-", "-"},
        // cadena sets an exercise up: nothing is asked on it, unless its
        // caption asks, and then only where q ends, null, as it has no
        // walk; the step after it is asked on the chain it built.
        Prediccion{"cadena", "cadena 5 6 7\n", 1, "-", "-", "-", "-"},
        Prediccion{"cadenaComentada", "# Se parte de 5, 6, 7.\ncadena 5 6 7\n",
                   1, "-", "-", "-", "-"},
        Prediccion{"cadenaPreguntada", "# ¿Dónde queda q?\ncadena 5 6 7\n", 1,
                   "null", "-", "-", "-"},
        Prediccion{"trasCadena", "cadena 5 6 7\nloEncuentro 7\n", 2, "2", "3",
                   "-", "3"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

struct OtraPrediccion {
  const char* nombre;
  std::string entrada;
  int nodos;  // the drawing limit
  int paso;
  // The data the page writes, "-" for none: what vacia gives, the line of
  // nodes imprimir writes, the place of the node linked in or of the first
  // node holding exiOrden's value, and that node's count.
  std::string vacia;
  std::string impreso;
  std::string lugar;
  std::string cuenta;
};

void PrintTo(const OtraPrediccion& caso, std::ostream* salida) {
  *salida << caso.nombre;
}

class OtraPrediccionTest : public ::testing::TestWithParam<OtraPrediccion> {};

// The other answers a learner may predict, from what the step did; those
// that depend on the values are given only on a chain drawn whole, where
// the learner can read them.
TEST_P(OtraPrediccionTest, GivesWhatTheStepDid) {
  const OtraPrediccion& e = GetParam();
  std::istringstream entrada(e.entrada);
  Opciones opciones;
  opciones.nodos = e.nodos;
  const Documento d(paginaHtml(pasosDe(entrada, opciones), "prueba"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  const std::vector<xmlNodePtr> s =
      d.nodos("//h:section[@id='paso-" + std::to_string(e.paso) + "']");
  ASSERT_EQ(s.size(), 1u);
  const auto dato = [&](const char* nombre) {
    return xmlHasProp(s[0], BAD_CAST nombre) == nullptr
               ? std::string("-")
               : atributo(s[0], nombre);
  };
  EXPECT_EQ(dato("data-prever-vacia"), e.vacia);
  EXPECT_EQ(dato("data-prever-impreso"), e.impreso);
  EXPECT_EQ(dato("data-prever-lugar"), e.lugar);
  EXPECT_EQ(dato("data-prever-cuenta"), e.cuenta);
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, OtraPrediccionTest,
    ::testing::Values(
        OtraPrediccion{"vaciaSinNodos", "vacia\n", 40, 1, "1", "-", "-", "-"},
        OtraPrediccion{"vaciaConNodos", "insPrimero 2\nvacia\n", 40, 2, "0",
                       "-", "-", "-"},
        // The line after the caption, its last blank and all.
        OtraPrediccion{"imprimir", "cadena 2(3) 5 -7(2)\nimprimir a <b>\n", 40,
                       2, "-", "2(3), 5(1), -7(2),  ", "-", "-"},
        OtraPrediccion{"imprimirSinNodos", "imprimir nada\n", 40, 1, "-", " ",
                       "-", "-"},
        // More nodes than are drawn: the learner cannot read them.
        OtraPrediccion{"imprimirLargo", "cadena 1 2 3 4 5\nimprimir todo\n", 3,
                       2, "-", "-", "-", "-"},
        OtraPrediccion{"insPrimero", "cadena 4 5\ninsPrimero 3\n", 40, 2, "-",
                       "-", "1", "-"},
        OtraPrediccion{"insUltimo", "cadena 4 5\ninsUltimo 3\n", 40, 2, "-",
                       "-", "3", "-"},
        OtraPrediccion{"insUltimoSinNodos", "insUltimo 3\n", 40, 1, "-", "-",
                       "1", "-"},
        // The place hangs on the count of nodes alone, which the marks of
        // those left out give.
        OtraPrediccion{"insUltimoLargo", "cadena 1 2 3 4 5\ninsUltimo 6\n", 3,
                       2, "-", "-", "6", "-"},
        OtraPrediccion{"exiOrdenEnlaza", "cadena 2 4 6\nexiOrden 5\n", 40, 2,
                       "-", "-", "3", "1"},
        OtraPrediccion{"exiOrdenAlFinal", "cadena 2 4 6\nexiOrden 9\n", 40, 2,
                       "-", "-", "4", "1"},
        OtraPrediccion{"exiOrdenSube", "cadena 2 4(3) 6\nexiOrden 4\n", 40, 2,
                       "-", "-", "2", "4"},
        OtraPrediccion{"exiOrdenEnElTope", "cadena 2 4(32767)\nexiOrden 4\n",
                       40, 2, "-", "-", "2", "32767"},
        // Out of order, the 3 further on is not the one exiOrden links in,
        // in front of it: the first 3 of the chain after.
        OtraPrediccion{"exiOrdenDesordenada", "cadena 5 3(4)\nexiOrden 3\n", 40,
                       2, "-", "-", "1", "1"},
        OtraPrediccion{"exiOrdenLargo", "cadena 1 2 3 4 5\nexiOrden 4\n", 3, 2,
                       "-", "-", "-", "-"},
        OtraPrediccion{"loEncuentro", "cadena 1 2\nloEncuentro 2\n", 40, 2, "-",
                       "-", "-", "-"},
        OtraPrediccion{"loBorramos", "cadena 1 2\nloBorramos 2\n", 40, 2, "-",
                       "-", "-", "-"},
        OtraPrediccion{"cadena", "cadena 1 2\n", 40, 1, "-", "-", "-", "-"}),
    [](const auto& caso) { return std::string(caso.param.nombre); });

// A teacher's questions in a step's section: above its heading, each with
// its kind, what a result is, the class's answer as a learner types it, how
// it is answered and a choice's options; and at the end of the section the
// answers in words. Every text is the input's, escaped.
TEST(PaginaTest, ATeachersQuestionsAreWrittenWithWhatChecksTheirAnswers) {
  const struct {
    std::string lineas;  // above the step after "cadena 3 8 5"
    // data-tipo, data-es, data-respuesta, data-como; "-" for none.
    std::vector<std::string> datos;
    std::string pregunta;
    std::vector<std::string> opciones;
    std::string respuesta;  // in words
  } casos[] = {
      {"#? ¿Qué da?\n#= nodo 2\nloEncuentro 8\n",
       {"da", "lugar", "2", "el número del nodo, desde 1, o null"},
       "¿Qué da?",
       {},
       "da el 2.º nodo"},
      {"#? a\n#= null\nloBorramos 7\n",
       {"da", "lugar", "null", "el número del nodo, desde 1, o null"},
       "a",
       {},
       "da null"},
      {"#? a\n#= TRUE\nexiOrden 8\n",
       {"da", "logico", "TRUE", "TRUE o FALSE"},
       "a",
       {},
       "da TRUE"},
      {"#? a\n#= 0\nvacia\n",
       {"da", "numero", "0", "un número"},
       "a",
       {},
       "da 0"},
      {"#? a\n#= q 2\nloEncuentro 5\n",
       {"q", "-", "2", "el número del nodo, desde 1, o null"},
       "a",
       {},
       "q en el 2.º nodo"},
      {"#? a\n#= nodos 4\ninsUltimo 9\n",
       {"nodos", "-", "4", "un número"},
       "a",
       {},
       "4 nodos"},
      {"#? a\n#= valor 2 3\nexiOrden 1\n",
       {"valor", "-", "3", "un número"},
       "a",
       {},
       "el valor del 2.º nodo es 3"},
      {"#? a\n#= cuenta 2 2\nexiOrden 8\n",
       {"cuenta", "-", "2", "un número"},
       "a",
       {},
       "la cuenta del 2.º nodo es 2"},
      {"#? a\n#= nuevo null\nloBorramos 8\n",
       {"nuevo", "-", "null", "el número del nodo, desde 1, o null"},
       "a",
       {},
       "no se enlaza ningún nodo"},
      // Its trailing blanks are no part of the answer.
      {"#? a\n#= imprime 3(1), 8(1), 5(1),\nimprimir <l>\n",
       {"imprime", "-", "3(1), 8(1), 5(1),", "la línea que escribe"},
       "a",
       {},
       "imprime 3(1), 8(1), 5(1),"},
      // The right option by its number, unmarked among the options.
      {"#? ¿Dónde?\n#- <al principio>\n#+ al \"final\" & 'más'\ninsUltimo 9\n",
       {"opciones", "-", "2", "el número de la opción"},
       "¿Dónde?",
       {"<al principio>", "al \"final\" & 'más'"},
       "2. al \"final\" & 'más'"},
      {"#? ¿Por qué </p><script>x()</script>?\n#: <b>porque</b> sí\nvacia\n",
       {"abierta", "-", "-", "-"},
       "¿Por qué </p><script>x()</script>?",
       {},
       "<b>porque</b> sí"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.lineas);
    const Documento d(paginaDe("cadena 3 8 5\n" + caso.lineas));
    ASSERT_TRUE(d.valido()) << d.mensajes();
    const std::string paso = "//h:section[@id='paso-2']";
    const std::vector<xmlNodePtr> q =
        d.nodos(paso + "/h:div[@class='preguntas']/h:div");
    ASSERT_EQ(q.size(), 1u);
    std::vector<std::string> datos;
    for (const char* nombre :
         {"data-tipo", "data-es", "data-respuesta", "data-como"}) {
      datos.push_back(xmlHasProp(q[0], BAD_CAST nombre) == nullptr
                          ? "-"
                          : atributo(q[0], nombre));
    }
    EXPECT_EQ(datos, caso.datos);
    EXPECT_EQ(d.textos("h:p/h:span[@class='texto']", q[0]),
              std::vector<std::string>{caso.pregunta});
    EXPECT_EQ(d.textos("h:ol[@class='opciones']/h:li", q[0]), caso.opciones);
    EXPECT_TRUE(d.nodos(".//h:script | .//h:b", q[0]).empty());
    // Above the heading; the answer last, after what the step did.
    EXPECT_EQ(
        d.nodos(paso + "/h:h2/preceding-sibling::h:div[@class='preguntas']")
            .size(),
        1u);
    EXPECT_EQ(d.textos(paso + "/*[last()][@class='respuestas']/h:p"),
              std::vector<std::string>{"Respuesta: " + caso.respuesta});
  }
  // A step with none has neither, and one with two has both in order.
  const Documento d(paginaDe(
      "cadena 3 8 5\nvacia\n#? a\n#= nodos 3\n#? b\n#= q null\nvacia\n"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  EXPECT_TRUE(d.nodos("//h:section[@id='paso-2']/h:div").empty());
  EXPECT_EQ(d.textos("//h:section[@id='paso-3']/h:div[@class='preguntas']/"
                     "h:div/@data-tipo"),
            (std::vector<std::string>{"nodos", "q"}));
  EXPECT_EQ(
      d.textos("//h:section[@id='paso-3']/h:div[@class='respuestas']/h:p"),
      (std::vector<std::string>{"Respuesta: 3 nodos", "Respuesta: q en null"}));
}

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
                    .find("Cadena de " + std::to_string(largo) + " nodos"),
                0u);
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
      // The last step's chain as it keeps it; the one before, with the
      // nodes the last step's walk names too.
      const std::size_t limite =
          std::min(GetParam().dibujados, static_cast<std::size_t>(largo));
      if (antes || numero < pasos.size()) {
        EXPECT_GE(dibujados, limite);
        EXPECT_LE(dibujados, 2 * limite + 12);
      } else {
        EXPECT_EQ(dibujados, limite);
      }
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
      const std::vector<xmlNodePtr> q =
          d.nodos(dibujo + "/s:use[starts-with(@class, 'q ')]");
      ASSERT_EQ(q.size(), 1u);
      EXPECT_EQ(posicionEnHueco[huecoDe(q[0])],
                antes ? p.posicionQAntes : p.posicionQ);
      if (antes) {
        continue;
      }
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

// The view appends each step as it comes and writes, at the end, the page
// paginaHtml makes of the same steps. Each chain is drawn once: a drawing
// for each step, and one of the chain the first starts on.
TEST(PaginaTest, TheViewWritesThePageOfItsStepsDrawingEachChainOnce) {
  std::ifstream demo(LISTAS_DEMO, std::ios::binary);
  const std::vector<Paso> pasos = pasosDe(demo);
  const CarpetaTemporal dir;
  const std::string ruta = (dir.camino() / "p.html").string();
  {
    EscrituraEntera escritura(ruta);
    ASSERT_EQ(escritura.error(), "");
    VistaPagina vista(escritura, "demo.txt", 40);
    for (const Paso& p : pasos) {
      vista.paso(p);
    }
    vista.fin(true);
  }
  std::ifstream leida(ruta, std::ios::binary);
  const std::string escrita((std::istreambuf_iterator<char>(leida)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(escrita, paginaHtml(pasos, "demo.txt"));
  const Documento d(escrita);
  ASSERT_TRUE(d.valido()) << d.mensajes();
  EXPECT_EQ(d.nodos("//s:svg[contains(@class, 'despues')]").size(),
            pasos.size());
  EXPECT_EQ(d.nodos("//s:svg[@class='cadena inicial']").size(), 1u);
  // The rules cover every slot drawn.
  std::size_t mayor = 0;
  for (xmlNodePtr g : d.nodos("//s:svg//s:g[contains(@class, ' s')]")) {
    mayor = std::max(mayor, static_cast<std::size_t>(huecoDe(g)));
  }
  const std::vector<xmlNodePtr> reglas = d.nodos("//h:style[@id='huecos']");
  ASSERT_EQ(reglas.size(), 1u);
  EXPECT_GT(std::stoul(atributo(reglas[0], "data-huecos")), mayor);
  // Each drawing gives the style what it lays the drawing out from: its
  // count of slots, the slot of the node it released, and whether the
  // pointers of its step's stops on the chain after it stand under it.
  std::size_t bandas = 0;
  std::size_t conParadas = 0;
  for (xmlNodePtr svg : d.nodos("//s:svg[starts-with(@class, 'cadena ')]")) {
    const std::string clase = atributo(svg, "class");
    if (clase == "cadena antes") {
      continue;  // the script puts the chain before the step in
    }
    const std::size_t huecos =
        d.nodos(
             "s:g[starts-with(@class, 'n ') or starts-with(@class, "
             "'elididos ')]",
             svg)
            .size();
    std::string estilo = "--n:" + std::to_string(huecos);
    const std::vector<xmlNodePtr> q = d.nodos("s:g/s:g[@class='quitado']", svg);
    if (!q.empty()) {
      estilo += ";--hueco-quitado:" + atributo(q[0], "data-hueco");
      ++bandas;
    }
    EXPECT_EQ(atributo(svg, "style"), estilo) << clase;
    const bool tras =
        !d.nodos("ancestor::h:section[1]//h:li[@class='tras']", svg).empty();
    EXPECT_EQ(clase.ends_with(" con-paradas"),
              tras && clase != "cadena inicial")
        << clase;
    conParadas += tras ? 1 : 0;
  }
  EXPECT_GT(bandas, 0u);
  EXPECT_GT(conParadas, 0u);
  // A run that stopped early writes nothing, and its writer, destroyed
  // unended, leaves no temporary file.
  const std::string otra = (dir.camino() / "otra.html").string();
  {
    EscrituraEntera escritura(otra);
    VistaPagina corta(escritura, "demo.txt", 40);
    corta.paso(pasos.front());
    corta.fin(false);
  }
  EXPECT_FALSE(std::filesystem::exists(otra));
  EXPECT_EQ(archivos(dir), std::set<std::string>{"p.html"});
}

// The body PaginaEnPartes's parts make: the steps' sections with their
// drawings (`dibujos`, by step) in their noscript elements, their items in
// the list of steps, and the code, in the body with no steps.
std::string juntar(const std::vector<PasoEscrito>& escritos,
                   const std::vector<std::string>& dibujos,
                   const std::string& fuentes) {
  const std::string vacio = "<noscript class=\"dibujos\"></noscript>";
  std::string secciones;
  std::string entradas;
  for (std::size_t i = 0; i < escritos.size(); ++i) {
    std::string seccion = escritos[i].seccion;
    const std::size_t en = seccion.find(vacio);
    EXPECT_NE(en, std::string::npos) << seccion;
    seccion.insert(en + vacio.size() - std::string("</noscript>").size(),
                   dibujos[i]);
    secciones += seccion;
    entradas += escritos[i].entrada;
  }
  if (escritos.empty()) {
    secciones = PaginaEnPartes::sinPasos();
  }
  std::string cuerpo = PaginaEnPartes::cuerpo();
  const auto poner = [&cuerpo](std::string_view tras, std::string_view que) {
    const std::size_t en = cuerpo.find(tras);
    EXPECT_NE(en, std::string::npos) << tras;
    cuerpo.insert(en + tras.size(), que);
  };
  poner("<main>\n", secciones);
  poner("<ol>\n", entradas);
  const std::string sinCodigo = "<div id=\"fuentes\">\n</div>";
  const std::size_t en = cuerpo.find(sinCodigo);
  EXPECT_NE(en, std::string::npos);
  cuerpo.replace(en, sinCodigo.size(),
                 "<div id=\"fuentes\">" + fuentes + "</div>");
  return cuerpo;
}

// The page in parts is the page of the same steps: each step's section at
// once, its drawings as the page of the steps so far has them, and final
// when the next step comes; a step whose drawings are not asked for has
// the same section, and the slot rules still count its drawings.
TEST(PaginaTest, InPartsItIsThePageOfTheSameSteps) {
  std::ostringstream larga;
  for (int i = 1; i <= 60; ++i) {
    larga << "insUltimo " << i << '\n';
  }
  larga << "loEncuentro 30\nexiOrden 31\nloBorramos 29\ninsPrimero 0\n";
  const std::string textoDemo = leer(LISTAS_DEMO);
  for (const std::string& texto : {textoDemo, larga.str(), std::string()}) {
    std::istringstream entrada(texto);
    const std::vector<Paso> pasos = pasosDe(entrada);
    PaginaEnPartes partes;
    PaginaEnPartes sinDibujos;  // draws only the step before last
    std::vector<PasoEscrito> escritos;
    std::vector<std::string> dibujos;
    for (std::size_t i = 0; i < pasos.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1));
      const PasoEscrito r = partes.paso(pasos[i], true);
      const bool dibujar = i + 2 == pasos.size();
      const PasoEscrito otro = sinDibujos.paso(pasos[i], dibujar);
      EXPECT_EQ(otro.seccion, r.seccion);
      EXPECT_EQ(otro.entrada, r.entrada);
      EXPECT_EQ(otro.dibujos, dibujar ? r.dibujos : "");
      if (i > 0) {
        dibujos.back() = r.previo;
        EXPECT_EQ(otro.previo, i + 1 == pasos.size() ? r.previo : "");
      }
      escritos.push_back(r);
      dibujos.push_back(r.dibujos);
      // Put together, the parts so far are the page of the steps so far.
      const std::vector<Paso> hasta(pasos.begin(), pasos.begin() + i + 1);
      const std::string pagina = paginaHtml(hasta, "x");
      const std::string cuerpo =
          juntar(escritos, dibujos, partes.fuentes()) + "</body>\n</html>\n";
      ASSERT_GE(pagina.size(), cuerpo.size());
      EXPECT_EQ(pagina.substr(pagina.size() - cuerpo.size()), cuerpo);
      EXPECT_NE(pagina.find(partes.huecos()), std::string::npos);
      EXPECT_EQ(sinDibujos.huecos(), partes.huecos());
    }
    const std::string pagina = paginaHtml(pasos, "x");
    for (const std::string& pieza :
         {PaginaEnPartes::mandos(), PaginaEnPartes::definiciones(),
          juntar(escritos, dibujos, partes.fuentes())}) {
      EXPECT_NE(pagina.find(pieza), std::string::npos) << pieza;
    }
  }
}

// A page longer than what it holds in memory, whose text and list of steps
// it sets aside as they come, is still the page its parts make, and the
// view writes it.
TEST(PaginaTest, APageSetAsideAsItComesIsThePageOfItsParts) {
  std::ostringstream texto;
  for (int i = 0; i < 30000; ++i) {
    texto << (i % 3 == 2 ? std::string("vacia")
                         : "insPrimero " + std::to_string(i % 50))
          << '\n';
  }
  std::istringstream entrada(texto.str());
  Opciones opciones;
  opciones.nodos = 3;
  const std::vector<Paso> pasos = pasosDe(entrada, opciones);
  PaginaEnPartes partes;
  std::vector<PasoEscrito> escritos;
  std::vector<std::string> dibujos;
  std::size_t entradas = 0;
  for (const Paso& p : pasos) {
    PasoEscrito r = partes.paso(p, true);
    if (!dibujos.empty()) {
      dibujos.back() = std::move(r.previo);
    }
    dibujos.push_back(std::move(r.dibujos));
    entradas += r.entrada.size();
    escritos.push_back(std::move(r));
  }
  const std::string cuerpo =
      juntar(escritos, dibujos, partes.fuentes()) + "</body>\n</html>\n";
  const std::string pagina = paginaHtml(pasos, "x");
  EXPECT_GT(pagina.size(), std::size_t{16} << 20);  // many pieces set aside
  EXPECT_GT(entradas, std::size_t{1} << 20);        // and of the list too
  ASSERT_GE(pagina.size(), cuerpo.size());
  EXPECT_TRUE(pagina.substr(pagina.size() - cuerpo.size()) == cuerpo);
  EXPECT_NE(pagina.find(partes.huecos()), std::string::npos);

  const CarpetaTemporal dir;
  const std::string ruta = (dir.camino() / "p.html").string();
  {
    EscrituraEntera escritura(ruta);
    VistaPagina vista(escritura, "x", 3);
    for (const Paso& p : pasos) {
      vista.paso(p);
    }
    vista.fin(true);
  }
  EXPECT_TRUE(leer(ruta) == pagina);
  EXPECT_EQ(archivos(dir), std::set<std::string>{"p.html"});
}

// The empty list standing on its own is the drawing a page gives the empty
// chain its first step starts on, but for its title's id, its own, and for
// its slot, which carries the index the page's slot rules give it.
TEST(PaginaTest, TheEmptyListStandsOnItsOwn) {
  std::istringstream entrada("vacia\n");
  const std::string pagina = paginaHtml(pasosDe(entrada), "x");
  const std::size_t desde = pagina.find(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cadena inicial\"");
  ASSERT_NE(desde, std::string::npos);
  const std::size_t hasta = pagina.find("</svg>", desde);
  ASSERT_NE(hasta, std::string::npos);
  std::string esperado = pagina.substr(desde, hasta + 6 - desde);
  ASSERT_NE(pagina.find(".s0{--i:0}"), std::string::npos);
  const auto cambiar = [&esperado](const std::string& de,
                                   const std::string& a) {
    std::size_t veces = 0;
    for (std::size_t en = esperado.find(de); en != std::string::npos;
         en = esperado.find(de, en + a.size())) {
      esperado.replace(en, de.size(), a);
      ++veces;
    }
    return veces;
  };
  EXPECT_EQ(cambiar(" s0\"", "\" style=\"--i:0\""), 1u) << esperado;
  EXPECT_EQ(cambiar("\"d0\"", "\"vacia-d\""), 2u) << esperado;
  const std::string vacia = PaginaEnPartes::vacia();
  EXPECT_EQ(vacia, esperado);
  const Documento d("<div xmlns=\"http://www.w3.org/1999/xhtml\">" + vacia +
                    "</div>");
  EXPECT_TRUE(d.valido()) << d.mensajes();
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
  // Each node drawn costs a bounded number of bytes, stops and all: each
  // step draws its chain once, 50 nodes.
  EXPECT_LT((doble - base) / (200.0 * 50), 160.0);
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

// The page leaves a teacher's questions out of the captions: a file with
// questions gives the page of the same file with each question's line an
// empty comment.
// The question lines of a file leave its captions as they are, and stand
// in their steps' sections as text, never markup.
TEST(PaginaProgramaTest, QuestionsStandBesideTheCaptionsAsText) {
  const CarpetaTemporal dir;
  std::ofstream(dir / "f.txt")
      << "cadena 3 8\n# Se busca el 8.\n#? ¿Qué nodo da?\n#= nodo 2\n"
         "# q lo sigue.\n#? ¿Dónde va?\n#+ <b>zanahoria</b>\n#- abajo\n"
         "loEncuentro 8\n#? Por qué\n#: porque sí\nvacia\n";
  const Resultado r = trazarEn(dir, "--html p.html f.txt", "");
  ASSERT_EQ(r.estado, 0) << r.errores;
  const Documento d(leer(dir / "p.html"));
  ASSERT_TRUE(d.valido()) << d.mensajes();
  EXPECT_EQ(d.textos("//h:section[@id='paso-2']/h:p[@class='comentario']"),
            std::vector<std::string>{"Se busca el 8.\nq lo sigue."});
  EXPECT_EQ(
      d.textos("//h:div[@class='preguntas']//h:span[@class='texto']"),
      (std::vector<std::string>{"¿Qué nodo da?", "¿Dónde va?", "Por qué"}));
  EXPECT_EQ(d.textos("//h:ol[@class='opciones']/h:li"),
            (std::vector<std::string>{"<b>zanahoria</b>", "abajo"}));
  EXPECT_TRUE(d.nodos("//h:main//h:b").empty());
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
// stops it, with SIGXFSZ ignored so that write gives EFBIG. A short page
// fails as it is written at the end; a long one as its text is set aside,
// while the steps come.
TEST(PaginaProgramaTest, AWriteThatFailsMidwayLeavesTheOldPage) {
  std::string larga;
  for (int i = 0; i < 3000; ++i) {
    larga += "insPrimero " + std::to_string(i) + "\n";
  }
  // The limit in KiB: for the long page, under what it sets aside and over
  // what its trace without drawings writes.
  const struct {
    std::string entrada;
    std::string opciones;
    std::string limite;
  } casos[] = {{"vacia\n", "--html p.html", "8"},
               {larga, "--sin-diagrama --html p.html", "2048"}};
  for (const auto& [entrada, opciones, limite] : casos) {
    SCOPED_TRACE(opciones);
    const CarpetaTemporal dir;
    std::ofstream(dir / "p.html") << "antes";
    const Resultado r = trazarEn(dir, opciones, entrada,
                                 "trap '' XFSZ; ulimit -f " + limite + "; ");
    EXPECT_EQ(r.estado, 2);
    EXPECT_EQ(r.errores,
              "listas-traza: p.html: no se puede escribir: el archivo es "
              "demasiado grande\n");
    EXPECT_EQ(archivos(dir), std::set<std::string>{"p.html"});
    EXPECT_EQ(leer(dir / "p.html"), "antes");
  }
}

TEST(PaginaProgramaTest, ParsesItsOptions) {
  const std::string& uso = kUsoTraza;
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

// The documentation shows the help as a text block; it must be what -h
// prints.
TEST(PaginaProgramaTest, ReadmeShowsTheHelpAsPrinted) {
  const std::string readme = documentacion(LISTAS_README);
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
