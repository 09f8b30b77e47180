// SPDX-License-Identifier: MIT
// Benchmarks of the page of listas-traza --html: tracing and drawing a long
// input, and writing the page whole through a temporary file.
//
//   listas-pagina-bench/<steps>/<nodes>
// traces <steps> lines over a chain that grows to <nodes> nodes and then
// stays near that length, and builds the page; its counters give the page
// size and the bytes per node drawn, counting the nodes each step keeps of
// its chain after it, the one drawing of each step (the next step's walk
// may add a few nodes to it).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "escritura.h"
#include "traza.h"
#include "vista_html.h"

using namespace traza;

namespace {

// `pasos` lines: `nodos` appends, then removals, appends, searches, ordered
// insertions and a print now and then, which keep the chain at about
// `nodos` nodes.
std::string entrada(int pasos, int nodos) {
  std::string texto;
  for (int i = 0; i < pasos; ++i) {
    if (i < nodos) {
      texto += "insUltimo " + std::to_string(i) + "\n";
      continue;
    }
    const int v = (i * 37) % nodos;
    switch (i % 5) {
      case 0:
        texto += "loBorramos " + std::to_string(v) + "\n";
        break;
      case 1:
        texto += "insUltimo " + std::to_string((i * 37 - 37) % nodos) + "\n";
        break;
      case 2:
        texto += "loEncuentro " + std::to_string(v) + "\n";
        break;
      case 3:
        texto += "exiOrden " + std::to_string(v) + "\n";
        break;
      default:
        texto += "imprimir paso " + std::to_string(i) + "\n";
        break;
    }
  }
  return texto;
}

// Keeps every step, as the page draws it.
class Pasos : public Vista {
 public:
  Detalle necesita() const override { return {40, true}; }
  void paso(const Paso& paso) override { todos.push_back(paso); }
  std::vector<Paso> todos;
};

std::vector<Paso> trazarTodo(const std::string& texto) {
  std::istringstream in(texto);
  std::ostringstream errores;
  Pasos pasos;
  Vista* const vistas[] = {&pasos};
  trazar(in, "bench.txt", vistas, errores);
  return std::move(pasos.todos);
}

std::size_t nodosDibujados(const std::vector<Paso>& pasos) {
  std::size_t n = 0;
  for (const Paso& p : pasos) {
    n += p.cadena.size();
  }
  return n;
}

// Tracing the input and building the page, as listas-traza --html does
// before it writes.
void BM_TrazaYPagina(benchmark::State& state) {
  const std::string texto = entrada(static_cast<int>(state.range(0)),
                                    static_cast<int>(state.range(1)));
  std::size_t bytes = 0;
  std::size_t nodos = 0;
  for (auto _ : state) {
    const std::vector<Paso> pasos = trazarTodo(texto);
    const std::string pagina = paginaHtml(pasos, "bench.txt");
    benchmark::DoNotOptimize(pagina.data());
    bytes = pagina.size();
    nodos = nodosDibujados(pasos);
  }
  state.counters["page_bytes"] = static_cast<double>(bytes);
  state.counters["nodes_drawn"] = static_cast<double>(nodos);
  state.counters["bytes_per_node"] =
      static_cast<double>(bytes) / static_cast<double>(nodos);
}
BENCHMARK(BM_TrazaYPagina)
    ->Args({1000, 100})
    ->Args({2000, 100})
    ->Args({1000, 50})
    ->Args({500, 100})
    ->Unit(benchmark::kMillisecond);

// Writing the 1000-step page whole: temporary file, fsync, rename.
void BM_EscribirPagina(benchmark::State& state) {
  const std::string pagina = paginaHtml(trazarTodo(entrada(1000, 100)), "b");
  std::string carpeta =
      (std::filesystem::temp_directory_path() / "listas-bench-XXXXXX").string();
  if (mkdtemp(carpeta.data()) == nullptr) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  const std::string destino = carpeta + "/p.html";
  for (auto _ : state) {
    if (!escribirEntero(destino, pagina).empty()) {
      state.SkipWithError("the page could not be written");
      break;
    }
  }
  std::filesystem::remove_all(carpeta);
  state.counters["page_bytes"] = static_cast<double>(pagina.size());
}
BENCHMARK(BM_EscribirPagina)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
