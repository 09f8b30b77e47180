#include "paso.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <span>
#include <sstream>
#include <string>

namespace {

using Foto = Seguimiento::Foto;

std::uintptr_t direccion(const Nodo* n) {
  return reinterpret_cast<std::uintptr_t>(n);
}

// Where two nodes stand in a chain just read: the cursor and the node an
// operation gave.
struct Lugares {
  Lugar q;
  Lugar dado;
};

// Reads the chain of `l` into `c`, and notes where its cursor and `dado`
// stand. `previa`, the chain before the step, differs from it in one node at
// most, so it tells the addresses of the nodes ahead: fetching them early
// lets their reads overlap instead of waiting one for another (a tenth of
// the time of a long mixed trace; the address of a released node is only
// fetched, never read).
Lugares fotografiar(const Lista& l, std::vector<Foto>& c,
                    const Nodo* dado = nullptr,
                    std::span<const Foto> previa = {}) {
  c.clear();
  Lugares en;
  const Nodo* const q = l.getQ();
  for (const Nodo& n : l) {
    const std::size_t i = c.size();
    if (i + 8 < previa.size()) {
      __builtin_prefetch(
          reinterpret_cast<const void*>(previa[i + 8].direccion));
    }
    c.push_back({direccion(&n), n.getInfo(), n.getCuenta()});
    if (&n == q) {
      en.q = static_cast<int>(c.size());
    }
    if (&n == dado) {
      en.dado = static_cast<int>(c.size());
    }
  }
  if (l.getQ() != nullptr && !en.q) {
    throw Desacuerdo{"q apunta a un nodo que no está en la cadena"};
  }
  if (dado != nullptr && !en.dado) {
    throw Desacuerdo{"el nodo dado no está en la cadena"};
  }
  return en;
}

NodoVisto visto(std::span<const Foto> c, int posicion) {
  const Foto& f = c[static_cast<std::size_t>(posicion - 1)];
  return {posicion, f.info, f.cuenta};
}

// Where a step ends: the cursor and the node given on the chain after it,
// what it changed, and exiOrden's result.
struct Final {
  Lugar q;
  Lugar dado;
  Lugar nuevo;
  Lugar subida;
  Lugar enlace;
  Lugar quitado;  // on the chain before
  Bool existia = FALSE;

  bool operator==(const Final&) const = default;
};

// Where the node at `antes` stands after a step that linked in `nuevo` and
// released `quitado`.
Lugar desplazar(Lugar antes, Lugar nuevo, Lugar quitado) {
  if (!antes || antes == quitado) {
    return std::nullopt;
  }
  return *antes + (nuevo && *nuevo <= *antes ? 1 : 0) -
         (quitado && *quitado < *antes ? 1 : 0);
}

// Follows the walk of `op` on `c`, the chain before it, as the list's own
// algorithm does, starting with the cursor at `q`. Gives where the step must
// end, and appends the walk's frames to `marcos` when it is not null. Each
// walk stops at the k-th node (k is n + 1 when it runs off the end), and
// its frames follow from k: at frame j the walk's first pointer is on node j
// and the second on node j - 1 (on q, or null, at the first frame).
Final recorrer(const Operacion& op, std::span<const Foto> c, Lugar q,
               std::vector<Marco>* marcos) {
  const int n = static_cast<int>(c.size());
  const std::int16_t x = op.x;
  const auto info = [&](int j) {
    return c[static_cast<std::size_t>(j - 1)].info;
  };
  // Frames 1..k, the first k - 1 of which go round the loop; `primero` is
  // where the second pointer starts.
  const auto marcos1a = [&](int k, Lugar primero) {
    if (marcos == nullptr) {
      return;
    }
    marcos->reserve(static_cast<std::size_t>(k));
    for (int j = 1; j <= k; ++j) {
      const Lugar p = j <= n ? Lugar(j) : std::nullopt;
      marcos->push_back({p, j == 1 ? primero : Lugar(j - 1),
                         p ? std::optional(info(j)) : std::nullopt, j < k});
    }
  };
  Final f;
  Lugar qFinal = q;  // the cursor on the chain before, as the walk leaves it
  switch (op.orden) {
    case Orden::vacia:
    case Orden::imprimir:
      break;
    case Orden::insPrimero:
      f.nuevo = 1;
      f.enlace = 0;
      break;
    case Orden::insUltimo:
      f.nuevo = n + 1;
      f.enlace = n;
      if (n > 0) {
        marcos1a(n + 1, q);
        qFinal = n;
      }
      break;
    case Orden::loEncuentro:
    case Orden::loBorramos: {
      int k = 1;
      while (k <= n && info(k) != x) {
        ++k;
      }
      marcos1a(k, q);
      if (k > 1) {
        qFinal = k - 1;
      }
      if (k > n) {
        break;
      }
      if (op.orden == Orden::loEncuentro) {
        f.dado = k;
      } else {
        f.quitado = k;
        f.enlace = k - 1;
        f.dado = k > 1 ? Lugar(k - 1) : std::nullopt;
      }
      break;
    }
    case Orden::exiOrden: {
      if (n == 0 || info(1) > x) {
        f.nuevo = 1;
        f.enlace = 0;
        break;
      }
      int k = 1;
      while (info(k) < x && k < n) {
        ++k;
      }
      marcos1a(k, std::nullopt);
      if (info(k) == x) {
        f.existia = TRUE;
        if (c[static_cast<std::size_t>(k - 1)].cuenta <
            std::numeric_limits<std::int16_t>::max()) {
          f.subida = k;
        }
      } else {
        f.nuevo = info(k) < x ? k + 1 : k;
        f.enlace = *f.nuevo - 1;
      }
      break;
    }
  }
  f.q = desplazar(qFinal, f.nuevo, f.quitado);
  return f;
}

// What the list shows it did: the two chains compared by node identity.
// Every operation links in or releases at most one node, and no address is
// released and taken again within one operation.
Final medir(std::span<const Foto> antes, std::span<const Foto> despues,
            const Lugares& en, Bool existia) {
  Final f;
  f.existia = existia;
  f.q = en.q;
  f.dado = en.dado;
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
  if (entraron > 1 || salieron > 1) {
    throw Desacuerdo{"la cadena cambió en más de un nodo"};
  }
  if (entraron == 1) {
    f.nuevo = static_cast<int>(delante) + 1;
  }
  if (salieron == 1) {
    f.quitado = static_cast<int>(delante) + 1;
  }
  if (entraron + salieron > 0) {
    f.enlace = static_cast<int>(delante);
  }
  // The nodes both chains hold stand at the same places, but for the one
  // linked in or released between the front and the back.
  for (std::size_t i = 0; i < despues.size(); ++i) {
    if (i >= delante && i < delante + entraron) {
      continue;
    }
    const std::size_t j = i < delante ? i : i - entraron + salieron;
    if (antes[j].cuenta != despues[i].cuenta) {
      if (f.subida) {
        throw Desacuerdo{"cambió la cuenta de más de un nodo"};
      }
      f.subida = static_cast<int>(i) + 1;
    }
  }
  return f;
}

std::string escribirLugar(Lugar en) {
  return en ? std::to_string(*en) : std::string("null");
}

// Says where the list and the walk disagree, for the first field that
// differs.
std::string diferencia(const Final& lista, const Final& camino) {
  struct Campo {
    const char* nombre;
    Lugar Final::*lugar;
  };
  constexpr Campo campos[] = {
      {"q", &Final::q},
      {"el nodo dado", &Final::dado},
      {"el nodo nuevo", &Final::nuevo},
      {"la cuenta que sube", &Final::subida},
      {"el enlace", &Final::enlace},
      {"el nodo quitado", &Final::quitado},
  };
  for (const Campo& c : campos) {
    if (lista.*c.lugar != camino.*c.lugar) {
      return std::string(c.nombre) + ": la lista dice " +
             escribirLugar(lista.*c.lugar) + " y el recorrido " +
             escribirLugar(camino.*c.lugar);
    }
  }
  return "el resultado de exiOrden no es el del recorrido";
}

// The nodes of `c` to keep for drawing: all of them within the limit
// `nodos` (0 for none); else the nodes at `fijos` and then the first and the
// last nodes, taken in turn, until `nodos` are kept.
std::vector<NodoVisto> elegir(std::span<const Foto> c, int nodos,
                              std::initializer_list<Lugar> fijos) {
  const int largo = static_cast<int>(c.size());
  std::vector<NodoVisto> elegidos;
  if (nodos <= 0 || largo <= nodos) {
    elegidos.reserve(c.size());
    for (int i = 1; i <= largo; ++i) {
      elegidos.push_back(visto(c, i));
    }
    return elegidos;
  }
  std::vector<int> posiciones;
  for (const Lugar en : fijos) {
    if (en && *en >= 1 && *en <= largo &&
        std::find(posiciones.begin(), posiciones.end(), *en) ==
            posiciones.end()) {
      posiciones.push_back(*en);
    }
  }
  const std::vector<int> fijas = posiciones;
  const auto fija = [&](int en) {
    return std::find(fijas.begin(), fijas.end(), en) != fijas.end();
  };
  int cuantos = static_cast<int>(fijas.size());
  int delante = 0;         // nodes 1..delante are kept
  int detras = largo + 1;  // nodes detras..largo are kept
  for (bool alFrente = true; cuantos < nodos; alFrente = !alFrente) {
    const int en = alFrente ? ++delante : --detras;
    if (!fija(en)) {
      ++cuantos;
    }
  }
  for (int i = 1; i <= delante; ++i) posiciones.push_back(i);
  for (int i = detras; i <= largo; ++i) posiciones.push_back(i);
  std::sort(posiciones.begin(), posiciones.end());
  posiciones.erase(std::unique(posiciones.begin(), posiciones.end()),
                   posiciones.end());
  elegidos.reserve(posiciones.size());
  for (const int i : posiciones) {
    elegidos.push_back(visto(c, i));
  }
  return elegidos;
}

}  // namespace

Seguimiento::Seguimiento(Lista& lista)
    : l(lista), posicionQ(fotografiar(lista, cadena).q) {}

Paso Seguimiento::aplicar(const Operacion& operacion, const Detalle& detalle) {
  Paso paso;
  paso.operacion = operacion;
  paso.posicionQAntes = posicionQ;
  const Final camino = recorrer(operacion, cadena, posicionQ,
                                detalle.recorrido ? &paso.recorrido : nullptr);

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

  std::vector<Foto>& despues = otra;
  const Lugares en = fotografiar(l, despues, dado, cadena);
  const Final lista = medir(cadena, despues, en, paso.existia);
  if (lista != camino) {
    throw Desacuerdo{std::string(nombreOrden(operacion.orden)) + "(" +
                     std::to_string(x) + "): " + diferencia(lista, camino)};
  }

  paso.largo = static_cast<int>(despues.size());
  paso.posicionQ = lista.q;
  if (lista.dado) {
    paso.dado = visto(despues, *lista.dado);
  }
  paso.nuevo = lista.nuevo;
  paso.subida = lista.subida;
  paso.enlace = lista.enlace;
  if (lista.quitado) {
    paso.quitado = visto(cadena, *lista.quitado);
  }
  // Always kept: the nodes the step names. Where a node was released, the
  // node now in its place.
  paso.cadena = elegir(despues, detalle.nodos,
                       {lista.q, lista.dado, lista.enlace, lista.nuevo,
                        lista.subida, lista.quitado});
  if (detalle.recorrido) {
    paso.largoAntes = static_cast<int>(cadena.size());
    const Lugar fin =
        paso.recorrido.empty() ? std::nullopt : paso.recorrido.back().p;
    paso.antes = elegir(cadena, detalle.nodos,
                        {posicionQ, fin, lista.enlace, lista.quitado});
  }
  cadena.swap(despues);
  posicionQ = lista.q;
  return paso;
}

Paso aplicar(const Operacion& operacion, Lista& l, const Detalle& detalle) {
  return Seguimiento(l).aplicar(operacion, detalle);
}

Lugar despuesDelPaso(const Paso& paso, Lugar antes) {
  return desplazar(antes, paso.nuevo,
                   paso.quitado ? Lugar(paso.quitado->posicion) : std::nullopt);
}

std::optional<NodoVisto> nodoEn(const std::vector<NodoVisto>& nodos,
                                Lugar posicion) {
  if (!posicion) {
    return std::nullopt;
  }
  const auto n = std::lower_bound(
      nodos.begin(), nodos.end(), *posicion,
      [](const NodoVisto& a, int b) { return a.posicion < b; });
  if (n == nodos.end() || n->posicion != *posicion) {
    return std::nullopt;
  }
  return *n;
}
