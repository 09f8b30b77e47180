#include "vista_html.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "frases.h"
#include "pagina_recursos.h"
#include "utf8.h"

namespace {

// The drawing, in SVG user units. Nodes, and the marks of runs of nodes left
// out, stand in slots, kPorFila to a row; the slot after the last one holds
// the null mark.
constexpr int kPorFila = 8;
constexpr int kX0 = 90;             // left edge of the first slot of a row
constexpr int kHueco = 146;         // from one slot to the next
constexpr int kFila = 120;          // from one row to the next
constexpr int kY0 = 72;             // mid-height of the first row
constexpr int kAncho = 1250;        // width of a drawing of more than one row
constexpr int kBandaQuitado = 84;   // height of the band of a released node
constexpr int kBandaPunteros = 44;  // below a chain, for p, p1 and p2
// A slot's origin is the centre of its node's value, where the value's text
// stands without coordinates of its own.
constexpr int kCentro = 29;

// Rows taken by `huecos` slots and the null mark after them.
int filas(std::size_t huecos) {
  return static_cast<int>((huecos + 1 + kPorFila - 1) / kPorFila);
}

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
  return std::binary_search(nodos.begin(), nodos.end(), NodoVisto{en, 0, 0},
                            [](const NodoVisto& a, const NodoVisto& b) {
                              return a.posicion < b.posicion;
                            });
}

// Whether frame `m` is drawn: its first pointer is null or on a node drawn
// in the chain before the step.
bool marcoDibujado(const Paso& p, const Marco& m) {
  return !m.p || dibujado(p.antes, *m.p);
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

// Positions every slot used in the page with one CSS rule, so that each
// node in the drawings needs only its slot's class.
void reglasDeHuecos(std::string& s, std::size_t huecos) {
  for (std::size_t i = 0; i < huecos; ++i) {
    s += ".s";
    numero(s, static_cast<long long>(i));
    s += "{transform:translate(";
    numero(s, kX0 + kCentro + static_cast<long long>(i % kPorFila) * kHueco);
    s += "px,";
    numero(s, kY0 + static_cast<long long>(i / kPorFila) * kFila);
    s += "px)}\n";
  }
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
// pointers that are null, beside raiz.
constexpr std::string_view kDefiniciones =
    R"~(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0" style="position:absolute" aria-hidden="true">
<defs>
<marker id="m" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7" orient="auto"><path d="M0 0L10 5L0 10z" fill="#333"/></marker>
<marker id="mc" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="5" markerHeight="5" orient="auto"><path d="M0 0L10 5L0 10z" fill="#7c3aed"/></marker>
<marker id="mq" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto"><path d="M0 0L10 5L0 10z" fill="#1d4ed8"/></marker>
<marker id="mp" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto"><path d="M0 0L10 5L0 10z" fill="#b45309"/></marker>
<g id="caja"><rect x="-29" y="-20" width="58" height="40" style="fill:var(--fi,#fff);stroke:var(--borde);stroke-width:var(--grosor)"/><rect x="29" y="-20" width="36" height="40" style="fill:var(--fc,#f0f0f0);stroke:var(--borde);stroke-width:var(--grosor)"/><rect x="65" y="-20" width="16" height="40" style="fill:#fff;stroke:var(--borde);stroke-width:var(--grosor)"/><circle cx="73" r="3" fill="#333"/></g>
<g id="n"><use href="#caja"/><path class="flecha" d="M73 0H115" marker-end="url(#m)"/></g>
<g id="f"><use href="#caja"/><path class="flecha" d="M73 0H99V52H-1069V120H-1053" marker-end="url(#m)"/></g>
<g id="e" class="elididos"><rect x="-29" y="-20" width="130" height="40"/><path class="flecha" d="M101 0H115" marker-end="url(#m)"/></g>
<g id="ef" class="elididos"><rect x="-29" y="-20" width="130" height="40"/><path class="flecha" d="M101 0H107V52H-1069V120H-1053" marker-end="url(#m)"/></g>
<g id="nulo" class="nulo"><rect x="-29" y="-20" width="46" height="40"/><line x1="-29" y1="20" x2="17" y2="-20"/><text x="-6" y="32" class="rotulo" text-anchor="middle">null</text></g>
<g id="pq" class="q"><path d="M26 -50V-24" marker-end="url(#mq)"/><text x="26" y="-54">q</text></g>
<g id="pp" class="p"><path d="M-6 64V24" marker-end="url(#mp)"/><text x="-6" y="76">p</text></g>
<g id="pp1" class="p"><path d="M-6 64V24" marker-end="url(#mp)"/><text x="-6" y="76">p1</text></g>
<g id="pp2" class="p"><path d="M-6 64V24" marker-end="url(#mp)"/><text x="-6" y="76">p2</text></g>
<text id="nq" class="qnulo" x="38" y="26">q = null</text>
<text id="np2" class="pnulo" x="38" y="118">p2 = null</text>
</defs>
</svg>
)~";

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
  void usar(const char* id, std::optional<std::size_t> en);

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
void Pagina::usar(const char* id, std::optional<std::size_t> en) {
  crudo("<use ");
  if (en) {
    crudo("class=\"s");
    num(static_cast<long long>(*en));
    crudo("\" ");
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
  const std::size_t huecos = d.nodos.size() + tramosElididos(d.nodos, d.largo);
  const int alto = filas(huecos) * kFila + (d.antes     ? kBandaPunteros
                                            : p.quitado ? kBandaQuitado
                                                        : 0);
  // A chain on one row is drawn only as wide as it is; longer ones take the
  // full width, and the page scales every drawing down to the window.
  int ancho = kAncho;
  if (filas(huecos) == 1) {
    ancho = std::max(kX0 + static_cast<int>(huecos) * kHueco + 60,
                     !d.antes && p.quitado ? 620 : 300);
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
      "<g class=\"raiz\"><rect x=\"10\" y=\"52\" width=\"56\" height=\"40\"/>"
      "<text x=\"38\" y=\"72\">raiz</text></g>");
  crudo(
      !d.antes && p.enlace == 0
          ? "<path class=\"cambio\" d=\"M66 72H88\" marker-end=\"url(#mc)\"/>"
            "<text class=\"rotulo cambio\" x=\"77\" y=\"40\">cambia</text>"
          : "<path class=\"flecha\" d=\"M66 72H88\" marker-end=\"url(#m)\"/>");
  crudo("\n");

  std::size_t i = 0;  // the next slot
  const auto elididos = [&](int desde, int cuenta) {
    inicios.push_back(desde);
    hueco("elididos", i);
    crudo(i % kPorFila == kPorFila - 1 ? "<use href=\"#ef\"/>"
                                       : "<use href=\"#e\"/>");
    crudo("<text x=\"36\">");
    crudo(marcaElididos(cuenta));
    crudo("</text></g>\n");
    ++i;
  };
  int anterior = 0;
  for (const NodoVisto& n : d.nodos) {
    if (n.posicion > anterior + 1) {
      elididos(anterior + 1, n.posicion - anterior - 1);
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
    inicios.push_back(n.posicion);
    crudo("<g class=\"");
    crudo(clase);
    crudo(" s");
    num(static_cast<long long>(i));
    if (d.antes) {
      crudo("\" data-l=\"");
      num(n.posicion);
    }
    crudo("\">");
    crudo(i % kPorFila == kPorFila - 1 ? "<use href=\"#f\"/>"
                                       : "<use href=\"#n\"/>");
    crudo("<text>");
    num(n.info);
    crudo("</text><text x=\"47\">");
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
    elididos(anterior + 1, d.largo - anterior);
  }
  hueco("nulo", i);
  crudo("<use href=\"#nulo\"/></g>\n");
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
    usar(exi ? "pp1" : "pp", huecoEn(m.p ? *m.p : p.largoAntes + 1));
    if (exi) {
      if (m.q) {
        usar("pp2", huecoEn(*m.q));
      } else {
        usar("np2", std::nullopt);
      }
    }
    const Lugar q = exi ? p.posicionQAntes : m.q;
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
    crudo(*e % kPorFila == kPorFila - 1
              ? "<path class=\"cambio\" d=\"M73 0H99V52H-1069V120H-1053\" "
                "marker-end=\"url(#mc)\"/>"
              : "<path class=\"cambio\" d=\"M73 0H115\" "
                "marker-end=\"url(#mc)\"/>");
    crudo("<text class=\"rotulo cambio\" x=\"99\" y=\"-30\">cambia</text>");
    crudo("</g>\n");
  }
  if (const auto q = huecoDeNodo(d, p.posicionQ)) {
    hueco("q", *q);
    crudo(
        "<path d=\"M26 -50V-24\" marker-end=\"url(#mq)\"/>"
        "<text x=\"26\" y=\"-54\">q</text></g>\n");
  }
  // Where q stood, faintly, when it moved off a node that is still there.
  const Lugar antes = despuesDelPaso(p, p.posicionQAntes);
  if (const auto q =
          antes != p.posicionQ ? huecoDeNodo(d, antes) : std::nullopt) {
    hueco("qantes", *q);
    crudo(
        "<path d=\"M26 -50V-24\" marker-end=\"url(#mq)\"/>"
        "<text x=\"26\" y=\"-54\">q antes</text></g>\n");
  }

  // The released node, struck through, in a band under the chain.
  if (p.quitado) {
    const int y =
        filas(d.nodos.size() + tramosElididos(d.nodos, d.largo)) * kFila + 20;
    crudo("<text class=\"rotulo quitado\" x=\"38\" y=\"");
    num(y);
    crudo("\">quitado</text><g class=\"quitado\" transform=\"translate(");
    num(kX0);
    crudo(" ");
    num(y);
    crudo(
        ")\"><rect y=\"-20\" width=\"58\" height=\"40\"/>"
        "<rect x=\"58\" y=\"-20\" width=\"36\" height=\"40\"/>"
        "<rect x=\"94\" y=\"-20\" width=\"16\" height=\"40\"/><text x=\"29\">");
    num(p.quitado->info);
    crudo("</text><text x=\"76\">");
    num(p.quitado->cuenta);
    crudo(
        "</text><line x1=\"-4\" y1=\"-24\" x2=\"114\" y2=\"24\"/>"
        "<line x1=\"-4\" y1=\"24\" x2=\"114\" y2=\"-24\"/></g>"
        "<text class=\"rotulo quitado aparte\" x=\"220\" y=\"");
    num(y);
    crudo("\">era el ");
    crudo(ordinal(p.quitado->posicion));
    crudo(" nodo, ya liberado</text>\n");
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
      texto(comparacionEscrita(p, m));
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
  s.reserve(8192 + recursos::kGuion.size() + pasos.size() * 2048 + nodos * 80);
  Pagina pagina(s);
  pagina.crudo(kCabecera);
  pagina.crudo("listas-traza: ");
  pagina.texto(nombre);
  pagina.crudo("</title>\n<style>\n");
  pagina.crudo(recursos::kEstilo);
  reglasDeHuecos(s, mayor + 1);
  // The script stands in the head, so that it hides the steps not on show
  // before they are laid out; it waits for the body to do the rest.
  pagina.crudo("</style>\n<script>//<![CDATA[\n");
  pagina.crudo(recursos::kGuion);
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
      "<div id=\"prediccion\" hidden=\"hidden\"><p id=\"pregunta\"></p>"
      "<p><button type=\"button\" id=\"resp-null\">null</button>"
      "<button type=\"button\" id=\"resp-true\">TRUE</button>"
      "<button type=\"button\" id=\"resp-false\">FALSE</button></p>"
      "<p id=\"veredicto\"></p></div>\n"
      "<p id=\"narracion\" class=\"solo-lector\" aria-live=\"polite\"></p>\n"
      "<p class=\"leyenda\">"
      "<span><span class=\"muestra\" style=\"background:#c9f2c2;"
      "border-color:#1a7f37\"></span>nodo nuevo</span>"
      "<span><span class=\"muestra\" style=\"background:#ffd966;"
      "border-color:#9a6700\"></span>cuenta que sube</span>"
      "<span><span class=\"muestra\" style=\"border-color:#c2410c\"></span>"
      "nodo dado</span>"
      "<span><span class=\"muestra\" style=\"background:#7c3aed;"
      "border-color:#7c3aed\"></span>enlace que cambia</span>"
      "<span><span class=\"muestra\" style=\"background:#eee;"
      "border-color:#b91c1c\"></span>nodo quitado</span>"
      "<span>teclas ← → pasos, ↑ ↓ vueltas, Inicio Fin</span></p>\n"
      "</header>\n");
  pagina.crudo(kDefiniciones);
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
