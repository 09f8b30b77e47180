// SPDX-License-Identifier: MIT
#include "vista_html.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>

#include "escritura.h"
#include "fuente.h"
#include "pagina_dibujo.h"
#include "pagina_paso.h"
#include "pagina_recursos.h"

namespace traza {

namespace {

constexpr std::string_view kCabecera = R"~(<!DOCTYPE html>
<html xmlns="http://www.w3.org/1999/xhtml" lang="es" xml:lang="es">
<head>
<meta charset="utf-8"/>
<meta name="viewport" content="width=device-width, initial-scale=1"/>
<title>)~";

// Text kept aside, in order, in an unnamed temporary file made when the
// first piece comes, which goes with it. Throws FalloEscritura, with the
// errno that says why, when the file cannot be made, written or read.
class Aparte {
 public:
  Aparte() = default;
  ~Aparte() {
    if (archivo != nullptr) {
      std::fclose(archivo);
    }
  }
  Aparte(const Aparte&) = delete;
  Aparte& operator=(const Aparte&) = delete;

  // Moves `texto` to the end of the file, leaving it empty. O(its size).
  void guardar(std::string& texto) {
    if (texto.empty()) {
      return;
    }
    if (archivo == nullptr) {
      errno = 0;
      archivo = std::tmpfile();
      if (archivo == nullptr) {
        throw FalloEscritura(errno);
      }
    }
    errno = 0;
    if (std::fwrite(texto.data(), 1, texto.size(), archivo) != texto.size()) {
      throw FalloEscritura(errno);
    }
    texto.clear();
  }

  // Appends the text kept to `escritura`. O(its size).
  void volcar(EscrituraEntera& escritura) {
    if (archivo == nullptr) {
      return;
    }
    errno = 0;
    if (std::fflush(archivo) != 0) {
      throw FalloEscritura(errno);
    }
    escritura.copiar(fileno(archivo));
  }

  // Gives `salida` the text kept, in pieces, from the start. O(its size).
  template <class Salida>
  void volcar(Salida&& salida) {
    if (archivo == nullptr) {
      return;
    }
    errno = 0;
    if (std::fflush(archivo) != 0 || std::fseek(archivo, 0, SEEK_SET) != 0) {
      throw FalloEscritura(errno);
    }
    std::string trozo(std::size_t{1} << 20, '\0');
    for (;;) {
      const std::size_t leidos =
          std::fread(trozo.data(), 1, trozo.size(), archivo);
      if (leidos > 0) {
        salida(std::string_view(trozo.data(), leidos));
      }
      if (leidos < trozo.size()) {
        break;
      }
    }
    if (std::ferror(archivo) != 0) {
      throw FalloEscritura(errno);
    }
  }

 private:
  std::FILE* archivo = nullptr;
};

}  // namespace

class Pagina::Escritor {
 public:
  // The page's head and header, for Pagina; none, for PaginaEnPartes.
  explicit Escritor(std::string_view ruta);
  Escritor() = default;
  Escritor(const Escritor&) = delete;
  Escritor& operator=(const Escritor&) = delete;
  void paso(const Paso& p);
  // Ends the page and gives `salida` its text, in pieces, in order.
  template <class Salida>
  void terminar(Salida&& salida);

  // PaginaEnPartes's: the controls, the body with no steps, a step in
  // parts, and what the page of the steps so far holds of the slots and of
  // the code.
  void mandos();
  void pie();
  void pieAntes();
  void pieDespues();
  PasoEscrito enPartes(const Paso& p, bool dibujos) {
    return secciones.enPartes(p, dibujos);
  }
  std::string reglas() const;
  std::string codigoUsado();

  // The text written so far, given up.
  std::string tomarTexto() { return std::exchange(s, {}); }

 private:
  void texto(std::string_view t) { escaparHtml(t, s); }
  void crudo(std::string_view t) { s += t; }
  template <class Entero>
  void num(Entero n) {
    numero(s, static_cast<long long>(n));
  }
  void codigo();
  void fuentes();

  // Sets aside the text written so far, and the entries of the list of
  // steps, once either is long enough.
  void cortar();

  // The page's text: its head up to the slot rules, which follow it once
  // the widest drawing is known; after them, the text set aside in
  // `cuerpo`, then `s`, the piece being written. The entries of the list
  // of steps are those set aside in `entradas`, then `indice`. So the page
  // holds in memory a piece of each and the step that waits, whatever its
  // length.
  std::string cabeza;
  Aparte cuerpo;
  std::string s;
  Aparte entradas;
  std::string indice;
  // The steps' sections, written to `s` and `indice`.
  Secciones secciones{s, indice};
};

Pagina::Escritor::Escritor(std::string_view ruta) {
  // The page is named after its file, not the path it was given; standard
  // input ("-") gives its drawings no name of their own.
  const std::string_view nombre = ruta.substr(ruta.find_last_of('/') + 1);
  s.reserve(4096 + recursos::kEstilo.size());
  crudo(kCabecera);
  crudo("listas-traza: ");
  texto(nombre);
  crudo("</title>\n<style>\n");
  crudo(recursos::kEstilo);
  crudo("</style>\n");
  // The slot rules follow the head's first piece; terminar writes them when
  // the widest drawing is known.
  cabeza = std::move(s);
  s = std::string();
  s.reserve(65536 + recursos::kGuion.size() + recursos::kDisposicion.size() +
            recursos::kDibujo.size());
  // The script stands in the head, so that it hides the steps not on show
  // before they are laid out; it waits for the body to do the rest.
  crudo("<script>//<![CDATA[\n");
  crudo(recursos::kGuion);
  crudo(recursos::kDisposicion);
  crudo(recursos::kDibujo);
  crudo("//]]></script>\n</head>\n<body");
  if (ruta != "-") {
    // The name dibujo_svg.js gives the drawings saved.
    crudo(" data-traza=\"");
    texto(nombre);
    crudo("\"");
  }
  crudo(">\n<header>\n<h1>listas-traza: <code>");
  texto(nombre);
  crudo("</code></h1>\n");
  mandos();
  crudo("</header>\n");
  definiciones(s);
  crudo("<div class=\"cuerpo\">\n<main>\n");
}

// The page's controls, which its header holds after its title: first the
// question Predecir asks, which stands above the controls, so that the
// keyboard and a screen reader reach it before them too.
void Pagina::Escritor::mandos() {
  crudo(
      "<div id=\"prediccion\" role=\"group\" aria-labelledby=\"pregunta\" "
      "hidden=\"hidden\"><p id=\"pregunta\"></p>"
      "<p><button type=\"button\" id=\"resp-null\">null</button>"
      "<button type=\"button\" id=\"resp-true\">TRUE</button>"
      "<button type=\"button\" id=\"resp-false\">FALSE</button>"
      "<span id=\"resp-numero\"><input type=\"number\" id=\"resp-vueltas\" "
      "min=\"0\" step=\"1\" aria-labelledby=\"pregunta\"/>"
      "<button type=\"button\" id=\"resp-vueltas-ok\">Responder</button>"
      "</span><span id=\"resp-texto\"><input type=\"text\" "
      "id=\"resp-impreso\" autocomplete=\"off\" spellcheck=\"false\" "
      "aria-labelledby=\"pregunta\"/>"
      "<button type=\"button\" id=\"resp-impreso-ok\">Responder</button>"
      "</span><span id=\"resp-opciones\"></span>"
      "<button type=\"button\" id=\"resp-ver\">Ver respuesta</button></p>"
      "<p id=\"veredicto\" tabindex=\"-1\"></p></div>\n"
      "<div class=\"mandos\"><button type=\"button\" id=\"anterior\" "
      "aria-label=\"Paso anterior\">← Anterior</button>"
      "<span id=\"contador\"></span>"
      "<button type=\"button\" id=\"siguiente\" "
      "aria-label=\"Paso siguiente\">Siguiente →</button></div>\n"
      "<div class=\"mandos\"><button type=\"button\" id=\"marco-anterior\" "
      "aria-label=\"Parada anterior\">↑</button>"
      "<span id=\"contador-marco\"></span>"
      "<button type=\"button\" id=\"marco-siguiente\" "
      "aria-label=\"Parada siguiente\">↓</button>"
      "<button type=\"button\" id=\"reproducir\" aria-pressed=\"false\">"
      "▶ Recorrer</button>"
      "<label>Pausa <input type=\"range\" id=\"ritmo\" min=\"100\" "
      "max=\"3000\" step=\"100\" value=\"1000\"/> "
      "<output id=\"ritmo-valor\" for=\"ritmo\">1000 ms</output></label>"
      "<label><input type=\"checkbox\" id=\"predecir\"/> Predecir</label>"
      "<label title=\"Oculta el resultado, el cambio y el cursor hasta la "
      "última parada del recorrido\"><input type=\"checkbox\" "
      "id=\"suspenso\"/> Resultado al final</label>"
      "<span id=\"aciertos\"></span></div>\n"
      "<div class=\"mandos\"><button type=\"button\" id=\"menos\" "
      "aria-label=\"A− más pequeño\" title=\"Más pequeño (tecla "
      "-)\">A−</button>"
      "<button type=\"button\" id=\"mas\" aria-label=\"A+ más grande\" "
      "title=\"Más grande (tecla +)\">A+</button>"
      "<button type=\"button\" id=\"guardar-dibujo\" "
      "title=\"Guarda el dibujo en pantalla como archivo SVG\">"
      "Guardar dibujo</button>"
      "<button type=\"button\" id=\"guardar-recorrido\" "
      "title=\"Guarda cada parada del recorrido en pantalla como archivo "
      "SVG, con su línea de código y su frase, todas en un ZIP\">"
      "Guardar recorrido</button>"
      "<button type=\"button\" id=\"presentar\" aria-pressed=\"false\" "
      "title=\"Presentación (tecla P; Esc sale)\">Presentar</button></div>\n"
      "<p id=\"narracion\" class=\"solo-lector\" aria-live=\"polite\"></p>\n"
      "<p class=\"leyenda\">"
      "<span><span class=\"muestra nuevo\"></span>nodo nuevo</span>"
      "<span><span class=\"muestra subida\"></span>cuenta que sube</span>"
      "<span><span class=\"muestra dado\"></span>nodo devuelto</span>"
      "<span><span class=\"muestra cambio\"></span>enlace que cambia</span>"
      "<span><span class=\"muestra quitado\"></span>nodo quitado</span>"
      "<span class=\"teclas\">teclas ← → pasos, ↑ ↓ paradas, Inicio Fin, + − "
      "tamaño, P "
      "presentación (RePág AvPág avanzan, Esc sale)</span>"
      "</p>\n");
}

// How much of the page's text, and of its list of steps, is held before it
// is set aside.
constexpr std::size_t kTrozo = std::size_t{1} << 20;

void Pagina::Escritor::cortar() {
  if (s.size() >= kTrozo) {
    cuerpo.guardar(s);
  }
  if (indice.size() >= kTrozo) {
    entradas.guardar(indice);
  }
}

void Pagina::Escritor::paso(const Paso& p) {
  secciones.paso(p);
  cortar();
}

// The code of every operation the page shows, once each, as lista.h holds
// it: the script puts the lines of the operation on show in #codigo; without
// it they stand as they are.
void Pagina::Escritor::codigo() {
  crudo(
      "<aside id=\"panel-codigo\" aria-labelledby=\"tc\"><h2 id=\"tc\">"
      "Código de <code>lista.h</code></h2>\n"
      "<p class=\"nota\">Sus comentarios, en inglés, son los de la "
      "cabecera.</p>\n"
      "<p class=\"marcas\">En cada parada: <span class=\"hecha\">la línea "
      "que acaba de ejecutarse</span>, que el dibujo muestra hecha, y "
      "<span class=\"sigue\">▶ la siguiente</span>.</p>\n"
      "<pre id=\"codigo\" tabindex=\"0\" role=\"region\" "
      "aria-label=\"Código de la operación\"></pre>\n"
      "<div id=\"fuentes\">");
  fuentes();
  crudo("</div></aside>\n");
}

// What #fuentes holds: the code of each operation used, in a pre element.
void Pagina::Escritor::fuentes() {
  crudo("\n");
  for (std::size_t i = 0; i <= static_cast<std::size_t>(Orden::cadena); ++i) {
    const Orden orden = static_cast<Orden>(i);
    if (!secciones.usada(orden)) {
      continue;
    }
    crudo("<pre class=\"fuente\" data-orden=\"");
    crudo(nombreOrden(orden));
    crudo("\">");
    if (orden == Orden::imprimir) {
      crudo(
          "<span class=\"nota\">imprimir no está en lista.h: se define en "
          "lista.cpp</span>\n");
    } else if (orden == Orden::cadena) {
      crudo(
          "<span class=\"nota\">cadena no está en lista.h: enlaza sus "
          "valores con insPrimero, del último al primero</span>\n");
    }
    // Each line with what a line too long for the panel's width wraps
    // under (--sangria, in characters): a comment's text past its "// ",
    // a line of code four past its indent. A comment gives the panel no
    // width of its own (pagina.css).
    const auto lineas = [&](Orden de) {
      for (const LineaFuente& l : codigoDe(de)) {
        const std::size_t sangria = l.texto.find_first_not_of(' ');
        const bool comentario = sangria != std::string_view::npos &&
                                l.texto.substr(sangria).starts_with("//");
        crudo("<span data-linea=\"");
        num(l.numero);
        crudo(comentario ? "\" class=\"comentario" : "");
        crudo("\" style=\"--sangria:");
        num(sangria == std::string_view::npos ? 0
                                              : sangria + (comentario ? 3 : 4));
        crudo("\">");
        texto(l.texto);
        crudo("</span>\n");
      }
    };
    lineas(orden == Orden::cadena ? Orden::insPrimero : orden);
    if (orden == Orden::loBorramos) {
      lineas(Orden::loEncuentro);  // which it calls
    }
    crudo("</pre>\n");
  }
}

// What the page's main element holds when it has no steps.
constexpr std::string_view kSinPasos =
    "<p>La entrada no tiene ninguna operación.</p>\n";

// The end of the page's body, after the steps: the list of steps, which
// stands after them so that it is written as the page ends (the style puts
// it first), and the code.
void Pagina::Escritor::pie() {
  pieAntes();
  crudo(indice);
  pieDespues();
}

// The end of main and the start of the list of steps, up to its entries.
void Pagina::Escritor::pieAntes() {
  crudo(
      "</main>\n<nav id=\"indice\" aria-labelledby=\"ti\">"
      "<h2 id=\"ti\">Pasos</h2>\n<ol>\n");
}

// The rest of the body after the entries of the list of steps.
void Pagina::Escritor::pieDespues() {
  crudo("</ol></nav>\n");
  codigo();
  crudo("</div>\n");
}

namespace {

// What Pagina::terminar writes its text with: a writer, which copies the
// text set aside as it is.
struct Escribir {
  EscrituraEntera& escritura;
  void operator()(std::string_view t) const { escritura.escribir(t); }
};

template <class Salida>
void volcar(Aparte& aparte, Salida& salida) {
  aparte.volcar(salida);
}

void volcar(Aparte& aparte, Escribir& salida) {
  aparte.volcar(salida.escritura);
}

}  // namespace

template <class Salida>
void Pagina::Escritor::terminar(Salida&& salida) {
  secciones.acabar();
  if (secciones.cuantos() == 0) {
    crudo(kSinPasos);
  }
  pieAntes();
  salida(std::string_view(cabeza));
  std::string reglas;
  reglasDeHuecos(reglas, secciones.huecos());
  salida(std::string_view(reglas));
  volcar(cuerpo, salida);
  salida(std::string_view(s));
  volcar(entradas, salida);
  salida(std::string_view(indice));
  s.clear();
  pieDespues();
  crudo("</body>\n</html>\n");
  salida(std::string_view(s));
  std::string().swap(s);
  std::string().swap(indice);
}

std::string Pagina::Escritor::reglas() const {
  std::string r;
  reglasDeHuecos(r, secciones.huecosEnPartes());
  return r;
}

std::string Pagina::Escritor::codigoUsado() {
  fuentes();
  return tomarTexto();
}

Pagina::Pagina(std::string_view nombre)
    : escritor(std::make_unique<Escritor>(nombre)) {}

Pagina::~Pagina() = default;

void Pagina::paso(const Paso& paso) { escritor->paso(paso); }

std::string Pagina::terminar() {
  std::string pagina;
  escritor->terminar([&pagina](std::string_view t) { pagina += t; });
  return pagina;
}

void Pagina::terminar(EscrituraEntera& escritura) {
  escritor->terminar(Escribir{escritura});
}

PaginaEnPartes::PaginaEnPartes()
    : escritor(std::make_unique<Pagina::Escritor>()) {}

PaginaEnPartes::~PaginaEnPartes() = default;

std::string PaginaEnPartes::mandos() {
  Pagina::Escritor e;
  e.mandos();
  return e.tomarTexto();
}

std::string PaginaEnPartes::definiciones() {
  std::string s;
  traza::definiciones(s);
  return s;
}

std::string PaginaEnPartes::cuerpo() {
  Pagina::Escritor e;
  e.pie();
  return "<div class=\"cuerpo\">\n<main>\n" + e.tomarTexto();
}

std::string_view PaginaEnPartes::sinPasos() { return kSinPasos; }

std::string PaginaEnPartes::vacia() {
  std::string s;
  dibujar(s, Lamina(), std::nullopt, nullptr, 0, "vacia-d");
  s.pop_back();  // the newline after the drawing
  return s;
}

PasoEscrito PaginaEnPartes::paso(const Paso& paso, bool dibujos) {
  return escritor->enPartes(paso, dibujos);
}

std::string PaginaEnPartes::huecos() const { return escritor->reglas(); }

std::string PaginaEnPartes::fuentes() { return escritor->codigoUsado(); }

std::string paginaHtml(const std::vector<Paso>& pasos,
                       std::string_view nombre) {
  Pagina pagina(nombre);
  for (const Paso& p : pasos) {
    pagina.paso(p);
  }
  return pagina.terminar();
}

// A failure of the text set aside, said as a failure of the page.
FalloEscritura VistaPagina::falloDe(const FalloEscritura& f) const {
  return FalloEscritura(
      f.error, escritura.destino() +
                   ": no se puede escribir: " + razonDelSistema(f.error));
}

void VistaPagina::paso(const Paso& paso) {
  try {
    pagina.paso(paso);
  } catch (const FalloEscritura& f) {
    throw falloDe(f);
  }
}

void VistaPagina::fin(bool entera) {
  if (!entera) {
    return;
  }
  try {
    pagina.terminar(escritura);
  } catch (const FalloEscritura& f) {
    throw falloDe(f);
  }
  const std::string error = escritura.terminar();
  if (!error.empty()) {
    throw FalloEscritura(0, escritura.destino() + ": " + error);
  }
}

}  // namespace traza
