// SPDX-License-Identifier: MIT
// Long random runs through Seguimiento::aplicar, every step checked against
// the list itself, read here node by node before and after the operation and
// compared by node identity: the frames end where the list ended, and the
// chain, q, the node given and what changed are what the list shows. A list
// changed behind the Seguimiento's back is a disagreement. The copy of the
// chain and the count of each value it keeps, against plain models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <listas/lista.h>

#include "fuente.h"
#include "paso.h"

using namespace traza;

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

Lugar posicionDe(const Nodos& c, const Nodo* n) {
  for (std::size_t i = 0; i < c.nodo.size(); ++i) {
    if (c.nodo[i] == n) {
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

// What changed, found by comparing the whole chains: the nodes only one of
// them holds, and the counts that differ on the nodes both hold.
struct Cambio {
  Lugar nuevo;
  Lugar subida;
  Lugar enlace;
  Lugar quitado;
};

Cambio cambio(const Nodos& antes, const Nodos& despues) {
  Cambio c;
  for (std::size_t i = 0; i < despues.nodo.size(); ++i) {
    const Lugar en = posicionDe(antes, despues.nodo[i]);
    if (!en) {
      c.nuevo = static_cast<int>(i) + 1;
      c.enlace = static_cast<int>(i);
    } else if (antes.cuenta[static_cast<std::size_t>(*en - 1)] !=
               despues.cuenta[i]) {
      c.subida = static_cast<int>(i) + 1;
    }
  }
  for (std::size_t i = 0; i < antes.nodo.size(); ++i) {
    // A released node's address may be taken by the node linked in next,
    // never within the same operation.
    if (!posicionDe(despues, antes.nodo[i])) {
      c.quitado = static_cast<int>(i) + 1;
      c.enlace = static_cast<int>(i);
    }
  }
  return c;
}

// Draws one operation: the chain grows for a while and then shrinks, values
// repeat in a small range, and now and then one is at an extreme.
Operacion azar(std::mt19937& gen, bool creciendo) {
  std::discrete_distribution<int> orden =
      creciendo ? std::discrete_distribution<int>{3, 3, 3, 1, 2, 1}
                : std::discrete_distribution<int>{1, 1, 1, 6, 2, 1};
  constexpr Orden ordenes[] = {Orden::insPrimero,  Orden::insUltimo,
                               Orden::exiOrden,    Orden::loBorramos,
                               Orden::loEncuentro, Orden::vacia};
  std::uniform_int_distribution<int> rango(-3, 12);
  std::uniform_int_distribution<int> raro(0, 39);
  std::int16_t x = static_cast<std::int16_t>(rango(gen));
  switch (raro(gen)) {
    case 0:
      x = 32767;
      break;
    case 1:
      x = -32768;
      break;
    case 2:
      x = 32766;
      break;
    default:
      break;
  }
  return {ordenes[orden(gen)], x, "", {}};
}

// Checks one step against the chains read before and after it and the
// cursor the list holds before and after.
void revisar(const Paso& paso, const Operacion& op, const Nodos& antes,
             const Nodos& despues, Lugar qAntes, const Lista& l,
             const Nodo* dado, int nodos) {
  const int n = static_cast<int>(antes.nodo.size());
  const Lugar qDespues = posicionDe(despues, l.getQ());
  ASSERT_EQ(paso.posicionQAntes, qAntes);
  ASSERT_EQ(paso.posicionQ, qDespues);
  ASSERT_EQ(paso.largo, static_cast<int>(despues.nodo.size()));
  ASSERT_EQ(paso.largoAntes, n);

  // What changed, by identity.
  const Cambio esperado = cambio(antes, despues);
  ASSERT_EQ(paso.nuevo, esperado.nuevo);
  ASSERT_EQ(paso.subida, esperado.subida);
  ASSERT_EQ(paso.enlace, esperado.enlace);
  ASSERT_EQ(paso.quitado ? Lugar(paso.quitado->posicion) : std::nullopt,
            esperado.quitado);
  if (paso.quitado) {
    const auto j = static_cast<std::size_t>(paso.quitado->posicion - 1);
    ASSERT_EQ(paso.quitado->info, antes.info[j]);
    ASSERT_EQ(paso.quitado->cuenta, antes.cuenta[j]);
  }
  // The node given, by identity.
  ASSERT_EQ(paso.dado ? Lugar(paso.dado->posicion) : std::nullopt,
            posicionDe(despues, dado));
  if (paso.dado) {
    ASSERT_EQ(paso.dado->info,
              despues.info[static_cast<std::size_t>(paso.dado->posicion - 1)]);
  }

  // The chain after, and before, as the list holds them.
  const auto comparar = [](const std::vector<NodoVisto>& vistos, const Nodos& c,
                           int largo, int limite) {
    if (limite == 0 || largo <= limite) {
      ASSERT_EQ(static_cast<int>(vistos.size()), largo);
    } else {
      ASSERT_LE(static_cast<int>(vistos.size()), limite + 4);
    }
    int anterior = 0;
    for (const NodoVisto& v : vistos) {
      ASSERT_GT(v.posicion, anterior);
      ASSERT_LE(v.posicion, largo);
      const auto j = static_cast<std::size_t>(v.posicion - 1);
      ASSERT_EQ(v.info, c.info[j]);
      ASSERT_EQ(v.cuenta, c.cuenta[j]);
      anterior = v.posicion;
    }
  };
  comparar(paso.cadena, despues, paso.largo, nodos);
  comparar(paso.antes, antes, n, nodos);

  // The frames (their lines and pointers are compared with gdb's stops in
  // paradas_test): each pointer on a node of the chain it speaks of, which
  // is the chain before until the line that changes it and the chain after
  // from there; every line one of the operation's own, or loEncuentro's
  // under loBorramos.
  const std::vector<Marco>& r = paso.recorrido;
  ASSERT_EQ(r.empty(), op.orden == Orden::imprimir);
  bool yaDespues = false;
  for (const Marco& m : r) {
    ASSERT_TRUE(m.despues || !yaDespues) << "back to the chain before";
    yaDespues = m.despues;
    const Nodos& c = m.despues ? despues : antes;
    const int largo = static_cast<int>(c.nodo.size());
    const std::optional<Orden> de = ordenDeLinea(lineaDe(m.sentencia));
    ASSERT_TRUE(de == op.orden ||
                (op.orden == Orden::loBorramos && de == Orden::loEncuentro));
    if (m.p.es == Puntero::Es::nodo) {
      ASSERT_GE(m.p.posicion, 1);
      ASSERT_LE(m.p.posicion, largo);
      ASSERT_EQ(m.info, c.info[static_cast<std::size_t>(m.p.posicion - 1)]);
    }
    if (m.q.es == Puntero::Es::nodo) {
      ASSERT_GE(m.q.posicion, 1);
      ASSERT_LE(m.q.posicion, largo);
    }
    const bool fuera =
        m.p.es == Puntero::Es::suelto || m.p.es == Puntero::Es::liberado;
    ASSERT_TRUE(!fuera || esperado.quitado) << "p off a chain nothing left";
  }
  if (r.empty()) {
    return;
  }
  ASSERT_FALSE(r.front().despues);
  // The chain changed: the walk ends on the chain after; insPrimero's one
  // stop comes before its one line runs.
  if (op.orden != Orden::insPrimero && (esperado.nuevo || esperado.quitado)) {
    ASSERT_TRUE(r.back().despues);
  }
  // Where the walks that move q leave it is the cursor after.
  if (op.orden == Orden::insUltimo || op.orden == Orden::loEncuentro ||
      op.orden == Orden::loBorramos) {
    ASSERT_EQ(r.back().q, Puntero::en(qDespues));
  }
  // Each test of a loop has a frame: insUltimo's runs once a node and once
  // more, loEncuentro's once a node before x and once at x or the end.
  const auto pruebas = [&r](Sentencia s) {
    return std::count_if(r.begin(), r.end(),
                         [s](const Marco& m) { return m.sentencia == s; });
  };
  if (op.orden == Orden::insUltimo) {
    ASSERT_EQ(pruebas(Sentencia::ultMientras), n == 0 ? 0 : n + 1);
  }
  if (op.orden == Orden::loEncuentro) {
    const Lugar hallado = posicionDe(antes, dado);
    ASSERT_EQ(pruebas(Sentencia::encMientras), hallado ? *hallado : n + 1);
  }
}

TEST(SeguimientoTest, EveryStepOfLongRandomRunsMatchesTheList) {
  for (const unsigned semilla : {1u, 7u, 11u, 2024u, 65535u}) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    std::mt19937 gen(semilla);
    std::uniform_int_distribution<int> limite(0, 12);
    Lista l;
    // Each step checks what its operation changed; the copy it keeps must
    // be the whole chain after every step.
    Seguimiento seguimiento(l);
    bool creciendo = true;
    for (int i = 0; i < 3000; ++i) {
      const Operacion op = azar(gen, creciendo);
      SCOPED_TRACE(std::to_string(i) + ": " +
                   std::string(nombreOrden(op.orden)) + " " +
                   std::to_string(op.x));
      const Nodos antes = leerCadena(l);
      // Grows to about 60 nodes, shrinks to a few, and again.
      if (antes.nodo.size() > 60) {
        creciendo = false;
      } else if (antes.nodo.size() < 3) {
        creciendo = true;
      }
      const Lugar qAntes = posicionDe(antes, l.getQ());
      const int nodos = limite(gen);
      const Paso paso = seguimiento.aplicar(op, Detalle{.nodos = nodos});
      const Nodos despues = leerCadena(l);
      // The node given: loEncuentro's is the first holding x; loBorramos's
      // is where it left q, when it removed a node that was not the first.
      const Nodo* dado = nullptr;
      if (op.orden == Orden::loEncuentro) {
        for (const Nodo* p : antes.nodo) {
          if (p->getInfo() == op.x) {
            dado = p;
            break;
          }
        }
      } else if (op.orden == Orden::loBorramos &&
                 despues.nodo.size() < antes.nodo.size() &&
                 antes.info.front() != op.x) {
        dado = l.getQ();
      }
      revisar(paso, op, antes, despues, qAntes, l, dado, nodos);
      if (HasFatalFailure()) {
        return;
      }
      const Seguimiento::Copia& copia = seguimiento.copia();
      ASSERT_EQ(copia.size(), despues.nodo.size());
      for (std::size_t k = 0; k < copia.size(); ++k) {
        ASSERT_EQ(copia[k].direccion,
                  reinterpret_cast<std::uintptr_t>(despues.nodo[k]));
        ASSERT_EQ(copia[k].info, despues.info[k]);
        ASSERT_EQ(copia[k].cuenta, despues.cuenta[k]);
      }
    }
  }
}

// Changing the list behind the Seguimiento's back makes the next step
// disagree with the walk it reads from the copy it kept: where the step
// looks, always; elsewhere in the chain, with the whole-chain check on.
TEST(SeguimientoTest, AListChangedBehindItsBackIsADisagreement) {
  struct Caso {
    const char* nombre;
    void (*aparte)(Lista&);
    Operacion op;
    bool todo;  // only the whole-chain check sees it
  };
  const Caso casos[] = {
      {"a node put in front",
       [](Lista& l) { l.insPrimero(9); },
       {Orden::insUltimo, 4, "", {}},
       false},
      {"a node removed",
       [](Lista& l) { l.loBorramos(2); },
       {Orden::loEncuentro, 3, "", {}},
       false},
      {"q moved",
       [](Lista& l) { l.loEncuentro(2); },
       {Orden::insPrimero, 0, "", {}},
       false},
      {"the count the step raises",
       [](Lista& l) { l.exiOrden(3); },
       {Orden::exiOrden, 3, "", {}},
       false},
      {"a count the step does not look at",
       [](Lista& l) { l.exiOrden(1); },
       {Orden::exiOrden, 3, "", {}},
       true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Lista l;
    Seguimiento seguimiento(l, caso.todo);
    for (const std::int16_t x : {1, 2, 3}) {
      seguimiento.aplicar({Orden::insUltimo, x, "", {}});
    }
    caso.aparte(l);
    try {
      seguimiento.aplicar(caso.op);
      ADD_FAILURE() << "no disagreement";
    } catch (const Desacuerdo& d) {
      EXPECT_NE(std::string(d.what()), "");
    }
  }
}

// The copy of the chain, against a vector: nodes put in and taken out at
// random places, near either end and in the middle, as it grows from empty
// and shrinks to empty again.
TEST(SeguimientoTest, TheCopyPutsInAndTakesOutNodesAnywhere) {
  std::mt19937 gen(5);
  Seguimiento::Copia copia;
  std::vector<Seguimiento::Foto> modelo;
  const auto igual = [&] {
    ASSERT_EQ(copia.size(), modelo.size());
    ASSERT_EQ(copia.empty(), modelo.empty());
    ASSERT_EQ(copia.end() - copia.begin(),
              static_cast<std::ptrdiff_t>(modelo.size()));
    for (std::size_t k = 0; k < modelo.size(); ++k) {
      ASSERT_EQ(copia[k].direccion, modelo[k].direccion) << k;
      ASSERT_EQ(copia.begin()[k].info, modelo[k].info) << k;
    }
  };
  std::uintptr_t siguiente = 1;
  for (const std::size_t hasta : {300u, 0u, 1000u, 5u}) {
    while (modelo.size() != hasta) {
      const bool poner =
          modelo.size() < hasta ? gen() % 4 != 0 : gen() % 4 == 0;
      const std::size_t largo = modelo.size();
      // The front, the back, or anywhere.
      const unsigned donde = gen() % 3;
      if (poner) {
        const std::size_t i = donde == 0   ? 0
                              : donde == 1 ? largo
                                           : gen() % (largo + 1);
        const Seguimiento::Foto f{siguiente++,
                                  static_cast<std::int16_t>(gen() % 100), 1};
        copia.insertar(i, f);
        modelo.insert(modelo.begin() + static_cast<std::ptrdiff_t>(i), f);
      } else if (largo > 0) {
        const std::size_t i = donde == 0   ? 0
                              : donde == 1 ? largo - 1
                                           : gen() % largo;
        copia.quitar(i);
        modelo.erase(modelo.begin() + static_cast<std::ptrdiff_t>(i));
      }
      igual();
      if (HasFatalFailure()) {
        return;
      }
    }
  }
  copia.clear();
  modelo.clear();
  igual();
}

// The count of the nodes holding each value, against a map: values from
// both ends of the range and in between, in an order that makes the table
// grow down and up, and counts that go back to 0.
TEST(SeguimientoTest, TheCountOfEachValueTakesInAnyValue) {
  std::mt19937 gen(3);
  Seguimiento::Cuentas cuentas;
  std::map<int, int> modelo;
  const int menor = std::numeric_limits<std::int16_t>::min();
  const int mayor = std::numeric_limits<std::int16_t>::max();
  std::vector<int> valores = {0,     1,     -1, 500,       -500,     40,
                              mayor, menor, 7,  mayor - 1, menor + 1};
  for (int k = 0; k < 200; ++k) {
    valores.push_back(static_cast<int>(gen() % 65536) + menor);
  }
  const auto igual = [&] {
    for (const int v :
         {menor, menor + 1, -501, -1, 0, 1, 2, 501, mayor - 1, mayor}) {
      ASSERT_EQ(cuentas.de(static_cast<std::int16_t>(v)), modelo[v]) << v;
    }
    for (const auto& [v, c] : modelo) {
      ASSERT_EQ(cuentas.de(static_cast<std::int16_t>(v)), c) << v;
    }
  };
  igual();
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    for (const int v : valores) {
      const int cuanto =
          vuelta == 2 ? -modelo[v] : static_cast<int>(gen() % 3) + 1;
      cuentas.sumar(static_cast<std::int16_t>(v), cuanto);
      modelo[v] += cuanto;
      igual();
      if (HasFatalFailure()) {
        return;
      }
    }
  }
}

}  // namespace
