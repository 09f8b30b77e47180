// SPDX-License-Identifier: MIT
// Tests of listas-traza --json read back as JSON: every field of every step
// of the shipped example, random runs against the plain model of the list,
// what a bad line or bytes that are not UTF-8 give, and the walk's frames.
// The view writes its lines itself: they are compared byte for byte with
// what nlohmann/json writes for the same document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuente.h"
#include "modelo.h"
#include "paso.h"
#include "proceso.h"
#include "traza.h"
#include "vista_html.h"
#include "vista_json.h"

using namespace traza;

namespace {

using Json = nlohmann::json;

// Each line of `salida` parsed as one JSON object.
std::vector<Json> objetos(const std::string& salida) {
  std::vector<Json> v;
  std::istringstream in(salida);
  for (std::string linea; std::getline(in, linea);) {
    v.push_back(Json::parse(linea));
    EXPECT_TRUE(v.back().is_object()) << linea;
  }
  return v;
}

// The shipped example, step by step, every field.
const char* const kDemo[] = {
    R"({"linea":5,"texto":"insPrimero 1","orden":"insPrimero","x":1,
        "comentario":"frente: 1, 2 y 3 entran delante, uno tras otro.",
        "cadena":[[1,1]],"q":null,"q_antes":null,
        "cambios":{"nuevo":1,"enlace":0}})",
    R"({"linea":6,"texto":"insPrimero 2","orden":"insPrimero","x":2,
        "cadena":[[2,1],[1,1]],"q":null,"q_antes":null,
        "cambios":{"nuevo":1,"enlace":0}})",
    R"({"linea":7,"texto":"insPrimero 3","orden":"insPrimero","x":3,
        "cadena":[[3,1],[2,1],[1,1]],"q":null,"q_antes":null,
        "cambios":{"nuevo":1,"enlace":0}})",
    R"({"linea":8,
        "texto":"imprimir objeto l1, insPrimero(), insertamos {frente}",
        "orden":"imprimir",
        "leyenda":"objeto l1, insPrimero(), insertamos {frente}",
        "impreso":"objeto l1, insPrimero(), insertamos {frente}\n3(1), 2(1), 1(1),  \n",
        "cadena":[[3,1],[2,1],[1,1]],"q":null,"q_antes":null,
        "cambios":{}})",
    R"({"linea":11,"texto":"insUltimo 7","orden":"insUltimo","x":7,
        "comentario":"fondon: 7, 8 y 9 se agregan al final; mire dónde queda q.",
        "cadena":[[3,1],[2,1],[1,1],[7,1]],"q":3,"q_antes":null,
        "cambios":{"nuevo":4,"enlace":3}})",
    R"({"linea":12,"texto":"insUltimo 8","orden":"insUltimo","x":8,
        "cadena":[[3,1],[2,1],[1,1],[7,1],[8,1]],"q":4,"q_antes":3,
        "cambios":{"nuevo":5,"enlace":4}})",
    R"({"linea":13,"texto":"insUltimo 9","orden":"insUltimo","x":9,
        "cadena":[[3,1],[2,1],[1,1],[7,1],[8,1],[9,1]],"q":5,"q_antes":4,
        "cambios":{"nuevo":6,"enlace":5}})",
    R"({"linea":14,
        "texto":"imprimir objeto l1, insUltimo(), agregamos {fondon}",
        "orden":"imprimir",
        "leyenda":"objeto l1, insUltimo(), agregamos {fondon}",
        "impreso":"objeto l1, insUltimo(), agregamos {fondon}\n3(1), 2(1), 1(1), 7(1), 8(1), 9(1),  \n",
        "cadena":[[3,1],[2,1],[1,1],[7,1],[8,1],[9,1]],"q":5,"q_antes":5,
        "cambios":{}})",
    R"({"linea":17,"texto":"loBorramos 7","orden":"loBorramos","x":7,
        "comentario":"La búsqueda pasa por 3, 2 y 1: el 7 se desenlaza detrás del nodo 1.",
        "resultado":{"posicion":3,"info":1,"cuenta":1},
        "cadena":[[3,1],[2,1],[1,1],[8,1],[9,1]],"q":3,"q_antes":5,
        "cambios":{"enlace":3,"quitado":{"posicion":4,"info":7,"cuenta":1}}})",
    R"({"linea":18,"texto":"imprimir objeto l1, loBorramos(7), queda:",
        "orden":"imprimir","leyenda":"objeto l1, loBorramos(7), queda:",
        "impreso":"objeto l1, loBorramos(7), queda:\n3(1), 2(1), 1(1), 8(1), 9(1),  \n",
        "cadena":[[3,1],[2,1],[1,1],[8,1],[9,1]],"q":3,"q_antes":3,
        "cambios":{}})",
    R"({"linea":21,"texto":"exiOrden 0","orden":"exiOrden","x":0,
        "comentario":"pruord: inserción ordenada en una cadena que no está ordenada.",
        "resultado":false,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[8,1],[9,1]],"q":4,"q_antes":3,
        "cambios":{"nuevo":1,"enlace":0}})",
    R"({"linea":22,"texto":"exiOrden 7","orden":"exiOrden","x":7,
        "resultado":false,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,1],[9,1]],"q":4,
        "q_antes":4,"cambios":{"nuevo":5,"enlace":4}})",
    R"({"linea":23,"texto":"exiOrden 8","orden":"exiOrden","x":8,
        "resultado":true,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,2],[9,1]],"q":4,
        "q_antes":4,"cambios":{"subida":6}})",
    R"({"linea":24,"texto":"exiOrden 9","orden":"exiOrden","x":9,
        "resultado":true,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,2],[9,2]],"q":4,
        "q_antes":4,"cambios":{"subida":7}})",
    R"({"linea":25,"texto":"exiOrden 11","orden":"exiOrden","x":11,
        "resultado":false,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,2],[9,2],[11,1]],"q":4,
        "q_antes":4,"cambios":{"nuevo":8,"enlace":7}})",
    R"({"linea":26,
        "texto":"imprimir objeto l1, exiOrden(), procesamos {pruord}",
        "orden":"imprimir",
        "leyenda":"objeto l1, exiOrden(), procesamos {pruord}",
        "impreso":"objeto l1, exiOrden(), procesamos {pruord}\n0(1), 3(1), 2(1), 1(1), 7(1), 8(2), 9(2), 11(1),  \n",
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,2],[9,2],[11,1]],"q":4,
        "q_antes":4,"cambios":{}})",
};

TEST(JsonTest, EveryFieldOfEveryStepOfTheExample) {
  // --nodos limits the text's drawing only: the JSON holds the whole chain.
  for (const char* opciones : {"--json", "--json --nodos 2"}) {
    SCOPED_TRACE(opciones);
    const Resultado r =
        trazarPrograma(std::string(opciones) + " " + citado(LISTAS_DEMO));
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.errores, "");
    const std::vector<Json> pasos = objetos(r.salida);
    ASSERT_EQ(pasos.size(), std::size(kDemo));
    for (std::size_t i = 0; i < pasos.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(pasos[i], Json::parse(kDemo[i]));
    }
  }
}

// The fields come in the order the README's table gives them.
TEST(JsonTest, FieldsComeInTheirOrder) {
  const Resultado r = trazarPrograma("--json " + citado(LISTAS_DEMO));
  std::istringstream in(r.salida);
  std::string linea;
  for (int i = 0; i < 9; ++i) {
    std::getline(in, linea);
  }
  const nlohmann::ordered_json paso = nlohmann::ordered_json::parse(linea);
  std::vector<std::string> claves;
  for (const auto& [clave, valor] : paso.items()) {
    claves.push_back(clave);
  }
  EXPECT_EQ(claves, (std::vector<std::string>{
                        "linea", "texto", "orden", "x", "comentario",
                        "resultado", "cadena", "q", "q_antes", "cambios"}));
}

// The operations a line of a random run names, by number.
const char* const kNombres[] = {"insPrimero", "insUltimo",   "exiOrden",
                                "loBorramos", "loEncuentro", "vacia",
                                "imprimir"};

// A random run: each line's operation, by its number in kNombres, and
// value, and the input that names them.
struct Azar {
  std::vector<std::pair<int, std::int16_t>> ops;
  std::string entrada;
};

Azar azar(unsigned semilla, int lineas) {
  std::mt19937 gen(semilla);
  std::discrete_distribution<int> orden{3, 2, 3, 3, 2, 1, 1};
  Azar a;
  for (int i = 0; i < lineas; ++i) {
    const int k = orden(gen);
    const std::int16_t x = valorAzar(gen);
    a.ops.emplace_back(k, x);
    // Appended piece by piece: g++ 12 warns of an overlap in a + chain.
    a.entrada.append(kNombres[k]);
    if (k == 6) {
      a.entrada.append(" paso ").append(std::to_string(i));
    } else if (k != 5) {
      a.entrada.append(" ").append(std::to_string(x));
    }
    a.entrada.append("\n");
  }
  return a;
}

// Random runs traced as JSON, each step checked against the model of the
// list stepped alongside.
TEST(JsonTest, RandomRunsAgreeWithThePlainModel) {
  for (const unsigned semilla : {3u, 17u, 404u}) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    const auto [ops, entrada] = azar(semilla, 1500);
    std::istringstream in(entrada);
    std::ostringstream salida;
    std::ostringstream errores;
    Opciones opciones;
    opciones.json = true;
    ASSERT_EQ(trazar(in, "azar", salida, errores, opciones), 0);
    ASSERT_EQ(errores.str(), "");
    const std::vector<Json> pasos = objetos(salida.str());
    ASSERT_EQ(pasos.size(), ops.size());

    Modelo m;
    const auto lugar = [](int posicion) {
      return posicion == kNulo ? Json(nullptr) : Json(posicion + 1);
    };
    for (std::size_t i = 0; i < ops.size(); ++i) {
      const auto [k, x] = ops[i];
      const Json& j = pasos[i];
      SCOPED_TRACE(j.dump());
      const Json qAntes = lugar(m.posicionCursor());
      const std::size_t largoAntes = m.cadena().size();
      ASSERT_EQ(j.at("linea"), i + 1);
      ASSERT_EQ(j.at("orden"), kNombres[k]);
      ASSERT_EQ(j.contains("x"), k < 5);
      ASSERT_EQ(j.contains("leyenda"), k == 6);
      ASSERT_EQ(j.contains("impreso"), k == 6);
      ASSERT_FALSE(j.contains("comentario"));
      switch (k) {
        case 0:
          m.insPrimero(x);
          break;
        case 1:
          m.insUltimo(x);
          break;
        case 2:
          ASSERT_EQ(j.at("resultado"), m.exiOrden(x) == TRUE);
          break;
        case 3:
        case 4: {
          const int dado = k == 3 ? m.loBorramos(x) : m.loEncuentro(x);
          const Json& r = j.at("resultado");
          ASSERT_EQ(r.is_null() ? Json(nullptr) : r.at("posicion"),
                    lugar(dado));
          if (!r.is_null()) {
            const auto en = static_cast<std::size_t>(dado);
            ASSERT_EQ(r.at("info"), m.cadena().at(en).first);
            ASSERT_EQ(r.at("cuenta"), m.cadena().at(en).second);
          }
          break;
        }
        case 5:
          ASSERT_EQ(j.at("resultado"), m.cadena().empty() ? 1 : 0);
          break;
        default:
          ASSERT_FALSE(j.contains("resultado"));
          break;
      }
      if (k < 5) {
        ASSERT_EQ(j.at("x"), x);
      }
      if (k == 0 || k == 1 || k == 6) {
        ASSERT_FALSE(j.contains("resultado"));
      }
      Json cadena = Json::array();
      for (const auto& [info, cuenta] : m.cadena()) {
        cadena.push_back({info, cuenta});
      }
      ASSERT_EQ(j.at("cadena"), cadena);
      ASSERT_EQ(j.at("q"), lugar(m.posicionCursor()));
      ASSERT_EQ(j.at("q_antes"), qAntes);
      // A node linked in or released, by the chain's length.
      const Json& cambios = j.at("cambios");
      const std::size_t largo = m.cadena().size();
      ASSERT_EQ(cambios.contains("nuevo"), largo > largoAntes);
      ASSERT_EQ(cambios.contains("quitado"), largo < largoAntes);
      ASSERT_EQ(cambios.contains("enlace"), largo != largoAntes);
      for (const auto& [clave, valor] : cambios.items()) {
        ASSERT_TRUE(clave == "nuevo" || clave == "subida" ||
                    clave == "enlace" || clave == "quitado")
            << clave;
      }
      // The walk's frames come only with --recorrido.
      ASSERT_FALSE(j.contains("recorrido"));
    }
  }
}

// Only steps give objects. A bad line ends the run: the steps before it are
// written, none for it, and the message goes to standard error. The help is
// no step either, and the run goes on after it.
TEST(JsonTest, OnlyStepsGiveObjects) {
  const struct {
    const char* nombre;
    std::string entrada;
    int estado;
    std::string errores;
    std::vector<int> lineas;  // of the objects written
  } casos[] = {
      {"a bad line",
       "insPrimero 1\n# nota\nsumar 2\ninsPrimero 3\n",
       2,
       "listas-traza: -:3: operación desconocida: «sumar»\n",
       {1}},
      {"ayuda", "insPrimero 1\nayuda\nvacia\n", 0, "", {1, 3}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Resultado r = trazarPrograma("--json", caso.entrada);
    EXPECT_EQ(r.estado, caso.estado);
    EXPECT_EQ(r.errores, caso.errores);
    std::vector<int> lineas;
    for (const Json& j : objetos(r.salida)) {
      lineas.push_back(j.at("linea"));
    }
    EXPECT_EQ(lineas, caso.lineas);
  }
}

// Each question, of every kind, with the class's answer; a step with none
// has no "preguntas".
TEST(JsonTest, QuestionsCarryTheirKindAndTheClassAnswer) {
  const Resultado r = trazarTexto(
      "cadena 3 8\n"
      "#? ¿Qué da?\n#= nodo 2\n#? ¿q?\n#= q 1\nloEncuentro 8\n"
      "#? e\n#= TRUE\n#? v\n#= valor 1 3\n#? c\n#= cuenta 1 2\nexiOrden 3\n"
      "#? n\n#= nodos 3\n#? u\n#= nuevo 3\ninsUltimo 1\n"
      "#? o\n#- antes\n#+ después\n#? x\n#: porque sí\n#? 0\n#= 0\nvacia\n"
      "#? i\n#= imprime 3(2), 8(1), 1(1),\nimprimir l\n",
      {.json = true});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const std::vector<Json> pasos = objetos(r.salida);
  ASSERT_EQ(pasos.size(), 6u);
  EXPECT_FALSE(pasos[0].contains("preguntas"));
  const Json esperadas[] = {
      Json::parse(R"([
        {"linea":2,"pregunta":"¿Qué da?","tipo":"da","respuesta":2},
        {"linea":4,"pregunta":"¿q?","tipo":"q","respuesta":1}])"),
      Json::parse(R"([
        {"linea":7,"pregunta":"e","tipo":"da","respuesta":true},
        {"linea":9,"pregunta":"v","tipo":"valor","nodo":1,"respuesta":3},
        {"linea":11,"pregunta":"c","tipo":"cuenta","nodo":1,"respuesta":2}])"),
      Json::parse(R"([
        {"linea":14,"pregunta":"n","tipo":"nodos","respuesta":3},
        {"linea":16,"pregunta":"u","tipo":"nuevo","respuesta":3}])"),
      Json::parse(R"([
        {"linea":19,"pregunta":"o","tipo":"opciones","opciones":[
          {"texto":"antes","correcta":false},
          {"texto":"después","correcta":true}]},
        {"linea":22,"pregunta":"x","tipo":"abierta","respuesta":"porque sí"},
        {"linea":24,"pregunta":"0","tipo":"da","respuesta":0}])"),
      Json::parse(R"([
        {"linea":27,"pregunta":"i","tipo":"imprime",
         "respuesta":"3(2), 8(1), 1(1),"}])"),
  };
  for (std::size_t i = 0; i < std::size(esperadas); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(pasos[i + 1].at("preguntas"), esperadas[i]);
  }
}

// Bytes that are not UTF-8, in a caption or a comment, still give valid
// JSON: each bad byte is written as U+FFFD.
TEST(JsonTest, BytesThatAreNotUtf8StillGiveValidJson) {
  const Resultado r = trazarPrograma("--json",
                                     "# a\xff"
                                     "b\nimprimir x\xc3y \xe2\x82\n");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.errores, "");
  const std::vector<Json> pasos = objetos(r.salida);
  ASSERT_EQ(pasos.size(), 1u);
  EXPECT_EQ(pasos[0].at("comentario"),
            "a\xef\xbf\xbd"
            "b");
  const std::string leyenda = pasos[0].at("leyenda");
  EXPECT_EQ(leyenda.rfind("x\xef\xbf\xbdy ", 0), 0u) << leyenda;
  EXPECT_EQ(leyenda.find('\xff'), std::string::npos);
}

// A caption is the same lines in the text trace, in the JSON and on the
// page: a comment line with no text is none of them.
TEST(JsonTest, ACaptionIsTheSameLinesInEveryView) {
  struct Caso {
    const char* entrada;
    std::vector<std::string> leyenda;
  };
  const Caso casos[] = {
      {"#a\n#\ninsPrimero 1\n", {"a"}},
      {"#\n# a\ninsPrimero 1\n", {"a"}},
      {"# a\n#\n#   \n# b\ninsPrimero 1\n", {"a", "b"}},
      {"#\ninsPrimero 1\n", {}},
      {"# a\n# b\ninsPrimero 1\n", {"a", "b"}},
  };
  const auto partes = [](const std::string& texto) {
    std::vector<std::string> v;
    std::istringstream in(texto);
    for (std::string l; std::getline(in, l);) {
      v.push_back(l);
    }
    return v;
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.entrada);
    Opciones opciones;
    std::istringstream entrada(caso.entrada);
    std::ostringstream texto;
    std::ostringstream errores;
    std::vector<Paso> pasos;
    ASSERT_EQ(trazar(entrada, "prueba", texto, errores, opciones,
                     [&](const Paso& p) { pasos.push_back(p); }),
              0);
    std::vector<std::string> enTexto;
    for (const std::string& l : partes(texto.str())) {
      if (l.starts_with("# ")) {
        enTexto.push_back(l.substr(2));
      }
    }
    EXPECT_EQ(enTexto, caso.leyenda);

    opciones.json = true;
    std::istringstream otra(caso.entrada);
    std::ostringstream json;
    ASSERT_EQ(trazar(otra, "prueba", json, errores, opciones), 0);
    const std::vector<Json> objeto = objetos(json.str());
    ASSERT_EQ(objeto.size(), 1u);
    EXPECT_EQ(objeto[0].contains("comentario")
                  ? partes(objeto[0].at("comentario").get<std::string>())
                  : std::vector<std::string>{},
              caso.leyenda);

    const std::string pagina = paginaHtml(pasos, "prueba");
    const std::string abre = "<p class=\"comentario\">";
    const std::size_t en = pagina.find(abre);
    EXPECT_EQ(
        en == std::string::npos
            ? std::vector<std::string>{}
            : partes(pagina.substr(en + abre.size(),
                                   pagina.find("</p>", en) - en - abre.size())),
        caso.leyenda);
  }
}

// The line nlohmann/json writes for the document of `paso`, with no
// indentation and bytes that are not UTF-8 replaced: the form the view
// keeps byte for byte.
std::string comoNlohmann(const Paso& paso, bool conRecorrido) {
  using Doc = nlohmann::ordered_json;
  const Operacion& op = paso.operacion;
  const auto lugar = [](Lugar en) { return en ? Doc(*en) : Doc(nullptr); };
  const auto nodo = [](const NodoVisto& n) {
    return Doc{
        {"posicion", n.posicion}, {"info", n.info}, {"cuenta", n.cuenta}};
  };
  Doc j;
  j["linea"] = paso.numero;
  j["texto"] = paso.texto;
  j["orden"] = std::string(nombreOrden(op.orden));
  if (llevaValor(op.orden)) {
    j["x"] = op.x;
  }
  if (op.orden == Orden::imprimir) {
    j["leyenda"] = op.leyenda;
  }
  if (op.orden == Orden::cadena) {
    Doc valores = Doc::array();
    for (const Contado& v : op.valores) {
      valores.push_back({v.info, v.cuenta});
    }
    j["valores"] = valores;
  }
  if (!paso.comentario.empty()) {
    j["comentario"] = paso.comentario;
  }
  if (op.orden == Orden::exiOrden) {
    j["resultado"] = paso.existia == TRUE;
  } else if (op.orden == Orden::vacia) {
    j["resultado"] = paso.vacia;
  } else if (op.orden == Orden::loEncuentro || op.orden == Orden::loBorramos) {
    j["resultado"] = paso.dado ? nodo(*paso.dado) : Doc(nullptr);
  }
  if (op.orden == Orden::imprimir) {
    j["impreso"] = paso.impreso;
  }
  Doc cadena = Doc::array();
  for (const NodoVisto& n : paso.cadena) {
    cadena.push_back({n.info, n.cuenta});
  }
  j["cadena"] = cadena;
  j["q"] = lugar(paso.posicionQ);
  j["q_antes"] = lugar(paso.posicionQAntes);
  Doc cambios = Doc::object();
  if (paso.enlazados > 0) {
    cambios["enlazados"] = paso.enlazados;
  }
  if (paso.nuevo) {
    cambios["nuevo"] = *paso.nuevo;
  }
  if (paso.subida) {
    cambios["subida"] = *paso.subida;
  }
  if (paso.enlace) {
    cambios["enlace"] = *paso.enlace;
  }
  if (paso.quitado) {
    cambios["quitado"] = nodo(*paso.quitado);
  }
  j["cambios"] = cambios;
  if (conRecorrido) {
    const bool exiOrden = op.orden == Orden::exiOrden;
    Doc recorrido = Doc::array();
    for (const Marco& m : paso.recorrido) {
      Doc marco = {{"fuente", lineaDe(m.sentencia)},
                   {"cadena", m.despues ? "despues" : "antes"}};
      const auto puntero = [&](const char* clave, const Puntero& p) {
        switch (p.es) {
          case Puntero::Es::sinValor:
            break;
          case Puntero::Es::nulo:
            marco[clave] = nullptr;
            break;
          case Puntero::Es::nodo:
            marco[clave] = p.posicion;
            break;
          case Puntero::Es::suelto:
            marco[clave] = "quitado";
            break;
          case Puntero::Es::liberado:
            marco[clave] = "liberado";
            break;
        }
      };
      puntero(exiOrden ? "p1" : "p", m.p);
      puntero(exiOrden ? "p2" : "q", m.q);
      recorrido.push_back(marco);
    }
    j["recorrido"] = recorrido;
  }
  return j.dump(-1, ' ', false, Doc::error_handler_t::replace) + '\n';
}

// What the view writes for `paso`.
std::string deLaVista(const Paso& paso, bool recorrido) {
  std::ostringstream salida;
  VistaJson(salida, recorrido).paso(paso);
  return salida.str();
}

// `texto` with every byte written as \xhh, for a message.
std::string enHex(const std::string& texto) {
  std::string hex;
  for (const char c : texto) {
    constexpr std::string_view kCifras = "0123456789abcdef";
    const auto b = static_cast<unsigned char>(c);
    hex.append("\\x").append(1, kCifras[b >> 4]).append(1, kCifras[b & 0xF]);
  }
  return hex;
}

// An imprimir step with `texto` in each of its texts.
Paso imprimirCon(const std::string& texto) {
  Paso paso;
  paso.numero = 1;
  paso.operacion = {Orden::imprimir, 0, texto, {}};
  paso.texto = texto;
  paso.comentario = texto;
  paso.impreso = texto + "\n";
  return paso;
}

// Every step of real runs, with and without the frames: the example and
// random runs, traced with the view and handed over as steps, so each line
// is checked against the step it was written from.
TEST(JsonTest, StreamedLinesAreWhatNlohmannWrites) {
  std::vector<std::string> entradas{leer(LISTAS_DEMO)};
  for (const unsigned semilla : {5u, 99u}) {
    entradas.push_back(azar(semilla, 800).entrada);
  }
  for (const bool conRecorrido : {false, true}) {
    SCOPED_TRACE(conRecorrido ? "--recorrido" : "sin --recorrido");
    for (const std::string& entrada : entradas) {
      std::istringstream in(entrada);
      std::ostringstream salida;
      std::ostringstream errores;
      Opciones opciones;
      opciones.json = true;
      opciones.recorrido = conRecorrido;
      // The steps handed over carry their frames either way.
      std::vector<Paso> pasos;
      ASSERT_EQ(trazar(in, "prueba", salida, errores, opciones,
                       [&](const Paso& p) { pasos.push_back(p); }),
                0);
      std::istringstream lineas(salida.str());
      std::string linea;
      std::size_t i = 0;
      for (; std::getline(lineas, linea); ++i) {
        ASSERT_LT(i, pasos.size());
        ASSERT_EQ(linea + '\n', comoNlohmann(pasos[i], conRecorrido));
      }
      EXPECT_EQ(i, pasos.size());
    }
  }
}

// Quotes, backslashes, every control byte, text that is UTF-8 and every
// way bytes can fail to be.
TEST(JsonTest, TextsAreEscapedAsNlohmannEscapesThem) {
  std::string controles;
  for (char c = 0; c < 0x20; ++c) {
    controles += c;
  }
  controles += '\x7f';
  const std::string textos[] = {
      "",
      "insPrimero 1",
      R"("entre comillas" y \barras\ / </script>)",
      controles,
      "ñandú € 😀 \u00a0 \ufeff",
      std::string("nulo\0en medio", 13),
      "\xff",      // never in UTF-8
      "\x80\xbf",  // continuation bytes with no start
      "a\xc3",     // cut short at the end
      "\xc3(",     // broken by an ASCII byte, read again
      "\xc3\n",    // broken by a control byte, read again
      "\xe2\x82",  // three bytes cut short
      "\xe2\x82z\xe2\x82\xac",
      "\xf0\x9f\x98",      // four bytes cut short
      "\xc0\xaf",          // overlong
      "\xe0\x80\x80",      // overlong
      "\xf0\x80\x80\x80",  // overlong
      "\xed\xa0\x80",      // a surrogate
      "\xf4\x90\x80\x80",  // past U+10FFFF
      "\xf5\x80\x80\x80",
      "\xf4\x8f\xbf\xbf \xee\x80\x80",  // the last code point, private use
  };
  for (const std::string& texto : textos) {
    SCOPED_TRACE(enHex(texto));
    const Paso paso = imprimirCon(texto);
    EXPECT_EQ(deLaVista(paso, false), comoNlohmann(paso, false));
  }
}

// Every string of one or two bytes, and random strings of the bytes where
// UTF-8's rules change.
TEST(JsonTest, AnyBytesAreReplacedAsNlohmannReplacesThem) {
  std::vector<std::string> textos;
  for (int a = 0; a < 256; ++a) {
    textos.emplace_back(1, static_cast<char>(a));
    for (int b = 0; b < 256; ++b) {
      textos.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
  }
  const unsigned char bordes[] = {
      0x00, 0x09, 0x0a, 0x1f, 0x20, '"',  '\\', '/',  'a',  0x7f, 0x80,
      0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1,
      0xec, 0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf3, 0xf4, 0xf5, 0xff};
  std::mt19937 gen(2024);
  std::uniform_int_distribution<std::size_t> largo(3, 9);
  std::uniform_int_distribution<std::size_t> cual(0, std::size(bordes) - 1);
  for (int i = 0; i < 20000; ++i) {
    std::string t(largo(gen), '\0');
    for (char& c : t) {
      c = static_cast<char>(bordes[cual(gen)]);
    }
    textos.push_back(t);
  }
  for (const std::string& texto : textos) {
    Paso paso;
    paso.texto = texto;
    ASSERT_EQ(deLaVista(paso, false), comoNlohmann(paso, false))
        << enHex(texto);
  }
}

// Every operation, on an empty chain and on one with extreme values, with
// a result and without, and frames with every kind of pointer.
TEST(JsonTest, EveryKindOfStepIsWrittenAsNlohmannWritesIt) {
  const std::vector<NodoVisto> extremos{
      {1, -32768, 1}, {2, 32767, 32767}, {3, 0, 2}};
  const Marco marcos[] = {
      {Sentencia::borLlama, false, {}, Puntero::en(std::nullopt), 0, 0},
      {Sentencia::encMientras, false, Puntero::en(3), Puntero::en(2), 0, 2},
      {Sentencia::borEnlaza,
       true,
       {Puntero::Es::suelto, 0},
       Puntero::en(2),
       0,
       2},
      {Sentencia::borFin,
       true,
       {Puntero::Es::liberado, 0},
       {Puntero::Es::liberado, 0},
       0,
       0},
      {Sentencia::borFin, true, {}, {}, 0, 0},
  };
  std::vector<Paso> pasos;
  for (const Orden orden :
       {Orden::insPrimero, Orden::insUltimo, Orden::exiOrden, Orden::loBorramos,
        Orden::loEncuentro, Orden::vacia, Orden::imprimir}) {
    for (const bool vacia : {true, false}) {
      Paso paso;
      paso.numero = vacia ? 1 : 2147483647;
      paso.operacion = {
          orden, static_cast<std::int16_t>(vacia ? 0 : -32768), "leyenda", {}};
      paso.texto = std::string(nombreOrden(orden)) + " x";
      paso.impreso = "leyenda\n \n";
      if (!vacia) {
        paso.cadena = extremos;
        paso.largo = 3;
        paso.posicionQ = 2;
        paso.posicionQAntes = 3;
        paso.existia = TRUE;
        paso.vacia = 1;
        paso.dado = extremos[1];
        paso.nuevo = 1;
        paso.subida = 3;
        paso.enlace = 0;
        paso.quitado = NodoVisto{4, -1, 9};
        paso.recorrido.assign(std::begin(marcos), std::end(marcos));
      }
      pasos.push_back(paso);
    }
  }
  // The counts of a Bool that is FALSE, and of a node given as null.
  Paso otro = pasos[5];
  otro.existia = FALSE;
  pasos.push_back(otro);
  otro = pasos[7];
  otro.dado.reset();
  pasos.push_back(otro);
  // cadena, with the ends of its values and counts.
  Paso cadena;
  cadena.numero = 1;
  cadena.operacion = {
      Orden::cadena, 0, {}, {{-32768, 32767}, {32767, 1}, {0, 2}}};
  cadena.texto = "cadena -32768(32767) 32767 0(2)";
  cadena.comentario = "¿q?";
  cadena.cadena = {{1, -32768, 32767}, {2, 32767, 1}, {3, 0, 2}};
  cadena.largo = 3;
  cadena.enlace = 0;
  cadena.enlazados = 3;
  pasos.push_back(cadena);
  for (const Paso& paso : pasos) {
    SCOPED_TRACE(paso.texto);
    for (const bool conRecorrido : {false, true}) {
      EXPECT_EQ(deLaVista(paso, conRecorrido),
                comoNlohmann(paso, conRecorrido));
    }
  }
}

// Without --recorrido no line holds frames; with it every line does, and
// is otherwise the same line.
TEST(JsonTest, FramesComeOnlyWithRecorrido) {
  const Resultado sin = trazarPrograma("--json " + citado(LISTAS_DEMO));
  const Resultado con =
      trazarPrograma("--json --recorrido " + citado(LISTAS_DEMO));
  ASSERT_EQ(sin.estado, 0);
  ASSERT_EQ(con.estado, 0);
  std::vector<Json> pasos = objetos(con.salida);
  const std::vector<Json> solos = objetos(sin.salida);
  ASSERT_EQ(pasos.size(), solos.size());
  ASSERT_EQ(pasos.size(), std::size(kDemo));
  for (std::size_t i = 0; i < pasos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(solos[i].contains("recorrido"));
    ASSERT_TRUE(pasos[i].contains("recorrido"));
    EXPECT_TRUE(pasos[i].at("recorrido").is_array());
    pasos[i].erase("recorrido");
    EXPECT_EQ(pasos[i], solos[i]);
  }
}

// Each frame names the line of lista.h it stops at, within the operation's
// code, and the chain its pointers stand on: the chain before the operation
// up to the line that changes it, the chain after from there. A pointer is
// a node of that chain, null, or the node unlinked ("quitado") and then
// released ("liberado"); one with no value yet is left out.
TEST(JsonTest, FramesNameTheirLineTheirChainAndTheirPointers) {
  const struct {
    const char* nombre;
    std::string entrada;  // the last line is the step looked at
    // Pointer values some frame must hold, and that none may hold, under
    // the pointer's key.
    std::vector<std::pair<std::string, Json>> alguno;
    std::vector<std::string> nunca;
  } casos[] = {
      {"insUltimo on an empty list", "insUltimo 1\n", {{"q", nullptr}}, {"p"}},
      {"insUltimo walks to the end",
       "insUltimo 1\ninsUltimo 2\ninsUltimo 3\n",
       {{"p", 1}, {"p", 2}, {"p", nullptr}, {"q", 2}},
       {}},
      {"exiOrden on an empty list", "exiOrden 1\n", {}, {"p1", "p2", "p", "q"}},
      {"exiOrden in the middle",
       "exiOrden 1\nexiOrden 3\nexiOrden 2\n",
       {{"p1", 1}, {"p1", 2}, {"p2", nullptr}, {"p2", 1}},
       {"p", "q"}},
      {"loEncuentro of a value none holds",
       "insUltimo 1\ninsUltimo 2\nloEncuentro 5\n",
       {{"p", 1}, {"p", 2}, {"p", nullptr}},
       {}},
      {"loBorramos of a middle node",
       "insUltimo 1\ninsUltimo 2\ninsUltimo 3\nloBorramos 2\n",
       {{"p", "quitado"}, {"p", "liberado"}, {"q", 1}},
       {}},
      {"loBorramos of the first node, with q on it",
       "insUltimo 1\ninsUltimo 2\nloBorramos 1\n",
       {{"p", "quitado"}, {"p", "liberado"}, {"q", "quitado"}, {"q", nullptr}},
       {}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Resultado r = trazarPrograma("--json --recorrido", caso.entrada);
    ASSERT_EQ(r.estado, 0);
    const std::vector<Json> pasos = objetos(r.salida);
    ASSERT_FALSE(pasos.empty());
    const Json& paso = pasos.back();
    const Json& recorrido = paso.at("recorrido");
    ASSERT_FALSE(recorrido.empty());
    const std::size_t largoAntes =
        pasos.size() > 1 ? pasos[pasos.size() - 2].at("cadena").size() : 0;
    const std::size_t largo = paso.at("cadena").size();

    // The lines of the operation's code, and of loEncuentro's, which
    // loBorramos calls.
    const Orden orden = paso.at("orden") == "exiOrden"     ? Orden::exiOrden
                        : paso.at("orden") == "insUltimo"  ? Orden::insUltimo
                        : paso.at("orden") == "loBorramos" ? Orden::loBorramos
                                                           : Orden::loEncuentro;
    std::vector<int> lineas;
    for (const Orden o : {orden, Orden::loEncuentro}) {
      for (const LineaFuente& l : codigoDe(o)) {
        lineas.push_back(l.numero);
      }
    }
    const bool exiOrden = orden == Orden::exiOrden;
    bool despues = false;
    bool liberado = false;
    for (const Json& marco : recorrido) {
      SCOPED_TRACE(marco.dump());
      ASSERT_TRUE(marco.at("fuente").is_number_integer());
      EXPECT_NE(std::find(lineas.begin(), lineas.end(), marco.at("fuente")),
                lineas.end());
      const Json& cadena = marco.at("cadena");
      ASSERT_TRUE(cadena == "antes" || cadena == "despues");
      EXPECT_FALSE(despues && cadena == "antes") << "back to the chain before";
      despues = cadena == "despues";
      for (const auto& [clave, valor] : marco.items()) {
        if (clave == "fuente" || clave == "cadena") {
          continue;
        }
        EXPECT_TRUE(exiOrden ? clave == "p1" || clave == "p2"
                             : clave == "p" || clave == "q")
            << clave;
        if (valor.is_number_integer()) {
          EXPECT_GE(valor.get<int>(), 1);
          EXPECT_LE(valor.get<std::size_t>(), despues ? largo : largoAntes);
        } else if (valor.is_string()) {
          EXPECT_TRUE(valor == "quitado" || valor == "liberado");
          EXPECT_TRUE(despues) << "the node is unlinked from the chain after";
          EXPECT_FALSE(liberado && valor == "quitado")
              << "unlinked again once released";
          liberado = liberado || valor == "liberado";
        } else {
          EXPECT_TRUE(valor.is_null());
        }
      }
    }
    for (const auto& [clave, valor] : caso.alguno) {
      EXPECT_TRUE(std::any_of(recorrido.begin(), recorrido.end(),
                              [&](const Json& m) {
                                return m.contains(clave) &&
                                       m.at(clave) == valor;
                              }))
          << "no frame has " << clave << " = " << valor.dump();
    }
    for (const std::string& clave : caso.nunca) {
      EXPECT_TRUE(
          std::none_of(recorrido.begin(), recorrido.end(),
                       [&](const Json& m) { return m.contains(clave); }))
          << "a frame has " << clave;
    }
  }
}

// Endless input into a full disk: the first line that cannot be written
// ends the run, with the reason.
TEST(JsonTest, AFailedWriteStopsTheRunAtOnce) {
  const Resultado r = ejecutar("yes 'insUltimo 1' | timeout 60 " +
                               citado(LISTAS_TRAZA) + " --json > /dev/full");
  EXPECT_EQ(r.estado, 2);
  EXPECT_EQ(r.errores,
            "listas-traza: no se pudo escribir la traza: no queda espacio en "
            "el dispositivo\n");
}

}  // namespace
