#include "traza.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include <listas/lista.h>

namespace {

// Longest line read; a longer one is refused rather than held in memory.
constexpr std::size_t kLineaMaxima = 4096;

constexpr std::string_view kBlancos = " \t";

// A line that cannot be traced, with the reason to give.
struct LineaMala {
  std::string razon;
};

// The reason `texto`, followed by `dato` in quotes when there is one.
LineaMala mala(std::string_view texto, std::string_view dato = {}) {
  std::string razon(texto);
  if (!dato.empty()) {
    razon.append("«").append(dato).append("»");
  }
  return {razon};
}

std::string_view sinBlancosDelante(std::string_view s) {
  const std::size_t i = s.find_first_not_of(kBlancos);
  return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

std::string_view sinBlancosDetras(std::string_view s) {
  const std::size_t i = s.find_last_not_of(kBlancos);
  return i == std::string_view::npos ? std::string_view() : s.substr(0, i + 1);
}

// Parses a decimal value of the list: an optional minus and digits, in
// -32768..32767.
std::int16_t valor(std::string_view texto) {
  const std::size_t inicio = !texto.empty() && texto.front() == '-' ? 1 : 0;
  if (texto.size() == inicio ||
      texto.find_first_not_of("0123456789", inicio) != std::string_view::npos) {
    throw mala("no es un número decimal: ", texto);
  }
  long long n = 0;
  const auto [fin, error] =
      std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (error != std::errc() || fin != texto.data() + texto.size() ||
      n < -32768 || n > 32767) {
    throw mala("fuera de -32768..32767: ", texto);
  }
  return static_cast<std::int16_t>(n);
}

// Position of n in the chain of l, counted from 1 at raiz.
int posicion(const Lista& l, const Nodo* n) {
  int i = 1;
  for (const Nodo* p = l.getRaiz(); p != nullptr && p != n; p = p->getProx()) {
    ++i;
  }
  return i;
}

std::string nodo(const Nodo* n) {
  std::string texto("[");
  texto.append(std::to_string(n->getInfo())).append("|");
  texto.append(std::to_string(n->getCuenta())).append("]");
  return texto;
}

std::string nodoDado(const Lista& l, const Nodo* n) {
  if (n == nullptr) {
    return "null";
  }
  return nodo(n) + ", nodo " + std::to_string(posicion(l, n));
}

// The chain on one line, and under it a caret at the node the cursor is on.
void diagrama(const Lista& l, std::ostream& salida) {
  std::string cadena = "  raiz -> ";
  std::size_t columnaQ = std::string::npos;
  for (const Nodo* p = l.getRaiz(); p != nullptr; p = p->getProx()) {
    if (p == l.getQ()) {
      columnaQ = cadena.size() + 1;
    }
    cadena += nodo(p) + " -> ";
  }
  salida << cadena << "null\n";
  if (l.getQ() == nullptr) {
    salida << "  q = null\n";
  } else {
    salida << std::string(columnaQ, ' ') << "^ q\n";
  }
}

// Applies one non-blank, non-comment line to the list.
void aplicar(std::string_view linea, Lista& l, std::ostream& salida) {
  const std::size_t finOp = linea.find_first_of(kBlancos);
  const std::string_view op = linea.substr(0, finOp);
  const std::string_view resto = finOp == std::string_view::npos
                                     ? std::string_view()
                                     : sinBlancosDelante(linea.substr(finOp));

  if (op == "imprimir") {
    if (resto.empty()) {
      throw mala("falta la leyenda de imprimir");
    }
    const std::string leyenda(resto);
    salida << "imprimir(\"" << leyenda << "\")\n";
    l.imprimir(leyenda.c_str(), salida);
    return;
  }

  const std::string_view argumento = sinBlancosDetras(resto);
  if (op == "vacia") {
    if (!argumento.empty()) {
      throw mala("vacia no lleva argumento: ", argumento);
    }
    salida << "vacia() -> " << l.vacia() << '\n';
    diagrama(l, salida);
    return;
  }

  const bool conocida = op == "insPrimero" || op == "insUltimo" ||
                        op == "exiOrden" || op == "loBorramos" ||
                        op == "loEncuentro";
  if (!conocida) {
    throw mala("operación desconocida: ", op);
  }
  if (argumento.empty()) {
    std::string razon("falta el número de ");
    throw LineaMala{razon.append(op)};
  }
  if (argumento.find_first_of(kBlancos) != std::string_view::npos) {
    throw mala("sobran argumentos: ", argumento);
  }
  const std::int16_t x = valor(argumento);

  salida << op << '(' << x << ')';
  if (op == "insPrimero") {
    l.insPrimero(x);
  } else if (op == "insUltimo") {
    l.insUltimo(x);
  } else if (op == "exiOrden") {
    salida << " -> " << (l.exiOrden(x) == TRUE ? "TRUE" : "FALSE");
  } else if (op == "loBorramos") {
    salida << " -> " << nodoDado(l, l.loBorramos(x));
  } else {
    salida << " -> " << nodoDado(l, l.loEncuentro(x));
  }
  salida << '\n';
  diagrama(l, salida);
}

}  // namespace

int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores) {
  Lista l;
  std::string linea;
  for (long numero = 1;; ++numero) {
    try {
      // Reads at most kLineaMaxima characters and the newline.
      linea.clear();
      char c = 0;
      while (entrada.get(c) && c != '\n') {
        if (linea.size() == kLineaMaxima) {
          std::string razon("línea de más de ");
          throw LineaMala{
              razon.append(std::to_string(kLineaMaxima)).append(" caracteres")};
        }
        linea += c;
      }
      if (entrada.bad()) {
        throw mala("no se puede leer la entrada");
      }
      if (!entrada && linea.empty()) {
        break;  // end of input
      }
      if (!linea.empty() && linea.back() == '\r') {
        linea.pop_back();  // a line ended by CR LF
      }
      if (linea.find('\0') != std::string::npos) {
        throw mala("la línea contiene un carácter nulo");
      }
      const std::string_view util = sinBlancosDelante(linea);
      if (!util.empty() && util.front() != '#') {
        aplicar(util, l, salida);
      }
    } catch (const LineaMala& mala) {
      salida.flush();
      errores << "listas-traza: " << nombre << ':' << numero << ": "
              << mala.razon << '\n';
      return 2;
    }
  }
  return 0;
}
