// Checks the steps of a long run against the chain itself: after every
// operation the whole chain is read again here, node by node, and compared
// by identity with the chain before it, and the step must say the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <listas/lista.h>

#include "lectura.h"
#include "paso.h"

namespace {

struct Nodos {
  std::vector<const Nodo*> nodo;
  std::vector<std::int16_t> info;
  std::vector<std::int16_t> cuenta;
};

Nodos leerCadena(const Lista& l) {
  Nodos c;
  for (const Nodo* p = l.getRaiz(); p != nullptr; p = p->getProx()) {
    c.nodo.push_back(p);
    c.info.push_back(p->getInfo());
    c.cuenta.push_back(p->getCuenta());
  }
  return c;
}

int posicionDe(const Nodos& c, const Nodo* n) {
  for (std::size_t i = 0; i < c.nodo.size(); ++i) {
    if (c.nodo[i] == n) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// What changed, found by comparing the whole chains: the nodes only one of
// them holds, and the counts that differ on the nodes both hold.
struct Cambio {
  int nuevo = 0;
  int subida = 0;
  int enlace = -1;
  std::optional<int> quitado;
};

Cambio cambio(const Nodos& antes, const Nodos& despues) {
  Cambio c;
  for (std::size_t i = 0; i < despues.nodo.size(); ++i) {
    const int en = posicionDe(antes, despues.nodo[i]);
    if (en == 0) {
      c.nuevo = static_cast<int>(i) + 1;
      c.enlace = static_cast<int>(i);
    } else if (antes.cuenta[static_cast<std::size_t>(en - 1)] !=
               despues.cuenta[i]) {
      c.subida = static_cast<int>(i) + 1;
    }
  }
  for (std::size_t i = 0; i < antes.nodo.size(); ++i) {
    // A released node's address may be taken by the node linked in next,
    // never within the same operation.
    if (posicionDe(despues, antes.nodo[i]) == 0) {
      c.quitado = static_cast<int>(i) + 1;
      c.enlace = static_cast<int>(i);
    }
  }
  return c;
}

TEST(SeguimientoTest, EveryStepOfALongRunMatchesTheWholeChain) {
  const char* const nombres[] = {"insPrimero", "insUltimo",   "exiOrden",
                                 "loBorramos", "loEncuentro", "vacia"};
  std::mt19937 gen(11);
  std::uniform_int_distribution<int> op(0, 5);
  std::uniform_int_distribution<int> valor(0, 30);
  std::uniform_int_distribution<int> limite(0, 12);
  Lista l;
  Seguimiento seguimiento(l);
  for (int i = 0; i < 4000; ++i) {
    const int k = op(gen);
    const std::string linea =
        k == 5 ? "vacia"
               : std::string(nombres[k]) + " " + std::to_string(valor(gen));
    SCOPED_TRACE(std::to_string(i) + ": " + linea);
    const Lectura lectura = leerOperacion(linea);
    const Operacion& operacion = std::get<Operacion>(lectura);
    const Nodos antes = leerCadena(l);
    const int nodos = limite(gen);
    const Paso paso = seguimiento.aplicar(operacion, nodos);
    const Nodos despues = leerCadena(l);
    const Cambio esperado = cambio(antes, despues);

    ASSERT_EQ(paso.largo, static_cast<int>(despues.nodo.size()));
    ASSERT_EQ(paso.q, posicionDe(despues, l.getQ()));
    ASSERT_EQ(paso.nuevo, esperado.nuevo);
    ASSERT_EQ(paso.subida, esperado.subida);
    ASSERT_EQ(paso.enlace, esperado.enlace);
    ASSERT_EQ(paso.quitado.has_value(), esperado.quitado.has_value());
    if (paso.quitado) {
      ASSERT_EQ(paso.quitado->posicion, *esperado.quitado);
    }
    // loEncuentro gives the node holding x; loBorramos the node before the
    // one removed, where it leaves q.
    if (paso.dado) {
      const auto j = static_cast<std::size_t>(paso.dado->posicion - 1);
      ASSERT_LT(j, despues.nodo.size());
      ASSERT_EQ(paso.dado->info, despues.info[j]);
      if (operacion.orden == Orden::loEncuentro) {
        ASSERT_EQ(paso.dado->info, operacion.x);
      } else {
        ASSERT_EQ(paso.dado->posicion, paso.q);
      }
    }
    // Every node drawn is the node at its position, as it stands now.
    for (const NodoVisto& n : paso.cadena) {
      ASSERT_GE(n.posicion, 1);
      ASSERT_LE(n.posicion, paso.largo);
      const auto j = static_cast<std::size_t>(n.posicion - 1);
      ASSERT_EQ(n.info, despues.info[j]);
      ASSERT_EQ(n.cuenta, despues.cuenta[j]);
    }
    if (nodos == 0 || paso.largo <= nodos) {
      ASSERT_EQ(static_cast<int>(paso.cadena.size()), paso.largo);
    }
  }
}

}  // namespace
