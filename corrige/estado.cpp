// SPDX-License-Identifier: MIT
#include "estado.h"

#include <sstream>

#include <listas/lista.h>

#include "lectura.h"
#include "paso.h"

namespace corrige {

namespace {

// Walks the chain comparing addresses, so two nodes with equal contents are not confused. `n` is
// never dereferenced, so it may point outside the chain. The second node gives {nodo, 2}; one that
// is not found gives {fuera, 0}.
Puntero donde(const Lista& l, const Nodo* n) {
  if (n == nullptr) {
    return {};
  }
  int i = 1;
  for (const Nodo& m : l) {
    if (&m == n) {
      return {Puntero::Tipo::nodo, i};
    }
    ++i;
  }
  return {Puntero::Tipo::fuera, 0};
}

// Only the chain, q and the node count are read here; modelo adds what the operation gave and
// wrote. `fin` keeps its default, nulo, as the walk runs to the end of our own list.
Estado estadoDe(const Lista& l) {
  Estado e;
  for (const Nodo& n : l) {
    e.cadena.emplace_back(n.getInfo(), n.getCuenta());
  }
  e.q = donde(l, l.getQ());
  e.nodos = static_cast<long>(e.cadena.size());
  return e;
}

std::string ordinal(int n) { return "el " + std::to_string(n) + ".º nodo"; }

std::string diferentes(const std::string& nuestra, const std::string& suya) {
  return "la nuestra " + nuestra + "; la suya, " + suya;
}

}  // namespace

std::string linea(const traza::Operacion& op) {
  std::string s(traza::nombreOrden(op.orden));
  if (op.orden == traza::Orden::imprimir) {
    // The legend is the rest of the line and goes out as it is, spaces included.
    return s + " " + op.leyenda;
  }
  if (op.orden == traza::Orden::cadena) {
    for (const traza::Contado& c : op.valores) {
      s += ' ';
      s += std::to_string(c.info);
      // A count of 1 is left out: the pairs (1, 32767) and (2, 1) give "cadena 1(32767) 2".
      if (c.cuenta != 1) {
        s += '(';
        s += std::to_string(c.cuenta);
        s += ')';
      }
    }
    return s;
  }
  if (traza::llevaValor(op.orden)) {
    s += ' ';
    s += std::to_string(op.x);
  }
  return s;
}

std::vector<Estado> modelo(const Secuencia& s) {
  using traza::Orden;
  std::vector<Estado> estados;
  Lista l;
  // The constructor's state goes first, so the state at index i is the one after operation i,
  // counting from 1. Two operations give four states.
  estados.push_back(estadoDe(l));
  for (const traza::Operacion& op : s) {
    // Both are new at each step, so a result or printed text is not carried into the next state.
    Dado d;
    std::ostringstream impreso;
    switch (op.orden) {
      case Orden::insPrimero:
        l.insPrimero(op.x);
        break;
      case Orden::insUltimo:
        l.insUltimo(op.x);
        break;
      case Orden::exiOrden:
        d = {Dado::Tipo::entero, l.exiOrden(op.x), {}};
        break;
      case Orden::loBorramos:
        d.tipo = Dado::Tipo::puntero;
        // `l` is passed by reference, so the walk begins after loBorramos has returned and sees
        // the chain as the operation left it. loEncuentro below relies on the same.
        d.puntero = donde(l, l.loBorramos(op.x));
        break;
      case Orden::loEncuentro:
        d.tipo = Dado::Tipo::puntero;
        d.puntero = donde(l, l.loEncuentro(op.x));
        break;
      case Orden::vacia:
        d = {Dado::Tipo::entero, l.vacia(), {}};
        break;
      case Orden::imprimir:
        // Printing goes to a stream of this step's own, so the text can be compared with the
        // student's.
        l.imprimir(op.leyenda.c_str(), impreso);
        break;
      case Orden::cadena:
        traza::enlazarCadena(l, op.valores);
        break;
    }
    Estado e = estadoDe(l);
    e.dado = d;
    e.impreso = impreso.str();
    estados.push_back(std::move(e));
  }
  // A default Estado stands for the destructor: no chain, q null, no nodes, nothing lost. `l`
  // itself is destroyed only on return.
  estados.emplace_back();
  return estados;
}

// The tail tells how the walk ended, so a broken chain is drawn up to the point where it breaks:
// values 1 and 3 before a cycle give "raiz -> [1|1] -> [3|1] -> (ciclo)" when each count is 1.
std::string dibujo(const Estado& e) {
  std::string s = "raiz";
  for (const auto& [v, c] : e.cadena) {
    s += " -> [" + std::to_string(v) + "|" + std::to_string(c) + "]";
  }
  switch (e.fin) {
    case Fin::nulo:
      return s + " -> null";
    case Fin::liberado:
      return s + " -> (nodo liberado)";
    case Fin::fuera:
      return s + " -> (fuera de la cadena)";
    case Fin::ciclo:
      return s + " -> (ciclo)";
    case Fin::largo:
      return s + " -> (más de 10000 nodos)";
  }
  return s;
}

std::string dondeQ(const Puntero& p) {
  switch (p.tipo) {
    case Puntero::Tipo::nulo:
      return "null";
    case Puntero::Tipo::nodo:
      return ordinal(p.posicion);
    case Puntero::Tipo::liberado:
      return "un nodo liberado";
    case Puntero::Tipo::fuera:
      return "fuera de la cadena";
  }
  return "";
}

std::string textoDado(const Dado& d, const traza::Operacion* op) {
  switch (d.tipo) {
    case Dado::Tipo::nada:
      return "";
    case Dado::Tipo::entero:
      // Only exiOrden reads as TRUE or FALSE, and only for 1 and 0. Another value, say 2, is shown
      // as a number so that the report tells what came back.
      if (op != nullptr && op->orden == traza::Orden::exiOrden &&
          (d.entero == 0 || d.entero == 1)) {
        return d.entero == 1 ? "TRUE" : "FALSE";
      }
      return std::to_string(d.entero);
    case Dado::Tipo::puntero:
      return dondeQ(d.puntero);
  }
  return "";
}

// The first test that holds names the difference, so their order decides the tipo a student is
// told. Faults come first, then freed blocks, then the chain, and a leak last.
std::optional<Diferencia> comparar(const Estado& nuestro, const Estado& suyo,
                                   const traza::Operacion* op) {
  using T = Puntero::Tipo;
  if (suyo.final == Final::fallo) {
    return Diferencia{"fallo", suyo.falla};
  }
  if (suyo.final == Final::noTermina) {
    return Diferencia{"no termina", suyo.falla};
  }
  // Tested before the chains are compared: an end at a freed block would otherwise be reported as
  // "cadena" by the test on `fin`.
  if (suyo.fin == Fin::liberado) {
    return Diferencia{"liberado",
                      "la cadena de la suya llega a un nodo ya "
                      "liberado: " +
                          dibujo(suyo)};
  }
  if (suyo.q.tipo == T::liberado) {
    return Diferencia{"liberado", "la suya deja q en un nodo ya liberado"};
  }
  if (suyo.dado.tipo == Dado::Tipo::puntero &&
      suyo.dado.puntero.tipo == T::liberado) {
    return Diferencia{"liberado", "la suya da un nodo ya liberado"};
  }
  // Takes the values without their counts, to tell "cadena" from "cuenta": [1|1] against [2|1] is
  // the first, [1|1] against [1|2] the second.
  const auto valores = [](const Estado& e) {
    std::vector<long> v;
    for (const auto& par : e.cadena) {
      v.push_back(par.first);
    }
    return v;
  };
  // Ours ends at null, so only the student's `fin` needs testing.
  if (suyo.fin != Fin::nulo || valores(nuestro) != valores(suyo)) {
    return Diferencia{"cadena",
                      diferentes("deja " + dibujo(nuestro), dibujo(suyo))};
  }
  if (nuestro.cadena != suyo.cadena) {
    return Diferencia{"cuenta",
                      diferentes("deja " + dibujo(nuestro), dibujo(suyo))};
  }
  if (nuestro.dado != suyo.dado) {
    return Diferencia{"resultado",
                      diferentes("da " + textoDado(nuestro.dado, op),
                                 textoDado(suyo.dado, op))};
  }
  if (nuestro.q != suyo.q) {
    return Diferencia{"q", diferentes("deja q en " + dondeQ(nuestro.q),
                                      "en " + dondeQ(suyo.q))};
  }
  if (nuestro.impreso != suyo.impreso) {
    return Diferencia{"imprimir",
                      diferentes("escribe " + traza::citar(nuestro.impreso),
                                 traza::citar(suyo.impreso))};
  }
  // Reached only when all the tests above agree. One lost block is enough for the message, so the
  // first is named.
  if (!suyo.perdidos.empty()) {
    const Perdido& p = suyo.perdidos.front();
    return Diferencia{"fuga", "la suya pierde un nodo, que el paso " +
                                  std::to_string(p.paso) + " reservó en " +
                                  p.lugar + ": ya no lo alcanza ni lo libera"};
  }
  return std::nullopt;
}

}  // namespace corrige
