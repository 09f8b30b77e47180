// Tests of listas-traza --json read back as JSON: every field of every step
// of the shipped example, random runs against the plain model of the list,
// and what a bad line or bytes that are not UTF-8 give.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modelo.h"
#include "proceso.h"
#include "traza.h"
#include "vista_html.h"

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

Resultado trazarPrograma(const std::string& argumentos,
                         const std::string& entrada = "") {
  return ejecutar(citado(LISTAS_TRAZA) + " " + argumentos, entrada);
}

// The shipped example, step by step, every field.
const char* const kDemo[] = {
    R"({"linea":5,"texto":"insPrimero 1","orden":"insPrimero","x":1,
        "comentario":"frente: 1, 2, 3 go in front one by one.",
        "cadena":[[1,1]],"q":null,"q_antes":null,
        "cambios":{"nuevo":1,"enlace":0},"recorrido":[]})",
    R"({"linea":6,"texto":"insPrimero 2","orden":"insPrimero","x":2,
        "cadena":[[2,1],[1,1]],"q":null,"q_antes":null,
        "cambios":{"nuevo":1,"enlace":0},"recorrido":[]})",
    R"({"linea":7,"texto":"insPrimero 3","orden":"insPrimero","x":3,
        "cadena":[[3,1],[2,1],[1,1]],"q":null,"q_antes":null,
        "cambios":{"nuevo":1,"enlace":0},"recorrido":[]})",
    R"({"linea":8,
        "texto":"imprimir objeto l1, insPrimero(), insertamos {frente}",
        "orden":"imprimir",
        "leyenda":"objeto l1, insPrimero(), insertamos {frente}",
        "impreso":"objeto l1, insPrimero(), insertamos {frente}\n3(1), 2(1), 1(1),  \n",
        "cadena":[[3,1],[2,1],[1,1]],"q":null,"q_antes":null,
        "cambios":{},"recorrido":[]})",
    R"({"linea":11,"texto":"insUltimo 7","orden":"insUltimo","x":7,
        "comentario":"fondon: 7, 8, 9 are appended; watch where q is left.",
        "cadena":[[3,1],[2,1],[1,1],[7,1]],"q":3,"q_antes":null,
        "cambios":{"nuevo":4,"enlace":3},
        "recorrido":[{"p":1,"q":null},{"p":2,"q":1},{"p":3,"q":2},
                     {"p":null,"q":3}]})",
    R"({"linea":12,"texto":"insUltimo 8","orden":"insUltimo","x":8,
        "cadena":[[3,1],[2,1],[1,1],[7,1],[8,1]],"q":4,"q_antes":3,
        "cambios":{"nuevo":5,"enlace":4},
        "recorrido":[{"p":1,"q":3},{"p":2,"q":1},{"p":3,"q":2},{"p":4,"q":3},
                     {"p":null,"q":4}]})",
    R"({"linea":13,"texto":"insUltimo 9","orden":"insUltimo","x":9,
        "cadena":[[3,1],[2,1],[1,1],[7,1],[8,1],[9,1]],"q":5,"q_antes":4,
        "cambios":{"nuevo":6,"enlace":5},
        "recorrido":[{"p":1,"q":4},{"p":2,"q":1},{"p":3,"q":2},{"p":4,"q":3},
                     {"p":5,"q":4},{"p":null,"q":5}]})",
    R"({"linea":14,
        "texto":"imprimir objeto l1, insUltimo(), agregamos {fondon}",
        "orden":"imprimir",
        "leyenda":"objeto l1, insUltimo(), agregamos {fondon}",
        "impreso":"objeto l1, insUltimo(), agregamos {fondon}\n3(1), 2(1), 1(1), 7(1), 8(1), 9(1),  \n",
        "cadena":[[3,1],[2,1],[1,1],[7,1],[8,1],[9,1]],"q":5,"q_antes":5,
        "cambios":{},"recorrido":[]})",
    R"({"linea":17,"texto":"loBorramos 7","orden":"loBorramos","x":7,
        "comentario":"The search passes 3, 2 and 1, so 7 is unlinked behind node 1.",
        "resultado":{"posicion":3,"info":1,"cuenta":1},
        "cadena":[[3,1],[2,1],[1,1],[8,1],[9,1]],"q":3,"q_antes":5,
        "cambios":{"enlace":3,"quitado":{"posicion":4,"info":7,"cuenta":1}},
        "recorrido":[{"p":1,"q":5},{"p":2,"q":1},{"p":3,"q":2},
                     {"p":4,"q":3}]})",
    R"({"linea":18,"texto":"imprimir objeto l1, loBorramos(7), queda:",
        "orden":"imprimir","leyenda":"objeto l1, loBorramos(7), queda:",
        "impreso":"objeto l1, loBorramos(7), queda:\n3(1), 2(1), 1(1), 8(1), 9(1),  \n",
        "cadena":[[3,1],[2,1],[1,1],[8,1],[9,1]],"q":3,"q_antes":3,
        "cambios":{},"recorrido":[]})",
    R"({"linea":21,"texto":"exiOrden 0","orden":"exiOrden","x":0,
        "comentario":"pruord: ordered insertion on a chain that is not sorted.",
        "resultado":false,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[8,1],[9,1]],"q":4,"q_antes":3,
        "cambios":{"nuevo":1,"enlace":0},"recorrido":[]})",
    R"({"linea":22,"texto":"exiOrden 7","orden":"exiOrden","x":7,
        "resultado":false,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,1],[9,1]],"q":4,
        "q_antes":4,"cambios":{"nuevo":5,"enlace":4},
        "recorrido":[{"p1":1,"p2":null},{"p1":2,"p2":1},{"p1":3,"p2":2},
                     {"p1":4,"p2":3},{"p1":5,"p2":4}]})",
    R"({"linea":23,"texto":"exiOrden 8","orden":"exiOrden","x":8,
        "resultado":true,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,2],[9,1]],"q":4,
        "q_antes":4,"cambios":{"subida":6},
        "recorrido":[{"p1":1,"p2":null},{"p1":2,"p2":1},{"p1":3,"p2":2},
                     {"p1":4,"p2":3},{"p1":5,"p2":4},{"p1":6,"p2":5}]})",
    R"({"linea":24,"texto":"exiOrden 9","orden":"exiOrden","x":9,
        "resultado":true,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,2],[9,2]],"q":4,
        "q_antes":4,"cambios":{"subida":7},
        "recorrido":[{"p1":1,"p2":null},{"p1":2,"p2":1},{"p1":3,"p2":2},
                     {"p1":4,"p2":3},{"p1":5,"p2":4},{"p1":6,"p2":5},
                     {"p1":7,"p2":6}]})",
    R"({"linea":25,"texto":"exiOrden 11","orden":"exiOrden","x":11,
        "resultado":false,
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,2],[9,2],[11,1]],"q":4,
        "q_antes":4,"cambios":{"nuevo":8,"enlace":7},
        "recorrido":[{"p1":1,"p2":null},{"p1":2,"p2":1},{"p1":3,"p2":2},
                     {"p1":4,"p2":3},{"p1":5,"p2":4},{"p1":6,"p2":5},
                     {"p1":7,"p2":6}]})",
    R"({"linea":26,
        "texto":"imprimir objeto l1, exiOrden(), procesamos {pruord}",
        "orden":"imprimir",
        "leyenda":"objeto l1, exiOrden(), procesamos {pruord}",
        "impreso":"objeto l1, exiOrden(), procesamos {pruord}\n0(1), 3(1), 2(1), 1(1), 7(1), 8(2), 9(2), 11(1),  \n",
        "cadena":[[0,1],[3,1],[2,1],[1,1],[7,1],[8,2],[9,2],[11,1]],"q":4,
        "q_antes":4,"cambios":{},"recorrido":[]})",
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
  EXPECT_EQ(claves,
            (std::vector<std::string>{"linea", "texto", "orden", "x",
                                      "comentario", "resultado", "cadena", "q",
                                      "q_antes", "cambios", "recorrido"}));
}

// Random runs traced as JSON, each step checked against the model of the
// list stepped alongside.
TEST(JsonTest, RandomRunsAgreeWithThePlainModel) {
  const char* const nombres[] = {"insPrimero", "insUltimo",   "exiOrden",
                                 "loBorramos", "loEncuentro", "vacia",
                                 "imprimir"};
  for (const unsigned semilla : {3u, 17u, 404u}) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    std::mt19937 gen(semilla);
    std::discrete_distribution<int> orden{3, 2, 3, 3, 2, 1, 1};
    std::vector<std::pair<int, std::int16_t>> ops;
    std::string entrada;
    for (int i = 0; i < 1500; ++i) {
      const int k = orden(gen);
      const std::int16_t x = valorAzar(gen);
      ops.emplace_back(k, x);
      // Appended piece by piece: g++ 12 warns of an overlap in a + chain.
      entrada.append(nombres[k]);
      if (k == 6) {
        entrada.append(" paso ").append(std::to_string(i));
      } else if (k != 5) {
        entrada.append(" ").append(std::to_string(x));
      }
      entrada.append("\n");
    }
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
      ASSERT_EQ(j.at("orden"), nombres[k]);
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
      // The walks that stop on a node name it in their last frame.
      const Json& recorrido = j.at("recorrido");
      ASSERT_TRUE(recorrido.is_array());
      if (k == 3 || k == 4) {
        ASSERT_FALSE(recorrido.empty());
        ASSERT_TRUE(recorrido.back().contains("p"));
      } else if (k == 0 || k == 5 || k == 6) {
        ASSERT_TRUE(recorrido.empty());
      } else if (k == 2 && !recorrido.empty()) {
        ASSERT_TRUE(recorrido.front().contains("p1"));
        ASSERT_TRUE(recorrido.front().at("p2").is_null());
      }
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

}  // namespace
