#include "vista_html.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "escritura.h"
#include "frases.h"
#include "pagina_recursos.h"
#include "utf8.h"

namespace {

// The drawing, in SVG user units. Nodes, and the marks of runs of nodes left
// out, stand in slots, kPorFila to a row; the null mark stands right after
// the last one, on the same row: each row leaves room for it after its last
// slot. The page's script lays the slots out again, as many to a row as the
// window holds, from the measures the page gives it (kX0 to kBandaPunteros).
constexpr int kPorFila = 8;
constexpr int kX0 = 90;             // left edge of the first slot of a row
constexpr int kHueco = 156;         // from one slot to the next
constexpr int kFila = 130;          // from one row to the next
constexpr int kY0 = 80;             // mid-height of the first row
constexpr int kBandaQuitado = 100;  // height of the band of a released node
constexpr int kBandaPunteros = 44;  // below a chain, for p, p1 and p2
// A slot's origin is the centre of its node's value, where the value's text
// stands without coordinates of its own.
constexpr int kCentro = 34;
// Right of the origin of the column past a row's last slot: the null mark
// that may stand there, and a margin.
constexpr int kMargen = 24;

// Rows taken by `huecos` slots, the null mark beside the last one.
int filas(std::size_t huecos) {
  return std::max(1, static_cast<int>((huecos + kPorFila - 1) / kPorFila));
}

// Whether slot `i` of `huecos` ends its row with a link bent down to the
// next row: the last slot links to the null mark beside it.
bool finDeFila(std::size_t i, std::size_t huecos) {
  return i % kPorFila == kPorFila - 1 && i + 1 < huecos;
}

// The origin of column `c` of a row.
int columna(std::size_t c) {
  return kX0 + kCentro + static_cast<int>(c) * kHueco;
}

// The width of a drawing `columnas` slots wide, the null mark included.
int anchoDe(std::size_t columnas) { return columna(columnas) + kMargen; }

// Runs of nodes left out of a drawn chain of `largo` nodes: before the
// first node drawn, between two drawn nodes whose positions jump, and after
// the last one.
std::size_t tramosElididos(const std::vector<NodoVisto>& nodos, int largo) {
  std::size_t tramos = 0;
  int anterior = 0;
  for (const NodoVisto& n : nodos) {
    tramos += n.posicion > anterior + 1 ? 1 : 0;
    anterior = n.posicion;
  }
  return tramos + (largo > anterior ? 1 : 0);
}

// Whether the step kept the chain before it: its length must be the one
// after, less the node linked in, plus the one released.
bool conAntes(const Paso& p) {
  const int largo = p.largo - (p.nuevo ? 1 : 0) + (p.quitado ? 1 : 0);
  return p.largoAntes == largo && (largo == 0 || !p.antes.empty());
}

// The place on the chain before the step of the node that stands at
// `despues` after it, for a node that was there before.
Lugar lugarAntes(const Paso& p, Lugar despues) {
  if (!despues) {
    return std::nullopt;
  }
  for (const int b : {*despues - 1, *despues, *despues + 1}) {
    if (b >= 1 && b <= p.largoAntes && despuesDelPaso(p, b) == despues) {
      return b;
    }
  }
  return std::nullopt;
}

// Whether `en` is a node drawn among `nodos`.
bool dibujado(const std::vector<NodoVisto>& nodos, int en) {
  return nodoEn(nodos, en).has_value();
}

// Whether frame `m` is drawn: its first pointer is null or on a node drawn
// in the chain before the step.
Lugar lugarDe(const Puntero& p) {
  return p.es == Puntero::Es::nodo ? Lugar(p.posicion) : std::nullopt;
}

bool marcoDibujado(const Paso& p, const Marco& m) {
  return !lugarDe(m.p) || dibujado(p.antes, *lugarDe(m.p));
}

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

// A slot's rule: `selector` placed at column `c` of row `fila`.
void regla(std::string& s, std::string_view selector, std::size_t c,
           std::size_t fila) {
  s += selector;
  s += "{transform:translate(";
  numero(s, columna(c));
  s += "px,";
  numero(s, kY0 + static_cast<long long>(fila) * kFila);
  s += "px)}\n";
}

// Positions every slot used in the page with one CSS rule, so that each
// node in the drawings needs only its slot's class; the null mark, and a
// pointer on it (class "fin"), in a slot that would start a row stands at
// the end of the row before instead. The rules stand in a style element of
// their own, which the page's script rewrites, with the measures it needs.
void reglasDeHuecos(std::string& s, std::size_t huecos) {
  s += "<style id=\"huecos\" data-huecos=\"";
  numero(s, static_cast<long long>(huecos));
  s += "\" data-medidas=\"";
  for (const int m : {kX0, kCentro, kHueco, kFila, kY0, kMargen, kBandaQuitado,
                      kBandaPunteros}) {
    numero(s, m);
    s += m == kBandaPunteros ? "\">\n" : " ";
  }
  std::string selector;
  for (std::size_t i = 0; i < huecos; ++i) {
    selector = ".s";
    numero(selector, static_cast<long long>(i));
    regla(s, selector, i % kPorFila, i / kPorFila);
    if (i > 0 && i % kPorFila == 0) {
      const std::string n = selector.substr(1);
      regla(s, ".nulo." + n + ",.fin." + n, kPorFila, i / kPorFila - 1);
    }
  }
  s += "</style>\n";
}

// The link of slot `desde` units right of its origin to the next slot: on
// the same row, or, at the end of a row, bent down to the next row's first
// slot, passing between raiz and the first column.
void enlaceDe(std::string& s, int desde, bool fin) {
  s += "M";
  numero(s, desde);
  s += " 0H";
  if (!fin) {
    numero(s, kHueco - kCentro - 2);
    return;
  }
  const int x = columna(kPorFila - 1);
  s += "110V50H";
  numero(s, kX0 - 18 - x);
  s += "V";
  numero(s, kFila);
  s += "H";
  numero(s, kX0 - 2 - x);
}

constexpr std::string_view kCabecera = R"~(<!DOCTYPE html>
<html xmlns="http://www.w3.org/1999/xhtml" lang="es" xml:lang="es">
<head>
<meta charset="utf-8"/>
<meta name="viewport" content="width=device-width, initial-scale=1"/>
<title>)~";

// Shared pieces of every drawing: the arrow heads, a node with its link to
// the next slot of the row, the same node at the end of a row with its link
// bent down to the first slot of the next row, the null mark, and the
// pointers of a walk: q above a node, p, p1 and p2 below it, and the
// pointers that are null, beside raiz. Their colours come from the style,
// by class.
constexpr std::string_view kDefiniciones =
    R"~(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0" style="position:absolute" aria-hidden="true">
<defs>
<marker id="m" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7" orient="auto"><path d="M0 0L10 5L0 10z"/></marker>
<marker id="mc" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="5" markerHeight="5" orient="auto"><path d="M0 0L10 5L0 10z"/></marker>
<marker id="mq" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto"><path d="M0 0L10 5L0 10z"/></marker>
<marker id="mp" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto"><path d="M0 0L10 5L0 10z"/></marker>
<g id="caja"><rect class="ci" x="-34" y="-20" width="68" height="40"/><rect class="cc" x="34" y="-20" width="52" height="40"/><rect class="ce" x="86" y="-20" width="16" height="40"/><circle cx="94" r="3"/></g>
<g id="n"><use href="#caja"/><path class="flecha" d=")~";
// Then the link of #n, and on to that of #f:
constexpr std::string_view kDefinicionesF =
    R"~(" marker-end="url(#m)"/></g>
<g id="f"><use href="#caja"/><path class="flecha" d=")~";
constexpr std::string_view kDefinicionesE =
    R"~(" marker-end="url(#m)"/></g>
<g id="e" class="elididos"><rect x="-34" y="-20" width="136" height="40"/><path class="flecha" d=")~";
constexpr std::string_view kDefinicionesEf =
    R"~(" marker-end="url(#m)"/></g>
<g id="ef" class="elididos"><rect x="-34" y="-20" width="136" height="40"/><path class="flecha" d=")~";
constexpr std::string_view kDefinicionesFin =
    R"~(" marker-end="url(#m)"/></g>
<g id="nulo" class="nulo"><rect x="-34" y="-20" width="46" height="40"/><line x1="-34" y1="20" x2="12" y2="-20"/></g>
<g id="pq" class="q"><path d="M26 -50V-24" marker-end="url(#mq)"/><text x="26" y="-62">q</text></g>
<g id="pp" class="p"><path d="M-6 64V24" marker-end="url(#mp)"/><text x="-6" y="76">p</text></g>
<g id="pp1" class="p"><path d="M-6 64V24" marker-end="url(#mp)"/><text x="-6" y="76">p1</text></g>
<g id="pp2" class="p"><path d="M-6 64V24" marker-end="url(#mp)"/><text x="-6" y="76">p2</text></g>
<text id="nq" class="qnulo" x="38" y="26">q = null</text>
<text id="np2" class="pnulo" x="38" y="126">p2 = null</text>
</defs>
</svg>
)~";

// Where the link of a node, and of a mark of nodes left out, starts.
constexpr int kEnlaceNodo = 94;
constexpr int kEnlaceElididos = 102;

void definiciones(std::string& s) {
  s += kDefiniciones;
  enlaceDe(s, kEnlaceNodo, false);
  s += kDefinicionesF;
  enlaceDe(s, kEnlaceNodo, true);
  s += kDefinicionesE;
  enlaceDe(s, kEnlaceElididos, false);
  s += kDefinicionesEf;
  enlaceDe(s, kEnlaceElididos, true);
  s += kDefinicionesFin;
}

// One drawing of a chain: the nodes drawn of its `largo`, and where q
// stands. A drawing of the chain before a step marks no change, names each
// node's place for the learner's clicks, and leaves room below the chain
// for the walk's pointers.
struct Dibujo {
  const std::vector<NodoVisto>& nodos;
  int largo;
  Lugar q;
  bool antes;
};

// Appends the page, piece by piece, to a string its caller owns; it reads
// the steps it is given and keeps none of them.
class Pagina {
 public:
  explicit Pagina(std::string& salida) : s(salida) {}

  void texto(std::string_view t) { escaparHtml(t, s); }
  void crudo(std::string_view t) { s += t; }
  void num(long long n) { numero(s, n); }
  void lugar(Lugar en) {
    if (en) {
      num(*en);
    } else {
      crudo("null");
    }
  }

  // The operation as the text trace names it.
  void operacion(const Operacion& op) { texto(operacionEscrita(op)); }

  void paso(const Paso& p, std::size_t indice, std::size_t total);

 private:
  void cadena(const Paso& p, const Dibujo& d, std::size_t indice);
  void antes(const Paso& p, std::size_t indice);
  void despues(const Paso& p, std::size_t indice);
  void hueco(const char* clase, std::size_t i);
  void usar(const char* id, std::optional<std::size_t> en, bool fin = false);

  // The slot a place of the chain drawn last stands in: its node's, or that
  // of the mark of the run that holds it; one past the chain is the null
  // mark's.
  std::size_t huecoEn(int posicion) const {
    const auto tras =
        std::upper_bound(inicios.begin(), inicios.end(), posicion);
    return posicion > largoDibujado
               ? inicios.size()
               : static_cast<std::size_t>(tras - inicios.begin()) - 1;
  }
  // The column of the chain drawn last under which the node `p` released
  // stands: that of the slot it stood in, or of the last slot when the null
  // mark that took its place stands beside that slot.
  std::size_t columnaQuitado(const Paso& p) const {
    const std::size_t h = huecoEn(p.quitado->posicion);
    return h > 0 && h == inicios.size() && h % kPorFila == 0 ? kPorFila - 1
                                                             : h % kPorFila;
  }
  // The slot of a drawn node of the chain drawn last, if it is drawn.
  std::optional<std::size_t> huecoDeNodo(const Dibujo& d, Lugar en) const {
    if (!en || !dibujado(d.nodos, *en)) {
      return std::nullopt;
    }
    return huecoEn(*en);
  }

  std::string& s;
  // The first place each slot of the chain drawn last holds, and its length.
  std::vector<int> inicios;
  int largoDibujado = 0;
};

void Pagina::hueco(const char* clase, std::size_t i) {
  crudo("<g class=\"");
  crudo(clase);
  crudo(" s");
  num(static_cast<long long>(i));
  crudo("\">");
}

// A shared piece of the drawings, in slot `en`, or where it stands itself.
// A piece on the null mark says so by the class "fin".
void Pagina::usar(const char* id, std::optional<std::size_t> en, bool fin) {
  crudo("<use ");
  if (en) {
    crudo("class=\"s");
    num(static_cast<long long>(*en));
    crudo(fin ? " fin\" " : "\" ");
  }
  crudo("href=\"#");
  crudo(id);
  crudo("\"/>");
}

// Writes the drawing's frame, raiz, the nodes and marks and the null mark;
// the caller adds its arrows and closes it.
void Pagina::cadena(const Paso& p, const Dibujo& d, std::size_t indice) {
  inicios.clear();
  largoDibujado = d.largo;
  int anterior = 0;
  for (const NodoVisto& n : d.nodos) {
    if (n.posicion > anterior + 1) {
      inicios.push_back(anterior + 1);
    }
    inicios.push_back(n.posicion);
    anterior = n.posicion;
  }
  if (d.largo > anterior) {
    inicios.push_back(anterior + 1);
  }
  const std::size_t huecos = inicios.size();
  const int alto = filas(huecos) * kFila + (d.antes     ? kBandaPunteros
                                            : p.quitado ? kBandaQuitado
                                                        : 0);
  // A drawing is as wide as its widest row, and, with a released node, its
  // band; without the script the page scales it down to the window.
  int ancho = anchoDe(std::min<std::size_t>(huecos, kPorFila));
  if (!d.antes && p.quitado) {
    ancho = std::max({ancho, 300, columna(columnaQuitado(p)) + 110});
  }
  const char* prefijo = d.antes ? "a" : "d";
  crudo("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cadena ");
  crudo(d.antes ? "antes" : "despues");
  crudo("\" width=\"");
  num(ancho);
  crudo("\" height=\"");
  num(alto);
  crudo("\" viewBox=\"0 0 ");
  num(ancho);
  crudo(" ");
  num(alto);
  crudo("\" role=\"img\" aria-labelledby=\"");
  crudo(prefijo);
  num(static_cast<long long>(indice));
  crudo("\"><title id=\"");
  crudo(prefijo);
  num(static_cast<long long>(indice));
  crudo("\">");
  if (d.antes) {
    crudo("Antes del paso: ");
  }
  if (d.largo == 0) {
    crudo("raiz apunta a null: la lista está vacía");
  } else {
    crudo(d.antes ? "cadena de " : "Cadena de ");
    num(d.largo);
    crudo(d.largo == 1 ? " nodo" : " nodos");
    if (d.nodos.size() < static_cast<std::size_t>(d.largo)) {
      crudo(", se dibujan ");
      num(static_cast<long long>(d.nodos.size()));
    }
  }
  if (!d.q) {
    crudo("; q = null");
  } else {
    crudo("; q en el ");
    crudo(ordinal(*d.q));
    crudo(" nodo");
  }
  crudo("</title>\n");

  // raiz, and its link to the first slot.
  crudo(
      "<g class=\"raiz\"><rect x=\"10\" y=\"60\" width=\"56\" height=\"40\"/>"
      "<text x=\"38\" y=\"80\">raiz</text></g>");
  crudo(
      !d.antes && p.enlace == 0
          ? "<path class=\"cambio\" d=\"M66 80H88\" marker-end=\"url(#mc)\"/>"
            "<text class=\"rotulo cambio\" x=\"77\" y=\"48\">cambia</text>"
          : "<path class=\"flecha\" d=\"M66 80H88\" marker-end=\"url(#m)\"/>");
  crudo("\n");

  std::size_t i = 0;  // the next slot
  const auto elididos = [&](int cuenta) {
    hueco("elididos", i);
    crudo(finDeFila(i, huecos) ? "<use href=\"#ef\"/>" : "<use href=\"#e\"/>");
    crudo("<text x=\"36\">");
    crudo(marcaElididos(cuenta));
    crudo("</text></g>\n");
    ++i;
  };
  anterior = 0;
  for (const NodoVisto& n : d.nodos) {
    if (n.posicion > anterior + 1) {
      elididos(n.posicion - anterior - 1);
    }
    anterior = n.posicion;
    const char* clase = "n";
    const char* marca = nullptr;
    if (d.antes) {
      // no change yet
    } else if (n.posicion == p.nuevo) {
      clase = "n nuevo";
      marca = "nuevo";
    } else if (n.posicion == p.subida) {
      clase = "n subida";
      marca = "cuenta +1";
    } else if (p.dado && n.posicion == p.dado->posicion) {
      clase = "n dado";
      marca = "dado";
    }
    crudo("<g class=\"");
    crudo(clase);
    crudo(" s");
    num(static_cast<long long>(i));
    if (d.antes) {
      crudo("\" data-l=\"");
      num(n.posicion);
    }
    crudo("\">");
    crudo(finDeFila(i, huecos) ? "<use href=\"#f\"/>" : "<use href=\"#n\"/>");
    crudo("<text>");
    num(n.info);
    crudo("</text><text x=\"60\">");
    num(n.cuenta);
    crudo("</text>");
    if (marca != nullptr) {
      crudo("<text class=\"marca\" x=\"26\" y=\"34\">");
      crudo(marca);
      crudo("</text>");
    }
    crudo("</g>\n");
    ++i;
  }
  if (d.largo > anterior) {
    elididos(d.largo - anterior);
  }
  hueco("nulo", i);
  crudo(
      "<use href=\"#nulo\"/>"
      "<text x=\"-8\" y=\"-30\" class=\"rotulo\">null</text></g>\n");
}

// The chain before the step, with q where it stood, and the walk's frames,
// each one group of its pointers that the script shows one at a time.
void Pagina::antes(const Paso& p, std::size_t indice) {
  const Dibujo d{p.antes, p.largoAntes, p.posicionQAntes, true};
  cadena(p, d, indice);
  // q as it stood, shown while no frame is.
  if (p.posicionQAntes) {
    crudo("<use class=\"qfija s");
    num(static_cast<long long>(huecoEn(*p.posicionQAntes)));
    crudo("\" href=\"#pq\"/>\n");
  } else {
    crudo("<use class=\"qfija\" href=\"#nq\"/>\n");
  }
  const bool exi = p.operacion.orden == Orden::exiOrden;
  for (const Marco& m : p.recorrido) {
    if (!marcoDibujado(p, m)) {
      continue;
    }
    crudo("<g class=\"marco\">");
    // The first pointer off the end stands under the null mark.
    const Lugar mp = lugarDe(m.p);
    const Lugar mq = lugarDe(m.q);
    usar(exi ? "pp1" : "pp", huecoEn(mp ? *mp : p.largoAntes + 1), !mp);
    if (exi) {
      if (mq) {
        usar("pp2", huecoEn(*mq));
      } else {
        usar("np2", std::nullopt);
      }
    }
    const Lugar q = exi ? p.posicionQAntes : mq;
    if (q) {
      usar("pq", huecoEn(*q));
    } else {
      usar("nq", std::nullopt);
    }
    crudo("</g>\n");
  }
  crudo("</svg>\n");
}

// The chain after the step, with its changes, q, q's former place when it
// moved, and the node released.
void Pagina::despues(const Paso& p, std::size_t indice) {
  const Dibujo d{p.cadena, p.largo, p.posicionQ, false};
  cadena(p, d, indice);
  if (!p.posicionQ) {
    crudo("<text class=\"qnulo\" x=\"38\" y=\"26\">q = null</text>\n");
  }
  // The rewired link of a node, drawn over its plain arrow.
  if (const auto e = p.enlace > 0 ? huecoDeNodo(d, p.enlace) : std::nullopt) {
    hueco("enlace", *e);
    crudo("<path class=\"cambio\" d=\"");
    enlaceDe(s, kEnlaceNodo, finDeFila(*e, inicios.size()));
    crudo("\" marker-end=\"url(#mc)\"/>");
    crudo("<text class=\"rotulo cambio\" x=\"106\" y=\"-30\">cambia</text>");
    crudo("</g>\n");
  }
  if (const auto q = huecoDeNodo(d, p.posicionQ)) {
    hueco("q", *q);
    crudo(
        "<path d=\"M26 -50V-24\" marker-end=\"url(#mq)\"/>"
        "<text x=\"26\" y=\"-62\">q</text></g>\n");
  }
  // Where q stood, faintly, when it moved off a node that is still there.
  const Lugar antes = despuesDelPaso(p, p.posicionQAntes);
  if (const auto q =
          antes != p.posicionQ ? huecoDeNodo(d, antes) : std::nullopt) {
    hueco("qantes", *q);
    crudo(
        "<path d=\"M26 -50V-24\" marker-end=\"url(#mq)\"/>"
        "<text x=\"26\" y=\"-62\">q antes</text></g>\n");
  }

  // The released node, struck through, in a band under the chain, under
  // the slot it stood in; the script moves it as it moves the slots.
  if (p.quitado) {
    const std::size_t huecos = inicios.size();
    crudo("<g class=\"banda\" transform=\"translate(0 ");
    num(kY0 + (filas(huecos) - 1) * kFila + 90);
    crudo(
        ")\"><text class=\"rotulo quitado\" x=\"38\">quitado</text>"
        "<g class=\"quitado\" data-hueco=\"");
    num(static_cast<long long>(huecoEn(p.quitado->posicion)));
    crudo("\" transform=\"translate(");
    num(columna(columnaQuitado(p)));
    crudo(
        " 0)\"><rect x=\"-34\" y=\"-20\" width=\"68\" height=\"40\"/>"
        "<rect x=\"34\" y=\"-20\" width=\"52\" height=\"40\"/>"
        "<rect x=\"86\" y=\"-20\" width=\"16\" height=\"40\"/><text>");
    num(p.quitado->info);
    crudo("</text><text x=\"60\">");
    num(p.quitado->cuenta);
    crudo(
        "</text><line x1=\"-38\" y1=\"-24\" x2=\"106\" y2=\"24\"/>"
        "<line x1=\"-38\" y1=\"24\" x2=\"106\" y2=\"-24\"/></g>"
        "<text class=\"rotulo quitado aparte\" x=\"");
    num(kX0);
    crudo("\" y=\"36\">era el ");
    crudo(ordinal(p.quitado->posicion));
    crudo(" nodo, ya liberado</text></g>\n");
  }
  crudo("</svg>\n");
}

void Pagina::paso(const Paso& p, std::size_t indice, std::size_t total) {
  const long long numeroPaso = static_cast<long long>(indice) + 1;
  const Orden orden = p.operacion.orden;
  const bool conCadenaAntes = conAntes(p);
  crudo("<section class=\"paso\" id=\"paso-");
  num(numeroPaso);
  crudo("\" aria-labelledby=\"t");
  num(numeroPaso);
  crudo("\"");
  // What the learner is asked to predict, as places on the chain before
  // the step, where the learner clicks; none when that node is not drawn.
  if (conCadenaAntes) {
    const Lugar q = lugarAntes(p, p.posicionQ);
    if (!p.posicionQ || (q && dibujado(p.antes, *q))) {
      crudo(" data-prever-q=\"");
      lugar(q);
      crudo("\"");
    }
    if (orden == Orden::exiOrden) {
      crudo(p.existia == TRUE ? " data-prever-resultado=\"TRUE\""
                              : " data-prever-resultado=\"FALSE\"");
    }
    const Lugar dado = p.dado ? Lugar(p.dado->posicion) : std::nullopt;
    if ((orden == Orden::loEncuentro || orden == Orden::loBorramos) &&
        (!dado || dibujado(p.antes, *dado))) {
      // The node given was there before, at the same place.
      crudo(" data-prever-dado=\"");
      lugar(dado);
      crudo("\"");
    }
  }
  crudo(">\n");
  if (!p.comentario.empty()) {
    crudo("<p class=\"comentario\">");
    texto(p.comentario);
    crudo("</p>\n");
  }
  crudo("<h2 id=\"t");
  num(numeroPaso);
  crudo("\">Paso ");
  num(numeroPaso);
  crudo(" de ");
  num(static_cast<long long>(total));
  crudo(": <code class=\"operacion\">");
  operacion(p.operacion);
  crudo("</code></h2>\n<p><span class=\"etiqueta\">Línea ");
  num(p.numero);
  crudo(":</span> <code class=\"linea\">");
  texto(p.texto);
  crudo("</code></p>\n<div class=\"despues\">");
  if (orden != Orden::insPrimero && orden != Orden::insUltimo &&
      orden != Orden::imprimir) {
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
  if (conCadenaAntes && !p.recorrido.empty()) {
    crudo("<ol class=\"marcos\" aria-label=\"Recorrido\" data-vueltas=\"");
    num(static_cast<long long>(p.recorrido.size()));
    crudo("\">\n");
    // The frames whose first pointer stands on a node left out of the
    // drawing are left out too, each run of them as one mark.
    int vuelta = 0;
    int fuera = 0;
    const auto marcaFuera = [&] {
      if (fuera > 0) {
        crudo("<li class=\"elididas\">");
        texto(marcaElididos(fuera, "vuelta", "vueltas"));
        crudo("</li>\n");
        fuera = 0;
      }
    };
    for (const Marco& m : p.recorrido) {
      ++vuelta;
      if (!marcoDibujado(p, m)) {
        ++fuera;
        continue;
      }
      marcaFuera();
      crudo("<li data-vuelta=\"");
      num(vuelta);
      crudo("\">Vuelta ");
      num(vuelta);
      crudo(": ");
      texto(punterosEscritos(p, m));
      crudo(" — ");
      texto(sentenciaEscrita(p, m));
      crudo("</li>\n");
    }
    marcaFuera();
    crudo("</ol>\n");
  }
  // The drawings stand in a noscript element: a page opened with its script
  // holds them as text, which the script draws when the step is shown, so
  // that the steps not on show cost nothing to open; without a script they
  // are drawn as they are.
  crudo("<noscript class=\"dibujos\">\n");
  if (conCadenaAntes) {
    antes(p, indice);
  }
  despues(p, indice);
  crudo("</noscript>\n");
  if (orden == Orden::imprimir) {
    crudo("<pre class=\"impreso\">");
    texto(p.impreso);
    crudo("</pre>\n");
  }
  crudo("</section>\n");
}

}  // namespace

void escaparHtml(std::string_view texto, std::string& salida) {
  std::size_t i = 0;
  while (i < texto.size()) {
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

std::string paginaHtml(const std::vector<Paso>& pasos,
                       std::string_view nombre) {
  std::size_t mayor = 0;  // the most slots a drawing takes
  std::size_t nodos = 0;
  for (const Paso& p : pasos) {
    mayor =
        std::max({mayor, p.cadena.size() + tramosElididos(p.cadena, p.largo),
                  p.antes.size() + tramosElididos(p.antes, p.largoAntes)});
    nodos += p.cadena.size() + p.antes.size();
  }
  std::string s;
  s.reserve(8192 + recursos::kEstilo.size() + recursos::kGuion.size() +
            recursos::kDisposicion.size() + pasos.size() * 2048 + nodos * 80);
  Pagina pagina(s);
  pagina.crudo(kCabecera);
  pagina.crudo("listas-traza: ");
  pagina.texto(nombre);
  pagina.crudo("</title>\n<style>\n");
  pagina.crudo(recursos::kEstilo);
  pagina.crudo("</style>\n");
  reglasDeHuecos(s, mayor + 1);
  // The script stands in the head, so that it hides the steps not on show
  // before they are laid out; it waits for the body to do the rest.
  pagina.crudo("<script>//<![CDATA[\n");
  pagina.crudo(recursos::kGuion);
  pagina.crudo(recursos::kDisposicion);
  pagina.crudo(
      "//]]></script>\n</head>\n<body>\n<header>\n<h1>listas-traza: "
      "<code>");
  pagina.texto(nombre);
  pagina.crudo(
      "</code></h1>\n"
      "<div class=\"mandos\"><button type=\"button\" id=\"anterior\" "
      "aria-label=\"Paso anterior\">← Anterior</button>"
      "<span id=\"contador\"></span>"
      "<button type=\"button\" id=\"siguiente\" "
      "aria-label=\"Paso siguiente\">Siguiente →</button></div>\n"
      "<div class=\"mandos\"><button type=\"button\" id=\"marco-anterior\" "
      "aria-label=\"Vuelta anterior\">↑</button>"
      "<span id=\"contador-marco\"></span>"
      "<button type=\"button\" id=\"marco-siguiente\" "
      "aria-label=\"Vuelta siguiente\">↓</button>"
      "<button type=\"button\" id=\"reproducir\" aria-pressed=\"false\">"
      "▶ Recorrer</button>"
      "<label>Pausa <input type=\"range\" id=\"ritmo\" min=\"100\" "
      "max=\"3000\" step=\"100\" value=\"1000\"/> "
      "<output id=\"ritmo-valor\" for=\"ritmo\">1000 ms</output></label>"
      "<label><input type=\"checkbox\" id=\"predecir\"/> Predecir</label>"
      "<span id=\"aciertos\"></span></div>\n"
      "<div class=\"mandos\"><button type=\"button\" id=\"menos\" "
      "aria-label=\"Más pequeño\" title=\"Más pequeño (tecla -)\">A−</button>"
      "<button type=\"button\" id=\"mas\" aria-label=\"Más grande\" "
      "title=\"Más grande (tecla +)\">A+</button></div>\n"
      "<div id=\"prediccion\" hidden=\"hidden\"><p id=\"pregunta\"></p>"
      "<p><button type=\"button\" id=\"resp-null\">null</button>"
      "<button type=\"button\" id=\"resp-true\">TRUE</button>"
      "<button type=\"button\" id=\"resp-false\">FALSE</button></p>"
      "<p id=\"veredicto\"></p></div>\n"
      "<p id=\"narracion\" class=\"solo-lector\" aria-live=\"polite\"></p>\n"
      "<p class=\"leyenda\">"
      "<span><span class=\"muestra nuevo\"></span>nodo nuevo</span>"
      "<span><span class=\"muestra subida\"></span>cuenta que sube</span>"
      "<span><span class=\"muestra dado\"></span>nodo dado</span>"
      "<span><span class=\"muestra cambio\"></span>enlace que cambia</span>"
      "<span><span class=\"muestra quitado\"></span>nodo quitado</span>"
      "<span>teclas ← → pasos, ↑ ↓ vueltas, Inicio Fin, + − tamaño</span></p>\n"
      "</header>\n");
  definiciones(s);
  pagina.crudo(
      "<div class=\"cuerpo\">\n<nav id=\"indice\" aria-labelledby=\"ti\">"
      "<h2 id=\"ti\">Pasos</h2>\n<ol>\n");
  for (std::size_t i = 0; i < pasos.size(); ++i) {
    pagina.crudo("<li><a href=\"#paso-");
    pagina.num(static_cast<long long>(i) + 1);
    pagina.crudo("\">");
    pagina.num(static_cast<long long>(i) + 1);
    pagina.crudo(". ");
    pagina.operacion(pasos[i].operacion);
    pagina.crudo("</a></li>\n");
  }
  pagina.crudo("</ol></nav>\n<main>\n");
  if (pasos.empty()) {
    pagina.crudo("<p>La entrada no tiene ninguna operación.</p>\n");
  }
  for (std::size_t i = 0; i < pasos.size(); ++i) {
    pagina.paso(pasos[i], i, pasos.size());
  }
  pagina.crudo("</main>\n</div>\n</body>\n</html>\n");
  return s;
}

void VistaPagina::fin(bool entera) {
  if (!entera) {
    return;
  }
  const std::string error = escribirEntero(ruta, paginaHtml(pasos, nombre));
  if (!error.empty()) {
    throw FalloEscritura(0, ruta + ": " + error);
  }
}
