#include "lectura.h"

#include <charconv>
#include <system_error>

namespace {

constexpr std::string_view kBlancos = " \t";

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
Lectura valor(Orden orden, std::string_view texto) {
  const std::size_t inicio = !texto.empty() && texto.front() == '-' ? 1 : 0;
  if (texto.size() == inicio ||
      texto.find_first_not_of("0123456789", inicio) != std::string_view::npos) {
    return mala("no es un número decimal: ", texto);
  }
  long long n = 0;
  const auto [fin, error] =
      std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (error != std::errc() || fin != texto.data() + texto.size() ||
      n < -32768 || n > 32767) {
    return mala("fuera de -32768..32767: ", texto);
  }
  return Operacion{orden, static_cast<std::int16_t>(n), {}};
}

}  // namespace

std::string_view nombreOrden(Orden orden) {
  switch (orden) {
    case Orden::insPrimero:
      return "insPrimero";
    case Orden::insUltimo:
      return "insUltimo";
    case Orden::exiOrden:
      return "exiOrden";
    case Orden::loBorramos:
      return "loBorramos";
    case Orden::loEncuentro:
      return "loEncuentro";
    case Orden::vacia:
      return "vacia";
    case Orden::imprimir:
      return "imprimir";
  }
  return {};
}

Lectura leerOperacion(std::string_view linea) {
  const std::string_view util = sinBlancosDelante(linea);
  if (util.empty() || util.front() == '#') {
    return std::monostate();
  }
  const std::size_t finOp = util.find_first_of(kBlancos);
  const std::string_view op = util.substr(0, finOp);
  const std::string_view resto = finOp == std::string_view::npos
                                     ? std::string_view()
                                     : sinBlancosDelante(util.substr(finOp));

  if (op == "imprimir") {
    if (resto.empty()) {
      return mala("falta la leyenda de imprimir");
    }
    return Operacion{Orden::imprimir, 0, std::string(resto)};
  }

  const std::string_view argumento = sinBlancosDetras(resto);
  if (op == "vacia") {
    if (!argumento.empty()) {
      return mala("vacia no lleva argumento: ", argumento);
    }
    return Operacion{Orden::vacia, 0, {}};
  }

  Orden orden = Orden::vacia;
  if (op == "insPrimero") {
    orden = Orden::insPrimero;
  } else if (op == "insUltimo") {
    orden = Orden::insUltimo;
  } else if (op == "exiOrden") {
    orden = Orden::exiOrden;
  } else if (op == "loBorramos") {
    orden = Orden::loBorramos;
  } else if (op == "loEncuentro") {
    orden = Orden::loEncuentro;
  } else {
    return mala("operación desconocida: ", op);
  }
  if (argumento.empty()) {
    std::string razon("falta el número de ");
    return LineaMala{razon.append(op)};
  }
  if (argumento.find_first_of(kBlancos) != std::string_view::npos) {
    return mala("sobran argumentos: ", argumento);
  }
  return valor(orden, argumento);
}

Leida leerLinea(std::istream& entrada, std::string& linea, LineaMala& error) {
  // Reads at most kLineaMaxima characters and the newline.
  linea.clear();
  char c = 0;
  while (entrada.get(c) && c != '\n') {
    if (linea.size() == kLineaMaxima) {
      std::string razon("línea de más de ");
      error = {
          razon.append(std::to_string(kLineaMaxima)).append(" caracteres")};
      return Leida::mala;
    }
    linea += c;
  }
  if (entrada.bad()) {
    error = mala("no se puede leer la entrada");
    return Leida::mala;
  }
  if (!entrada && linea.empty()) {
    return Leida::fin;
  }
  if (!linea.empty() && linea.back() == '\r') {
    linea.pop_back();  // a line ended by CR LF
  }
  if (linea.find('\0') != std::string::npos) {
    error = mala("la línea contiene un carácter nulo");
    return Leida::mala;
  }
  return Leida::linea;
}
