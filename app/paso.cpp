#include "paso.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace {

using Foto = Seguimiento::Foto;

std::uintptr_t direccion(const Nodo* n) {
  return reinterpret_cast<std::uintptr_t>(n);
}

// What a walk of the chain finds besides the photograph: the positions of q
// and of the node given (0 for null), how many nodes at the front are the
// same nodes as in the chain before, and the last of them whose count
// changed.
struct Posiciones {
  int q = 0;
  int dado = 0;
  std::size_t delante = 0;
  int subida = 0;
};

// Photographs the chain of `l` into `cadena`, comparing it on the way with
// the chain `antes`.
Posiciones fotografiar(const Lista& l, const Nodo* dado,
                       const std::vector<Foto>& antes,
                       std::vector<Foto>& cadena) {
  cadena.clear();
  Posiciones en;
  const Nodo* const q = l.getQ();
  bool iguales = true;
  std::size_t i = 0;
  for (const Nodo* p = l.getRaiz(); p != nullptr; p = p->getProx(), ++i) {
    const Foto f{direccion(p), p->getInfo(), p->getCuenta()};
    cadena.push_back(f);
    en.q = p == q ? static_cast<int>(i) + 1 : en.q;
    en.dado = p == dado ? static_cast<int>(i) + 1 : en.dado;
    iguales = iguales && i < antes.size() && antes[i].direccion == f.direccion;
    en.delante += iguales ? 1 : 0;
    en.subida = iguales && antes[i].cuenta != f.cuenta ? static_cast<int>(i) + 1
                                                       : en.subida;
  }
  return en;
}

NodoVisto visto(const std::vector<Foto>& cadena, int posicion) {
  const Foto& f = cadena[static_cast<std::size_t>(posicion - 1)];
  return {posicion, f.info, f.cuenta};
}

// Compares the chain before and after by node identity: the nodes both share
// at the front and at the back are the same nodes, and what lies between them
// was linked in (after) or released (before). Every operation of the list
// links in or releases at most one node.
// The walk has found how many nodes at the front are shared, and the count
// raised among them.
void comparar(const std::vector<Foto>& antes, const std::vector<Foto>& despues,
              const Posiciones& en, Paso& paso) {
  const std::size_t menor = std::min(antes.size(), despues.size());
  const std::size_t delante = en.delante;
  paso.subida = en.subida;
  std::size_t detras = 0;
  for (; detras < menor - delante; ++detras) {
    const Foto& a = antes[antes.size() - 1 - detras];
    const Foto& d = despues[despues.size() - 1 - detras];
    if (a.direccion != d.direccion) {
      break;
    }
    if (a.cuenta != d.cuenta) {
      paso.subida = static_cast<int>(despues.size() - detras);
    }
  }
  const std::size_t entraron = despues.size() - delante - detras;
  const std::size_t salieron = antes.size() - delante - detras;
  if (entraron == 1) {
    paso.nuevo = static_cast<int>(delante) + 1;
  }
  if (salieron == 1) {
    paso.quitado = visto(antes, static_cast<int>(delante) + 1);
  }
  if (entraron + salieron > 0) {
    // The link in front of the change: raiz, or the last shared node's.
    paso.enlace = static_cast<int>(delante);
  }
}

// Picks the nodes to draw, as aplicar describes, into paso.cadena.
void elegir(const std::vector<Foto>& despues, int nodos, Paso& paso) {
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
  fotografiar(l, nullptr, antes, despues);
}

Paso Seguimiento::aplicar(const Operacion& operacion, int nodos) {
  Paso paso;
  paso.operacion = operacion;
  // The chain as the last step left it is the chain before this one.
  antes.swap(despues);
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
  const Posiciones en = fotografiar(l, dado, antes, despues);
  paso.largo = static_cast<int>(despues.size());
  paso.q = en.q;
  if (en.dado != 0) {
    paso.dado = visto(despues, en.dado);
  }
  comparar(antes, despues, en, paso);
  elegir(despues, nodos, paso);
  return paso;
}

Paso aplicar(const Operacion& operacion, Lista& l, int nodos) {
  return Seguimiento(l).aplicar(operacion, nodos);
}
