// SPDX-License-Identifier: MIT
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
#include "modelo.h"

namespace {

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
