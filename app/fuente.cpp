// SPDX-License-Identifier: MIT
#include "fuente.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "error.h"
#include "fuente_lista.h"

namespace traza {

namespace {

// How the header names each operation's definition: the line it starts on,
// without its indentation. vacia and insPrimero are defined, each on one
// line, in the class.
struct Definicion {
  Orden orden;
  std::string_view cabecera;
};
// A row's place here is the index used for `desde`, `hasta` and `de`. A heading must equal a whole
// line of the header once its leading spaces are gone, so a change of spacing inside the line is
// enough to lose it. imprimir and cadena have no row.
constexpr Definicion kDefiniciones[] = {
    {Orden::vacia,
     "std::int16_t vacia() const { return raiz == nullptr ? 1 : 0; }"},
    {Orden::insPrimero,
     "void insPrimero(std::int16_t x) { raiz = new Nodo(x, raiz); }"},
    {Orden::insUltimo, "inline void Lista::insUltimo(std::int16_t x) {"},
    {Orden::exiOrden, "inline Bool Lista::exiOrden(std::int16_t x) {"},
    {Orden::loBorramos, "inline Nodo* Lista::loBorramos(std::int16_t x) {"},
    {Orden::loEncuentro, "inline Nodo* Lista::loEncuentro(std::int16_t x) {"},
};
constexpr std::size_t kOperaciones = std::size(kDefiniciones);

// The text of every statement, in the order of Sentencia, and the
// operation it belongs to. Each is looked for, without its indentation, on
// the lines after the one before it in the same definition; a closing brace
// of a function is the first line that is "}" alone, unindented.
struct Buscada {
  Orden orden;
  std::string_view texto;
};
constexpr std::string_view kFin = "}";
// Equal texts are told apart by their order alone: exiOrden has "return FALSE;" three times, and
// each row takes the next such line after the previous match. Rows of one operation must therefore
// follow the order of the lines in its definition.
constexpr Buscada kBuscadas[] = {
    {Orden::vacia,
     "std::int16_t vacia() const { return raiz == nullptr ? 1 : 0; }"},
    {Orden::insPrimero,
     "void insPrimero(std::int16_t x) { raiz = new Nodo(x, raiz); }"},
    {Orden::insUltimo, "if (vacia()) {"},
    {Orden::insUltimo, "raiz = new Nodo(x, nullptr);"},
    {Orden::insUltimo, "return;"},
    {Orden::insUltimo, "Nodo* p = raiz;"},
    {Orden::insUltimo, "while (p != nullptr) {"},
    {Orden::insUltimo, "q = p;"},
    {Orden::insUltimo, "p = p->prox;"},
    {Orden::insUltimo, "q->prox = new Nodo(x, nullptr);"},
    {Orden::insUltimo, kFin},
    {Orden::exiOrden, "if (vacia()) {"},
    {Orden::exiOrden, "raiz = new Nodo(x, nullptr);"},
    {Orden::exiOrden, "return FALSE;"},
    {Orden::exiOrden, "if (raiz->info > x) {"},
    {Orden::exiOrden, "raiz = new Nodo(x, raiz);"},
    {Orden::exiOrden, "return FALSE;"},
    {Orden::exiOrden, "Nodo* p1 = raiz;"},
    {Orden::exiOrden, "Nodo* p2 = nullptr;"},
    {Orden::exiOrden, "while (p1->info < x && p1->prox != nullptr) {"},
    {Orden::exiOrden, "p2 = p1;"},
    {Orden::exiOrden, "p1 = p1->prox;"},
    {Orden::exiOrden, "if (p1->info == x) {"},
    {Orden::exiOrden,
     "if (p1->cuenta < std::numeric_limits<std::int16_t>::max()) {"},
    {Orden::exiOrden, "++p1->cuenta;"},
    {Orden::exiOrden, "return TRUE;"},
    {Orden::exiOrden, "if (p1->info < x) {"},
    {Orden::exiOrden, "p2 = p1;"},
    {Orden::exiOrden, "p1 = nullptr;"},
    {Orden::exiOrden, "p2->prox = new Nodo(x, p1);"},
    {Orden::exiOrden, "return FALSE;"},
    {Orden::exiOrden, kFin},
    {Orden::loBorramos, "Nodo* p = loEncuentro(x);"},
    {Orden::loBorramos, "if (p == nullptr) {"},
    {Orden::loBorramos, "return nullptr;"},
    {Orden::loBorramos, "if (p == raiz) {"},
    {Orden::loBorramos, "raiz = p->prox;"},
    {Orden::loBorramos, "if (q == p) {"},
    {Orden::loBorramos, "q = nullptr;"},
    {Orden::loBorramos, "delete p;"},
    {Orden::loBorramos, "return nullptr;"},
    {Orden::loBorramos, "q->prox = p->prox;"},
    {Orden::loBorramos, "delete p;"},
    {Orden::loBorramos, "return q;"},
    {Orden::loBorramos, kFin},
    {Orden::loEncuentro, "Nodo* p = raiz;"},
    {Orden::loEncuentro, "while (p != nullptr && p->info != x) {"},
    {Orden::loEncuentro, "q = p;"},
    {Orden::loEncuentro, "p = p->prox;"},
    {Orden::loEncuentro, "return p;"},
    {Orden::loEncuentro, kFin},
};
constexpr std::size_t kSentencias = std::size(kBuscadas);
// encFin is the last Sentencia, so a row too many or too few stops the build. Two rows swapped
// would keep the count and pass this check.
static_assert(kSentencias == static_cast<std::size_t>(Sentencia::encFin) + 1);

constexpr std::size_t kLineasMaximas = 1024;

// The header is cut and mapped only while the tracer is compiled (kMapa and
// codigo's lines are constants), so the ErrorInterno thrown there stops the
// build, never a run: a lista.h whose walks the tracer cannot find does not
// build. indice alone also runs in the tracer, and only an Orden outside the
// enumeration, which no input gives, reaches its throw.

// The header cut into lines.
struct Lineas {
  std::array<std::string_view, kLineasMaximas> texto{};
  int cuantas = 0;
};

constexpr Lineas partir(std::string_view fuente) {
  Lineas l;
  while (!fuente.empty()) {
    if (l.cuantas == static_cast<int>(kLineasMaximas)) {
      throw ErrorInterno("lista.h tiene más líneas de las que se leen");
    }
    // By index: GCC's sanitizers make find's pointer test no constant.
    std::size_t fin = 0;
    while (fin < fuente.size() && fuente[fin] != '\n') {
      ++fin;
    }
    l.texto[static_cast<std::size_t>(l.cuantas++)] = fuente.substr(0, fin);
    fuente.remove_prefix(std::min(fin + 1, fuente.size()));
  }
  return l;
}

// Drops spaces but not tabs. A blank line gives an empty view, a case apart because substr throws
// when it starts at npos.
constexpr std::string_view sinSangria(std::string_view linea) {
  const std::size_t en = linea.find_first_not_of(' ');
  return en == std::string_view::npos ? std::string_view() : linea.substr(en);
}

// Where each definition and each statement stands, by line number from 1.
struct Mapa {
  // The first two go by row of kDefiniciones and hold the first and last line, both included;
  // `linea` goes by Sentencia.
  std::array<int, kOperaciones> desde{};
  std::array<int, kOperaciones> hasta{};
  std::array<int, kSentencias> linea{};
};

// Where `orden` stands in kDefiniciones; imprimir and cadena have no
// definition there.
constexpr std::size_t indice(Orden orden) {
  for (std::size_t i = 0; i < kOperaciones; ++i) {
    if (kDefiniciones[i].orden == orden) {
      return i;
    }
  }
  throw ErrorInterno("no se busca en lista.h la definición de la operación");
}

constexpr Mapa trazarMapa(std::string_view fuente) {
  const Lineas l = partir(fuente);
  const auto linea = [&](int numero) {
    return l.texto[static_cast<std::size_t>(numero - 1)];
  };
  Mapa m;
  for (std::size_t i = 0; i < kOperaciones; ++i) {
    int en = 1;
    while (en <= l.cuantas &&
           sinSangria(linea(en)) != kDefiniciones[i].cabecera) {
      ++en;
    }
    if (en > l.cuantas) {
      throw ErrorInterno("la definición de una operación no está en lista.h");
    }
    m.desde[i] = en;
    m.hasta[i] = en;
    if (linea(en).back() == '{') {
      while (m.hasta[i] <= l.cuantas && linea(m.hasta[i]) != kFin) {
        ++m.hasta[i];
      }
      if (m.hasta[i] > l.cuantas) {
        throw ErrorInterno(
            "la definición de una operación no tiene llave de cierre");
      }
    }
  }
  std::array<int, kOperaciones> ultima{};  // the line last matched in each
  for (std::size_t s = 0; s < kSentencias; ++s) {
    const std::size_t i = indice(kBuscadas[s].orden);
    const bool cierre = kBuscadas[s].texto == kFin;
    int en = ultima[i] == 0 ? m.desde[i] : ultima[i] + 1;
    while (en <= m.hasta[i] &&
           (cierre ? linea(en) != kFin
                   : sinSangria(linea(en)) != kBuscadas[s].texto)) {
      ++en;
    }
    if (en > m.hasta[i]) {
      throw ErrorInterno(
          "una sentencia de un recorrido no está donde se la busca");
    }
    m.linea[s] = en;
    ultima[i] = en;
  }
  return m;
}

// Made when the tracer is compiled: a header whose walks read otherwise
// does not build.
constexpr Mapa kMapa = trazarMapa(kFuenteLista);

// The lines of every definition, cut once.
struct Codigo {
  std::array<LineaFuente, kLineasMaximas> lineas{};
  std::array<std::span<const LineaFuente>, kOperaciones> de{};
};

const Codigo& codigo() {
  static const Codigo c = [] {
    static constexpr Lineas l = partir(kFuenteLista);
    Codigo c;
    std::size_t usadas = 0;
    for (std::size_t i = 0; i < kOperaciones; ++i) {
      const std::size_t desde = usadas;
      // Both ends are included, so a definition on one line gives one entry. Each entry keeps its
      // line number in the header beside its text.
      for (int n = kMapa.desde[i]; n <= kMapa.hasta[i]; ++n) {
        c.lineas[usadas++] = {n, l.texto[static_cast<std::size_t>(n - 1)]};
      }
      c.de[i] =
          std::span<const LineaFuente>(c.lineas.data() + desde, usadas - desde);
    }
    return c;
  }();
  return c;
}

}  // namespace

// The enumerator's value is the index, which holds because the rows of kBuscadas follow Sentencia.
int lineaDe(Sentencia s) { return kMapa.linea[static_cast<std::size_t>(s)]; }

std::string_view textoDe(Sentencia s) {
  return kBuscadas[static_cast<std::size_t>(s)].texto;
}

std::span<const LineaFuente> codigoDe(Orden orden) {
  // These two have no definition to show, and indice would throw for them.
  if (orden == Orden::imprimir || orden == Orden::cadena) {
    return {};
  }
  return codigo().de[indice(orden)];
}

std::optional<Orden> ordenDeLinea(int numero) {
  for (std::size_t i = 0; i < kOperaciones; ++i) {
    // The braces' lines belong to the definition too. A line outside every range, such as one
    // between two definitions, gives nullopt.
    if (numero >= kMapa.desde[i] && numero <= kMapa.hasta[i]) {
      return kDefiniciones[i].orden;
    }
  }
  return std::nullopt;
}

}  // namespace traza
