// SPDX-License-Identifier: MIT
#include "pagina_dibujo.h"

#include <charconv>

#include "frases.h"

namespace traza {

// Appends decimal n.
void numero(std::string& s, long long n) {
  char buf[24];
  const char* fin = std::to_chars(buf, buf + sizeof buf, n).ptr;
  s.append(buf, static_cast<std::size_t>(fin - buf));
}

namespace {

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

// Writes one drawing to the text it is given.
class Trazo {
 public:
  Trazo(std::string& s, std::string_view aparte) : s(s), aparte(aparte) {}
  void dibujar(const Lamina& l, Lugar q, const Cambios* cambios,
               std::size_t numero);

 private:
  void crudo(std::string_view t) { s += t; }
  template <class Entero>
  void num(Entero n) {
    traza::numero(s, static_cast<long long>(n));
  }
  void hueco(std::string_view clase, std::size_t i);
  void enHueco(std::size_t i);
  void abrir(const Lamina& l, Lugar q, const Cambios* cambios,
             std::size_t numero);
  void nodos(const Lamina& l, const Cambios* cambios);
  void punteros(const Lamina& l, Lugar q, const Cambios* cambios);
  void bandaQuitado(const Lamina& l, const NodoVisto& quitado);

  std::string& s;
  std::string_view aparte;
};

// A group in slot `i`.
void Trazo::hueco(std::string_view clase, std::size_t i) {
  crudo("<g class=\"");
  crudo(clase);
  enHueco(i);
  crudo("\">");
}

// Ends the class attribute of what stands in slot `i` with the slot's class,
// but for the closing quote, which the caller writes with what follows; in
// a drawing standing on its own, which no slot rules place, the slot's
// index follows in a style attribute of its own, as its rule gives it.
void Trazo::enHueco(std::size_t i) {
  crudo(aparte.empty() ? " s" : "\" style=\"--i:");
  num(i);
}

void Trazo::dibujar(const Lamina& l, Lugar q, const Cambios* cambios,
                    std::size_t numero) {
  abrir(l, q, cambios, numero);
  nodos(l, cambios);
  punteros(l, q, cambios);
  if (cambios != nullptr && cambios->quitado) {
    bandaQuitado(l, *cambios->quitado);
  }
  crudo("</svg>\n");
}

// The drawing's svg element and its title, which says the chain in words,
// and raiz.
void Trazo::abrir(const Lamina& l, Lugar q, const Cambios* cambios,
                  std::size_t numero) {
  const int largo = l.largoCadena();
  const bool conMarcos = cambios != nullptr && cambios->conMarcos;
  // The released node, when there is one.
  const NodoVisto* quitado =
      cambios != nullptr && cambios->quitado ? &*cambios->quitado : nullptr;
  // What the style lays the drawing out from: its slots, the slot of a
  // released node, and whether the pointers of a walk's stops stand under
  // the chain (room for them).
  crudo("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"");
  crudo(cambios != nullptr ? "cadena despues" : "cadena inicial");
  crudo(conMarcos ? " con-paradas\" style=\"--n:" : "\" style=\"--n:");
  num(l.huecos());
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
}

// The chain's nodes in their slots, the marks of those left out, and null.
void Trazo::nodos(const Lamina& l, const Cambios* cambios) {
  std::size_t i = 0;  // the next slot
  porNodos(
      l.dibujados(), l.largoCadena(),
      [&](const NodoVisto& n) {
        std::string_view clase = "n";
        std::string_view marca;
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
        if (marca.empty()) {
          crudo("</text></g>\n");
        } else {
          crudo("</text><text class=\"marca efecto\" x=\"26\" y=\"34\">");
          crudo(marca);
          crudo("</text></g>\n");
        }
        ++i;
      },
      [&](int cuantos) {
        hueco("elididos", i);
        crudo("<use href=\"#d-e\"/><text x=\"36\">");
        ponerMarcaElididos(s, cuantos);
        crudo("</text></g>\n");
        ++i;
      });
  hueco("nulo", i);
  crudo(
      "<use href=\"#d-nulo\"/>"
      "<text x=\"-8\" y=\"-30\" class=\"rotulo\">null</text></g>\n");
}

// q, and what the step changed of the pointers: the link it rewired and
// where q stood before.
void Trazo::punteros(const Lamina& l, Lugar q, const Cambios* cambios) {
  // q, where the step left it.
  if (!q) {
    crudo("<text class=\"qnulo\" x=\"38\" y=\"26\">q = null</text>\n");
  } else if (l.dibujado(*q)) {
    crudo("<use class=\"q");
    enHueco(l.huecoEn(*q));
    crudo("\" href=\"#d-pq\"/>\n");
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
  }
}

// The released node, struck through, in a band under the row of the
// slot it stood in, under that slot. A stop between its unlink and its
// release draws it whole instead (the style, by the class sin-liberar
// of the drawing), with the link it still holds: up to the node now in
// its slot, right above it, or null.
void Trazo::bandaQuitado(const Lamina& l, const NodoVisto& quitado) {
  const int largo = l.largoCadena();
  crudo(
      "<g class=\"banda efecto\"><text class=\"rotulo quitado\" "
      "x=\"38\">quitado</text><g class=\"quitado\" data-hueco=\"");
  num(l.huecoEn(quitado.posicion));
  crudo(
      "\"><rect x=\"-34\" y=\"-20\" width=\"68\" height=\"40\"/>"
      "<rect x=\"34\" y=\"-20\" width=\"52\" height=\"40\"/>"
      "<rect x=\"86\" y=\"-20\" width=\"16\" height=\"40\"/><text>");
  num(quitado.info);
  crudo("</text><text x=\"60\">");
  num(quitado.cuenta);
  crudo(
      "</text><g class=\"tachado\"><line x1=\"-38\" y1=\"-24\" x2=\"106\" "
      "y2=\"24\"/><line x1=\"-38\" y1=\"24\" x2=\"106\" y2=\"-24\"/></g>");
  crudo(quitado.posicion <= largo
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
      crudo(ordinal(quitado.posicion));
      crudo(" nodo, </tspan><tspan x=\"0\" dy=\"15\">");
      crudo(estado[0] == 'l' ? "ya liberado" : "aún sin liberar");
      crudo("</tspan></text>");
    }
  }
  crudo("</g>\n");
}

}  // namespace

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

void definiciones(std::string& s) {
  s += kDefiniciones;
  // Where the link of a node, and of a mark of nodes left out, starts.
  enlace(s, "d-enlace", 94);
  enlace(s, "d-enlace-e", 102);
  s += kDefinicionesFin;
}

void dibujar(std::string& s, const Lamina& l, Lugar q, const Cambios* cambios,
             std::size_t numero, std::string_view aparte) {
  Trazo(s, aparte).dibujar(l, q, cambios, numero);
}

}  // namespace traza
