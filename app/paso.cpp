#include "paso.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace {

// A node of the chain as it stood at one moment; its position is its index
// plus 1. The address is kept as an integer: it is compared after the node
// may have been released, and is never followed.
struct Foto {
  std::uintptr_t direccion;
  std::int16_t info;
  std::int16_t cuenta;
};

std::uintptr_t direccion(const Nodo* n) {
  return reinterpret_cast<std::uintptr_t>(n);
}

void fotografiar(const Lista& l, std::vector<Foto>& cadena) {
  cadena.clear();
  for (const Nodo* p = l.getRaiz(); p != nullptr; p = p->getProx()) {
    cadena.push_back({direccion(p), p->getInfo(), p->getCuenta()});
  }
}

NodoVisto visto(const std::vector<Foto>& cadena, int posicion) {
  const Foto& f = cadena[static_cast<std::size_t>(posicion - 1)];
  return {posicion, f.info, f.cuenta};
}

// Position of n in the chain, or 0 when n is null.
int posicion(const std::vector<Foto>& cadena, const Nodo* n) {
  if (n == nullptr) {
    return 0;
  }
  for (std::size_t i = 0; i < cadena.size(); ++i) {
    if (cadena[i].direccion == direccion(n)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// Compares the chain before and after by node identity: the nodes both share
// at the front and at the back are the same nodes, and what lies between them
// was linked in (after) or released (before). Every operation of the list
// links in or releases at most one node.
void comparar(const std::vector<Foto>& antes, const std::vector<Foto>& despues,
              Paso& paso) {
  const std::size_t menor = std::min(antes.size(), despues.size());
  std::size_t delante = 0;
  while (delante < menor &&
         antes[delante].direccion == despues[delante].direccion) {
    ++delante;
  }
  std::size_t detras = 0;
  while (detras < menor - delante &&
         antes[antes.size() - 1 - detras].direccion ==
             despues[despues.size() - 1 - detras].direccion) {
    ++detras;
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
  for (std::size_t i = 0; i < despues.size(); ++i) {
    const bool compartido = i < delante || i >= despues.size() - detras;
    if (compartido) {
      const std::size_t j = i < delante ? i : i + antes.size() - despues.size();
      if (antes[j].cuenta != despues[i].cuenta) {
        paso.subida = static_cast<int>(i) + 1;
      }
    }
  }
}

// Picks the nodes to draw, as aplicar describes, into paso.cadena.
void elegir(const std::vector<Foto>& despues, int nodos, Paso& paso) {
  const int largo = paso.largo;
  if (nodos <= 0 || largo <= nodos) {
    for (int i = 1; i <= largo; ++i) {
      paso.cadena.push_back(visto(despues, i));
    }
    return;
  }
  std::vector<bool> elegido(static_cast<std::size_t>(largo) + 1, false);
  int cuantos = 0;
  const auto tomar = [&](int posicion) {
    if (posicion >= 1 && posicion <= largo &&
        !elegido[static_cast<std::size_t>(posicion)]) {
      elegido[static_cast<std::size_t>(posicion)] = true;
      ++cuantos;
    }
  };
  tomar(paso.q);
  tomar(paso.dado ? paso.dado->posicion : 0);
  tomar(paso.enlace);
  tomar(paso.nuevo);
  tomar(paso.subida);
  tomar(paso.quitado ? paso.quitado->posicion : 0);
  for (int delante = 1, detras = largo; cuantos < nodos;) {
    tomar(delante++);
    if (cuantos < nodos) {
      tomar(detras--);
    }
  }
  for (int i = 1; i <= largo; ++i) {
    if (elegido[static_cast<std::size_t>(i)]) {
      paso.cadena.push_back(visto(despues, i));
    }
  }
}

}  // namespace

Paso aplicar(const Operacion& operacion, Lista& l, int nodos) {
  Paso paso;
  paso.operacion = operacion;
  std::vector<Foto> antes;
  fotografiar(l, antes);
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
  std::vector<Foto> despues;
  despues.reserve(antes.size() + 1);
  fotografiar(l, despues);
  paso.largo = static_cast<int>(despues.size());
  paso.q = posicion(despues, l.getQ());
  if (dado != nullptr) {
    paso.dado = visto(despues, posicion(despues, dado));
  }
  comparar(antes, despues, paso);
  elegir(despues, nodos, paso);
  return paso;
}
