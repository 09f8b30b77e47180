// SPDX-License-Identifier: MIT
#include "terminal.h"

#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#if LISTAS_CON_LIBEDIT
#include <histedit.h>
#include <langinfo.h>
#endif

#include "escritura.h"
#include "mensajes.h"
#include "sistema.h"
#include "traza.h"
#include "utf8.h"

namespace traza {

namespace {

// Whether the stream `fd` is a terminal. Run by node, the WebAssembly build
// is told every stream is one, and none is: it reads and writes files and
// pipes.
bool esTerminal(int fd) {
#ifdef __EMSCRIPTEN__
  static_cast<void>(fd);
  return false;
#else
  return isatty(fd) == 1;
#endif
}

// Writes `lineas` to `archivo` whole or not at all, private to the user;
// gives the reason it could not, or an empty string.
std::string guardarLineas(const std::string& archivo,
                          const std::deque<std::string>& lineas) {
  std::string todo;
  for (const std::string& l : lineas) {
    todo.append(l).append(1, '\n');
  }
  return escribirEntero(archivo, todo, 0600);
}

#if LISTAS_CON_LIBEDIT
const char* indicadorDe(EditLine*) { return kIndicador.data(); }

// Ctrl-D: ends a line that holds text as Enter does, and the input on an
// empty line.
unsigned char finDeLinea(EditLine* editor, int) {
  const LineInfo* linea = el_line(editor);
  if (linea->buffer == linea->lastchar) {
    return CC_EOF;
  }
  el_push(editor, "\n");
  return CC_NORM;
}

// libedit turns what it reads into characters by the locale's encoding; the
// tracer's is UTF-8.
void leerEnUtf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr ||
      std::string_view(nl_langinfo(CODESET)) != "UTF-8") {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}
#endif

}  // namespace

Teclado::Teclado(std::FILE* terminal, std::string historial,
                 std::ostream& avisos)
    : terminal(terminal), historial(std::move(historial)), avisos(avisos) {
  // Only a regular file is read: a FIFO put there would never end.
  std::error_code ignorado;
  if (!this->historial.empty() &&
      std::filesystem::is_regular_file(this->historial, ignorado)) {
    std::ifstream archivo(this->historial, std::ios::binary);
    for (std::string l; std::getline(archivo, l);) {
      recordadas.push_back(std::move(l));
      if (recordadas.size() > kHistorialMaximo) {
        recordadas.pop_front();
      }
    }
  }
#if LISTAS_CON_LIBEDIT
  if (terminal == nullptr) {
    return;
  }
  leerEnUtf8();
  editor = el_init("listas-traza", stdin, terminal, stderr);
  historia = history_init();
  if (editor == nullptr || historia == nullptr) {
    if (editor != nullptr) {
      el_end(editor);
      editor = nullptr;
    }
    if (historia != nullptr) {
      history_end(historia);
      historia = nullptr;
    }
    return;
  }
  HistEvent evento;
  history(historia, &evento, H_SETSIZE, static_cast<int>(kHistorialMaximo));
  for (const std::string& l : recordadas) {
    history(historia, &evento, H_ENTER, l.c_str());
  }
  el_set(editor, EL_EDITOR, "emacs");
  el_set(editor, EL_SIGNAL, 1);
  // The terminal stays in the editor's mode between lines too (see
  // leerEditada); el_end gives it back its own.
  el_set(editor, EL_PREP_TERM, 1);
  el_set(editor, EL_PROMPT, &indicadorDe);
  el_set(editor, EL_HIST, history, historia);
  el_source(editor, nullptr);  // the user's ~/.editrc, if any
  // Given as wide text, which libedit keeps as it is: given narrow, it
  // keeps wide copies that el_end never frees.
  el_wset(editor, EL_ADDFN, L"listas-fin",
          L"termina la línea, o la entrada si está vacía", &finDeLinea);
  el_set(editor, EL_BIND, "^D", "listas-fin", nullptr);
#endif
}

Teclado::~Teclado() {
#if LISTAS_CON_LIBEDIT
  if (editor != nullptr) {
    el_end(editor);
  }
  if (historia != nullptr) {
    history_end(historia);
  }
#endif
}

Leida Teclado::leer(std::string& linea, LineaMala& error) {
  const Leida leida =
      editor != nullptr ? leerEditada(linea, error) : leerPlana(linea, error);
  if (leida == Leida::linea) {
    recordar(linea);
  }
  return leida;
}

void Teclado::recordar(const std::string& linea) {
  if (linea.find_first_not_of(" \t") == std::string::npos ||
      (!recordadas.empty() && recordadas.back() == linea)) {
    return;
  }
  recordadas.push_back(linea);
  if (recordadas.size() > kHistorialMaximo) {
    recordadas.pop_front();
  }
#if LISTAS_CON_LIBEDIT
  if (historia != nullptr) {
    HistEvent evento;
    history(historia, &evento, H_ENTER, linea.c_str());
  }
#endif
  // A history that cannot be kept is no reason to stop the session; it is
  // said once.
  if (!historial.empty()) {
    if (const std::string error = guardarLineas(historial, recordadas);
        !error.empty()) {
      decir(avisos, historial + ": no se guarda el historial: " + error);
      historial.clear();
    }
  }
}

Leida Teclado::leerEditada(std::string& linea, LineaMala& error) {
#if LISTAS_CON_LIBEDIT
  int cuenta = 0;
  errno = 0;
  const char* leido = el_gets(editor, &cuenta);
  // el_gets leaves the terminal in its own line mode, where a key typed
  // while the step is traced, Ctrl-D above all, would not reach the editor.
  el_set(editor, EL_PREP_TERM, 1);
  if (leido == nullptr || cuenta <= 0) {
    if (cuenta < 0) {
      error = entradaIlegible();
      return Leida::error;
    }
    return Leida::fin;
  }
  linea.assign(leido, static_cast<std::size_t>(cuenta));
  if (!linea.empty() && linea.back() == '\n') {
    linea.pop_back();
  }
  return revisarLinea(linea, error);
#else
  return leerPlana(linea, error);
#endif
}

Leida Teclado::leerPlana(std::string& linea, LineaMala& error) {
  if (terminal != nullptr) {
    std::fputs(kIndicador.data(), terminal);
    std::fflush(terminal);
  }
  termios modo{};
  const bool canonico =
      tcgetattr(STDIN_FILENO, &modo) == 0 && (modo.c_lflag & ICANON) != 0;
  bool larga = false;
  while (true) {
    const std::size_t fin = pendiente.find('\n');
    if (fin != std::string::npos) {
      linea.assign(pendiente, 0, fin);
      pendiente.erase(0, fin + 1);
      break;
    }
    if (pendiente.size() > kLineaMaxima) {
      larga = true;  // what is read of it goes; the rest is read and dropped
      pendiente.clear();
    }
    char bloque[4096];
    errno = 0;
    const ssize_t n = read(STDIN_FILENO, bloque, sizeof bloque);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      error = entradaIlegible();
      return Leida::error;
    }
    if (n == 0 && pendiente.empty() && !larga) {
      return Leida::fin;
    }
    pendiente.append(bloque, static_cast<std::size_t>(n));
    // In the terminal's line mode a read that ends without a newline is a
    // line ended by Ctrl-D, or the input's end after text.
    if (n == 0 || (canonico && bloque[n - 1] != '\n')) {
      linea = std::move(pendiente);
      pendiente.clear();
      if (terminal != nullptr) {
        std::fputc('\n', terminal);  // the trace starts a line of its own
        std::fflush(terminal);
      }
      break;
    }
  }
  if (larga) {
    error = lineaLarga();
    return Leida::mala;
  }
  return revisarLinea(linea, error);
}

std::string rutaHistorial() {
  namespace fs = std::filesystem;
  fs::path carpeta;
  const char* estado = std::getenv("XDG_STATE_HOME");
  const char* casa = std::getenv("HOME");
  if (estado != nullptr && estado[0] == '/') {
    carpeta = estado;
  } else if (casa != nullptr && casa[0] == '/') {
    carpeta = fs::path(casa) / ".local" / "state";
  } else {
    return {};
  }
  carpeta /= "listas";
  fs::path hecha;
  for (const fs::path& parte : carpeta) {
    hecha /= parte;
    struct stat datos {};
    if (stat(hecha.c_str(), &datos) != 0 &&
        (errno != ENOENT || mkdir(hecha.c_str(), 0700) != 0)) {
      return {};
    }
  }
  return (carpeta / "historial").string();
}

int anchoTerminal(int fd) {
  winsize tamano{};
  if (ioctl(fd, TIOCGWINSZ, &tamano) == 0 && tamano.ws_col > 0) {
    return tamano.ws_col;
  }
  if (const char* columnas = std::getenv("COLUMNS"); columnas != nullptr) {
    const std::string_view texto(columnas);
    int n = 0;
    const auto [fin, error] =
        std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (!texto.empty() && error == std::errc() &&
        fin == texto.data() + texto.size() && n > 0) {
      return n;
    }
  }
  return 80;
}

bool colorEnTerminal() {
  const char* sinColor = std::getenv("NO_COLOR");
  const char* tipo = std::getenv("TERM");
  return (sinColor == nullptr || sinColor[0] == '\0') && tipo != nullptr &&
         tipo[0] != '\0' && std::string_view(tipo) != "dumb";
}

namespace {

constexpr std::size_t kNinguna = std::string_view::npos;

// One line of a text, as ajustar groups lines into paragraphs.
struct Renglon {
  std::string_view texto;
  std::size_t sangria;  // the blanks in front; kNinguna for a blank line
  // Where the text of a table's row starts: after the first run of two
  // blanks or more past the indent; kNinguna when there is none.
  std::size_t columna;
};

Renglon renglon(std::string_view texto) {
  const std::size_t sangria = texto.find_first_not_of(' ');
  if (sangria == kNinguna) {
    return {texto, kNinguna, kNinguna};
  }
  const std::size_t hueco = texto.find("  ", sangria);
  const std::size_t tras =
      hueco == kNinguna ? kNinguna : texto.find_first_not_of(' ', hueco);
  return {texto, sangria,
          tras == kNinguna ? kNinguna : columnas(texto.substr(0, tras))};
}

// The column a line's text is aligned at: a row's text column, else its
// indent.
std::size_t alineada(const Renglon& r) {
  return r.columna != kNinguna ? r.columna : r.sangria;
}

// Whether line `i` is a table's row: its text column is where the text of
// the line above or below is aligned. A line with two blanks between
// sentences is none.
bool esFila(const std::vector<Renglon>& rs, std::size_t i) {
  const std::size_t c = rs[i].columna;
  return c != kNinguna && ((i > 0 && alineada(rs[i - 1]) == c) ||
                           (i + 1 < rs.size() && alineada(rs[i + 1]) == c));
}

// Whether line `j` goes on with the paragraph that starts at line `i` and
// holds the lines up to `j`.
bool sigue(const std::vector<Renglon>& rs, std::size_t i, std::size_t j) {
  const Renglon& r = rs[j];
  if (r.sangria == kNinguna || esFila(rs, j)) {
    return false;
  }
  if (esFila(rs, i)) {
    return r.sangria == rs[i].columna;
  }
  if (j > i + 1) {
    return r.sangria == rs[i + 1].sangria;
  }
  return (rs[i].sangria == 0 && r.sangria == 0) ||
         r.sangria > rs[i].sangria + 2;
}

// One line, without its newline, wrapped to `ancho` columns: it breaks at
// the last blank that fits (or the first, when none does), never in its
// indent, and each further line is indented `siguientes` columns.
void ajustarLinea(std::string_view linea, std::size_t ancho,
                  std::size_t siguientes, std::string& salida) {
  const std::string sangria(siguientes, ' ');
  std::size_t usadas = 0;
  std::size_t desde = std::min(linea.find_first_not_of(' '), linea.size());
  while (usadas + columnas(linea) > ancho) {
    std::size_t corte = std::string_view::npos;
    for (std::size_t b = linea.find(' ', desde); b != std::string_view::npos;
         b = linea.find(' ', b + 1)) {
      if (usadas + columnas(linea.substr(0, b)) > ancho) {
        corte = corte == std::string_view::npos ? b : corte;
        break;
      }
      corte = b;
    }
    const std::size_t resto = corte == std::string_view::npos
                                  ? std::string_view::npos
                                  : linea.find_first_not_of(' ', corte);
    if (resto == std::string_view::npos) {
      break;  // no blank to break at, or only blanks after it
    }
    const std::string_view antes = linea.substr(0, corte);
    salida.append(antes.substr(0, antes.find_last_not_of(' ') + 1));
    salida.append(1, '\n').append(sangria);
    linea.remove_prefix(resto);
    usadas = siguientes;
    desde = 0;
  }
  salida.append(linea);
}

// The lines from `i` to `fin`, one paragraph, for `ancho` columns: as they
// are when each fits, else joined and wrapped as one line. Its further
// lines are indented as its second line is, or under a row's text column;
// a line alone is indented two columns more than itself, as is any line
// where that column would leave less than half the width.
void ajustarParrafo(const std::vector<Renglon>& rs, std::size_t i,
                    std::size_t fin, std::size_t ancho, std::string& salida) {
  bool caben = true;
  for (std::size_t j = i; j < fin; ++j) {
    caben = caben && columnas(rs[j].texto) <= ancho;
  }
  if (caben) {
    for (std::size_t j = i; j < fin; ++j) {
      salida.append(j > i ? "\n" : "").append(rs[j].texto);
    }
    return;
  }
  std::string unido(
      rs[i].texto.substr(0, rs[i].texto.find_last_not_of(' ') + 1));
  for (std::size_t j = i + 1; j < fin; ++j) {
    const std::string_view t = rs[j].texto.substr(rs[j].sangria);
    unido.append(1, ' ').append(t.substr(0, t.find_last_not_of(' ') + 1));
  }
  std::size_t siguientes = esFila(rs, i) ? rs[i].columna
                           : fin > i + 1 ? rs[i + 1].sangria
                                         : rs[i].sangria + 2;
  if (siguientes > ancho / 2) {
    siguientes = rs[i].sangria + 2;
  }
  ajustarLinea(unido, ancho, siguientes, salida);
}

}  // namespace

std::string ajustar(std::string_view texto, int ancho) {
  if (ancho <= 0) {
    return std::string(texto);
  }
  std::vector<Renglon> rs;
  for (std::size_t fin = texto.find('\n');; fin = texto.find('\n')) {
    rs.push_back(renglon(texto.substr(0, fin)));
    if (fin == std::string_view::npos) {
      break;
    }
    texto.remove_prefix(fin + 1);
  }
  std::string salida;
  for (std::size_t i = 0; i < rs.size();) {
    std::size_t fin = i + 1;
    while (rs[i].sangria != kNinguna && fin < rs.size() && sigue(rs, i, fin)) {
      ++fin;
    }
    salida.append(i > 0 ? "\n" : "");
    ajustarParrafo(rs, i, fin, static_cast<std::size_t>(ancho), salida);
    i = fin;
  }
  return salida;
}

AjusteTerminal::~AjusteTerminal() {
  if (!pendiente.empty()) {
    const std::string texto = ajustar(pendiente, ancho);
    destino->sputn(texto.data(), static_cast<std::streamsize>(texto.size()));
    destino->pubsync();
  }
}

bool AjusteTerminal::pasar(std::string_view texto) {
  pendiente.append(texto);
  if (pendiente.empty() || pendiente.back() != '\n') {
    return true;
  }
  const std::string lineas =
      ajustar(std::string_view(pendiente).substr(0, pendiente.size() - 1),
              ancho) +
      '\n';
  pendiente.clear();
  return destino->sputn(lineas.data(),
                        static_cast<std::streamsize>(lineas.size())) ==
             static_cast<std::streamsize>(lineas.size()) &&
         destino->pubsync() == 0;
}

AjusteTerminal::int_type AjusteTerminal::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  const char letra = traits_type::to_char_type(c);
  return pasar(std::string_view(&letra, 1)) ? c : traits_type::eof();
}

std::streamsize AjusteTerminal::xsputn(const char* s, std::streamsize n) {
  return pasar(std::string_view(s, static_cast<std::size_t>(n))) ? n : 0;
}

int AjusteTerminal::sync() { return destino->pubsync(); }

void VistaPreguntas::paso(const Paso& paso) {
  puntuadas += static_cast<int>(std::count_if(
      paso.preguntas.begin(), paso.preguntas.end(),
      [](const Pregunta& p) { return p.tipo != Pregunta::Tipo::abierta; }));
  if (!sinTeclado && !paso.preguntas.empty()) {
    traza.vaciar();  // the steps before it come first
    for (const Pregunta& p : paso.preguntas) {
      if (!preguntar(p)) {
        sinTeclado = true;
        terminal << std::endl;  // what follows starts a line of its own
        break;
      }
    }
  }
  traza.paso(paso);
}

bool VistaPreguntas::preguntar(const Pregunta& p) {
  terminal << "? " << sinControles(p.texto);
  if (p.tipo != Pregunta::Tipo::abierta) {
    terminal << " (" << comoSeResponde(p) << ")";
  }
  terminal << '\n';
  for (std::size_t i = 0; i < p.opciones.size(); ++i) {
    terminal << "  " << i + 1 << ". " << sinControles(p.opciones[i].texto)
             << '\n';
  }
  if (p.tipo == Pregunta::Tipo::abierta) {
    terminal << "(Enter muestra la respuesta)\n";
  }
  std::string linea;
  LineaMala mala;
  while (true) {
    terminal << std::flush;
    const Leida leida = teclado.leer(linea, mala);
    if (leida == Leida::fin || leida == Leida::error) {
      return false;
    }
    if (leida != Leida::linea) {
      terminal << mala.razon << '\n';
      continue;
    }
    if (p.tipo == Pregunta::Tipo::abierta) {
      terminal << "= " << sinControles(respuestaEscrita(p)) << '\n';
      return true;
    }
    const std::optional<bool> acertada = acierta(p, linea);
    if (!acertada) {
      terminal << "escriba " << comoSeResponde(p) << '\n';
      continue;
    }
    ++hechas;
    if (*acertada) {
      ++bien;
      terminal << "bien\n";
    } else {
      terminal << "no: " << sinControles(respuestaEscrita(p)) << '\n';
    }
    terminal << std::flush;
    return true;
  }
}

void VistaPreguntas::fin(bool entera) {
  traza.fin(entera);
  if (entera) {
    terminal << "Aciertos: " << bien << " de " << puntuadas;
    if (hechas < puntuadas) {
      terminal << " · " << puntuadas - hechas << " sin responder";
    }
    terminal << std::endl;
  }
}

Consola::Consola()
    : entrada(esTerminal(STDIN_FILENO)),
      salida(esTerminal(STDOUT_FILENO)),
      errores(esTerminal(STDERR_FILENO)) {
  // Messages at a terminal are wrapped to fit it, as the trace is.
  if (errores) {
    ajusteErrores.emplace(std::cerr.rdbuf(), anchoTerminal(STDERR_FILENO));
    buferErrores = std::cerr.rdbuf(&*ajusteErrores);
  }
}

Consola::~Consola() {
  if (buferErrores != nullptr) {
    std::cerr.rdbuf(buferErrores);
  }
}

int Consola::escribir(std::string_view texto, std::string_view que) const {
  errno = 0;
  std::cout << (salida ? ajustar(texto, anchoTerminal(STDOUT_FILENO))
                       : std::string(texto))
            << std::flush;
  if (std::cout) {
    return 0;
  }
  decir(std::cerr, "no se pudo escribir " + std::string(que) + ": " +
                       razonDelSistema(errno));
  return 2;
}

ComoTexto Consola::paraSalida(ComoTexto como, Color color) const {
  // Colour and wrapping are for a terminal; a file or a pipe gets the trace
  // as it always was, unless colour is asked for.
  como.color = color == Color::siempre ||
               (color == Color::automatico && salida && colorEnTerminal());
  como.ancho = salida ? anchoTerminal(STDOUT_FILENO) : 0;
  return como;
}

int Consola::trazarEntrada(std::string nombre, std::span<Vista* const> vistas) {
  if (!entrada) {
    std::cin.tie(nullptr);  // the trace is flushed as its buffer fills
    return trazar(std::cin, std::move(nombre), vistas, std::cerr);
  }
  Ajustes ajustes{.interactiva = true};
  // What the session says to the learner, wrapped to the terminal: the
  // greeting, the help and the bad lines' messages.
  std::optional<AjusteTerminal> ajusteSesion;
  std::optional<std::ostream> sesion;
  if (salida) {
    ajusteSesion.emplace(std::cout.rdbuf(), anchoTerminal(STDOUT_FILENO));
    ajustes.indicador = &sesion.emplace(&*ajusteSesion);
  } else if (errores) {
    ajustes.indicador = &std::cerr;
  }
  Teclado teclado(
      salida    ? stdout
      : errores ? stderr
                : nullptr,
      rutaHistorial(),
      ajustes.indicador != nullptr ? *ajustes.indicador : std::cerr);
  ajustes.teclado = [&teclado](std::string& linea, LineaMala& error) {
    return teclado.leer(linea, error);
  };
  return trazar(std::cin, std::move(nombre), vistas, std::cerr, ajustes);
}

int Consola::preguntar(const std::string& archivo,
                       std::span<Vista* const> vistas) {
  if (archivo == "-") {
    decir(std::cerr,
          "--preguntar necesita un ARCHIVO: la entrada estándar es para las "
          "respuestas");
    return 2;
  }
  if (!entrada || !salida) {
    decir(std::cerr,
          "--preguntar necesita una terminal en la entrada y en la salida "
          "estándar: allí pregunta y lee las respuestas");
    return 2;
  }
  std::ifstream entradaArchivo(archivo, std::ios::binary);
  if (!entradaArchivo) {
    decir(std::cerr,
          archivo + ": no se puede abrir: " + razonDelSistema(errno));
    return 2;
  }
  // What is asked and said, wrapped to the terminal, after the trace the
  // first view has written so far.
  AjusteTerminal ajuste(std::cout.rdbuf(), anchoTerminal(STDOUT_FILENO));
  std::ostream terminal(&ajuste);
  // The answers are no lines of a trace: no history keeps them.
  Teclado teclado(stdout, {}, std::cerr);
  VistaPreguntas preguntas(*vistas.front(), teclado, terminal);
  std::vector<Vista*> todas{&preguntas};
  todas.insert(todas.end(), vistas.begin() + 1, vistas.end());
  return trazar(entradaArchivo, archivo, todas, std::cerr);
}

}  // namespace traza
