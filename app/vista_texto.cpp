// SPDX-License-Identifier: MIT
#include "vista_texto.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frases.h"
#include "pregunta.h"
#include "utf8.h"

namespace traza {

namespace {

constexpr std::string_view kSinTinte = "\x1b[0m";

// One line of the trace and the stretches of it to colour, in order and
// apart from one another. It owns its text.
struct Renglon {
  struct Tramo {
    std::size_t inicio;
    std::size_t fin;
    Tinte tinte;
  };
  std::string texto;
  std::vector<Tramo> tramos;

  void agregar(std::string_view parte, std::optional<Tinte> tinte = {}) {
    if (tinte && !parte.empty()) {
      tramos.push_back({texto.size(), texto.size() + parte.size(), *tinte});
    }
    texto += parte;
  }
  // Colours the first `parte` of the text from `desde` on, if there is one.
  void tenir(std::string_view parte, Tinte tinte, std::size_t desde = 0) {
    const std::size_t en = texto.find(parte, desde);
    if (en != std::string::npos && !parte.empty()) {
      tramos.push_back({en, en + parte.size(), tinte});
      std::sort(
          tramos.begin(), tramos.end(),
          [](const Tramo& a, const Tramo& b) { return a.inicio < b.inicio; });
    }
  }
};

// Appends the bytes [desde, hasta) of `renglon` to `salida`, coloured when
// `color`.
void escribirTrozo(const Renglon& renglon, std::size_t desde, std::size_t hasta,
                   bool color, std::string& salida) {
  const std::string_view texto = renglon.texto;
  std::size_t i = desde;
  for (const Renglon::Tramo& t : renglon.tramos) {
    const std::size_t a = std::max(t.inicio, i);
    const std::size_t b = std::min(t.fin, hasta);
    if (!color || a >= b) {
      continue;
    }
    salida.append(texto.substr(i, a - i))
        .append(codigoTinte(t.tinte))
        .append(texto.substr(a, b - a))
        .append(kSinTinte);
    i = b;
  }
  salida += texto.substr(i, hasta - i);
}

// Appends `renglon` and its newline, on as many lines as it needs to fit
// `como.ancho` columns: it breaks at the last blank that fits (or at the
// first one, when no blank does), and starts each further line with
// `sangria`.
void escribirPartido(const Renglon& renglon, const ComoTexto& como,
                     std::string& salida, std::string_view sangria = "    ") {
  const std::string_view texto = renglon.texto;
  const std::size_t ancho = static_cast<std::size_t>(std::max(como.ancho, 0));
  std::size_t inicio = 0;
  std::size_t usadas = 0;  // the columns of the line's indentation
  // The blanks that indent the first line are no place to break.
  std::size_t desde = std::min(texto.find_first_not_of(' '), texto.size());
  while (true) {
    std::size_t corte = std::string_view::npos;
    if (ancho > 0 && usadas + columnas(texto.substr(inicio)) > ancho) {
      for (std::size_t b = texto.find(' ', desde); b != std::string_view::npos;
           b = texto.find(' ', b + 1)) {
        if (usadas + columnas(texto.substr(inicio, b - inicio)) > ancho) {
          corte = corte == std::string_view::npos ? b : corte;
          break;
        }
        corte = b;
      }
    }
    if (corte == std::string_view::npos) {
      escribirTrozo(renglon, inicio, texto.size(), como.color, salida);
      salida += '\n';
      return;
    }
    escribirTrozo(renglon, inicio, corte, como.color, salida);
    salida += '\n';
    inicio = texto.find_first_not_of(' ', corte);
    if (inicio == std::string_view::npos) {
      return;
    }
    salida += sangria;
    usadas = columnas(sangria);
    desde = inicio;
  }
}

// The colour of the drawn node at `posicion`, if the step changed or gave it.
std::optional<Tinte> tinteDe(const Paso& paso, int posicion) {
  if (paso.nuevo == posicion || posicion <= paso.enlazados) {
    return Tinte::nuevo;
  }
  if (paso.subida == posicion) {
    return Tinte::subida;
  }
  if (paso.dado && paso.dado->posicion == posicion) {
    return Tinte::dado;
  }
  if (paso.enlace == posicion) {
    return Tinte::enlace;
  }
  return std::nullopt;
}

// The colour of the drawn node at `posicion` of a chain that shows the
// changes of `paso`, if any.
std::optional<Tinte> tinteDe(const Paso* paso, int posicion) {
  return paso == nullptr ? std::nullopt : tinteDe(*paso, posicion);
}

// A chain to draw: its kept nodes, its length and where q stands, and the
// step whose changes it shows, if any.
struct Dibujo {
  const std::vector<NodoVisto>& nodos;
  int largo;
  Lugar q;
  const Paso* marcas;
};

// Writes at the end of `texto` into room made ahead for each piece, and cuts
// the room left over when it is done, so that a piece costs its bytes.
class Lienzo {
 public:
  explicit Lienzo(std::string& texto) : texto(texto), escrito(texto.size()) {}
  Lienzo(const Lienzo&) = delete;
  Lienzo& operator=(const Lienzo&) = delete;
  ~Lienzo() { texto.resize(escrito); }
  // Room for `n` more bytes after those written; `hasta` then says where
  // the bytes written there end.
  char* sitio(std::size_t n) {
    if (texto.size() - escrito < n) {
      texto.resize(escrito + std::max<std::size_t>(n, 1024));
    }
    return texto.data() + escrito;
  }
  void hasta(const char* fin) {
    escrito = static_cast<std::size_t>(fin - texto.data());
  }
  void poner(std::string_view parte) {
    hasta(std::copy(parte.begin(), parte.end(), sitio(parte.size())));
  }
  void poner(char c, std::size_t veces) {
    hasta(std::fill_n(sitio(veces), veces, c));
  }
  // Appends `parte`, in the colour `tinte` when there is one.
  void pintar(std::string_view parte, std::optional<Tinte> tinte) {
    if (tinte && !parte.empty()) {
      poner(codigoTinte(*tinte));
      poner(parte);
      poner(kSinTinte);
    } else {
      poner(parte);
    }
  }

 private:
  std::string& texto;
  std::size_t escrito;  // the bytes written; those after it are room
};

// The chain, and under the row that holds the node the cursor is on a caret
// at that node. The chain wraps between nodes to fit `como.ancho`; further
// rows start under the first node and every row but the last ends in "->".
// It is appended to `salida`; a mark of nodes left out is put together in
// `marca`.
void dibujarCadena(const Dibujo& d, const ComoTexto& como, std::string& marca,
                   std::string& salida) {
  constexpr std::string_view kFlecha = " -> ";
  constexpr std::string_view kCola = " ->";  // ends a row the chain wraps
  constexpr std::size_t kSangria = 10;       // the columns of "  raiz -> "
  const std::size_t ancho = static_cast<std::size_t>(std::max(como.ancho, 0));
  const auto tinte = [&](std::optional<Tinte> t) {
    return como.color ? t : std::nullopt;
  };
  Lienzo lienzo(salida);
  lienzo.poner("  ");
  lienzo.pintar("raiz", tinte(d.marcas != nullptr && d.marcas->enlace == 0
                                  ? std::optional(Tinte::enlace)
                                  : std::nullopt));
  std::size_t usadas = 6;               // the columns of "  raiz"
  std::optional<std::size_t> columnaQ;  // in the row being built
  const auto terminarFila = [&] {
    lienzo.poner('\n', 1);
    if (columnaQ) {
      lienzo.poner(' ', *columnaQ);
      lienzo.pintar("^ q", tinte(Tinte::q));
      lienzo.poner('\n', 1);
    }
  };
  // Each node, each mark of nodes left out and the null at the end go on
  // the row as they come, after an arrow, or first on a row of their own
  // when they would not fit: `empezar` puts what comes before a piece that
  // takes `suyas` columns, marked for the caret when `q`; the piece then
  // adds its columns to `usadas`. `poner` puts a piece of text.
  const auto empezar = [&](std::size_t suyas, bool q, bool ultima) {
    const std::size_t cola = ultima ? 0 : kCola.size();
    if (ancho > 0 && usadas + kFlecha.size() + suyas + cola > ancho) {
      lienzo.poner(kCola);
      terminarFila();
      lienzo.poner(' ', kSangria);
      usadas = kSangria;
      columnaQ.reset();
    } else {
      lienzo.poner(kFlecha);
      usadas += kFlecha.size();
    }
    if (q) {
      columnaQ = usadas + 1;
    }
  };
  const auto poner = [&](std::string_view texto, std::size_t suyas,
                         bool ultima) {
    empezar(suyas, false, ultima);
    lienzo.poner(texto);
    usadas += suyas;
  };
  porNodos(
      d.nodos, d.largo,
      [&](const NodoVisto& n) {
        // A node's text is ASCII: a column a byte. It is written where it
        // goes; its width is needed first only when the chain wraps.
        char pieza[kNodoMayor];
        empezar(ancho > 0
                    ? static_cast<std::size_t>(ponerNodo(pieza, n) - pieza)
                    : 0,
                n.posicion == d.q, false);
        const std::optional<Tinte> t =
            como.color ? tinteDe(d.marcas, n.posicion) : std::nullopt;
        if (t) {
          lienzo.poner(codigoTinte(*t));
        }
        char* const en = lienzo.sitio(sizeof pieza);
        char* const fin = ponerNodo(en, n);
        lienzo.hasta(fin);
        usadas += static_cast<std::size_t>(fin - en);
        if (t) {
          lienzo.poner(kSinTinte);
        }
      },
      [&](int cuantos) {
        marca.clear();
        ponerMarcaElididos(marca, cuantos);
        poner(marca, columnas(marca), false);
      });
  poner("null", 4, true);
  terminarFila();
  if (!d.q) {
    lienzo.poner("  ");
    lienzo.pintar("q", tinte(Tinte::q));
    lienzo.poner(" = null\n");
  }
}

// The operation and its result, with the node given, or exiOrden's answer,
// in the colour the chain gives it.
Renglon resultadoDe(const Paso& paso) {
  Renglon renglon;
  renglon.agregar(operacionEscrita(paso.operacion));
  const std::string resultado = resultadoEscrito(paso);
  if (resultado.empty()) {
    return renglon;
  }
  renglon.agregar(" -> ");
  const Orden orden = paso.operacion.orden;
  std::optional<Tinte> tinte;
  std::size_t largo = 0;
  if (paso.dado &&
      (orden == Orden::loEncuentro || orden == Orden::loBorramos)) {
    tinte = Tinte::dado;
    largo = nodoEscrito(*paso.dado).size();
  } else if (orden == Orden::exiOrden &&
             (paso.existia == FALSE || paso.subida)) {
    tinte = paso.existia == FALSE ? Tinte::nuevo : Tinte::subida;
    largo = resultado.find(' ');
  }
  largo = std::min(largo, resultado.size());
  renglon.agregar(std::string_view(resultado).substr(0, largo), tinte);
  renglon.agregar(std::string_view(resultado).substr(largo));
  return renglon;
}

// The questions of the step, above it: "? TEXT", and the options of a
// choice, numbered, below it. They are the input's own text: shown, never
// acted on.
void escribirPreguntas(const Paso& paso, const ComoTexto& como,
                       std::string& salida) {
  if (!como.preguntas) {
    return;
  }
  for (const Pregunta& p : paso.preguntas) {
    Renglon renglon;
    renglon.agregar("? ");
    renglon.agregar(sinControles(p.texto));
    escribirPartido(renglon, como, salida, "?   ");
    for (std::size_t i = 0; i < p.opciones.size(); ++i) {
      Renglon opcion;
      opcion.agregar("  " + std::to_string(i + 1) + ". ");
      opcion.agregar(sinControles(p.opciones[i].texto));
      escribirPartido(opcion, como, salida, "     ");
    }
  }
}

// The class's answers to the step's questions, after it, in their order:
// "= ANSWER".
void escribirRespuestas(const Paso& paso, const ComoTexto& como,
                        std::string& salida) {
  if (!como.preguntas) {
    return;
  }
  for (const Pregunta& p : paso.preguntas) {
    Renglon renglon;
    renglon.agregar("= ");
    renglon.agregar(sinControles(respuestaEscrita(p)));
    escribirPartido(renglon, como, salida, "=   ");
  }
}

}  // namespace

std::string_view codigoTinte(Tinte tinte) {
  // The page's colours are for its own light or dark background; a
  // terminal's may be either, so each of these is a mid tone of the same
  // hue (the page's in the comment).
  switch (tinte) {
    case Tinte::nuevo:
      return "\x1b[38;5;29m";  // #1a7f37
    case Tinte::subida:
      return "\x1b[38;5;136m";  // #9a6700
    case Tinte::dado:
      return "\x1b[38;5;166m";  // #c2410c
    case Tinte::enlace:
      return "\x1b[38;5;98m";  // #7c3aed
    case Tinte::quitado:
      return "\x1b[38;5;160m";  // #b91c1c
    case Tinte::q:
      return "\x1b[38;5;33m";  // #1d4ed8
  }
  return {};
}

void escribirTexto(const Paso& paso, std::ostream& salida,
                   const ComoTexto& como) {
  std::string texto;
  Borrador borrador;
  escribirTexto(paso, texto, como, borrador);
  salida << texto;
}

void escribirTexto(const Paso& paso, std::string& salida, const ComoTexto& como,
                   Borrador& borrador) {
  std::string_view comentario = paso.comentario;
  while (!comentario.empty()) {
    const std::size_t fin = comentario.find('\n');
    Renglon renglon;
    renglon.agregar("# ");
    // A caption is the input's own text: it is shown, never acted on.
    renglon.agregar(sinControles(comentario.substr(0, fin)));
    escribirPartido(renglon, como, salida, "#   ");
    comentario.remove_prefix(fin == std::string_view::npos ? comentario.size()
                                                           : fin + 1);
  }
  escribirPreguntas(paso, como, salida);
  escribirPartido(resultadoDe(paso), como, salida);
  if (paso.operacion.orden == Orden::imprimir) {
    salida += paso.impreso;
    escribirRespuestas(paso, como, salida);
    return;
  }
  if (como.recorrido && !paso.recorrido.empty()) {
    // The chain the walk goes over, then a line of code at each stop.
    if (como.diagrama) {
      salida += "  antes:\n";
      dibujarCadena({paso.antes, paso.largoAntes, paso.posicionQAntes, nullptr},
                    como, borrador.marca, salida);
    }
    // Each line that runs, then what it did and where the pointers stand
    // once it has run.
    for (std::size_t k = 0; k < paso.recorrido.size(); ++k) {
      const Sentencia sentencia = paso.recorrido[k].sentencia;
      const std::string donde = "lista.h:" + std::to_string(lineaDe(sentencia));
      Renglon codigo;
      codigo.agregar("  " + donde + "  " + std::string(textoDe(sentencia)));
      escribirPartido(codigo, como, salida);
      Renglon renglon;
      renglon.agregar(std::string(donde.size() + 4, ' ') +
                      paradaEscrita(paso, k));
      escribirPartido(renglon, como, salida,
                      std::string(donde.size() + 6, ' '));
    }
    if (como.diagrama) {
      salida += "  después:\n";
    }
  }
  if (como.diagrama) {
    dibujarCadena({paso.cadena, paso.largo, paso.posicionQ, &paso}, como,
                  borrador.marca, salida);
    // What changed, then where q went, in the view's string for them.
    Renglon renglon{std::move(borrador.renglon), {}};
    ponerCambios(renglon.texto.assign("  cambia: "), paso);
    if (paso.quitado) {
      renglon.tenir(nodoEscrito(*paso.quitado), Tinte::quitado);
    }
    escribirPartido(renglon, como, salida);
    renglon.tramos.clear();
    ponerCursor(renglon.texto.assign("  "), paso);
    escribirPartido(renglon, como, salida);
    borrador.renglon = std::move(renglon.texto);
  }
  escribirRespuestas(paso, como, salida);
}

namespace {

// Throws FalloEscritura when `salida` has failed, with errno's reason.
void comprobarSalida(const std::ostream& salida) {
  if (!salida) {
    throw FalloEscritura(errno);
  }
}

}  // namespace

void VistaTexto::paso(const Paso& paso) {
  escribirTexto(paso, escrito, como, borrador);
  if (escrito.size() >= kBloque) {
    soltar();
  }
}

void VistaTexto::ayuda(std::string_view texto) { escrito += texto; }

void VistaTexto::soltar() {
  errno = 0;
  salida.write(escrito.data(), static_cast<std::streamsize>(escrito.size()));
  escrito.clear();
  comprobarSalida(salida);
}

void VistaTexto::vaciar() {
  soltar();
  errno = 0;
  salida.flush();
  comprobarSalida(salida);
}

}  // namespace traza
