#include "paso.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <sstream>
#include <string>

namespace {

using Foto = Seguimiento::Foto;

std::uintptr_t direccion(const Nodo* n) {
  return reinterpret_cast<std::uintptr_t>(n);
}

Foto foto(const Nodo* p) {
  return {direccion(p), p->getInfo(), p->getCuenta()};
}

// Position of the node at `en` in `cadena`, or 0 when it is null or not
// there.
int posicion(std::span<const Foto> cadena, const Nodo* en) {
  if (en == nullptr) {
    return 0;
  }
  for (std::size_t i = 0; i < cadena.size(); ++i) {
    if (cadena[i].direccion == direccion(en)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// How many nodes from raiz the operation may change, read on the chain as it
// stands before it: each walk of the list stops at the node it looks for,
// and an operation changes nothing past the node after that one.
std::size_t alcance(const Operacion& operacion,
                    const std::vector<Foto>& cadena) {
  const std::int16_t x = operacion.x;
  const auto hasta = [&](auto condicion) {
    const auto en = std::find_if(cadena.begin(), cadena.end(), condicion);
    return en == cadena.end()
               ? cadena.size()
               : static_cast<std::size_t>(en - cadena.begin()) + 1;
  };
  switch (operacion.orden) {
    case Orden::insPrimero:
    case Orden::vacia:
    case Orden::imprimir:
      return 0;
    case Orden::insUltimo:
      return cadena.size();
    case Orden::exiOrden:
      // The walk stops at the first value not less than x.
      return hasta([x](const Foto& f) { return f.info >= x; });
    case Orden::loEncuentro:
    case Orden::loBorramos:
      return hasta([x](const Foto& f) { return f.info == x; });
  }
  return cadena.size();
}

NodoVisto visto(std::span<const Foto> cadena, int posicion) {
  const Foto& f = cadena[static_cast<std::size_t>(posicion - 1)];
  return {posicion, f.info, f.cuenta};
}

// What the walk after an operation finds on its way: where q and the node
// given stand (0 for null), how many nodes at the front are the same nodes
// as before, and the last of those whose count changed.
struct Recorrido {
  int q = 0;
  int dado = 0;
  std::size_t delante = 0;
  int subida = 0;
};

// Reads the chain of `l` again after an operation, up to the node at
// `ancla` (all of it when ancla is 0 or not met, and then `encontrada` is
// false). The nodes at the front that `cadena`, the chain before, holds at
// the same place are brought up to date in it; the rest are photographed
// into `ventana`.
Recorrido releer(const Lista& l, const Nodo* q, const Nodo* dado,
                 std::uintptr_t ancla, std::vector<Foto>& cadena,
                 std::vector<Foto>& ventana, bool& encontrada) {
  ventana.clear();
  Recorrido en;
  // Read once: the stores below could otherwise be taken to change them,
  // and they would be read again at every node.
  Foto* const previo = cadena.data();
  const std::size_t largoPrevio = cadena.size();
  // Notes where q and the given node stand, and whether the walk has reached
  // the anchor, at the node p, the i-th of the chain.
  const auto anotar = [&](const Nodo* p, std::size_t i) {
    if (p == q) {
      en.q = static_cast<int>(i);
    }
    if (p == dado) {
      en.dado = static_cast<int>(i);
    }
    return direccion(p) == ancla;
  };
  const Nodo* p = l.getRaiz();
  std::size_t i = 0;
  for (; p != nullptr && i < largoPrevio && previo[i].direccion == direccion(p);
       p = p->getProx()) {
    Foto& f = previo[i++];
    if (f.cuenta != p->getCuenta()) {
      en.subida = static_cast<int>(i);
    }
    f = foto(p);
    if (anotar(p, i)) {
      encontrada = true;
      en.delante = i;
      return en;
    }
  }
  en.delante = i;
  for (; p != nullptr; p = p->getProx()) {
    ventana.push_back(foto(p));
    if (anotar(p, ++i)) {
      encontrada = true;
      break;
    }
  }
  return en;
}

// Compares by node identity the part of the chain after the shared front:
// `antes` as it was, `despues` as it is now. The nodes both end with are the
// same nodes, and what lies between was linked in (despues) or released
// (antes). Every operation of the list links in or releases at most one
// node.
void comparar(std::span<const Foto> antes, std::span<const Foto> despues,
              const Recorrido& en, Paso& paso) {
  const std::size_t menor = std::min(antes.size(), despues.size());
  const std::size_t delante = en.delante;
  paso.subida = en.subida;
  std::size_t detras = 0;
  for (; detras < menor; ++detras) {
    const Foto& a = antes[antes.size() - 1 - detras];
    const Foto& d = despues[despues.size() - 1 - detras];
    if (a.direccion != d.direccion) {
      break;
    }
    if (a.cuenta != d.cuenta) {
      paso.subida = static_cast<int>(delante + despues.size() - detras);
    }
  }
  const std::size_t entraron = despues.size() - detras;
  const std::size_t salieron = antes.size() - detras;
  if (entraron == 1) {
    paso.nuevo = static_cast<int>(delante) + 1;
  }
  if (salieron == 1) {
    paso.quitado = NodoVisto{static_cast<int>(delante) + 1, antes[0].info,
                             antes[0].cuenta};
  }
  if (entraron + salieron > 0) {
    // The link in front of the change: raiz, or the last shared node's.
    paso.enlace = static_cast<int>(delante);
  }
}

// Picks the nodes to draw, as aplicar describes, into paso.cadena.
void elegir(std::span<const Foto> despues, int nodos, Paso& paso) {
  const int largo = paso.largo;
  if (nodos <= 0 || largo <= nodos) {
    paso.cadena.reserve(static_cast<std::size_t>(largo));
    for (int i = 1; i <= largo; ++i) {
      paso.cadena.push_back(visto(despues, i));
    }
    return;
  }
  // The nodes that are always drawn; fewer than nodos may fit.
  std::vector<int> fijos;
  for (const int posicion :
       {paso.q, paso.dado ? paso.dado->posicion : 0, paso.enlace, paso.nuevo,
        paso.subida, paso.quitado ? paso.quitado->posicion : 0}) {
    if (posicion >= 1 && posicion <= largo &&
        std::find(fijos.begin(), fijos.end(), posicion) == fijos.end()) {
      fijos.push_back(posicion);
    }
  }
  const auto fijo = [&](int posicion) {
    return std::find(fijos.begin(), fijos.end(), posicion) != fijos.end();
  };
  // Then the first and the last nodes, in turn, until nodos are chosen.
  int cuantos = static_cast<int>(fijos.size());
  int delante = 0;         // nodes 1..delante are drawn
  int detras = largo + 1;  // nodes detras..largo are drawn
  for (bool alFrente = true; cuantos < nodos; alFrente = !alFrente) {
    const int posicion = alFrente ? ++delante : --detras;
    if (!fijo(posicion)) {
      ++cuantos;
    }
  }
  std::vector<int> elegidas = fijos;
  for (int i = 1; i <= delante; ++i) elegidas.push_back(i);
  for (int i = detras; i <= largo; ++i) elegidas.push_back(i);
  std::sort(elegidas.begin(), elegidas.end());
  elegidas.erase(std::unique(elegidas.begin(), elegidas.end()), elegidas.end());
  paso.cadena.reserve(elegidas.size());
  for (const int i : elegidas) {
    paso.cadena.push_back(visto(despues, i));
  }
}

}  // namespace

Seguimiento::Seguimiento(Lista& lista) : l(lista) {
  for (const Nodo* p = l.getRaiz(); p != nullptr; p = p->getProx()) {
    cadena.push_back(foto(p));
  }
  q = l.getQ();
  posicionQ = posicion(cadena, q);
}

Paso Seguimiento::aplicar(const Operacion& operacion, int nodos) {
  Paso paso;
  paso.operacion = operacion;
  // Nodes 1..m may change; node m + 1, when there is one, cannot, and the
  // walk after the operation stops at it.
  const std::size_t m = alcance(operacion, cadena);
  std::size_t leidos = std::min(m + 1, cadena.size());  // nodes read again
  const std::uintptr_t ancla = m < cadena.size() ? cadena[m].direccion : 0;

  const Nodo* dado = nullptr;
  const std::int16_t x = operacion.x;
  switch (operacion.orden) {
    case Orden::insPrimero:
      l.insPrimero(x);
      break;
    case Orden::insUltimo:
      l.insUltimo(x);
      break;
    case Orden::exiOrden:
      paso.existia = l.exiOrden(x);
      break;
    case Orden::loBorramos:
      dado = l.loBorramos(x);
      break;
    case Orden::loEncuentro:
      dado = l.loEncuentro(x);
      break;
    case Orden::vacia:
      paso.vacia = l.vacia();
      break;
    case Orden::imprimir: {
      std::ostringstream salida;
      l.imprimir(operacion.leyenda.c_str(), salida);
      paso.impreso = salida.str();
      break;
    }
  }

  // Reads the chain again up to the node that cannot have changed. A walk
  // that never meets it reads the whole chain, and compares the whole chain.
  const Nodo* const nuevoQ = l.getQ();
  bool encontrada = false;
  Recorrido en = releer(l, nuevoQ, dado, ancla, cadena, ventana, encontrada);
  if (!encontrada) {
    leidos = cadena.size();
  }
  const std::span<const Foto> cambiada =
      std::span<const Foto>(cadena).subspan(en.delante, leidos - en.delante);
  comparar(cambiada, ventana, en, paso);

  // The copy of the chain takes the nodes read again in place of the old.
  const std::ptrdiff_t diferencia =
      static_cast<std::ptrdiff_t>(ventana.size()) -
      static_cast<std::ptrdiff_t>(cambiada.size());
  const auto fin = cadena.begin() + static_cast<std::ptrdiff_t>(leidos);
  if (diferencia > 0) {
    cadena.insert(fin, static_cast<std::size_t>(diferencia), Foto{});
  } else if (diferencia < 0) {
    cadena.erase(fin + diferencia, fin);
  }
  std::copy(ventana.begin(), ventana.end(),
            cadena.begin() + static_cast<std::ptrdiff_t>(en.delante));

  // The cursor is in the part read again, or, when it has not moved, where
  // it was, shifted as the nodes in front of it were.
  if (en.q == 0 && nuevoQ != nullptr) {
    en.q = nuevoQ == q && posicionQ > static_cast<int>(leidos)
               ? posicionQ + static_cast<int>(diferencia)
               : posicion(cadena, nuevoQ);
  }
  q = nuevoQ;
  posicionQ = en.q;

  paso.largo = static_cast<int>(cadena.size());
  paso.q = posicionQ;
  if (dado != nullptr) {
    const int enDado = en.dado != 0 ? en.dado : posicion(cadena, dado);
    if (enDado != 0) {
      paso.dado = visto(cadena, enDado);
    }
  }
  elegir(cadena, nodos, paso);
  return paso;
}

Paso aplicar(const Operacion& operacion, Lista& l, int nodos) {
  return Seguimiento(l).aplicar(operacion, nodos);
}

std::string marcaElididos(int cuenta) {
  // Groups of three digits, split by a period.
  const std::string cifras = std::to_string(cuenta);
  std::string marca = "… ";
  for (std::size_t i = 0; i < cifras.size(); ++i) {
    if (i > 0 && (cifras.size() - i) % 3 == 0) {
      marca += '.';
    }
    marca += cifras[i];
  }
  return marca + (cuenta == 1 ? " nodo …" : " nodos …");
}
