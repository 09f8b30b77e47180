// SPDX-License-Identifier: MIT
// Side-by-side benchmarks of Lista and std::forward_list doing the same work.
// The forward_list twin runs the same algorithm as each Lista operation, on
// nodes that carry the same value/count payload, so both sides walk and
// allocate alike; the ratio of their times is the overhead of our list.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include <listas/lista.h>

namespace {

// The payload of a Nodo, without the link.
struct Par {
  std::int16_t info;
  std::int16_t cuenta;
};

// Records the size of the blocks a container asks for: its node size.
std::size_t bytesNodoForwardList = 0;

template <typename T>
struct AsignadorMedido : std::allocator<T> {
  using value_type = T;
  AsignadorMedido() = default;
  template <typename U>
  AsignadorMedido(const AsignadorMedido<U>&) {}  // NOLINT: rebinding
  template <typename U>
  struct rebind {
    using other = AsignadorMedido<U>;
  };
  T* allocate(std::size_t n) {
    bytesNodoForwardList = sizeof(T);
    return std::allocator<T>::allocate(n);
  }
};

// The twin of Lista on a std::forward_list: the chain and the cursor.
struct ListaFL {
  using Cadena = std::forward_list<Par>;
  Cadena cadena;
  Cadena::iterator q = cadena.end();

  void insPrimero(std::int16_t x) { cadena.push_front({x, 1}); }

  void insUltimo(std::int16_t x) {
    if (cadena.empty()) {
      cadena.push_front({x, 1});
      return;
    }
    for (auto p = cadena.begin(); p != cadena.end(); ++p) {
      q = p;
    }
    cadena.insert_after(q, {x, 1});
  }

  Bool exiOrden(std::int16_t x) {
    if (cadena.empty() || cadena.front().info > x) {
      cadena.push_front({x, 1});
      return FALSE;
    }
    auto p2 = cadena.before_begin();
    auto p1 = cadena.begin();
    while (p1->info < x && std::next(p1) != cadena.end()) {
      p2 = p1;
      ++p1;
    }
    if (p1->info == x) {
      if (p1->cuenta < std::numeric_limits<std::int16_t>::max()) {
        ++p1->cuenta;
      }
      return TRUE;
    }
    cadena.insert_after(p1->info < x ? p1 : p2, {x, 1});
    return FALSE;
  }

  Cadena::iterator loEncuentro(std::int16_t x) {
    auto p = cadena.begin();
    while (p != cadena.end() && p->info != x) {
      q = p;
      ++p;
    }
    return p;
  }

  // Gives the payload of the node before the removed one, as Lista gives
  // that node.
  const Par* loBorramos(std::int16_t x) {
    auto p = loEncuentro(x);
    if (p == cadena.end()) {
      return nullptr;
    }
    if (p == cadena.begin()) {
      if (q == p) {
        q = cadena.end();
      }
      cadena.pop_front();
      return nullptr;
    }
    cadena.erase_after(q);
    return &*q;
  }

  void imprimir(const char* leyenda, std::ostream& out) const {
    out << leyenda << '\n';
    for (const Par& n : cadena) {
      out << n.info << '(' << n.cuenta << "), ";
    }
    out << " \n";
  }
};

// A stream buffer that takes everything and keeps nothing.
class Descarte : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::int16_t valor(std::int64_t i) { return static_cast<std::int16_t>(i); }

// A fixed pseudo-random sequence of n values over n / 2 of them, so that
// about half of the ordered insertions meet a value already present.
std::vector<std::int16_t> secuencia(std::int64_t n) {
  std::mt19937 gen(20261222u);
  std::uniform_int_distribution<int> rango(0, static_cast<int>(n / 2));
  std::vector<std::int16_t> v(static_cast<std::size_t>(n));
  for (auto& x : v) {
    x = static_cast<std::int16_t>(rango(gen));
  }
  return v;
}

// Each benchmark is written once and instantiated for both lists.

// Builds a list of N with one insertion operation, then destroys it.
template <typename L, void (L::*insertar)(std::int16_t)>
void construir(benchmark::State& state) {
  for (auto _ : state) {
    L l;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
      (l.*insertar)(valor(i));
    }
    benchmark::DoNotOptimize(l);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename L>
void exiOrden(benchmark::State& state) {
  const std::vector<std::int16_t> valores = secuencia(state.range(0));
  for (auto _ : state) {
    L l;
    int repetidos = 0;
    for (std::int16_t x : valores) {
      repetidos += l.exiOrden(x) == TRUE ? 1 : 0;
    }
    benchmark::DoNotOptimize(repetidos);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A list holding 0 .. n-1 in that order.
template <typename L>
void llenar(L& l, std::int64_t n) {
  for (std::int64_t i = n - 1; i >= 0; --i) {
    l.insPrimero(valor(i));
  }
}

template <typename L>
void loEncuentro(benchmark::State& state) {
  L l;
  llenar(l, state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(l.loEncuentro(-1));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename L>
void loBorramos(benchmark::State& state) {
  L l;
  llenar(l, state.range(0));
  const std::int16_t ultimo = valor(state.range(0) - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(l.loBorramos(ultimo));
    l.insUltimo(ultimo);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What a range-for walks on each side, and the value of one of its nodes.
const Lista& vista(const Lista& l) { return l; }
const ListaFL::Cadena& vista(const ListaFL& l) { return l.cadena; }
std::int16_t valorDe(const Nodo& n) { return n.getInfo(); }
std::int16_t valorDe(const Par& n) { return n.info; }

// Sums the values with a range-for, the read-only walk a user writes.
template <typename L>
void recorrer(benchmark::State& state) {
  L l;
  llenar(l, state.range(0));
  const auto& cadena = vista(l);
  for (auto _ : state) {
    long suma = 0;
    for (const auto& n : cadena) {
      suma += valorDe(n);
    }
    benchmark::DoNotOptimize(suma);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <typename L>
void imprimir(benchmark::State& state) {
  L l;
  llenar(l, state.range(0));
  Descarte descarte;
  std::ostream out(&descarte);
  for (auto _ : state) {
    l.imprimir("leyenda", out);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

using Benchmark = void (*)(benchmark::State&);

struct Par_de_benchmarks {
  const char* operacion;
  Benchmark lista;
  Benchmark forwardList;
  bool cuadratico;  // the whole run walks the chain once per element
};

void registrar() {
  const Par_de_benchmarks pares[] = {
      {"insPrimero", construir<Lista, &Lista::insPrimero>,
       construir<ListaFL, &ListaFL::insPrimero>, false},
      {"insUltimo", construir<Lista, &Lista::insUltimo>,
       construir<ListaFL, &ListaFL::insUltimo>, true},
      {"exiOrden", exiOrden<Lista>, exiOrden<ListaFL>, true},
      {"loEncuentro", loEncuentro<Lista>, loEncuentro<ListaFL>, false},
      {"loBorramos", loBorramos<Lista>, loBorramos<ListaFL>, false},
      {"recorrer", recorrer<Lista>, recorrer<ListaFL>, false},
      {"imprimir", imprimir<Lista>, imprimir<ListaFL>, false},
  };
  for (const auto& par : pares) {
    const std::int64_t tope = par.cuadratico ? 4096 : 16384;
    for (std::int64_t n : {std::int64_t{16}, std::int64_t{1024}, tope}) {
      benchmark::RegisterBenchmark(
          (std::string("Lista/") + par.operacion).c_str(), par.lista)
          ->Arg(n);
      benchmark::RegisterBenchmark(
          (std::string("forward_list/") + par.operacion).c_str(),
          par.forwardList)
          ->Arg(n);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  {
    std::forward_list<Par, AsignadorMedido<Par>> medida;
    medida.push_front({0, 1});
  }
  benchmark::AddCustomContext("bytes per Nodo", std::to_string(sizeof(Nodo)));
  benchmark::AddCustomContext("bytes per forward_list node",
                              std::to_string(bytesNodoForwardList));
  registrar();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
