// SPDX-License-Identifier: MIT
// Tests of the files under examples/: each is traced whole by listas-traza
// in text, as JSON and as a page, which checks the answers of their
// questions, and the exercises ask, above every step the learner predicts,
// a teacher's question, and between them cover every operation and the
// cases the exercises are there for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "proceso.h"
#include "temporal.h"
#include "traza.h"

using namespace traza;

namespace {

const std::filesystem::path kEjemplos(LISTAS_EJEMPLOS);

// Every input file under examples/, in order.
std::vector<std::filesystem::path> entradas(
    const std::filesystem::path& carpeta) {
  std::vector<std::filesystem::path> v;
  for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta)) {
    if (e.is_regular_file() && e.path().extension() == ".txt") {
      v.push_back(e.path());
    }
  }
  std::sort(v.begin(), v.end());
  return v;
}

TEST(EjemplosTest, EveryExampleIsTracedWholeInTextJsonAndPage) {
  const std::vector<std::filesystem::path> todas = entradas(kEjemplos);
  ASSERT_GE(todas.size(), 2u);
  for (const std::filesystem::path& archivo : todas) {
    SCOPED_TRACE(archivo.string());
    const std::string traza = citado(LISTAS_TRAZA) + " ";
    const Resultado texto = ejecutar(traza + citado(archivo.string()));
    EXPECT_EQ(texto.estado, 0);
    EXPECT_EQ(texto.errores, "");
    EXPECT_FALSE(texto.salida.empty());

    const Resultado json =
        ejecutar(traza + "--json --recorrido " + citado(archivo.string()));
    EXPECT_EQ(json.estado, 0);
    EXPECT_EQ(json.errores, "");
    std::istringstream lineas(json.salida);
    int pasos = 0;
    for (std::string l; std::getline(lineas, l); ++pasos) {
      EXPECT_FALSE(nlohmann::json::parse(l, nullptr, false).is_discarded())
          << l;
    }
    EXPECT_GT(pasos, 0);

    const CarpetaTemporal dir;
    const std::string pagina = dir / "p.html";
    const Resultado html = ejecutar(traza + "--html " + citado(pagina) + " " +
                                    citado(archivo.string()));
    EXPECT_EQ(html.estado, 0);
    EXPECT_EQ(html.errores, "");
    EXPECT_EQ(html.salida, texto.salida);
    const std::string escrita = leer(pagina);
    EXPECT_NE(escrita.find("id=\"paso-" + std::to_string(pasos) + "\""),
              std::string::npos);
    EXPECT_EQ(escrita.find("id=\"paso-" + std::to_string(pasos + 1) + "\""),
              std::string::npos);
  }
}

// The steps of `archivo`, with their chains before and after, as the page
// keeps them.
std::vector<Paso> pasosDe(const std::filesystem::path& archivo) {
  std::ifstream entrada(archivo, std::ios::binary);
  std::ostringstream salida;
  std::ostringstream errores;
  std::vector<Paso> pasos;
  Opciones opciones;
  opciones.nodos = 0;
  EXPECT_EQ(trazar(entrada, archivo.string(), salida, errores, opciones,
                   [&pasos](const Paso& p) { pasos.push_back(p); }),
            0)
      << errores.str();
  return pasos;
}

bool ordenada(const std::vector<NodoVisto>& c) {
  return std::is_sorted(
      c.begin(), c.end(),
      [](const NodoVisto& a, const NodoVisto& b) { return a.info < b.info; });
}

// Each exercise sets its chain up with cadena and asks a teacher's question
// or more above every other step, of three kinds or more; together they ask
// every kind, about every operation, exiOrden on a chain out of order, the
// first node removed and a count at its cap.
TEST(EjemplosTest, EachExerciseAsksAboveEveryStepAndTheyCoverTheList) {
  const std::vector<std::filesystem::path> ejercicios =
      entradas(kEjemplos / "ejercicios");
  ASSERT_GE(ejercicios.size(), 7u);
  std::set<Orden> preguntadas;
  std::set<Pregunta::Tipo> tipos;
  bool desordenada = false;
  bool primeroQuitado = false;
  bool tope = false;
  for (const std::filesystem::path& archivo : ejercicios) {
    SCOPED_TRACE(archivo.filename().string());
    const std::string nombre = archivo.filename().string();
    EXPECT_TRUE(nombre.size() > 3 && std::isdigit(nombre[0]) &&
                std::isdigit(nombre[1]) && nombre[2] == '-')
        << "NN-nombre.txt";
    const std::vector<Paso> pasos = pasosDe(archivo);
    ASSERT_FALSE(pasos.empty());
    std::set<Pregunta::Tipo> suyos;
    for (const Paso& p : pasos) {
      const Orden orden = p.operacion.orden;
      if (orden == Orden::cadena) {
        EXPECT_EQ(&p, &pasos.front()) << "cadena sets the chain up first";
        continue;
      }
      SCOPED_TRACE(p.texto);
      // A teacher's question or more, in Spanish, which the trace has
      // checked against the class.
      EXPECT_FALSE(p.preguntas.empty());
      for (const Pregunta& pregunta : p.preguntas) {
        EXPECT_TRUE(pregunta.texto.starts_with("¿") &&
                    pregunta.texto.ends_with("?"))
            << pregunta.texto;
        tipos.insert(pregunta.tipo);
        suyos.insert(pregunta.tipo);
      }
      preguntadas.insert(orden);
      desordenada =
          desordenada || (orden == Orden::exiOrden && !ordenada(p.antes));
      primeroQuitado =
          primeroQuitado ||
          (orden == Orden::loBorramos && p.quitado && p.quitado->posicion == 1);
      tope =
          tope || (orden == Orden::exiOrden && p.existia == TRUE && !p.subida);
    }
    EXPECT_GE(suyos.size(), 3u) << "questions of varied kinds";
  }
  EXPECT_EQ(tipos.size(), 9u) << "every kind of question";
  EXPECT_EQ(preguntadas, (std::set<Orden>{Orden::insPrimero, Orden::insUltimo,
                                          Orden::exiOrden, Orden::loBorramos,
                                          Orden::loEncuentro, Orden::vacia,
                                          Orden::imprimir}));
  EXPECT_TRUE(desordenada) << "exiOrden on a chain out of order";
  EXPECT_TRUE(primeroQuitado) << "loBorramos of the first node";
  EXPECT_TRUE(tope) << "exiOrden on a count at its cap";
}

// The command an exercise's heading gives to write its page: the comment
// line that runs listas-traza, without its "#" and indent; "" when none.
std::string ordenDelEncabezado(const std::filesystem::path& archivo) {
  std::istringstream lineas(leer(archivo));
  for (std::string l; std::getline(lineas, l) && l.starts_with("#");) {
    const std::string texto =
        l.substr(std::min(l.find_first_not_of("# "), l.size()));
    if (texto.substr(0, texto.find(' ')).ends_with("listas-traza")) {
      return texto;
    }
  }
  return {};
}

// Each exercise's heading gives the command that writes its page, and it
// works as written from the project's root, with the tracer where the
// README's quick start builds it: in a stand-in root whose build/app holds
// the tracer built and whose examples/ are the project's.
TEST(EjemplosTest, EachExercisesCommandWritesItsPageFromTheProjectsRoot) {
  const std::vector<std::filesystem::path> ejercicios =
      entradas(kEjemplos / "ejercicios");
  ASSERT_FALSE(ejercicios.empty());
  for (const std::filesystem::path& archivo : ejercicios) {
    SCOPED_TRACE(archivo.filename().string());
    const std::string orden = ordenDelEncabezado(archivo);
    ASSERT_NE(orden, "") << "no command in the heading";
    EXPECT_NE(orden.find(archivo.filename().string()), std::string::npos)
        << orden;
    const CarpetaTemporal raiz;
    std::filesystem::create_directories(raiz.camino() / "build" / "app");
    std::filesystem::create_symlink(
        LISTAS_TRAZA, raiz.camino() / "build" / "app" / "listas-traza");
    std::filesystem::create_directory_symlink(kEjemplos,
                                              raiz.camino() / "examples");
    const Resultado r =
        ejecutar("cd " + citado(raiz.camino().string()) + " && " + orden);
    EXPECT_EQ(r.estado, 0) << orden << "\n" << r.errores;
    EXPECT_EQ(r.errores, "");
    const std::string pagina = leer(raiz / "ejercicio.html");
    EXPECT_NE(pagina.find("data-prever-"), std::string::npos)
        << "no page to predict on";
  }
}

}  // namespace
