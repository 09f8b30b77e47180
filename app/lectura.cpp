// SPDX-License-Identifier: MIT
#include "lectura.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "sistema.h"
#include "utf8.h"

namespace traza {

namespace {

// Turns a line of text into a Lectura, and gives each refusal as a LineaMala to return or show
// rather than as an exception. leerLinea bounds the read and passes a complete line to
// revisarLinea; leerOperacion then cuts the name from its argument and hands the argument to
// valor, valoresDeCadena or ayudaDe. The string views passed along point into the caller's line,
// so whatever a result keeps is copied into a string or a number. Input quoted in a reason goes
// through citar. The parsing keeps no state between lines; only Comienzo does, and it has to be
// asked about the operations in the order they are read.
constexpr std::string_view kBlancos = " \t";

// The reason `texto`, followed by `dato` quoted when there is one.
LineaMala mala(std::string_view texto, std::string_view dato = {}) {
  std::string razon(texto);
  if (!dato.empty()) {
    razon.append(citar(dato));
  }
  return {razon};
}

// A text of nothing but blanks gives an empty view; the result otherwise points into the same
// memory as `s`.
std::string_view sinBlancosDelante(std::string_view s) {
  const std::size_t i = s.find_first_not_of(kBlancos);
  return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

std::string_view sinBlancosDetras(std::string_view s) {
  const std::size_t i = s.find_last_not_of(kBlancos);
  return i == std::string_view::npos ? std::string_view() : s.substr(0, i + 1);
}

// The operations a line can name, and ayuda, in the help's order, each
// named once, by the first word of its use: nombreOrden reads the names
// here, the help gives each its line, "ayuda OPERACION" its explanation, and
// the live page's first visit offers each with its example.
constexpr std::array<Ficha, 9> kFichas = {{
    {"insPrimero N", "pone N delante del primer nodo", "insPrimero 3",
     Orden::insPrimero,
     "insPrimero N: pone N delante del primer nodo, en un nodo nuevo.\n"
     "  q: no se mueve.  Devuelve: nada.  Costo: O(1), no recorre la "
     "cadena.\n"
     "  Ejemplo: insPrimero 3 sobre raiz -> [5|1] deja "
     "raiz -> [3|1] -> [5|1].\n"},
    {"insUltimo N", "agrega N detrás del último nodo", "insUltimo 9",
     Orden::insUltimo,
     "insUltimo N: agrega N detrás del último nodo, en un nodo nuevo.\n"
     "  q: en el que era el último nodo; si la lista estaba vacía, no "
     "se mueve.\n"
     "  Devuelve: nada.  Costo: O(n), recorre la cadena hasta el "
     "final.\n"
     "  Ejemplo: insUltimo 9 sobre raiz -> [5|1] deja "
     "raiz -> [5|1] -> [9|1].\n"},
    {"exiOrden N", "cuenta N si la búsqueda lo encuentra; si no, lo inserta",
     "exiOrden 4", Orden::exiOrden,
     "exiOrden N: busca N en orden; si está, sube su cuenta; si no, "
     "lo enlaza.\n"
     "  q: no se mueve.  Devuelve: TRUE si N ya estaba, FALSE si no.  "
     "Costo: O(n).\n"
     "  Ejemplo: exiOrden 4 sobre raiz -> [4|1] devuelve TRUE y deja "
     "raiz -> [4|2].\n"},
    {"loBorramos N", "quita el primer nodo con N", "loBorramos 7",
     Orden::loBorramos,
     "loBorramos N: quita y libera el primer nodo con N; devuelve el "
     "nodo anterior\n"
     "  a él (null si quitó el 1.º nodo o si ningún nodo tiene N).  "
     "Costo: O(n).\n"
     "  q: en el nodo que devuelve; si ningún nodo tiene N, como tras "
     "loEncuentro N.\n"
     "  Ejemplo: loBorramos 7 sobre raiz -> [3|1] -> [7|1] devuelve el "
     "1.º nodo.\n"},
    {"loEncuentro N", "busca el primer nodo con N", "loEncuentro 7",
     Orden::loEncuentro,
     "loEncuentro N: devuelve el primer nodo con N, o null si ningún "
     "nodo lo tiene.\n"
     "  q: en el nodo anterior al que devuelve, o en el último si N no "
     "está; no se\n"
     "  mueve si la lista está vacía o el 1.º nodo tiene N.  Costo: "
     "O(n).\n"
     "  Ejemplo: loEncuentro 7 sobre raiz -> [3|1] -> [7|1] devuelve "
     "el 2.º nodo.\n"},
    {"vacia", "1 si la lista está vacía, 0 si no", "vacia", Orden::vacia,
     "vacia: devuelve 1 si la lista está vacía, 0 si tiene nodos; no "
     "la cambia.\n"
     "  q: no se mueve.  Costo: O(1).\n"
     "  Ejemplo: vacia sobre raiz -> [3|1] devuelve 0.\n"},
    {"imprimir TEXTO", "imprime TEXTO y la lista", "imprimir hola",
     Orden::imprimir,
     "imprimir TEXTO: escribe TEXTO, y debajo cada nodo como "
     "info(cuenta).\n"
     "  q: no se mueve.  Devuelve: nada.  Costo: O(n), recorre la "
     "cadena entera.\n"
     "  Un # en TEXTO es parte de TEXTO, no un comentario.\n"
     "  Ejemplo: imprimir hola sobre raiz -> [3|2] escribe hola y "
     "debajo 3(2),\n"},
    {"cadena N N ...",
     "empieza por la cadena de esos valores (solo al "
     "principio)",
     "cadena 3 1(2) 4", Orden::cadena,
     "cadena N N ...: enlaza un nodo por valor, en ese orden, cada uno "
     "con cuenta 1\n"
     "  (N(C) le da la cuenta C); va antes de toda otra operación.\n"
     "  q: queda en null (la hacen insPrimero, del último valor al "
     "primero, y\n"
     "  exiOrden, que sube las cuentas).  Devuelve: nada.  Costo: O(n "
     "+ cuentas).\n"
     "  Ejemplo: cadena 3 1(2) 4 deja raiz -> [3|1] -> [1|2] -> "
     "[4|1].\n"},
    {"ayuda",
     "muestra esta lista; «ayuda insUltimo» explica una",
     "ayuda insUltimo",
     std::nullopt,
     {}},
}};

// Every operation has one entry, which gives its name.
constexpr bool unaFichaPorOrden() {
  for (int i = 0; i <= static_cast<int>(Orden::cadena); ++i) {
    if (std::count_if(kFichas.begin(), kFichas.end(), [i](const Ficha& f) {
          return f.orden == static_cast<Orden>(i);
        }) != 1) {
      return false;
    }
  }
  return true;
}
static_assert(unaFichaPorOrden());

// The help's lines before and after those of the operations: the other
// forms of a line, and the form of the questions about a step.
constexpr std::string_view kAyudaAntes =
    "Operaciones, una por línea (N es un entero de -32768 a 32767):\n";
constexpr std::string_view kAyudaDespues =
    "También valen insPrimero(N), vacia() e imprimir(\"TEXTO\"); las "
    "líneas en\n"
    "blanco y las que empiezan por # no hacen nada, y tras una operación "
    "un #\n"
    "empieza un comentario (salvo en el TEXTO de imprimir).\n"
    "\n"
    "Las preguntas sobre un paso van en comentarios justo encima de él:\n"
    "  #? ¿Qué nodo da loEncuentro(8)?\n"
    "  #= nodo 2\n"
    "Tras #= va la respuesta, que se comprueba con la clase: el resultado\n"
    "(nodo N, null, TRUE, FALSE, 0 o 1), o q N, nodos N, valor K N,\n"
    "cuenta K N, nuevo N o imprime TEXTO (N es el lugar de un nodo, desde\n"
    "1, o null en q y nuevo). Una pregunta de opciones lleva #+ la correcta\n"
    "y #- cada una de las otras; tras #: va la respuesta de una pregunta\n"
    "abierta, que no se comprueba. listas-traza --preguntar ARCHIVO las\n"
    "hace en una terminal.\n";

// The column the help's descriptions start at, after "  " and the use.
constexpr std::size_t kColumnaQue = 19;
static_assert(std::all_of(kFichas.begin(), kFichas.end(), [](const Ficha& f) {
  return 2 + f.uso.size() + 1 < kColumnaQue;
}));

// std::tolower is undefined for negative values other than EOF, and the bytes of UTF-8 text are
// negative where char is signed, hence the cast to unsigned char first.
char minuscula(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Whether `a` and `b` are the same word, letter case aside.
bool igualSinCaso(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters from `b`
  // as `a` has, and would run past the end of a shorter `b`.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return minuscula(x) == minuscula(y);
         });
}

// The operation, or ayuda, that `op` names in any letter case.
const Ficha* buscarNombre(std::string_view op) {
  for (const Ficha& n : kFichas) {
    if (igualSinCaso(n.nombre(), op)) {
      return &n;
    }
  }
  return nullptr;
}

// Words a learner tries in order to leave or to ask for help.
constexpr std::array<std::string_view, 6> kSalidas = {"salir", "fin",  "exit",
                                                      "quit",  "help", "?"};

// Edit distance counting an insertion, a removal, a replacement or the swap
// of two neighbours as one typo, letter case aside.
std::size_t erratas(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  // Cell (i, j) holds the cost of turning the first i characters of `a` into the first j of `b`.
  // The table is stored row by row in one vector, with an extra row and column for the empty
  // prefixes.
  std::vector<std::size_t> d((n + 1) * (m + 1));
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& {
    return d[i * (m + 1) + j];
  };
  for (std::size_t i = 0; i <= n; ++i) at(i, 0) = i;
  for (std::size_t j = 0; j <= m; ++j) at(0, j) = j;
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cambio =
          minuscula(a[i - 1]) == minuscula(b[j - 1]) ? 0 : 1;
      at(i, j) = std::min(
          {at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cambio});
      // The last two characters are swapped: one typo on top of the prefixes without them. For
      // "vacai" and "vacia", cell (5, 5) becomes cell (3, 3) + 1 = 1, where replacements alone
      // would give 2.
      if (i > 1 && j > 1 && minuscula(a[i - 1]) == minuscula(b[j - 2]) &&
          minuscula(a[i - 2]) == minuscula(b[j - 1])) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(n, m);
}

// Code points that show nothing, or show as a blank, or steer the text's
// direction: a reader cannot tell them from a space or from nothing.
bool invisible(char32_t c) {
  // Tab, CR and the other controls below 0x20, and 0x7F, are left out: citar writes those in its
  // own way before it asks here.
  return (c >= 0x80 && c <= 0xA0) || c == 0xAD || c == 0x34F || c == 0x61C ||
         c == 0x115F || c == 0x1160 || c == 0x1680 || c == 0x17B4 ||
         c == 0x17B5 || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
         (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0x3164 ||
         (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
         (c >= 0xFFF0 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// Fills the digits from the right over a string of zeros, so short values come out padded: 0x1b
// with two digits gives "1b", and 0xA0 with four gives "00a0". Digits beyond `cifras` are dropped,
// so the caller has to ask for enough.
std::string hexadecimal(unsigned valor, int cifras) {
  std::string texto(static_cast<std::size_t>(cifras), '0');
  for (int i = cifras - 1; i >= 0 && valor != 0; --i, valor >>= 4) {
    texto[static_cast<std::size_t>(i)] = "0123456789abcdef"[valor & 0xF];
  }
  return texto;
}

std::string codigoUnicode(char32_t c) {
  std::string texto = hexadecimal(static_cast<unsigned>(c), c > 0xFFFF ? 6 : 4);
  std::transform(texto.begin(), texto.end(), texto.begin(),
                 [](char d) { return static_cast<char>(std::toupper(d)); });
  return "U+" + texto;
}

// The reason for an unknown operation: a known name followed by an invisible
// character instead of a blank, a word to leave or ask for help with, a
// known name mistyped, or none of them.
LineaMala desconocida(std::string_view op) {
  for (const Ficha& n : kFichas) {
    if (op.size() > n.nombre().size() &&
        igualSinCaso(op.substr(0, n.nombre().size()), n.nombre())) {
      const Punto p = decodificar(op.substr(n.nombre().size()));
      if (p.bytes > 1 && invisible(p.codigo)) {
        std::string razon("tras ");
        razon.append(n.nombre()).append(" hay ");
        razon.append(p.codigo == 0xA0 ? "un espacio no separable"
                                      : "un carácter invisible");
        razon.append(" (").append(codigoUnicode(p.codigo));
        razon.append("), no un blanco: ").append(citar(op));
        return {razon};
      }
    }
  }
  LineaMala razon = mala("operación desconocida: ", op);
  for (const std::string_view salida : kSalidas) {
    if (igualSinCaso(op, salida)) {
      razon.razon.append(
          "; Ctrl-D termina la sesión y «ayuda» muestra las operaciones");
      return razon;
    }
  }
  for (const Ficha& n : kFichas) {
    if (erratas(op, n.nombre()) <= 1) {
      razon.razon.append("; ¿quiso decir ").append(n.nombre()).append("?");
      break;
    }
  }
  return razon;
}

// Parses a decimal value of the list: an optional minus and digits, in
// -32768..32767.
Lectura valor(Orden orden, std::string_view texto) {
  const std::size_t inicio = !texto.empty() && texto.front() == '-' ? 1 : 0;
  // Catches an empty text and a lone "-" as well as stray characters, a leading '+' among them.
  // With the form settled here, a failure further down can only be one of range, which has its own
  // message.
  if (texto.size() == inicio ||
      texto.find_first_not_of("0123456789", inicio) != std::string_view::npos) {
    return mala("no es un número entero de -32768 a 32767: ", texto);
  }
  long long n = 0;
  const auto [fin, error] =
      std::from_chars(texto.data(), texto.data() + texto.size(), n);
  // A number too long even for long long makes from_chars report an error, and so gets the same
  // message as 32768. Past this check the narrowing to int16_t below cannot change the value.
  if (error != std::errc() || fin != texto.data() + texto.size() ||
      n < -32768 || n > 32767) {
    return mala("fuera de -32768..32767: ", texto);
  }
  return Operacion{orden, static_cast<std::int16_t>(n), {}, {}};
}

// One node of cadena: a value, or a value and its count as imprimir writes
// them, "7(3)".
Lectura contadoDeCadena(std::string_view texto, Contado& contado) {
  // Fills `contado` and returns monostate on success, which here means "parsed" and not a blank
  // line. For "7(3)", `abre` is 1, so the value is "7" and the count is the 4 - 1 - 2 = 1
  // character from position 2, "3". A text without a parenthesis is all value and keeps a count of
  // 1.
  const std::size_t abre = texto.find('(');
  if (abre == 0) {
    return mala("no es un número entero de -32768 a 32767: ", texto);
  }
  const Lectura leido = valor(Orden::cadena, texto.substr(0, abre));
  if (const auto* op = std::get_if<Operacion>(&leido)) {
    contado = {op->x, 1};
  } else {
    return leido;
  }
  if (abre == std::string_view::npos) {
    return std::monostate();
  }
  // A missing ')' yields an empty count, just as "7()" does; valor refuses an empty text, so both
  // end in the message about the count.
  const std::string_view cuenta =
      texto.back() == ')' ? texto.substr(abre + 1, texto.size() - abre - 2)
                          : std::string_view();
  const Lectura leida = valor(Orden::cadena, cuenta);
  const auto* op = std::get_if<Operacion>(&leida);
  if (op == nullptr || op->x < 1) {
    return mala("la cuenta no es un número de 1 a 32767: ", texto);
  }
  contado.cuenta = op->x;
  return std::monostate();
}

// The nodes of cadena: values apart by blanks, or by a comma with blanks
// around it or not, as the trace writes them, "3 1 4" or "3, 1, 4"; each
// with its count after it, "7(3)", when it is not 1.
Lectura valoresDeCadena(std::string_view argumento) {
  if (argumento.empty()) {
    return mala("faltan los números de cadena");
  }
  Operacion cadena{Orden::cadena, 0, {}, {}};
  std::string_view resto = argumento;
  // Each pass takes one node off the front, then the blanks after it and at most one comma, so the
  // loop always moves forward. In "3, 1" the first pass takes "3" and the comma, and the second
  // takes "1". In "3,,4" the second pass starts at a comma and finds an empty number, which is
  // refused. The argument has to come without leading blanks, or the first number would look empty
  // too.
  while (true) {
    const std::size_t fin = resto.find_first_of(" \t,");
    const std::string_view numero = resto.substr(0, fin);
    if (numero.empty()) {
      return mala("sobra una coma: ", argumento);
    }
    Contado contado;
    const Lectura leido = contadoDeCadena(numero, contado);
    if (std::holds_alternative<LineaMala>(leido)) {
      return leido;
    }
    cadena.valores.push_back(contado);
    resto = sinBlancosDelante(resto.substr(numero.size()));
    if (resto.empty()) {
      return cadena;
    }
    if (resto.front() == ',') {
      resto = sinBlancosDelante(resto.substr(1));
      if (resto.empty()) {
        return mala("sobra una coma: ", argumento);
      }
    }
  }
}

// The caption of imprimir("..."): what stands between the quotes, or the
// whole of `dentro` when it is not quoted.
std::string_view leyendaEntreComillas(std::string_view dentro) {
  const std::string_view sin = sinBlancosDetras(sinBlancosDelante(dentro));
  // At least two characters are needed, or a lone quote would count as both the opening and the
  // closing one. Blanks inside the quotes are kept.
  if (sin.size() >= 2 && sin.front() == '"' && sin.back() == '"') {
    return sin.substr(1, sin.size() - 2);
  }
  return sin;
}

// What "ayuda" with `argumento` asks for: the list, or one operation named
// in any letter case.
Lectura ayudaDe(std::string_view argumento) {
  if (argumento.empty()) {
    return Ayuda{};
  }
  if (argumento.find_first_of(kBlancos) != std::string_view::npos) {
    return mala("sobran argumentos: ", argumento);
  }
  if (const Ficha* n = buscarNombre(argumento)) {
    return Ayuda{n->orden};
  }
  return desconocida(argumento);
}

}  // namespace

std::span<const Ficha> fichas() { return kFichas; }

std::string_view nombreOrden(Orden orden) {
  for (const Ficha& f : kFichas) {
    if (f.orden == orden) {
      return f.nombre();
    }
  }
  return {};
}

std::string_view textoAyuda() {
  static const std::string texto = [] {
    std::string t(kAyudaAntes);
    for (const Ficha& f : kFichas) {
      t.append("  ").append(f.uso);
      t.append(kColumnaQue - 2 - f.uso.size(), ' ');
      t.append(f.que).append("\n");
    }
    return t.append(kAyudaDespues);
  }();
  return texto;
}

std::string_view textoAyuda(Orden orden) {
  for (const Ficha& f : kFichas) {
    if (f.orden == orden) {
      return f.explicacion;
    }
  }
  return {};
}
LineaMala entradaIlegible() {
  std::string razon("no se puede leer la entrada");
  if (errno != 0) {
    razon.append(": ").append(razonDelSistema(errno));
  }
  return {razon};
}

LineaMala lineaLarga() {
  std::string razon("línea de más de ");
  return {razon.append(std::to_string(kLineaMaxima)).append(" bytes")};
}

std::string citar(std::string_view texto) {
  std::string cita("«");
  while (!texto.empty()) {
    const Punto p = decodificar(texto);
    // The bytes here do not decode. Just one is written out and skipped, so the loop advances and
    // can pick up valid text right after it.
    if (p.bytes == 0) {
      cita.append("\\x").append(
          hexadecimal(static_cast<unsigned char>(texto.front()), 2));
      texto.remove_prefix(1);
      continue;
    }
    if (p.codigo == '\t') {
      cita.append("\\t");
    } else if (p.codigo == '\r') {
      cita.append("\\r");
    } else if (p.codigo == '\n') {
      cita.append("\\n");
    } else if (p.codigo == '\\') {
      // Doubled so that a backslash and a 't' typed in the input do not read like the \t written
      // for a real tab.
      cita.append("\\\\");
    } else if (p.codigo < 0x20 || p.codigo == 0x7F) {
      cita.append("\\x").append(
          hexadecimal(static_cast<unsigned>(p.codigo), 2));
    } else if (invisible(p.codigo)) {
      cita.append("<").append(codigoUnicode(p.codigo)).append(">");
    } else {
      cita.append(texto.substr(0, p.bytes));
    }
    texto.remove_prefix(p.bytes);
  }
  return cita.append("»");
}

Lectura leerOperacion(std::string_view linea) {
  std::string_view util = sinBlancosDelante(linea);
  if (util.empty()) {
    return std::monostate();
  }
  if (util.front() == '#') {
    return Comentario{std::string(sinBlancosDelante(util.substr(1)))};
  }
  // The name runs to the first blank, or to the parenthesis of the form the
  // trace prints, insPrimero(3), or to a comment, or to the ';' that ends a
  // statement of C++.
  std::size_t finOp = util.find_first_of(" \t(#;");
  if (finOp == 0) {
    finOp = util.find_first_of(kBlancos);
  }
  const std::string_view op = util.substr(0, finOp);
  const Ficha* nombre = buscarNombre(op);
  if (nombre == nullptr) {
    return desconocida(op);
  }
  const bool esImprimir = nombre->orden == Orden::imprimir;
  if (!esImprimir) {
    util = sinBlancosDetras(util.substr(0, util.find('#', op.size())));
    // One ';' at the end, as C++ writes the call: insPrimero(3);
    if (util.size() > op.size() && util.back() == ';') {
      util = sinBlancosDetras(util.substr(0, util.size() - 1));
    }
  } else if (sinBlancosDetras(sinBlancosDelante(util.substr(op.size()))) ==
             ";") {
    util = op;  // imprimir; holds no caption
  }
  // What follows the name; imprimir's caption keeps its blanks and its '#'.
  const std::string_view resto =
      op.size() == util.size() ? std::string_view() : util.substr(op.size());
  const std::string_view tras = sinBlancosDelante(resto);

  std::string_view leyenda;    // imprimir's caption
  std::string_view argumento;  // the argument of any other operation
  if (!tras.empty() && tras.front() == '(' &&
      (!esImprimir || tras.size() == resto.size())) {
    const std::string_view dentro = tras.substr(1);
    // The caption of imprimir and the counts of cadena hold parentheses.
    const std::size_t cierre = esImprimir || nombre->orden == Orden::cadena
                                   ? dentro.rfind(')')
                                   : dentro.find(')');
    if (cierre == std::string_view::npos) {
      return mala("falta el paréntesis de cierre: ", util);
    }
    std::string_view detras =
        sinBlancosDetras(sinBlancosDelante(dentro.substr(cierre + 1)));
    if (esImprimir && detras == ";") {
      detras = {};  // imprimir("TEXTO"); as C++ writes it
    }
    if (!detras.empty()) {
      return mala("sobra texto tras el paréntesis: ", detras);
    }
    leyenda = leyendaEntreComillas(dentro.substr(0, cierre));
    argumento = sinBlancosDetras(sinBlancosDelante(dentro.substr(0, cierre)));
  } else {
    leyenda = tras;
    argumento = sinBlancosDetras(leyenda);
  }

  if (!nombre->orden) {
    return ayudaDe(argumento);
  }
  const Orden orden = *nombre->orden;
  if (orden == Orden::imprimir) {
    if (leyenda.empty()) {
      return mala("falta la leyenda de imprimir");
    }
    return Operacion{Orden::imprimir, 0, std::string(leyenda), {}};
  }
  if (orden == Orden::vacia) {
    if (!argumento.empty()) {
      return mala("vacia no lleva argumento: ", argumento);
    }
    return Operacion{Orden::vacia, 0, {}, {}};
  }
  if (orden == Orden::cadena) {
    return valoresDeCadena(argumento);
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
  // Holds one byte over the limit, which may be the CR of a CR LF.
  linea.clear();
  // Cleared so that a failed read does not report a cause left over from some earlier call.
  errno = 0;
  char c = 0;
  while (entrada.get(c) && c != '\n') {
    // With the limit at 4096, a full line plus its CR takes 4097 bytes and still reaches its
    // newline. The loop breaks only when a further byte arrives that is not the newline; that byte
    // has been taken from the stream and is not kept.
    if (linea.size() > kLineaMaxima) {
      break;
    }
    linea += c;
  }
  // Tested before the end of input, because a failed read also makes `entrada` false and would
  // otherwise pass for a normal end.
  if (entrada.bad()) {
    error = entradaIlegible();
    return Leida::error;
  }
  // The end of input closes a line as a newline does, so a last line without one is still
  // returned; the next call then reads nothing and gives fin.
  const bool completa = !entrada || c == '\n';
  if (!entrada && linea.empty()) {
    return Leida::fin;
  }
  // The rest of the line is still in the stream. Unless the caller skips to the newline, the next
  // call returns that rest as if it were a new line.
  if (!completa) {
    error = lineaLarga();
    return Leida::larga;
  }
  return revisarLinea(linea, error);
}

Leida revisarLinea(std::string& linea, LineaMala& error) {
  // Done before the length is measured, so that the CR does not count against the limit. Only one
  // is dropped, and it is gone from `linea` even when the line is then refused.
  if (!linea.empty() && linea.back() == '\r') {
    linea.pop_back();  // a line ended by CR LF
  }
  if (linea.size() > kLineaMaxima) {
    error = lineaLarga();
    // This is mala and not larga because the line has been read to its end: nothing is left to
    // skip. From leerLinea, that is a line of exactly 4097 bytes after the CR check.
    return Leida::mala;
  }
  if (linea.find('\0') != std::string::npos) {
    error = mala("la línea contiene un carácter nulo");
    return Leida::mala;
  }
  return Leida::linea;
}

}  // namespace traza
