// SPDX-License-Identifier: MIT
#include "vista_html.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

#include "escritura.h"
#include "frases.h"
#include "fuente.h"
#include "pagina_recursos.h"
#include "utf8.h"

namespace traza {

namespace {

// The drawing's slots: its nodes, and the marks of runs of nodes left out,
// in chain order, then the null mark. Each element that stands in a slot
// names it by its class (s0, s1, ...); the page's style places every slot,
// as many to a row as the width holds, from that index, the drawing's
// count of slots and the slot of a released node (pagina.css).

Lugar lugarDe(const Puntero& p) {
  return p.es == Puntero::Es::nodo ? Lugar(p.posicion) : std::nullopt;
}

// The nodes of two selections of the same chain, in chain order, each once.
std::vector<NodoVisto> unir(const std::vector<NodoVisto>& a,
                            const std::vector<NodoVisto>& b) {
  std::vector<NodoVisto> v;
  v.reserve(a.size() + b.size());
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() || j != b.end()) {
    if (j == b.end() || (i != a.end() && i->posicion < j->posicion)) {
      v.push_back(*i++);
    } else if (i == a.end() || j->posicion < i->posicion) {
      v.push_back(*j++);
    } else {
      v.push_back(*i++);
      ++j;
    }
  }
  return v;
}

// The slots of one drawing: its nodes and marks in chain order, then the
// null mark.
class Lamina {
 public:
  Lamina() = default;
  Lamina(std::vector<NodoVisto> dibujados, int largo)
      : nodos(std::move(dibujados)), largo(largo) {
    int siguiente = 1;  // the first place the next slot holds
    porNodos(
        nodos, largo,
        [&](const NodoVisto& n) {
          inicios.push_back(n.posicion);
          siguiente = n.posicion + 1;
        },
        [&](int cuantos) {
          inicios.push_back(siguiente);
          siguiente += cuantos;
        });
  }

  const std::vector<NodoVisto>& dibujados() const { return nodos; }
  int largoCadena() const { return largo; }
  // The slots of the nodes and the marks, the null mark's not counted.
  std::size_t huecos() const { return inicios.size(); }
  bool dibujado(int posicion) const {
    return nodoEn(nodos, posicion).has_value();
  }
  // The slot that holds place `posicion`: its node's, or that of the mark
  // of the run that holds it; one past the chain is the null mark's.
  std::size_t huecoEn(int posicion) const {
    if (posicion > largo || inicios.empty()) {
      return inicios.size();
    }
    const auto tras =
        std::upper_bound(inicios.begin(), inicios.end(), posicion);
    return static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, tras - inicios.begin() - 1));
  }

 private:
  std::vector<NodoVisto> nodos;
  std::vector<int> inicios;  // the first place each slot holds
  int largo = 0;
};

// Appends decimal n.
void numero(std::string& s, long long n) {
  char buf[24];
  const auto fin = std::to_chars(buf, buf + sizeof buf, n).ptr;
  s.append(buf, fin);
}

// Length of the valid UTF-8 sequence at the start of t, or 0 when it is not
// one or encodes a character a page may not hold (controls, surrogates,
// noncharacters).
std::size_t secuencia(std::string_view t) {
  const Punto p = decodificar(t);
  const char32_t c = p.codigo;
  const bool prohibido = (c < 0x20 && c != '\t' && c != '\n') ||
                         (c >= 0x7f && c <= 0x9f) ||
                         (c >= 0xfdd0 && c <= 0xfdef) || (c & 0xfffe) == 0xfffe;
  return prohibido ? 0 : p.bytes;
}

// Gives each slot a drawing may take its index, for the style that places
// it (--i), with one rule, so that what stands in a slot needs only its
// class. The rules stand in a style element of their own, which the live
// page replaces as its drawings grow.
void reglasDeHuecos(std::string& s, std::size_t huecos) {
  s += "<style id=\"huecos\" data-huecos=\"";
  numero(s, static_cast<long long>(huecos));
  s += "\">\n";
  for (std::size_t i = 0; i < huecos; ++i) {
    s += ".s";
    numero(s, static_cast<long long>(i));
    s += "{--i:";
    numero(s, static_cast<long long>(i));
    s += "}\n";
  }
  s += "</style>\n";
}

// The link of a slot to the next one, from `desde` units right of the
// slot's origin: the arrow to the next slot of the row, and the link bent
// down to the next row's first slot, whose stretches the style places and
// stretches for the slots to a row; the style shows the one that fits.
void enlace(std::string& s, std::string_view id, int desde) {
  s += "<g id=\"";
  s += id;
  s += "\"><path class=\"recta\" d=\"M";
  numero(s, desde);
  s += " 0H120\"/><g class=\"doblado\"><path d=\"M";
  numero(s, desde);
  s += " 0H110V50\"/><rect class=\"ida\" y=\"-.5\" width=\"1\" "
       "height=\"1\"/><rect class=\"bajada\" x=\"-.5\" width=\"1\" "
       "height=\"1\"/><path class=\"punta\" d=\"M0 0H16\"/></g></g>\n";
}

constexpr std::string_view kCabecera = R"~(<!DOCTYPE html>
<html xmlns="http://www.w3.org/1999/xhtml" lang="es" xml:lang="es">
<head>
<meta charset="utf-8"/>
<meta name="viewport" content="width=device-width, initial-scale=1"/>
<title>)~";

// Shared pieces of every drawing: the arrow heads, a node with its link to
// the next slot (#d-n; #d-e for a mark of nodes left out), the null mark,
// and the pointers of a walk: q above a node (#d-pqs, lower, above the node
// taken out), p, p1 and p2 below it, and the pointers that are null, beside
// raiz. Their colours come from the style, by class. Their ids, and only
// theirs, start with "d-", so that no id of the page around them (the live
// page's controls) can be one of theirs.
constexpr std::string_view kDefiniciones =
    R"~(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0" style="position:absolute" aria-hidden="true">
<defs>
<marker id="d-m" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7" orient="auto"><path d="M0 0L10 5L0 10z"/></marker>
<marker id="d-mc" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="5" markerHeight="5" orient="auto"><path d="M0 0L10 5L0 10z"/></marker>
<marker id="d-mq" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto"><path d="M0 0L10 5L0 10z"/></marker>
<marker id="d-mp" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto"><path d="M0 0L10 5L0 10z"/></marker>
<g id="d-caja"><rect class="ci" x="-34" y="-20" width="68" height="40"/><rect class="cc" x="34" y="-20" width="52" height="40"/><rect class="ce" x="86" y="-20" width="16" height="40"/><circle cx="94" r="3"/></g>
)~";
// Then the links of a node and of a mark, and the rest:
constexpr std::string_view kDefinicionesFin =
    R"~(<g id="d-n"><use href="#d-caja"/><use href="#d-enlace"/></g>
<g id="d-e" class="elididos"><rect x="-34" y="-20" width="136" height="40"/><use href="#d-enlace-e"/></g>
<g id="d-nulo" class="nulo"><rect x="-34" y="-20" width="46" height="40"/><line x1="-34" y1="20" x2="12" y2="-20"/></g>
<g id="d-raiz"><g class="raiz"><rect x="10" y="60" width="56" height="40"/><text x="38" y="80">raiz</text></g><path class="flecha" d="M66 80H88" marker-end="url(#d-m)"/></g>
<g id="d-pq" class="q"><path d="M26 -50V-24" marker-end="url(#d-mq)"/><text x="26" y="-62">q</text></g>
<g id="d-pqs" class="q"><path d="M26 -46V-24" marker-end="url(#d-mq)"/><text x="40" y="-32">q</text></g>
<g id="d-pp" class="p"><path d="M-6 64V24" marker-end="url(#d-mp)"/><text x="-6" y="76">p</text></g>
<g id="d-pp1" class="p"><path d="M-6 64V24" marker-end="url(#d-mp)"/><text x="-6" y="76">p1</text></g>
<g id="d-pp2" class="p"><path d="M-6 64V24" marker-end="url(#d-mp)"/><text x="-6" y="76">p2</text></g>
<text id="d-nq" class="qnulo" x="38" y="26">q = null</text>
<text id="d-np2" class="pnulo" x="4" y="118">p2 = null</text>
</defs>
</svg>
)~";

void definiciones(std::string& s) {
  s += kDefiniciones;
  // Where the link of a node, and of a mark of nodes left out, starts.
  enlace(s, "d-enlace", 94);
  enlace(s, "d-enlace-e", 102);
  s += kDefinicionesFin;
}

// What the drawing of the chain after a step shows besides the chain: what
// the step changed, and the stops of its walk from the change on.
struct Cambios {
  Orden orden = Orden::vacia;
  Lugar nuevo;
  Lugar subida;
  Lugar enlace;
  Lugar dado;
  Lugar qAntes;  // where q stood before, on the chain after
  std::optional<NodoVisto> quitado;
  bool conMarcos = false;  // stops stand on the drawing
  int enlazados = 0;       // cadena's nodes, all new
};

// A stop of the walk on the chain after the step, and the end of its item
// in the list of stops, written but for its pointers' slots.
struct Tras {
  Marco marco;
  int sigue = 0;     // the line that runs next, or 0
  bool dado = true;  // the node given has been returned
  std::string frase;
};

// A step written up to its first stop on the chain after it, which waits,
// with the drawing of that chain, for the next step.
struct Pendiente {
  std::size_t numero = 0;  // from 1
  std::vector<NodoVisto> cadena;
  int largo = 0;
  Lugar q;
  Cambios cambios;
  std::vector<Tras> tras;
  std::string medio;  // from the list of stops to the drawing
  std::string cola;   // what follows the drawing in the step's section
  // Whether its drawings are written, and what of them is written so far:
  // the text its noscript element holds.
  bool dibujado = true;
  std::string dibujos;
};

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
  PasoEscrito enPartes(const Paso& p, bool dibujos);
  std::string reglas() const;
  std::string codigoUsado();
  void vacia();

  // The text written so far, given up.
  std::string tomarTexto() { return std::exchange(s, {}); }

 private:
  void texto(std::string_view t) { escaparHtml(t, s); }
  void crudo(std::string_view t) { s += t; }
  template <class Entero>
  void num(Entero n) {
    numero(s, static_cast<long long>(n));
  }
  void lugar(Lugar en) {
    if (en) {
      num(*en);
    } else {
      crudo("null");
    }
  }
  void hueco(const char* clase, std::size_t i);
  void enHueco(std::size_t i);
  void dibujar(const Lamina& l, Lugar q, const Cambios* cambios,
               std::size_t numero);
  void tomar(Lamina l);
  void punteros(const Marco& m, const Lamina& l, Orden orden, Lugar cursor);
  void frase(const Marco& m, int sigue, bool dado, const Lamina& l, Orden orden,
             Lugar cursor, std::string_view texto);
  void seccion(const Paso& p, bool dibujos);
  void dibujosAntes(const Paso& p, Pendiente& e);
  Lamina acabarDibujos(Pendiente& e, const Paso* siguiente);
  void acabarPendiente(const Paso* siguiente);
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
  std::array<bool, static_cast<std::size_t>(Orden::cadena) + 1> usadas{};
  std::size_t pasos = 0;
  std::optional<Pendiente> pendiente;
  Lamina previa;  // the drawing of the chain the next step starts on
  std::size_t masHuecos = 0;  // the slots of the widest drawing
  // Of PaginaEnPartes: the slots of the last step's drawing as a page
  // ending at it draws it, which the next step may widen.
  std::size_t huecosUltimo = 0;
  // The id of the title of the drawing being written when it stands on its
  // own, off any page; empty in a page.
  std::string_view aparte;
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
      "</span></p>"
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

// A group in slot `i`.
void Pagina::Escritor::hueco(const char* clase, std::size_t i) {
  crudo("<g class=\"");
  crudo(clase);
  enHueco(i);
  crudo(">");
}

// Ends the class attribute of what stands in slot `i` with the slot's class;
// in a drawing standing on its own, which no slot rules place, the slot's
// index follows in a style attribute of its own, as its rule gives it.
void Pagina::Escritor::enHueco(std::size_t i) {
  crudo(aparte.empty() ? " s" : "\" style=\"--i:");
  num(i);
  crudo("\"");
}

// The pointers of one stop of a walk on drawing `l`, as the attribute
// data-p of its item: each a shared piece and the slot it stands in, which
// the script makes into the group of pointers it shows while the stop is
// on show. "d-pp:3" is p (the piece #d-pp) on slot 3, "d-pp:9:fin" p on
// the null mark in slot 9, "d-pp:suelto" p on the node taken out and not
// yet freed, under it in its band, "d-pqs:suelto" q on it, above it;
// ":liberado" in place of ":suelto" once it is freed; "d-nq" and "d-np2"
// say q and p2 are null. In exiOrden it gives the cursor q too, at
// `cursor`. A pointer on a node the drawing leaves out is not drawn: the
// stop's text still says where it stands.
void Pagina::Escritor::punteros(const Marco& m, const Lamina& l, Orden orden,
                                Lugar cursor) {
  using Es = Puntero::Es;
  const bool exi = orden == Orden::exiOrden;
  const char* p = exi ? "d-pp1:" : "d-pp:";
  crudo(" data-p=\"");
  if (m.p.es == Es::nodo) {
    if (l.dibujado(m.p.posicion)) {
      crudo(p);
      num(l.huecoEn(m.p.posicion));
      crudo(" ");
    }
  } else if (m.p.es == Es::nulo) {
    crudo(p);
    num(l.huecoEn(l.largoCadena() + 1));
    crudo(":fin ");
  } else if (m.p.es == Es::suelto) {
    crudo("d-pp:suelto ");
  } else if (m.p.es == Es::liberado) {
    crudo("d-pp:liberado ");
  }
  if (exi && m.q.es == Es::nodo) {
    if (l.dibujado(m.q.posicion)) {
      crudo("d-pp2:");
      num(l.huecoEn(m.q.posicion));
      crudo(" ");
    }
  } else if (exi && m.q.es == Es::nulo) {
    crudo("d-np2 ");
  }
  const Lugar q = exi ? cursor : lugarDe(m.q);
  if (q) {
    if (l.dibujado(*q)) {
      crudo("d-pq:");
      num(l.huecoEn(*q));
    }
  } else if (exi || m.q.es == Es::nulo) {
    crudo("d-nq");
  } else if (m.q.es == Es::suelto) {
    crudo("d-pqs:suelto");
  } else if (m.q.es == Es::liberado) {
    crudo("d-pqs:liberado");
  }
  if (s.back() == ' ') {
    s.pop_back();
  }
  crudo("\"");
}

// The item of a stop in the list of a walk's stops: the line of lista.h
// that has just run and the line `sigue` that runs next (none when 0), the
// pointers once the line has run, `m`, on drawing `l`, and `texto`, what it
// says. A stop on the chain after the step made before the node given is
// returned (not `dado`) says so, for the drawing to leave its mark out. Its
// number in the walk follows from its place in the list and the marks of
// stops left out.
void Pagina::Escritor::frase(const Marco& m, int sigue, bool dado,
                             const Lamina& l, Orden orden, Lugar cursor,
                             std::string_view texto) {
  crudo("<li data-linea=\"");
  num(lineaDe(m.sentencia));
  if (sigue > 0) {
    crudo("\" data-sigue=\"");
    num(sigue);
  }
  if (m.despues && !dado) {
    crudo("\" data-sin-dado=\"");
  }
  crudo(m.despues ? "\" class=\"tras\"" : "\"");
  punteros(m, l, orden, cursor);
  crudo(">");
  crudo(texto);
  crudo("</li>\n");
}

// Draws a chain: raiz, the nodes and the marks of nodes left out, the null
// mark and q; for the chain after a step, what the step changed, in class
// "efecto", which the script leaves out where the same chain stands before
// the next step, and room under the chain for the pointers of the stops on
// it. The drawing is then the one the next step's walk stands on.
void Pagina::Escritor::dibujar(const Lamina& l, Lugar q, const Cambios* cambios,
                               std::size_t numero) {
  const int largo = l.largoCadena();
  const std::size_t huecos = l.huecos();
  const bool conMarcos = cambios != nullptr && cambios->conMarcos;
  const std::optional<NodoVisto> quitado =
      cambios != nullptr ? cambios->quitado : std::nullopt;
  // What the style lays the drawing out from: its slots, the slot of a
  // released node, and whether the pointers of a walk's stops stand under
  // the chain (room for them).
  crudo("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"");
  crudo(cambios != nullptr ? "cadena despues" : "cadena inicial");
  crudo(conMarcos ? " con-paradas\" style=\"--n:" : "\" style=\"--n:");
  num(huecos);
  if (quitado) {
    crudo(";--hueco-quitado:");
    num(l.huecoEn(quitado->posicion));
  }
  const auto titulo = [&] {
    if (aparte.empty()) {
      crudo("d");
      num(numero);
    } else {
      crudo(aparte);
    }
  };
  crudo("\" role=\"img\" aria-labelledby=\"");
  titulo();
  crudo("\"><title id=\"");
  titulo();
  crudo("\">");
  if (largo == 0) {
    crudo("raiz apunta a null: la lista está vacía");
  } else {
    crudo("Cadena de ");
    num(largo);
    crudo(largo == 1 ? " nodo" : " nodos");
    if (l.dibujados().size() < static_cast<std::size_t>(largo)) {
      crudo(", se dibujan ");
      num(l.dibujados().size());
    }
  }
  if (!q) {
    crudo("; q = null");
  } else {
    crudo("; q en el ");
    crudo(ordinal(*q));
    crudo(" nodo");
  }
  crudo("</title>\n<use href=\"#d-raiz\"/>");
  if (cambios != nullptr && cambios->enlace == 0) {
    crudo(
        "<g class=\"efecto\"><path class=\"cambio\" d=\"M66 80H88\" "
        "marker-end=\"url(#d-mc)\"/><text class=\"rotulo cambio\" x=\"77\" "
        "y=\"48\">cambia</text></g>");
  }
  crudo("\n");

  std::size_t i = 0;  // the next slot
  porNodos(
      l.dibujados(), largo,
      [&](const NodoVisto& n) {
        const char* clase = "n";
        const char* marca = nullptr;
        if (cambios == nullptr) {
          // the chain as it stands, before any step
        } else if (n.posicion == cambios->nuevo ||
                   n.posicion <= cambios->enlazados) {
          clase = "n nuevo";
          marca = "nuevo";
        } else if (n.posicion == cambios->subida) {
          clase = "n subida";
          marca = "cuenta +1";
        } else if (n.posicion == cambios->dado) {
          clase = "n dado";
          marca = "devuelto";
        }
        hueco(clase, i);
        crudo("<use href=\"#d-n\"/><text>");
        num(n.info);
        crudo("</text><text>");
        num(n.cuenta);
        crudo("</text>");
        if (marca != nullptr) {
          crudo("<text class=\"marca efecto\" x=\"26\" y=\"34\">");
          crudo(marca);
          crudo("</text>");
        }
        crudo("</g>\n");
        ++i;
      },
      [&](int cuantos) {
        hueco("elididos", i);
        crudo("<use href=\"#d-e\"/>");
        crudo("<text x=\"36\">");
        crudo(marcaElididos(cuantos));
        crudo("</text></g>\n");
        ++i;
      });
  hueco("nulo", i);
  crudo(
      "<use href=\"#d-nulo\"/>"
      "<text x=\"-8\" y=\"-30\" class=\"rotulo\">null</text></g>\n");

  // q, where the step left it.
  if (!q) {
    crudo("<text class=\"qnulo\" x=\"38\" y=\"26\">q = null</text>\n");
  } else if (l.dibujado(*q)) {
    crudo("<use class=\"q");
    enHueco(l.huecoEn(*q));
    crudo(" href=\"#d-pq\"/>\n");
  }
  if (cambios != nullptr) {
    // The rewired link of a node, drawn over its plain arrow.
    if (cambios->enlace > 0 && l.dibujado(*cambios->enlace)) {
      hueco("enlace efecto", l.huecoEn(*cambios->enlace));
      crudo(
          "<use href=\"#d-enlace\"/>"
          "<text class=\"rotulo cambio\" x=\"106\" y=\"-30\">cambia</text>"
          "</g>\n");
    }
    // Where q stood, faintly, when it moved off a node that is still there.
    if (cambios->qAntes && cambios->qAntes != q &&
        l.dibujado(*cambios->qAntes)) {
      hueco("qantes efecto", l.huecoEn(*cambios->qAntes));
      crudo(
          "<path d=\"M26 -50V-24\" marker-end=\"url(#d-mq)\"/>"
          "<text x=\"26\" y=\"-62\">q antes</text></g>\n");
    }
    // The released node, struck through, in a band under the row of the
    // slot it stood in, under that slot. A stop between its unlink and its
    // release draws it whole instead (the style, by the class sin-liberar
    // of the drawing), with the link it still holds: up to the node now in
    // its slot, right above it, or null.
    if (quitado) {
      crudo(
          "<g class=\"banda efecto\"><text class=\"rotulo quitado\" "
          "x=\"38\">quitado</text><g class=\"quitado\" data-hueco=\"");
      num(l.huecoEn(quitado->posicion));
      crudo(
          "\"><rect x=\"-34\" y=\"-20\" width=\"68\" height=\"40\"/>"
          "<rect x=\"34\" y=\"-20\" width=\"52\" height=\"40\"/>"
          "<rect x=\"86\" y=\"-20\" width=\"16\" height=\"40\"/><text>");
      num(quitado->info);
      crudo("</text><text x=\"60\">");
      num(quitado->cuenta);
      crudo(
          "</text><g class=\"tachado\"><line x1=\"-38\" y1=\"-24\" x2=\"106\" "
          "y2=\"24\"/><line x1=\"-38\" y1=\"24\" x2=\"106\" y2=\"-24\"/></g>");
      crudo(quitado->posicion <= largo
                ? "<g class=\"prox-suelto\"><circle cx=\"94\" r=\"3\"/>"
                  "<path d=\"M94 0H116V-40H64V-64\" marker-end=\"url(#d-m)\"/>"
                  "</g></g>"
                : "<g class=\"prox-suelto\"><line x1=\"86\" y1=\"20\" "
                  "x2=\"102\" y2=\"-20\"/></g></g>");
      // Its place in words, on two lines under it, clear of the arrow of
      // a pointer on it: after the arrow in the first column (whose left
      // holds the band's name), else ending before it; freed, or not yet.
      // All are written; the style shows the one for the column the node
      // stands in and for the moment on show.
      for (const char* clase : {"aparte", "aparte izquierda"}) {
        for (const char* estado : {"liberado", "sin-liberar"}) {
          crudo("<text class=\"rotulo quitado ");
          crudo(clase);
          crudo(" ");
          crudo(estado);
          crudo("\" y=\"36\"><tspan x=\"0\">era el ");
          crudo(ordinal(quitado->posicion));
          crudo(" nodo, </tspan><tspan x=\"0\" dy=\"15\">");
          crudo(estado[0] == 'l' ? "ya liberado" : "aún sin liberar");
          crudo("</tspan></text>");
        }
      }
      crudo("</g>\n");
    }
  }
  crudo("</svg>\n");
}

// The drawing of the empty list, with no q, standing on its own.
void Pagina::Escritor::vacia() {
  aparte = "vacia-d";
  dibujar(Lamina(), std::nullopt, nullptr, 0);
  aparte = {};
}

// Makes `l`, a drawing of the page, the one the next step's walk stands on.
void Pagina::Escritor::tomar(Lamina l) {
  masHuecos = std::max(masHuecos, l.huecos() + 1);  // and the null mark's
  previa = std::move(l);
}

// Ends the drawings of step `e`, when they are drawn: its stops on the
// chain after it and the drawing of that chain, with the nodes the walk of
// `siguiente`, the next step, names on it. Gives that drawing.
Lamina Pagina::Escritor::acabarDibujos(Pendiente& e, const Paso* siguiente) {
  const bool misma = siguiente != nullptr && siguiente->largoAntes == e.largo;
  Lamina l(misma ? unir(e.cadena, siguiente->antes) : std::move(e.cadena),
           e.largo);
  if (e.dibujado) {
    std::swap(s, e.dibujos);
    for (const Tras& t : e.tras) {
      frase(t.marco, t.sigue, t.dado, l, e.cambios.orden, e.q, t.frase);
    }
    crudo(e.medio);
    dibujar(l, e.q, &e.cambios, e.numero);
    std::swap(s, e.dibujos);
  }
  return l;
}

// Ends the step that waits, in the page's text.
void Pagina::Escritor::acabarPendiente(const Paso* siguiente) {
  Pendiente& e = *pendiente;
  tomar(acabarDibujos(e, siguiente));
  crudo(e.dibujos);
  crudo(e.cola);
  pendiente.reset();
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
  if (pendiente) {
    acabarPendiente(&p);
  }
  seccion(p, true);
  cortar();
}

void Pagina::Escritor::seccion(const Paso& p, bool dibujos) {
  const std::size_t n = ++pasos;
  const Orden orden = p.operacion.orden;
  usadas[static_cast<std::size_t>(orden)] = true;
  indice += "<li><a href=\"#paso-";
  numero(indice, static_cast<long long>(n));
  indice += "\">";
  numero(indice, static_cast<long long>(n));
  indice += ". ";
  escaparHtml(operacionEscrita(p.operacion), indice);
  indice += "</a></li>\n";

  crudo("<section class=\"paso\" id=\"paso-");
  num(n);
  crudo("\" aria-labelledby=\"t");
  num(n);
  crudo("\" data-orden=\"");
  crudo(nombreOrden(orden));
  crudo("\"");
  // What the learner is asked to predict, as places on the chain before
  // the step, where the learner answers; none when that node is not drawn.
  // cadena only sets the exercise up: it is asked about when its caption
  // asks.
  const bool pregunta = p.comentario.find('?') != std::string::npos;
  const Lugar q = p.qDespuesAntes;
  if ((orden != Orden::cadena || pregunta) &&
      (!p.posicionQ || (q && previa.dibujado(*q)))) {
    crudo(" data-prever-q=\"");
    lugar(q);
    crudo("\"");
  }
  if (p.vueltas > 0) {
    crudo(" data-prever-vueltas=\"");
    num(p.vueltas);
    crudo("\"");
  }
  if (orden == Orden::exiOrden) {
    crudo(p.existia == TRUE ? " data-prever-resultado=\"TRUE\""
                            : " data-prever-resultado=\"FALSE\"");
  }
  const Lugar dado = p.dado ? Lugar(p.dado->posicion) : std::nullopt;
  if ((orden == Orden::loEncuentro || orden == Orden::loBorramos) &&
      (!dado || previa.dibujado(*dado))) {
    // The node given was there before, at the same place.
    crudo(" data-prever-dado=\"");
    lugar(dado);
    crudo("\"");
  }
  crudo(">\n");
  if (!p.comentario.empty()) {
    // A caption that asks is part of the question, and stays on show while
    // Predecir asks; any other may tell the answer.
    crudo(pregunta ? "<p class=\"comentario pregunta\">"
                   : "<p class=\"comentario\">");
    texto(p.comentario);
    crudo("</p>\n");
  }
  crudo("<h2 id=\"t");
  num(n);
  crudo("\">Paso ");
  num(n);
  crudo(": <code class=\"operacion\">");
  texto(operacionEscrita(p.operacion));
  crudo("</code></h2>\n<p><span class=\"etiqueta\">Línea ");
  num(p.numero);
  crudo(":</span> <code class=\"linea\">");
  texto(p.texto);
  // What the step did, its list of stops and its drawings stand in a
  // noscript element: a page opened with its script holds them as text,
  // which the script puts in when the step is shown, so that the steps not
  // on show cost little to open; without a script they are shown as they
  // are.
  crudo("</code></p>\n<noscript class=\"dibujos\">");
  Pendiente e;
  e.numero = n;
  e.cadena = p.cadena;
  e.largo = p.largo;
  e.q = p.posicionQ;
  e.cambios = {orden,           p.nuevo,   p.subida, p.enlace,   dado,
               p.qAntesDespues, p.quitado, false,    p.enlazados};
  e.dibujado = dibujos;
  if (dibujos) {
    std::swap(s, e.dibujos);
    dibujosAntes(p, e);
    std::swap(s, e.dibujos);
  } else if (n == 1) {
    tomar(Lamina(p.antes, p.largoAntes));
  }
  e.medio +=
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cadena antes\" "
      "role=\"img\"></svg>\n";
  e.cola = "</noscript>\n";
  if (orden == Orden::imprimir) {
    e.cola += "<pre class=\"impreso\">";
    escaparHtml(p.impreso, e.cola);
    e.cola += "</pre>\n";
  }
  e.cola += "</section>\n";
  pendiente = std::move(e);
}

// Writes what a step did and the start of its drawings, up to its stops on
// the chain after it, which wait for the next step with `e`.
void Pagina::Escritor::dibujosAntes(const Paso& p, Pendiente& e) {
  const std::size_t n = e.numero;
  const Orden orden = p.operacion.orden;
  crudo("\n<div class=\"despues\">");
  if (orden != Orden::insPrimero && orden != Orden::insUltimo &&
      orden != Orden::imprimir && orden != Orden::cadena) {
    crudo(
        "<p><span class=\"etiqueta\">Resultado:</span> "
        "<strong class=\"resultado\">");
    texto(resultadoEscrito(p));
    crudo("</strong></p>\n");
  }
  crudo("<p><span class=\"etiqueta\">Cambia:</span> <span class=\"cambios\">");
  texto(cambiosEscritos(p));
  crudo(
      "</span></p>\n<p><span class=\"etiqueta\">Cursor:</span> "
      "<span class=\"cursor\">");
  texto(cursorEscrito(p));
  crudo("</span></p></div>\n");
  if (n == 1) {
    // The chain the first step starts on, which the script shows as the
    // chain before it, and hides otherwise.
    Lamina inicial(p.antes, p.largoAntes);
    dibujar(inicial, p.posicionQAntes, nullptr, 0);
    tomar(std::move(inicial));
  }

  // The chain before the step is the drawing of the step before, which the
  // script puts in the empty drawing here, with the pointers of the stops
  // on it.
  //
  // The walk, stop by stop: each a line of lista.h, with its pointers. The
  // stops on the chain before stand on the drawing of the step before; the
  // rest, from the change on, on this step's drawing, which waits for the
  // next step, and so do they.
  //
  // A stop shows the moment after its line has run: the pointers then, on
  // the chain they stand on then.
  if (const std::size_t paradas = paradasDe(p); paradas > 0) {
    const std::size_t cuantos = p.recorrido.size();
    const int lejos = p.lejos;
    crudo("<ol class=\"marcos\" aria-label=\"Recorrido\" data-marcos=\"");
    num(paradas);
    crudo("\">\n");
    int fuera = 0;  // stops left out since the last one listed
    const auto marcaFuera = [&] {
      if (fuera > 0) {
        crudo("<li class=\"elididas\">");
        texto(marcaElididos(fuera, "parada", "paradas"));
        crudo("</li>\n");
        fuera = 0;
      }
    };
    std::string dicho;
    bool devuelto = false;  // loBorramos has returned the node it gives
    // The stops the step did not keep, which it keeps only when the page
    // lists none of them, and the stop before each run.
    const std::vector<Paso::Omitidas>& omitidas = p.omitidas;
    std::size_t salto = 0;  // the next run
    for (std::size_t k = 0; k < cuantos; ++k) {
      if (salto < omitidas.size() && omitidas[salto].antes == k) {
        fuera += omitidas[salto].cuantas;
        ++salto;
      }
      if (salto < omitidas.size() && omitidas[salto].antes == k + 1) {
        ++fuera;
        continue;
      }
      const Marco m = trasLinea(p, k);
      devuelto = devuelto || p.recorrido[k].sentencia == Sentencia::borVuelveQ;
      const int sigue =
          k + 1 < cuantos ? lineaDe(p.recorrido[k + 1].sentencia) : 0;
      const int en = m.p.posicion;
      // A stop is listed when each of its pointers on a node stands on one
      // drawn: q (p2) one node behind p may still be in a run left out.
      const auto sinDibujar = [this](const Puntero& x) {
        return x.es == Puntero::Es::nodo && !previa.dibujado(x.posicion);
      };
      if (!m.despues &&
          ((m.p.es == Puntero::Es::nodo && lejos > kParadasEntero &&
            en > kParadasALaVista && en <= lejos - kParadasALaVista) ||
           sinDibujar(m.p) || sinDibujar(m.q))) {
        ++fuera;
        continue;
      }
      marcaFuera();
      dicho = "Línea ";
      numero(dicho, lineaDe(m.sentencia));
      dicho += " ejecutada: ";
      escaparHtml(paradaEscrita(p, k), dicho);
      // Of the walks that give a node, only loBorramos's stands on the
      // chain after it before it returns.
      const bool yaDado =
          devuelto || orden != Orden::loBorramos || !p.dado.has_value();
      if (m.despues) {
        e.tras.push_back({m, sigue, yaDado, dicho});
      } else {
        frase(m, sigue, yaDado, previa, orden, p.posicionQAntes, dicho);
      }
    }
    marcaFuera();
    e.cambios.conMarcos = !e.tras.empty();
    e.medio = "</ol>\n";
  }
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
  for (std::size_t i = 0; i < usadas.size(); ++i) {
    if (!usadas[i]) {
      continue;
    }
    const Orden orden = static_cast<Orden>(i);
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
  if (pendiente) {
    acabarPendiente(nullptr);
  }
  if (pasos == 0) {
    crudo(kSinPasos);
  }
  pieAntes();
  salida(std::string_view(cabeza));
  std::string reglas;
  reglasDeHuecos(reglas, masHuecos);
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

// A step for PaginaEnPartes: the last step's drawings end as terminar
// would end them, on a copy, so that the next step can still end them.
PasoEscrito Pagina::Escritor::enPartes(const Paso& p, bool dibujos) {
  PasoEscrito r;
  if (pendiente) {
    tomar(acabarDibujos(*pendiente, &p));
    r.previo = std::move(pendiente->dibujos);
    pendiente.reset();
  }
  seccion(p, dibujos);
  r.seccion = tomarTexto() + pendiente->cola;
  r.entrada = std::exchange(indice, {});
  Pendiente copia = *pendiente;
  huecosUltimo = acabarDibujos(copia, nullptr).huecos() + 1;
  r.dibujos = std::move(copia.dibujos);
  return r;
}

std::string Pagina::Escritor::reglas() const {
  std::string r;
  reglasDeHuecos(r, std::max(masHuecos, huecosUltimo));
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

namespace {

// The bytes escaparHtml writes as they are, with no look at the bytes
// around them: printable ASCII but the five it escapes, tab and newline.
constexpr std::array<bool, 256> kLlano = [] {
  std::array<bool, 256> llano{};
  for (int c = 0x20; c < 0x7f; ++c) {
    llano[static_cast<std::size_t>(c)] = true;
  }
  for (const char c : {
           '&',
           '<',
           '>',
           '"',
           '\'',
       }) {
    llano[static_cast<unsigned char>(c)] = false;
  }
  llano['\t'] = true;
  llano['\n'] = true;
  return llano;
}();

}  // namespace

void escaparHtml(std::string_view texto, std::string& salida) {
  std::size_t i = 0;
  while (i < texto.size()) {
    // A run of the bytes that stand as they are, in one piece.
    std::size_t tras = i;
    while (tras < texto.size() &&
           kLlano[static_cast<unsigned char>(texto[tras])]) {
      ++tras;
    }
    salida.append(texto.data() + i, tras - i);
    i = tras;
    if (i == texto.size()) {
      break;
    }
    const char c = texto[i];
    switch (c) {
      case '&':
        salida += "&amp;";
        ++i;
        continue;
      case '<':
        salida += "&lt;";
        ++i;
        continue;
      case '>':
        salida += "&gt;";
        ++i;
        continue;
      case '"':
        salida += "&quot;";
        ++i;
        continue;
      case '\'':
        salida += "&#39;";
        ++i;
        continue;
      default:
        break;
    }
    const std::size_t largo = secuencia(texto.substr(i));
    if (largo == 0) {
      salida += "\xEF\xBF\xBD";  // U+FFFD, the replacement character
      ++i;
    } else {
      salida.append(texto.substr(i, largo));
      i += largo;
    }
  }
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
  Pagina::Escritor e;
  e.vacia();
  std::string s = e.tomarTexto();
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
