#include "paso.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace {

// A node of the chain as it stood at one moment. The address is kept as an
// integer: it is compared after the node may have been released, and is never
// followed.
struct Foto {
  std::uintptr_t direccion;
  NodoVisto nodo;
};

std::uintptr_t direccion(const Nodo* n) {
  return reinterpret_cast<std::uintptr_t>(n);
}

std::vector<Foto> fotografiar(const Lista& l) {
  std::vector<Foto> cadena;
  int i = 1;
  for (const Nodo* p = l.getRaiz(); p != nullptr; p = p->getProx(), ++i) {
    cadena.push_back({direccion(p), {i, p->getInfo(), p->getCuenta()}});
  }
  return cadena;
}

// Position of n in the chain, or 0 when n is null.
int posicion(const std::vector<Foto>& cadena, const Nodo* n) {
  for (const Foto& f : cadena) {
    if (f.direccion == direccion(n)) {
      return f.nodo.posicion;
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
    paso.nuevo = despues[delante].nodo.posicion;
  }
  if (salieron == 1) {
    paso.quitado = antes[delante].nodo;
  }
  if (entraron + salieron > 0) {
    // The link in front of the change: raiz, or the last shared node's.
    paso.enlace = static_cast<int>(delante);
  }
  for (std::size_t i = 0; i < despues.size(); ++i) {
    const bool compartido = i < delante || i >= despues.size() - detras;
    if (compartido) {
      const std::size_t j = i < delante ? i : i + antes.size() - despues.size();
      if (antes[j].nodo.cuenta != despues[i].nodo.cuenta) {
        paso.subida = despues[i].nodo.posicion;
      }
    }
  }
}

}  // namespace

Paso aplicar(const Operacion& operacion, Lista& l) {
  Paso paso;
  paso.operacion = operacion;
  const std::vector<Foto> antes = fotografiar(l);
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
  const std::vector<Foto> despues = fotografiar(l);
  for (const Foto& f : despues) {
    paso.cadena.push_back(f.nodo);
  }
  paso.q = posicion(despues, l.getQ());
  // loEncuentro and loBorramos give a node of the chain, or null.
  if (const int i = posicion(despues, dado); i > 0) {
    paso.dado = despues[static_cast<std::size_t>(i) - 1].nodo;
  }
  comparar(antes, despues, paso);
  return paso;
}
