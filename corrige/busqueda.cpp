// SPDX-License-Identifier: MIT
#include "busqueda.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>

namespace corrige {

namespace {

using traza::Operacion;
using traza::Orden;

// alAzar picks from this table with k - 1 for k from 1 to 5, and pocas pairs each entry with the
// values 1 and 2. A new entry needs the bounds in alAzar moved with it, or it is never drawn at
// random.
constexpr Orden kConValor[] = {Orden::insPrimero, Orden::insUltimo,
                               Orden::exiOrden, Orden::loBorramos,
                               Orden::loEncuentro};

Operacion con(Orden o, int x) {
  return {o, static_cast<std::int16_t>(x), "", {}};
}
Operacion imprimir() { return {Orden::imprimir, 0, "L", {}}; }
Operacion vacia() { return {Orden::vacia, 0, "", {}}; }
Operacion cadena(std::vector<traza::Contado> v) {
  return {Orden::cadena, 0, "", std::move(v)};
}

// Every operation over the values 1 and 2: 12 of them.
std::vector<Operacion> pocas() {
  std::vector<Operacion> ops;
  for (Orden o : kConValor) {
    for (int x : {1, 2}) {
      ops.push_back(con(o, x));
    }
  }
  ops.push_back(vacia());
  ops.push_back(imprimir());
  return ops;
}

// Sequences that reach the count's cap, 32767, and go past it.
std::vector<Secuencia> tope() {
  // One more 1 for a count already at or next to the cap. In the fourth sequence the count starts
  // at 32766, so the first of these should bring it to 32767 and the second should meet the cap.
  const Operacion cuenta = con(Orden::exiOrden, 1);
  return {
      {cadena({{1, 32767}}), cuenta},
      {cadena({{1, 32767}}), imprimir()},
      {cadena({{2, 1}, {1, 32767}}), cuenta},
      {cadena({{1, 32766}}), cuenta, cuenta},
      {cadena({{1, 32767}}), cuenta, cuenta, con(Orden::loEncuentro, 1)},
  };
}

Secuencia alAzar(std::mt19937& azar) {
  Secuencia s;
  const auto hasta = [&azar](int n) {
    return std::uniform_int_distribution<int>(1, n)(azar);
  };
  // One sequence in three, on average, starts from a ready chain of 1 to 5 nodes; the others start
  // from the empty list. Values come from 1 to 4, so they often repeat, and a chain of 5 nodes
  // always has a repeated one.
  if (hasta(3) == 1) {
    std::vector<traza::Contado> nodos;
    for (int i = hasta(5); i > 0; --i) {
      // Braced initialisers are evaluated from left to right, so the value is drawn before the
      // count and a seed gives the same sequence on each run.
      nodos.push_back({static_cast<std::int16_t>(hasta(4)),
                       static_cast<std::int16_t>(hasta(2))});
    }
    s.push_back(cadena(std::move(nodos)));
  }
  for (int i = hasta(8); i > 0; --i) {
    const int k = hasta(7);
    s.push_back(k <= 5   ? con(kConValor[k - 1], hasta(4))
                : k == 6 ? vacia()
                         : imprimir());
  }
  return s;
}

// Delta debugging: the smallest part of `todos` found, by leaving out ever
// smaller chunks, for which `falla` still holds; `falla(todos)` holds.
template <class T>
std::vector<T> minimizar(
    std::vector<T> todos,
    const std::function<bool(const std::vector<T>&)>& falla,
    std::size_t minimo) {
  // With 8 elements the chunks are of 4, then, while nothing can be left out, of 2 and of 1.
  std::size_t partes = 2;
  while (todos.size() > minimo) {
    // Rounded up, so that a chunk is never empty: 5 elements in 2 parts give chunks of 3 and 2.
    // The last may be short, hence the min below.
    const std::size_t trozo = (todos.size() + partes - 1) / partes;
    bool quitado = false;
    for (std::size_t desde = 0; desde < todos.size(); desde += trozo) {
      std::vector<T> resto(todos.begin(), todos.begin() + desde);
      resto.insert(resto.end(),
                   todos.begin() + std::min(desde + trozo, todos.size()),
                   todos.end());
      if (resto.size() >= minimo && falla(resto)) {
        todos = std::move(resto);
        partes = std::max<std::size_t>(partes - 1, 2);
        quitado = true;
        break;
      }
    }
    if (!quitado) {
      // Every single element was tried and none could go, so finer chunks would find nothing more.
      if (trozo == 1) {
        break;
      }
      partes = std::min(partes * 2, todos.size());
    }
  }
  return todos;
}

// `s` with its values renamed 1, 2, 3... in their order.
Secuencia renombrar(Secuencia s) {
  // The map is sorted by key, so numbering it from front to back keeps both the order and the
  // equality of the values: 7, 3, 7 becomes 2, 1, 2.
  std::map<std::int16_t, std::int16_t> nuevo;
  for (const Operacion& op : s) {
    if (traza::llevaValor(op.orden)) {
      nuevo[op.x] = 0;
    }
    for (const traza::Contado& c : op.valores) {
      nuevo[c.info] = 0;
    }
  }
  std::int16_t siguiente = 1;
  for (auto& [viejo, nombre] : nuevo) {
    nombre = siguiente++;
  }
  for (Operacion& op : s) {
    if (traza::llevaValor(op.orden)) {
      op.x = nuevo[op.x];
    }
    for (traza::Contado& c : op.valores) {
      c.info = nuevo[c.info];
    }
  }
  return s;
}

}  // namespace

std::optional<Hallazgo> probar(Alumno& alumno, const Secuencia& s) {
  Hallazgo h{s, modelo(s), alumno.correr(s), 0, {}};
  // Bounded by the student's states, as a fault can make them fewer than ours.
  for (std::size_t i = 0; i < h.suyos.size(); ++i) {
    // State 0 is the constructor's and state s.size() + 1 the destructor's; neither has an
    // operation. With 2 operations, only states 1 and 2 get one.
    const Operacion* op = i >= 1 && i <= s.size() ? &s[i - 1] : nullptr;
    if (auto d = comparar(h.nuestros[i], h.suyos[i], op)) {
      h.paso = i;
      h.diferencia = std::move(*d);
      return h;
    }
  }
  return std::nullopt;
}

Busqueda buscar(Alumno& alumno, long aleatorias, unsigned semilla) {
  Busqueda b;
  const auto intentar = [&](const Secuencia& s) {
    ++b.secuencias;
    b.hallazgo = probar(alumno, s);
    if (b.hallazgo && b.hallazgo->diferencia.tipo == "no termina") {
      // A step over its limit on a busy machine is not yet an endless
      // one: it stops the search only if it is over four times the limit.
      Alumno paciente(alumno.donde(), 4 * alumno.plazo());
      // This replaces the first finding: if the patient run shows no difference, the search goes
      // on. The second run is not counted in `secuencias`.
      b.hallazgo = probar(paciente, s);
    }
    return b.hallazgo.has_value();
  };
  // Every sequence of 0 to 3 operations, the shorter first.
  const std::vector<Operacion> ops = pocas();
  // Starts with the empty sequence alone. Each level is run in full while the next is built from
  // it, 1 + 12 + 144 + 1728 sequences in all, so a difference found here has no shorter one.
  std::vector<Secuencia> nivel = {{}};
  for (int largo = 0; largo <= 3; ++largo) {
    std::vector<Secuencia> siguiente;
    for (const Secuencia& s : nivel) {
      if (intentar(s)) {
        return b;
      }
      for (const Operacion& op : ops) {
        // The last level is not extended: that would build 20736 sequences nobody runs.
        if (largo < 3) {
          siguiente.push_back(s);
          siguiente.back().push_back(op);
        }
      }
    }
    nivel = std::move(siguiente);
  }
  for (const Secuencia& s : tope()) {
    if (intentar(s)) {
      return b;
    }
  }
  std::mt19937 azar(semilla);
  for (long i = 0; i < aleatorias; ++i) {
    if (intentar(alAzar(azar))) {
      return b;
    }
  }
  return b;
}

Hallazgo reducir(Alumno& alumno, Hallazgo h, long& pruebas) {
  const std::string tipo = h.diferencia.tipo;
  std::optional<Hallazgo> ultimo;
  const auto falla = [&](const Secuencia& s) {
    ++pruebas;
    auto otro = probar(alumno, s);
    // Only the same kind of difference counts, so that shrinking does not slide from one fault to
    // another.
    if (otro && otro->diferencia.tipo == tipo) {
      ultimo = std::move(otro);
      return true;
    }
    return false;
  };
  const auto tomar = [&] {
    if (ultimo) {
      h = std::move(*ultimo);
      ultimo.reset();
    }
  };
  // The minimum of 0 lets the empty sequence be tried, for a fault in the constructor or the
  // destructor alone.
  Secuencia s = minimizar<Operacion>(h.secuencia, falla, 0);
  // cadena's nodes, then their counts.
  if (!s.empty() && s[0].orden == Orden::cadena) {
    const auto conNodos = [&](const std::vector<traza::Contado>& v) {
      Secuencia otra = s;
      otra[0].valores = v;
      return falla(otra);
    };
    s[0].valores = minimizar<traza::Contado>(s[0].valores, conNodos, 1);
    for (traza::Contado& c : s[0].valores) {
      int bajo = 1;
      int alto = c.cuenta;
      // `alto` is always a count that failed or the one it started from. If only 5 or more fails,
      // from 8 the bisection tries 4, 6 and 5 and ends at 5.
      while (bajo < alto) {
        const int medio = (bajo + alto) / 2;
        c.cuenta = static_cast<std::int16_t>(medio);
        if (falla(s)) {
          alto = medio;
        } else {
          bajo = medio + 1;
        }
      }
      // The last count tried may be one that did not fail, so the failing one is put back.
      c.cuenta = static_cast<std::int16_t>(alto);
    }
  }
  const Secuencia renombrada = renombrar(s);
  if (falla(renombrada)) {
    s = renombrada;
  }
  // Run once more so that the states and the difference kept are those of the final `s`. If it
  // does not fail this time, `h` stays as it was passed in.
  if (falla(s)) {
    tomar();
  }
  if (tipo == "no termina") {
    Alumno paciente(alumno.donde(), 4 * alumno.plazo());
    ++pruebas;
    // The patient run's finding is taken whatever its kind; without one, the old finding stays and
    // its detail says that the step is only slow.
    if (auto confirmado = probar(paciente, h.secuencia)) {
      h = std::move(*confirmado);
    } else {
      h.diferencia.detalle +=
          " (con cuatro veces el plazo sí termina: es "
          "lenta)";
    }
  }
  return h;
}

}  // namespace corrige
