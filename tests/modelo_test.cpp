// Long random sequences of every operation, applied both to a Lista and to a
// plain model of what each operation should do, compared after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

#include <listas/lista.h>
#include "ayuda.h"

namespace {

// The list as a vector of nodes; each node has an id so that the cursor
// follows a node, not a position, as nodes come and go around it.
class Modelo {
 public:
  struct Entrada {
    int info;
    int cuenta;
    int id;
  };

  void insPrimero(int x) { nodos.insert(nodos.begin(), nuevo(x)); }

  void insUltimo(int x) {
    if (!nodos.empty()) {
      cursor = nodos.back().id;
    }
    nodos.push_back(nuevo(x));
  }

  Bool exiOrden(int x) {
    if (nodos.empty() || nodos.front().info > x) {
      nodos.insert(nodos.begin(), nuevo(x));
      return FALSE;
    }
    auto it = std::find_if(nodos.begin(), nodos.end(),
                           [x](const Entrada& e) { return e.info >= x; });
    if (it != nodos.end() && it->info == x) {
      it->cuenta = std::min(it->cuenta + 1, 32767);
      return TRUE;
    }
    nodos.insert(it, nuevo(x));
    return FALSE;
  }

  // Position of the first node holding x, or kNulo; moves the cursor.
  int loEncuentro(int x) {
    for (std::size_t i = 0; i < nodos.size(); ++i) {
      if (nodos[i].info == x) {
        if (i > 0) {
          cursor = nodos[i - 1].id;
        }
        return static_cast<int>(i);
      }
    }
    if (!nodos.empty()) {
      cursor = nodos.back().id;
    }
    return kNulo;
  }

  // Position of the node given, or kNulo.
  int loBorramos(int x) {
    const int i = loEncuentro(x);
    if (i == kNulo) {
      return kNulo;
    }
    if (i == 0 && cursor == nodos.front().id) {
      cursor = 0;
    }
    nodos.erase(nodos.begin() + i);
    return i == 0 ? kNulo : i - 1;
  }

  Cadena cadena() const {
    Cadena c;
    for (const auto& e : nodos) {
      c.emplace_back(e.info, e.cuenta);
    }
    return c;
  }

  int posicionCursor() const {
    for (std::size_t i = 0; i < nodos.size(); ++i) {
      if (nodos[i].id == cursor) {
        return static_cast<int>(i);
      }
    }
    return kNulo;
  }

 private:
  Entrada nuevo(int x) { return {x, 1, ++ultimoId}; }

  std::vector<Entrada> nodos;
  int cursor = 0;  // id of the node under the cursor; 0 is null
  int ultimoId = 0;
};

// Draws values from a small range, so that searches hit and counts repeat,
// with now and then one of the extremes.
std::int16_t valorAzar(std::mt19937& gen) {
  std::uniform_int_distribution<int> rango(-4, 4);
  std::uniform_int_distribution<int> raro(0, 49);
  switch (raro(gen)) {
    case 0:
      return -32768;
    case 1:
      return 32767;
    default:
      return static_cast<std::int16_t>(rango(gen));
  }
}

// The standard algorithms, run over the list's own iterators, give what the
// same algorithms give over the model's nodes, and leave the cursor alone.
void compararRecorrido(const Lista& l, const Modelo& m) {
  const Cadena esperada = m.cadena();
  const Nodo* q = l.getQ();
  ASSERT_EQ(std::ranges::distance(l), std::ssize(esperada));
  const auto repetido = [](int cuenta) { return cuenta > 1; };
  EXPECT_EQ(std::ranges::count_if(
                l, [&](const Nodo& n) { return repetido(n.getCuenta()); }),
            std::ranges::count_if(
                esperada, [&](const auto& e) { return repetido(e.second); }));
  const auto negativo =
      std::ranges::find_if(l, [](const Nodo& n) { return n.getInfo() < 0; });
  const auto negativoModelo =
      std::ranges::find_if(esperada, [](const auto& e) { return e.first < 0; });
  EXPECT_EQ(std::ranges::distance(l.begin(), negativo),
            negativoModelo - esperada.begin());
  EXPECT_EQ(l.getQ(), q);
}

class ModeloTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(ModeloTest, RandomOperationsMatchTheModel) {
  std::mt19937 gen(GetParam());
  std::uniform_int_distribution<int> operacion(0, 5);
  Lista l;
  Modelo m;
  for (int paso = 0; paso < 20000; ++paso) {
    const std::int16_t x = valorAzar(gen);
    const int op = operacion(gen);
    std::ostringstream traza;
    traza << "step " << paso << ", operation " << op << ", x " << x;
    SCOPED_TRACE(traza.str());
    switch (op) {
      case 0:
        l.insPrimero(x);
        m.insPrimero(x);
        break;
      case 1:
        // Appends walk the whole chain: keep them rarer on long lists.
        if (cadena(l).size() < 64) {
          l.insUltimo(x);
          m.insUltimo(x);
        }
        break;
      case 2:
        ASSERT_EQ(l.exiOrden(x), m.exiOrden(x));
        break;
      case 3:
        ASSERT_EQ(posicion(l, l.loEncuentro(x)), m.loEncuentro(x));
        break;
      default: {
        const Nodo* dado = l.loBorramos(x);
        ASSERT_EQ(posicion(l, dado), m.loBorramos(x));
        if (dado != nullptr) {
          ASSERT_EQ(dado, l.getQ());
        }
        break;
      }
    }
    ASSERT_EQ(cadena(l), m.cadena());
    ASSERT_EQ(posicion(l, l.getQ()), m.posicionCursor());
    ASSERT_EQ(l.vacia(), m.cadena().empty() ? 1 : 0);
    ASSERT_NO_FATAL_FAILURE(compararRecorrido(l, m));
  }
}

INSTANTIATE_TEST_SUITE_P(Semillas, ModeloTest,
                         ::testing::Values(1u, 2u, 3u, 20261222u, 4242u));

}  // namespace
