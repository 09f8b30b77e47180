// SPDX-License-Identifier: MIT
#include "paso.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <unordered_map>

namespace traza {

namespace {

using Foto = Seguimiento::Foto;
using Copia = Seguimiento::Copia;
using Es = Puntero::Es;

std::uintptr_t direccion(const Nodo* n) {
  return reinterpret_cast<std::uintptr_t>(n);
}

const Nodo* nodoDe(std::uintptr_t d) {
  return reinterpret_cast<const Nodo*>(d);
}

NodoVisto visto(const Copia& c, int posicion) {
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
  Lugar parada;   // where exiOrden's search stopped, on the chain before
  Bool existia = FALSE;
  // Counted with or without the stops kept: the tests of the loop's
  // condition, and the farthest node p stood on, on the chain before.
  int vueltas = 0;
  int lejos = 0;  // 0 when p stood on no node
};

// Where the node at `antes` stands after a step that linked in `nuevo` and
// released `quitado`.
Lugar desplazar(Lugar antes, Lugar nuevo, Lugar quitado) {
  // Places are from 1: 0 is none. Read so, an empty place is never read.
  const int a = antes.value_or(0);
  const int n = nuevo.value_or(0);
  const int k = quitado.value_or(0);
  if (a == 0 || a == k) {
    return std::nullopt;
  }
  return a + (n != 0 && n <= a ? 1 : 0) - (k != 0 && k < a ? 1 : 0);
}

// Where the node at `despues`, after a step that linked in `nuevo` and
// released `quitado`, stood before it (for the node linked in, where it
// goes).
Lugar retroceder(Lugar despues, Lugar nuevo, Lugar quitado) {
  const int d = despues.value_or(0);  // as desplazar reads them
  const int n = nuevo.value_or(0);
  const int k = quitado.value_or(0);
  if (d == 0) {
    return std::nullopt;
  }
  return d - (n != 0 && d > n ? 1 : 0) + (k != 0 && d >= k ? 1 : 0);
}

Lugar lugarDe(Puntero p) {
  return p.es == Es::nodo ? Lugar(p.posicion) : std::nullopt;
}

// Follows the operation's own walk, statement by statement as lista.h runs
// it, on `c`, the chain before it, with the cursor at `q`. Gives where the
// step must end, and keeps each stop in `marcos` when it is not null; without
// them a walk costs only the search it makes on the copy. With `omitidas`
// too, it keeps only the stops a page may list, for a walk whose p goes as
// far as `lejos` (Final::lejos, from a walk without stops), and counts the
// runs of the others there; a walk then costs its search and the stops
// kept, whatever its length.
class Camino {
 public:
  Camino(const Copia& c, std::int16_t x, std::vector<Marco>* marcos,
         std::vector<Paso::Omitidas>* omitidas = nullptr, int lejos = 0)
      : c(c),
        n(static_cast<int>(c.size())),
        x(x),
        marcos(marcos),
        omitidas(omitidas),
        previsto(lejos) {}

  Final recorrer(Orden orden, Lugar q);

 private:
  std::int16_t info(int j) const {
    return c[static_cast<std::size_t>(j - 1)].info;
  }
  std::int16_t cuenta(int j) const {
    return c[static_cast<std::size_t>(j - 1)].cuenta;
  }

  // A stop before `s` runs, with the pointers as they stand.
  void parar(Sentencia s, Puntero p = {}, Puntero q = {});
  // A loop run without its stops: `vueltas` tests of its condition, with p
  // reaching node `hasta` (none when 0), on the chain before.
  void pasadas(int vueltas, int hasta);

  // Whether the moment a stop with pointer p stands for, once the line of
  // the stop before it has run, is in the middle of a long walk, where a
  // page lists no stop.
  bool enMedio(const Puntero& p) const;
  // How many turns of a loop of three stops a turn, from the turn on node
  // kParadasALaVista + 1, go uncounted: every stop of theirs, and the one
  // before the first, stand for a moment in the middle. 0 when every stop
  // is kept.
  int turnosOmitidos() const;
  // At turn `k` of such a loop, when it is the first of those turns: counts
  // their stops as left out and their tests of the loop's condition, and
  // gives how many they are; else 0.
  int saltarTurnos(int k);
  // Counts `cuantas` stops left out, each, and the one before the first, in
  // the middle; the stop after them must be in the middle too.
  void omitir(int cuantas);
  // Adds `cuantas` stops to the run left out before the next stop kept.
  void contarOmitidas(int cuantas);

  // The statement that links in `nuevo` or releases `quitado` (on the chain
  // before) has run: the stops after it are on the chain after, where the
  // pointers `p` and `q` now stand as the change moved them.
  void cambiar(Lugar nuevo, Lugar enlace, Lugar quitado, Puntero& p,
               Puntero& q);

  // Where each pointer stands once the chain has changed.
  Puntero mover(Puntero p) const;

  // loEncuentro's walk from the cursor `q`: where p stops (n + 1 past the
  // end), with q left where the walk leaves it.
  int encontrar(Puntero& q);

  void insUltimo(Lugar q);
  void exiOrden();
  void loBorramos(Lugar q);

  const Copia& c;
  int n;
  std::int16_t x;
  std::vector<Marco>* marcos;
  std::vector<Paso::Omitidas>* omitidas;
  int previsto;  // how far p goes, when stops are left out
  Final f;
  bool despues = false;
  // While stops are left out: whether the stop before the last one is one
  // no page lists (its moment, the last stop's pointers, is in the
  // middle), and whether the last stop is the last of `marcos`, not one
  // omitir counted unseen.
  bool penultimaEnMedio = false;
  bool ultimaGuardada = false;
};

bool Camino::enMedio(const Puntero& p) const {
  return omitidas != nullptr && !despues && p.es == Es::nodo &&
         previsto > kParadasEntero && p.posicion > kParadasALaVista &&
         p.posicion <= previsto - kParadasALaVista;
}

int Camino::turnosOmitidos() const {
  // The turns on nodes kParadasALaVista + 1 to previsto - kParadasALaVista
  // - 1: the stop after the last stands on the node after it, still in the
  // middle.
  return omitidas != nullptr && previsto > kParadasEntero
             ? previsto - 2 * kParadasALaVista - 1
             : 0;
}

int Camino::saltarTurnos(int k) {
  const int turnos = k == kParadasALaVista + 1 ? turnosOmitidos() : 0;
  if (turnos > 0) {
    omitir(3 * turnos);
    f.vueltas += turnos;
  }
  return turnos;
}

void Camino::contarOmitidas(int cuantas) {
  if (omitidas->empty() || omitidas->back().antes != marcos->size()) {
    omitidas->push_back({marcos->size(), 0});
  }
  omitidas->back().cuantas += cuantas;
}

void Camino::omitir(int cuantas) {
  if (penultimaEnMedio && ultimaGuardada) {
    // The last stop kept stands for a moment in the middle, and no stop
    // listed needs it as the one after it.
    marcos->pop_back();
    contarOmitidas(1);
  }
  contarOmitidas(cuantas);
  penultimaEnMedio = true;
  ultimaGuardada = false;
}

void Camino::parar(Sentencia s, Puntero p, Puntero q) {
  if (s == Sentencia::ultMientras || s == Sentencia::ordMientras ||
      s == Sentencia::encMientras) {
    ++f.vueltas;
  }
  if (!despues && p.es == Es::nodo) {
    f.lejos = std::max(f.lejos, p.posicion);
  }
  if (marcos == nullptr) {
    return;
  }
  if (omitidas != nullptr) {
    // The stop before this one is listed only when this one's pointers,
    // the moment after its line, are off the middle; it is kept too when
    // the stop before it may be listed, which shows the moment it makes.
    const bool ultimaEnMedio = enMedio(p);
    if (ultimaEnMedio && penultimaEnMedio && ultimaGuardada) {
      marcos->pop_back();
      contarOmitidas(1);
    } else if (!ultimaEnMedio && penultimaEnMedio && !ultimaGuardada) {
      throw ErrorInterno{"una parada omitida hacía falta"};
    }
    penultimaEnMedio = ultimaEnMedio;
    ultimaGuardada = true;
  }
  Marco m{s, despues, p, q, 0, 0};
  if (p.es == Es::nodo) {
    // Where p stands on the chain after, the node it names before.
    int j = p.posicion;
    if (despues && f.nuevo && j == *f.nuevo) {
      m.info = x;  // the new node, entered once
      m.cuenta = 1;
      j = 0;
    } else if (despues) {
      j = j - (f.nuevo && j > *f.nuevo ? 1 : 0) +
          (f.quitado && j >= *f.quitado ? 1 : 0);
    }
    if (j > 0) {
      m.info = info(j);
      m.cuenta = cuenta(j) + (despues && f.subida == p.posicion ? 1 : 0);
    }
  } else if (p.es == Es::suelto || p.es == Es::liberado) {
    m.info = info(*f.quitado);
    m.cuenta = cuenta(*f.quitado);
  }
  marcos->push_back(m);
}

void Camino::pasadas(int vueltas, int hasta) {
  f.vueltas += vueltas;
  if (hasta > 0) {
    f.lejos = std::max(f.lejos, hasta);
  }
}

Puntero Camino::mover(Puntero p) const {
  if (p.es != Es::nodo) {
    return p;
  }
  if (f.quitado == p.posicion) {
    return {Es::suelto, 0};
  }
  return Puntero::en(desplazar(p.posicion, f.nuevo, f.quitado));
}

void Camino::cambiar(Lugar nuevo, Lugar enlace, Lugar quitado, Puntero& p,
                     Puntero& q) {
  f.nuevo = nuevo;
  f.enlace = enlace;
  f.quitado = quitado;
  despues = true;
  p = mover(p);
  q = mover(q);
}

int Camino::encontrar(Puntero& q) {
  parar(Sentencia::encP, {}, q);
  int k = 1;
  if (marcos == nullptr) {
    while (k <= n && info(k) != x) {
      ++k;
    }
    if (k > 1) {
      q = Puntero::en(k - 1);
    }
    pasadas(k, std::min(k, n));
  } else {
    for (;; ++k) {
      if (const int turnos = saltarTurnos(k); turnos > 0) {
        k += turnos;
        q = Puntero::en(k - 1);
      }
      const Puntero p = Puntero::en(k <= n ? Lugar(k) : std::nullopt);
      parar(Sentencia::encMientras, p, q);
      if (k > n || info(k) == x) {
        break;
      }
      parar(Sentencia::encQ, p, q);
      q = p;
      parar(Sentencia::encAvanza, p, q);
    }
  }
  const Puntero p = Puntero::en(k <= n ? Lugar(k) : std::nullopt);
  parar(Sentencia::encVuelve, p, q);
  parar(Sentencia::encFin, p, q);
  return k;
}

void Camino::insUltimo(Lugar cursor) {
  Puntero p;
  Puntero q = Puntero::en(cursor);
  parar(Sentencia::ultSiVacia, p, q);
  if (n == 0) {
    parar(Sentencia::ultRaiz, p, q);
    cambiar(1, 0, std::nullopt, p, q);
    parar(Sentencia::ultVuelve, p, q);
    parar(Sentencia::ultFin, p, q);
    f.q = lugarDe(q);
    return;
  }
  parar(Sentencia::ultP, p, q);
  if (marcos != nullptr) {
    for (int j = 1; j <= n; ++j) {
      if (const int turnos = saltarTurnos(j); turnos > 0) {
        j += turnos;
        q = Puntero::en(j - 1);
      }
      p = Puntero::en(j);
      parar(Sentencia::ultMientras, p, q);
      parar(Sentencia::ultQ, p, q);
      q = p;
      parar(Sentencia::ultAvanza, p, q);
    }
  } else {
    pasadas(n, n);
  }
  p = Puntero::en(std::nullopt);
  q = Puntero::en(n);
  parar(Sentencia::ultMientras, p, q);
  parar(Sentencia::ultEnlaza, p, q);
  cambiar(n + 1, n, std::nullopt, p, q);
  parar(Sentencia::ultFin, p, q);
  f.q = lugarDe(q);
}

void Camino::exiOrden() {
  Puntero p1;
  Puntero p2;
  parar(Sentencia::ordSiVacia);
  if (n == 0) {
    parar(Sentencia::ordRaizSola);
    cambiar(1, 0, std::nullopt, p1, p2);
    parar(Sentencia::ordVuelveSola);
    parar(Sentencia::ordFin);
    return;
  }
  parar(Sentencia::ordSiMayor);
  if (marcos != nullptr) {
    marcos->back().info = info(1);  // the value it compares
  }
  f.parada = 1;
  if (info(1) > x) {
    parar(Sentencia::ordRaizDelante);
    cambiar(1, 0, std::nullopt, p1, p2);
    parar(Sentencia::ordVuelveDelante);
    parar(Sentencia::ordFin);
    return;
  }
  parar(Sentencia::ordP1, p1, p2);
  int k = 1;
  p1 = Puntero::en(k);
  parar(Sentencia::ordP2, p1, p2);
  p2 = Puntero::en(std::nullopt);
  if (marcos == nullptr) {
    while (info(k) < x && k < n) {
      ++k;
    }
    pasadas(k, k);
    p1 = Puntero::en(k);
    p2 = Puntero::en(k > 1 ? Lugar(k - 1) : std::nullopt);
  } else {
    for (;; ++k) {
      if (const int turnos = saltarTurnos(k); turnos > 0) {
        k += turnos;
        p1 = Puntero::en(k);
        p2 = Puntero::en(k - 1);
      }
      parar(Sentencia::ordMientras, p1, p2);
      if (!(info(k) < x && k < n)) {
        break;
      }
      parar(Sentencia::ordP2Sigue, p1, p2);
      p2 = p1;
      parar(Sentencia::ordP1Sigue, p1, p2);
      p1 = Puntero::en(k + 1);
    }
  }
  f.parada = k;
  parar(Sentencia::ordSiIgual, p1, p2);
  if (info(k) == x) {
    f.existia = TRUE;
    parar(Sentencia::ordSiTope, p1, p2);
    if (cuenta(k) < std::numeric_limits<std::int16_t>::max()) {
      parar(Sentencia::ordSube, p1, p2);
      f.subida = k;
      despues = true;
    }
    parar(Sentencia::ordVuelveTrue, p1, p2);
    parar(Sentencia::ordFin, p1, p2);
    return;
  }
  parar(Sentencia::ordSiMenor, p1, p2);
  if (info(k) < x) {
    parar(Sentencia::ordP2Ultimo, p1, p2);
    p2 = p1;
    parar(Sentencia::ordP1Nulo, p1, p2);
    p1 = Puntero::en(std::nullopt);
  }
  parar(Sentencia::ordEnlaza, p1, p2);
  cambiar(p2.posicion + 1, p2.posicion, std::nullopt, p1, p2);
  parar(Sentencia::ordVuelveFalse, p1, p2);
  parar(Sentencia::ordFin, p1, p2);
}

void Camino::loBorramos(Lugar cursor) {
  Puntero p;
  Puntero q = Puntero::en(cursor);
  parar(Sentencia::borLlama, p, q);
  const int k = encontrar(q);
  p = Puntero::en(k <= n ? Lugar(k) : std::nullopt);
  parar(Sentencia::borSiNulo, p, q);
  if (k > n) {
    parar(Sentencia::borVuelveNulo, p, q);
    parar(Sentencia::borFin, p, q);
  } else if (parar(Sentencia::borSiRaiz, p, q), k == 1) {
    parar(Sentencia::borRaiz, p, q);
    cambiar(std::nullopt, 0, 1, p, q);
    parar(Sentencia::borSiQ, p, q);
    if (q.es == Es::suelto) {
      parar(Sentencia::borQNulo, p, q);
      q = Puntero::en(std::nullopt);
    }
    parar(Sentencia::borLiberaPrimero, p, q);
    p.es = Es::liberado;
    parar(Sentencia::borVuelvePrimero, p, q);
    parar(Sentencia::borFin, p, q);
  } else {
    parar(Sentencia::borEnlaza, p, q);
    cambiar(std::nullopt, k - 1, k, p, q);
    parar(Sentencia::borLibera, p, q);
    p.es = Es::liberado;
    parar(Sentencia::borVuelveQ, p, q);
    parar(Sentencia::borFin, p, q);
    f.dado = lugarDe(q);
  }
  f.q = lugarDe(q);
}

Final Camino::recorrer(Orden orden, Lugar q) {
  f = Final{};
  despues = false;
  f.q = q;
  switch (orden) {
    case Orden::vacia:
      parar(Sentencia::vacia, {}, Puntero::en(q));
      break;
    case Orden::imprimir:
    case Orden::cadena:
      break;
    case Orden::insPrimero: {
      Puntero p;
      Puntero cursor = Puntero::en(q);
      parar(Sentencia::insPrimero, p, cursor);
      f.nuevo = 1;
      f.enlace = 0;
      f.q = desplazar(q, f.nuevo, std::nullopt);
      break;
    }
    case Orden::insUltimo:
      insUltimo(q);
      break;
    case Orden::exiOrden:
      exiOrden();
      f.q = desplazar(q, f.nuevo, std::nullopt);
      break;
    case Orden::loEncuentro: {
      Puntero cursor = Puntero::en(q);
      const int k = encontrar(cursor);
      f.q = lugarDe(cursor);
      if (k <= n) {
        f.dado = k;
      }
      break;
    }
    case Orden::loBorramos:
      loBorramos(q);
      break;
  }
  return f;
}

std::string escribirLugar(Lugar en) {
  return en ? std::to_string(*en) : std::string("null");
}

// The nodes of `c` to keep for drawing, in chain order: all of them within
// the limit `nodos` (0 for no limit); else the nodes at `fijos` and then the
// first and the last nodes, taken in turn, until `nodos` are kept.
std::vector<NodoVisto> elegir(const Copia& c, int nodos,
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
  // The nodes always kept, in order and once each: a step names a few.
  std::array<int, 8> fijas{};
  std::size_t cuantasFijas = 0;
  for (const Lugar lugar : fijos) {
    const int en = lugar.value_or(0);
    if (en < 1 || en > largo) {
      continue;
    }
    std::size_t k = 0;
    while (k < cuantasFijas && fijas[k] < en) {
      ++k;
    }
    if (k < cuantasFijas && fijas[k] == en) {
      continue;
    }
    std::copy_backward(fijas.begin() + k, fijas.begin() + cuantasFijas,
                       fijas.begin() + cuantasFijas + 1);
    fijas[k] = en;
    ++cuantasFijas;
  }
  // The first and the last nodes in turn, each fixed one passed over as
  // kept already: the front meets them from the start of `fijas`, the back
  // from its end.
  int cuantos = static_cast<int>(cuantasFijas);
  int delante = 0;                   // nodes 1..delante are kept
  int detras = largo + 1;            // nodes detras..largo are kept
  std::size_t alante = 0;            // fijas[0, alante) are within 1..delante
  std::size_t atras = cuantasFijas;  // fijas[atras, ...) within detras..largo
  for (bool alFrente = true; cuantos < nodos; alFrente = !alFrente) {
    if (alFrente && alante < atras && fijas[alante] == delante + 1) {
      ++delante;
      ++alante;
    } else if (!alFrente && alante < atras && fijas[atras - 1] == detras - 1) {
      --detras;
      --atras;
    } else if (alFrente) {
      ++delante;
      ++cuantos;
    } else {
      --detras;
      ++cuantos;
    }
  }
  elegidos.reserve(static_cast<std::size_t>(cuantos));
  for (int i = 1; i <= delante; ++i) {
    elegidos.push_back(visto(c, i));
  }
  for (std::size_t k = 0; k < cuantasFijas; ++k) {
    if (fijas[k] > delante && fijas[k] < detras) {
      elegidos.push_back(visto(c, fijas[k]));
    }
  }
  for (int i = detras; i <= largo; ++i) {
    elegidos.push_back(visto(c, i));
  }
  return elegidos;
}

// Calls the class's operation on `l`, keeping what it gives in `paso` (the
// result of exiOrden and vacia, what imprimir writes), and gives the node it
// returns, or null.
const Nodo* llamar(Lista& l, const Operacion& operacion, Paso& paso) {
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
      return l.loBorramos(x);
    case Orden::loEncuentro:
      return l.loEncuentro(x);
    case Orden::vacia:
      paso.vacia = l.vacia();
      break;
    case Orden::imprimir: {
      std::ostringstream salida;
      l.imprimir(operacion.leyenda.c_str(), salida);
      paso.impreso = salida.str();
      break;
    }
    case Orden::cadena:
      break;  // applied by construir
  }
  return nullptr;
}

}  // namespace

// Reads the whole chain of `l` into `c`.
void fotografiar(const Lista& l, Copia& c) {
  c.clear();
  for (const Nodo& n : l) {
    c.insertar(c.size(), {direccion(&n), n.getInfo(), n.getCuenta()});
  }
}

void Seguimiento::Copia::insertar(std::size_t i, const Foto& f) {
  const bool delante = i < size() - i;  // fewer nodes to move before it
  if (delante ? inicio == 0 : fin == datos.size()) {
    crecer();
  }
  const auto d = datos.begin();
  if (delante) {
    std::move(d + inicio, d + inicio + i, d + inicio - 1);
    --inicio;
  } else {
    std::move_backward(d + inicio + i, d + fin, d + fin + 1);
    ++fin;
  }
  datos[inicio + i] = f;
}

void Seguimiento::Copia::quitar(std::size_t i) {
  const auto d = datos.begin();
  if (i < size() - 1 - i) {
    std::move_backward(d + inicio, d + inicio + i, d + inicio + i + 1);
    ++inicio;
  } else {
    std::move(d + inicio + i + 1, d + fin, d + inicio + i);
    --fin;
  }
}

void Seguimiento::Copia::crecer() {
  std::vector<Foto> nuevos(2 * size() + 16);
  const std::size_t desde = (nuevos.size() - size()) / 2;
  std::copy(begin(), end(), nuevos.begin() + desde);
  fin = desde + size();
  inicio = desde;
  datos = std::move(nuevos);
}

int Seguimiento::Cuentas::de(std::int16_t info) const {
  const int i = info - desde;
  return i >= 0 && i < static_cast<int>(tabla.size())
             ? tabla[static_cast<std::size_t>(i)]
             : 0;
}

void Seguimiento::Cuentas::sumar(std::int16_t info, int cuanto) {
  const int largo = static_cast<int>(tabla.size());
  if (info < desde || info >= desde + largo) {
    // The values to take in, [menor, mayor), widened towards info.
    constexpr int kMenor = std::numeric_limits<std::int16_t>::min();
    constexpr int kTope = std::numeric_limits<std::int16_t>::max() + 1;
    const int menor = largo == 0 ? info : std::min<int>(desde, info);
    const int mayor =
        largo == 0 ? info + 1 : std::max<int>(desde + largo, info + 1);
    const int ancho =
        std::min(kTope - kMenor, std::max({mayor - menor, 2 * largo, 64}));
    const int nuevoDesde =
        std::clamp(largo > 0 && info < desde ? mayor - ancho : menor, kMenor,
                   kTope - ancho);
    std::vector<int> nueva(static_cast<std::size_t>(ancho));
    std::copy(tabla.begin(), tabla.end(), nueva.begin() + (desde - nuevoDesde));
    tabla = std::move(nueva);
    desde = nuevoDesde;
  }
  tabla[static_cast<std::size_t>(info - desde)] += cuanto;
}

Seguimiento::Seguimiento(Lista& lista, bool comprobarTodo)
    : l(lista), todo(comprobarTodo) {
  fotografiar(l, cadena);
  for (std::size_t i = 0; i < cadena.size(); ++i) {
    if (cadena[i].direccion == direccion(l.getQ())) {
      posicionQ = static_cast<int>(i) + 1;
    }
    cuantos.sumar(cadena[i].info, 1);
  }
}

Paso Seguimiento::aplicar(const Operacion& operacion, const Detalle& detalle) {
  Paso paso;
  paso.operacion = operacion;
  paso.posicionQAntes = posicionQ;
  if (operacion.orden == Orden::cadena) {
    construir(paso, detalle);
    return paso;
  }
  const std::int16_t x = operacion.x;
  std::vector<Marco>* marcos = detalle.recorrido ? &paso.recorrido : nullptr;
  // Leaving out the stops a page does not list needs how far p goes, which
  // the walk without stops tells at the cost of its search.
  const int previsto = marcos != nullptr && !detalle.todas
                           ? Camino(cadena, x, nullptr)
                                 .recorrer(operacion.orden, posicionQ)
                                 .lejos
                           : 0;
  const Final f =
      Camino(cadena, x, marcos,
             marcos != nullptr && !detalle.todas ? &paso.omitidas : nullptr,
             previsto)
          .recorrer(operacion.orden, posicionQ);

  const auto en = [&](Lugar k) {
    return k && *k >= 1 && *k <= static_cast<int>(cadena.size())
               ? cadena[static_cast<std::size_t>(*k - 1)].direccion
               : std::uintptr_t{0};
  };
  if (detalle.cadenas && detalle.antes) {
    // The chain the walk went over, with the nodes its stops stand on.
    paso.antes = elegir(cadena, detalle.nodos,
                        {posicionQ, Lugar(f.lejos), f.enlace, f.quitado});
  }
  paso.vueltas = f.vueltas;
  paso.lejos = f.lejos;
  paso.largoAntes = static_cast<int>(cadena.size());
  paso.parada = f.parada;
  if (f.parada && f.existia == FALSE) {
    // A value the search did not reach, in a chain out of order. No node
    // up to the stop holds x (those before it are below x), so x stands
    // further on when any node holds it.
    paso.masAdelante = cuantos.de(x) > 0;
    if (todo &&
        paso.masAdelante !=
            std::any_of(cadena.begin() + *f.parada, cadena.end(),
                        [x](const Foto& foto) { return foto.info == x; })) {
      throw Desacuerdo{"la cuenta de los nodos con " + std::to_string(x) +
                       " no es la de la copia"};
    }
  }
  // What the walk names, read before the operation may release it.
  if (f.quitado) {
    paso.quitado = visto(cadena, *f.quitado);
  }
  const std::uintptr_t previo = en(f.enlace);  // 0 for raiz
  const std::uintptr_t siguiente = f.quitado ? en(*f.quitado + 1) : en(f.nuevo);
  // Where the node q ends on stands now, before the operation.
  const Lugar qAntes = retroceder(f.q, f.nuevo, f.quitado);
  const std::uintptr_t esperadoQ = en(qAntes);

  const Nodo* dado = llamar(l, operacion, paso);

  // What the operation can have changed, checked against the list, and the
  // copy brought up to date from it.
  const auto desacuerdo = [&](const std::string& que) {
    return Desacuerdo{std::string(nombreOrden(operacion.orden)) + "(" +
                      std::to_string(x) + "): " + que};
  };
  const auto enlaceDe = [&](std::uintptr_t d) {
    return direccion(d == 0 ? l.getRaiz() : nodoDe(d)->getProx());
  };
  if (paso.existia != f.existia) {
    throw desacuerdo("el resultado de exiOrden no es el del recorrido");
  }
  if (f.nuevo) {
    const std::uintptr_t nuevo = enlaceDe(previo);
    const Nodo* n = nodoDe(nuevo);
    if (nuevo == 0 || nuevo == siguiente || n->getInfo() != x ||
        n->getCuenta() != 1 || direccion(n->getProx()) != siguiente) {
      throw desacuerdo("el nodo nuevo no está en el " + escribirLugar(f.nuevo) +
                       ".º lugar");
    }
    cadena.insertar(static_cast<std::size_t>(*f.nuevo - 1), Foto{nuevo, x, 1});
    cuantos.sumar(x, 1);
  } else if (f.quitado) {
    if (enlaceDe(previo) != siguiente) {
      throw desacuerdo("el enlace " + escribirLugar(f.enlace) +
                       " no salta el nodo quitado");
    }
    cuantos.sumar(paso.quitado->info, -1);
    cadena.quitar(static_cast<std::size_t>(*f.quitado - 1));
  }
  if (direccion(l.getRaiz()) != en(1)) {
    throw desacuerdo("raiz no está donde lo deja el recorrido");
  }
  if (f.subida) {
    Foto& subida = cadena[static_cast<std::size_t>(*f.subida - 1)];
    if (nodoDe(subida.direccion)->getCuenta() != subida.cuenta + 1) {
      throw desacuerdo("la cuenta del " + escribirLugar(f.subida) +
                       ".º nodo no subió");
    }
    ++subida.cuenta;
  }
  if (direccion(l.getQ()) != esperadoQ) {
    throw desacuerdo("q no está donde lo deja el recorrido");
  }
  if (direccion(dado) !=
      (f.dado ? cadena[static_cast<std::size_t>(*f.dado - 1)].direccion
              : std::uintptr_t{0})) {
    throw desacuerdo("el nodo devuelto no es el del recorrido");
  }
  if (todo) {
    comprobar();
  }

  paso.largo = static_cast<int>(cadena.size());
  paso.posicionQ = f.q;
  if (f.dado) {
    paso.dado = visto(cadena, *f.dado);
  }
  paso.nuevo = f.nuevo;
  paso.subida = f.subida;
  paso.enlace = f.enlace;
  paso.qAntesDespues = desplazar(posicionQ, f.nuevo, f.quitado);
  if (f.q.value_or(0) != f.nuevo.value_or(0)) {
    paso.qDespuesAntes = qAntes;  // none where q is null
  }
  // Always kept: the nodes the step names. Where a node was released, the
  // node now in its place.
  if (detalle.cadenas) {
    paso.cadena = elegir(cadena, detalle.nodos,
                         {f.q, f.dado, f.enlace, f.nuevo, f.subida, f.quitado});
  }
  posicionQ = f.q;
  return paso;
}

void Seguimiento::construir(Paso& paso, const Detalle& detalle) {
  const std::vector<Contado>& valores = paso.operacion.valores;
  if (!cadena.empty() || valores.empty()) {
    throw Desacuerdo{"cadena solo se aplica a una lista vacía, con valores"};
  }
  enlazarCadena(l, valores);
  const Nodo* n = l.getRaiz();
  for (const Contado& v : valores) {
    if (n == nullptr || n->getInfo() != v.info || n->getCuenta() != v.cuenta) {
      throw Desacuerdo{"cadena: el " + std::to_string(cadena.size() + 1) +
                       ".º nodo no es el de su valor"};
    }
    cadena.insertar(cadena.size(), {direccion(n), v.info, v.cuenta});
    cuantos.sumar(v.info, 1);
    n = n->getProx();
  }
  if (n != nullptr) {
    throw Desacuerdo{"cadena: la lista tiene más nodos que valores"};
  }
  if (l.getQ() != nullptr) {
    throw Desacuerdo{"cadena: q no sigue en null"};
  }
  if (todo) {
    comprobar();
  }
  paso.largo = static_cast<int>(cadena.size());
  paso.enlace = 0;
  paso.enlazados = paso.largo;
  if (detalle.cadenas) {
    paso.cadena = elegir(cadena, detalle.nodos, {});
  }
  posicionQ = std::nullopt;
}

void Seguimiento::comprobar() const {
  std::size_t i = 0;
  for (const Nodo& n : l) {
    if (i == cadena.size() || cadena[i].direccion != direccion(&n) ||
        cadena[i].info != n.getInfo() || cadena[i].cuenta != n.getCuenta()) {
      throw Desacuerdo{"la cadena ya no es la copia en el " +
                       std::to_string(i + 1) + ".º nodo"};
    }
    ++i;
  }
  if (i != cadena.size()) {
    throw Desacuerdo{"la cadena es más corta que la copia"};
  }
  std::unordered_map<std::int16_t, int> contados;
  for (const Foto& f : cadena) {
    ++contados[f.info];
  }
  for (const auto& [info, cuenta] : contados) {
    if (cuantos.de(info) != cuenta) {
      throw Desacuerdo{"no son " + std::to_string(cuenta) +
                       " los nodos con el valor " + std::to_string(info)};
    }
  }
}

Paso aplicar(const Operacion& operacion, Lista& l, const Detalle& detalle) {
  return Seguimiento(l).aplicar(operacion, detalle);
}

Lugar despuesDelPaso(const Paso& paso, Lugar antes) {
  return desplazar(antes, paso.nuevo,
                   paso.quitado ? Lugar(paso.quitado->posicion) : std::nullopt);
}

std::size_t paradasDe(const Paso& paso) {
  std::size_t paradas = paso.recorrido.size();
  for (const Paso::Omitidas& o : paso.omitidas) {
    paradas += static_cast<std::size_t>(o.cuantas);
  }
  return paradas;
}

Marco trasLinea(const Paso& paso, std::size_t k) {
  const Sentencia sentencia = paso.recorrido[k].sentencia;
  if (k + 1 < paso.recorrido.size()) {
    Marco m = paso.recorrido[k + 1];
    m.sentencia = sentencia;
    return m;
  }
  Marco m{sentencia, true, {}, {}, 0, 0};
  if (paso.operacion.orden != Orden::exiOrden) {
    m.q = Puntero::en(paso.posicionQ);
  }
  return m;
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

void enlazarCadena(Lista& l, const std::vector<Contado>& valores) {
  for (auto v = valores.rbegin(); v != valores.rend(); ++v) {
    l.insPrimero(v->info);
    for (int k = 1; k < v->cuenta; ++k) {
      l.exiOrden(v->info);
    }
  }
}

}  // namespace traza
