#include "vista_html.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "frases.h"
#include "utf8.h"

namespace {

// The drawing, in SVG user units. Nodes, and the marks of runs of nodes left
// out, stand in slots, kPorFila to a row; the slot after the last one holds
// the null mark.
constexpr int kPorFila = 8;
constexpr int kX0 = 90;            // left edge of the first slot of a row
constexpr int kHueco = 146;        // from one slot to the next
constexpr int kFila = 120;         // from one row to the next
constexpr int kY0 = 72;            // mid-height of the first row
constexpr int kAncho = 1250;       // width of a drawing of more than one row
constexpr int kBandaQuitado = 84;  // height of the band of a released node
// A slot's origin is the centre of its node's value, where the value's text
// stands without coordinates of its own.
constexpr int kCentro = 29;

// Rows taken by `huecos` slots and the null mark after them.
int filas(std::size_t huecos) {
  return static_cast<int>((huecos + 1 + kPorFila - 1) / kPorFila);
}

// Runs of nodes left out of the step's chain: before the first node drawn,
// between two drawn nodes whose positions jump, and after the last one.
std::size_t tramosElididos(const Paso& p) {
  std::size_t tramos = 0;
  int anterior = 0;
  for (const NodoVisto& n : p.cadena) {
    tramos += n.posicion > anterior + 1 ? 1 : 0;
    anterior = n.posicion;
  }
  return tramos + (p.largo > anterior ? 1 : 0);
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

constexpr std::string_view kEstilo = R"~(</title>
<style>
body{margin:0;font:16px/1.45 system-ui,sans-serif;color:#1c1c1c;background:#f7f7f5}
header{position:sticky;top:0;z-index:1;background:#fff;border-bottom:1px solid #ccc;padding:.4rem 1rem;display:flex;flex-wrap:wrap;gap:.4rem 1.5rem;align-items:center}
h1{font-size:1.1rem;margin:0}
h2{font-size:1.15rem;margin:.2rem 0 .4rem}
code,pre{font-family:ui-monospace,"DejaVu Sans Mono",monospace}
.mandos{display:none;gap:.5rem;align-items:center}
.con-js .mandos{display:flex}
.mandos button{font:inherit;padding:.25rem .8rem;cursor:pointer}
#contador{min-width:9rem;text-align:center}
.cuerpo{display:flex;gap:1rem;padding:1rem;align-items:flex-start}
#indice{flex:0 0 14rem;max-height:calc(100vh - 5.5rem);overflow:auto;position:sticky;top:4rem;background:#fff;border:1px solid #ddd;font-size:.9rem}
#indice h2{font-size:1rem;margin:.4rem .6rem}
#indice ol{margin:0;padding:0 0 .4rem;list-style:none}
#indice a{display:block;padding:.05rem .6rem;color:inherit;text-decoration:none;white-space:nowrap;overflow:hidden;text-overflow:ellipsis}
#indice a:hover{background:#eef}
#indice a[aria-current]{background:#1d4ed8;color:#fff}
main{flex:1;min-width:0}
.paso{background:#fff;border:1px solid #ddd;padding:.6rem 1rem;margin:0 0 1rem;scroll-margin-top:6rem}
.con-js .paso:not([aria-current]){display:none}
.paso p{margin:.15rem 0}
.etiqueta{color:#555}
pre.impreso{background:#f1f1ee;border-left:4px solid #888;padding:.4rem .6rem;margin:.5rem 0 0;white-space:pre-wrap;overflow-wrap:anywhere}
svg.cadena{display:block;max-width:100%;height:auto;margin-top:.4rem}
.leyenda{font-size:.85rem;color:#444;margin:0}
.leyenda span{white-space:nowrap;margin-right:.9rem}
.muestra{display:inline-block;width:.9rem;height:.9rem;vertical-align:-.1rem;border:2px solid #333;margin-right:.2rem}
svg text{font:15px ui-monospace,"DejaVu Sans Mono",monospace;text-anchor:middle;dominant-baseline:central;fill:#111;stroke:none}
g.n text+text{font-size:13px}
text.marca,text.rotulo{font:600 13px system-ui,sans-serif}
g.n{--borde:#333;--grosor:1.5}
g.nuevo{--fi:#c9f2c2;--fc:#c9f2c2;--borde:#1a7f37;--grosor:3}
g.nuevo text.marca{fill:#1a7f37}
g.subida{--fc:#ffd966;--borde:#9a6700;--grosor:3}
g.subida text.marca{fill:#9a6700}
g.dado{--borde:#c2410c;--grosor:4}
g.dado text.marca{fill:#c2410c}
path.flecha{fill:none;stroke:#333;stroke-width:1.5}
path.cambio{fill:none;stroke:#7c3aed;stroke-width:4}
g.q path{stroke:#1d4ed8;stroke-width:2.5;fill:none}
g.q text,text.qnulo{fill:#1d4ed8;font-weight:700}
g.quitado rect{fill:#eee;stroke:#b91c1c;stroke-width:1.5}
g.quitado text{fill:#777;text-decoration:line-through}
g.quitado line{stroke:#b91c1c;stroke-width:3}
text.quitado{fill:#b91c1c}
text.aparte{text-anchor:start}
g.elididos rect{fill:#f4f4f2;stroke:#666;stroke-width:1.5;stroke-dasharray:6 4}
g.elididos text{font:italic 12px system-ui,sans-serif;fill:#444}
.nulo rect{fill:#fff;stroke:#333;stroke-dasharray:4 3}
.nulo line{stroke:#333;stroke-width:1.5}
.raiz rect{fill:#e8eefc;stroke:#333;stroke-width:1.5}
@media print{header,#indice{display:none}.con-js .paso:not([aria-current]){display:block}.paso{break-inside:avoid}}
)~";

// Shared pieces of every drawing: the arrow heads, a node with its link to
// the next slot of the row, the same node at the end of a row with its link
// bent down to the first slot of the next row, and the null mark.
constexpr std::string_view kDefiniciones =
    R"~(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0" style="position:absolute" aria-hidden="true">
<defs>
<marker id="m" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7" orient="auto"><path d="M0 0L10 5L0 10z" fill="#333"/></marker>
<marker id="mc" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="5" markerHeight="5" orient="auto"><path d="M0 0L10 5L0 10z" fill="#7c3aed"/></marker>
<marker id="mq" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="6" markerHeight="6" orient="auto"><path d="M0 0L10 5L0 10z" fill="#1d4ed8"/></marker>
<g id="caja"><rect x="-29" y="-20" width="58" height="40" style="fill:var(--fi,#fff);stroke:var(--borde);stroke-width:var(--grosor)"/><rect x="29" y="-20" width="36" height="40" style="fill:var(--fc,#f0f0f0);stroke:var(--borde);stroke-width:var(--grosor)"/><rect x="65" y="-20" width="16" height="40" style="fill:#fff;stroke:var(--borde);stroke-width:var(--grosor)"/><circle cx="73" r="3" fill="#333"/></g>
<g id="n"><use href="#caja"/><path class="flecha" d="M73 0H115" marker-end="url(#m)"/></g>
<g id="f"><use href="#caja"/><path class="flecha" d="M73 0H99V52H-1069V120H-1053" marker-end="url(#m)"/></g>
<g id="e" class="elididos"><rect x="-29" y="-20" width="130" height="40"/><path class="flecha" d="M101 0H115" marker-end="url(#m)"/></g>
<g id="ef" class="elididos"><rect x="-29" y="-20" width="130" height="40"/><path class="flecha" d="M101 0H107V52H-1069V120H-1053" marker-end="url(#m)"/></g>
<g id="nulo" class="nulo"><rect x="-29" y="-20" width="46" height="40"/><line x1="-29" y1="20" x2="17" y2="-20"/><text x="-6" y="32" class="rotulo" text-anchor="middle">null</text></g>
</defs>
</svg>
)~";

constexpr std::string_view kGuion = R"~(<script>//<![CDATA[
(function () {
  'use strict';
  var raiz = document.documentElement;
  var pasos = document.querySelectorAll('section.paso');
  var indice = document.getElementById('indice');
  var entradas = document.querySelectorAll('#indice a');
  var contador = document.getElementById('contador');
  var anterior = document.getElementById('anterior');
  var siguiente = document.getElementById('siguiente');
  var n = pasos.length;
  var actual = -1;
  raiz.classList.add('con-js');
  if (n === 0) {
    contador.textContent = 'Sin pasos';
    anterior.disabled = siguiente.disabled = true;
    return;
  }
  function delFragmento() {
    var m = /^#paso-([1-9][0-9]*)$/.exec(location.hash);
    var i = m ? parseInt(m[1], 10) - 1 : -1;
    return i < n ? i : -1;
  }
  function mostrar(i) {
    i = Math.max(0, Math.min(n - 1, i));
    if (actual >= 0) {
      pasos[actual].removeAttribute('aria-current');
      entradas[actual].removeAttribute('aria-current');
    }
    actual = i;
    pasos[i].setAttribute('aria-current', 'step');
    entradas[i].setAttribute('aria-current', 'step');
    contador.textContent = 'Paso ' + (i + 1) + ' de ' + n;
    anterior.disabled = i === 0;
    siguiente.disabled = i === n - 1;
    var fragmento = '#paso-' + (i + 1);
    if (location.hash !== fragmento) {
      history.replaceState(null, '', fragmento);
    }
    // Keeps the entry in sight inside the list of steps, without moving
    // the page itself.
    var e = entradas[i];
    if (e.offsetTop < indice.scrollTop) {
      indice.scrollTop = e.offsetTop;
    } else if (e.offsetTop + e.offsetHeight > indice.scrollTop + indice.clientHeight) {
      indice.scrollTop = e.offsetTop + e.offsetHeight - indice.clientHeight;
    }
  }
  anterior.addEventListener('click', function () { mostrar(actual - 1); });
  siguiente.addEventListener('click', function () { mostrar(actual + 1); });
  window.addEventListener('hashchange', function () {
    var i = delFragmento();
    if (i >= 0) {
      mostrar(i);
    }
  });
  document.addEventListener('keydown', function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey || e.shiftKey || e.defaultPrevented) {
      return;
    }
    var destino = {ArrowLeft: actual - 1, ArrowRight: actual + 1, Home: 0, End: n - 1}[e.key];
    if (destino === undefined) {
      return;
    }
    e.preventDefault();
    mostrar(destino);
  });
  mostrar(Math.max(0, delFragmento()));
})();
//]]></script>
)~";

// Appends the page, piece by piece, to a string its caller owns; it reads
// the steps it is given and keeps none of them.
class Pagina {
 public:
  explicit Pagina(std::string& salida) : s(salida) {}

  void texto(std::string_view t) { escaparHtml(t, s); }
  void crudo(std::string_view t) { s += t; }
  void num(long long n) { numero(s, n); }

  // The operation as the text trace names it.
  void operacion(const Operacion& op) { texto(operacionEscrita(op)); }

  void paso(const Paso& p, std::size_t indice, std::size_t total);

 private:
  void dibujo(const Paso& p, std::size_t indice);
  void hueco(const char* clase, std::size_t i);

  std::string& s;
};

void Pagina::hueco(const char* clase, std::size_t i) {
  crudo("<g class=\"");
  crudo(clase);
  crudo(" s");
  num(static_cast<long long>(i));
  crudo("\">");
}

void Pagina::dibujo(const Paso& p, std::size_t indice) {
  // The slot of each drawn node; marks take the slots between them.
  std::vector<std::size_t> huecoDe;
  huecoDe.reserve(p.cadena.size());
  const std::size_t huecos = p.cadena.size() + tramosElididos(p);
  const int alto = filas(huecos) * kFila + (p.quitado ? kBandaQuitado : 0);
  // A chain on one row is drawn only as wide as it is; longer ones take the
  // full width, and the page scales every drawing down to the window.
  int ancho = kAncho;
  if (filas(huecos) == 1) {
    ancho = std::max(kX0 + static_cast<int>(huecos) * kHueco + 60,
                     p.quitado ? 620 : 300);
  }
  crudo("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"cadena\" width=\"");
  num(ancho);
  crudo("\" height=\"");
  num(alto);
  crudo("\" viewBox=\"0 0 ");
  num(ancho);
  crudo(" ");
  num(alto);
  crudo("\" role=\"img\" aria-labelledby=\"d");
  num(static_cast<long long>(indice));
  crudo("\"><title id=\"d");
  num(static_cast<long long>(indice));
  crudo("\">");
  if (p.largo == 0) {
    crudo("raiz apunta a null: la lista está vacía");
  } else {
    crudo("Cadena de ");
    num(p.largo);
    crudo(p.largo == 1 ? " nodo" : " nodos");
    if (p.cadena.size() < static_cast<std::size_t>(p.largo)) {
      crudo(", se dibujan ");
      num(static_cast<long long>(p.cadena.size()));
    }
  }
  if (!p.posicionQ) {
    crudo("; q = null");
  } else {
    crudo("; q en el ");
    crudo(ordinal(*p.posicionQ));
    crudo(" nodo");
  }
  crudo("</title>\n");

  // raiz, and its link to the first slot.
  crudo(
      "<g class=\"raiz\"><rect x=\"10\" y=\"52\" width=\"56\" height=\"40\"/>"
      "<text x=\"38\" y=\"72\">raiz</text></g>");
  crudo(p.enlace == 0 ? "<path class=\"cambio\" d=\"M66 72H88\" "
                        "marker-end=\"url(#mc)\"/>"
                      : "<path class=\"flecha\" d=\"M66 72H88\" "
                        "marker-end=\"url(#m)\"/>");
  if (!p.posicionQ) {
    crudo("<text class=\"qnulo\" x=\"38\" y=\"26\">q = null</text>");
  }
  crudo("\n");

  std::size_t i = 0;  // the next slot
  const auto elididos = [&](int cuenta) {
    hueco("elididos", i);
    crudo(i % kPorFila == kPorFila - 1 ? "<use href=\"#ef\"/>"
                                       : "<use href=\"#e\"/>");
    crudo("<text x=\"36\">");
    crudo(marcaElididos(cuenta));
    crudo("</text></g>\n");
    ++i;
  };
  int anterior = 0;
  for (const NodoVisto& n : p.cadena) {
    if (n.posicion > anterior + 1) {
      elididos(n.posicion - anterior - 1);
    }
    anterior = n.posicion;
    const char* clase = "n";
    const char* marca = nullptr;
    if (n.posicion == p.nuevo) {
      clase = "n nuevo";
      marca = "nuevo";
    } else if (n.posicion == p.subida) {
      clase = "n subida";
      marca = "cuenta +1";
    } else if (p.dado && n.posicion == p.dado->posicion) {
      clase = "n dado";
      marca = "dado";
    }
    huecoDe.push_back(i);
    hueco(clase, i);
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
  if (p.largo > anterior) {
    elididos(p.largo - anterior);
  }
  hueco("nulo", i);
  crudo("<use href=\"#nulo\"/></g>\n");

  // The slot of the drawn node at chain position `posicion`, if it is drawn.
  const auto huecoDeNodo = [&](int posicion) -> std::optional<std::size_t> {
    const auto n = std::lower_bound(
        p.cadena.begin(), p.cadena.end(), posicion,
        [](const NodoVisto& a, int b) { return a.posicion < b; });
    if (n == p.cadena.end() || n->posicion != posicion) {
      return std::nullopt;
    }
    return huecoDe[static_cast<std::size_t>(n - p.cadena.begin())];
  };

  // The rewired link of a node, drawn over its plain arrow.
  if (const auto e = p.enlace > 0 ? huecoDeNodo(*p.enlace) : std::nullopt) {
    hueco("enlace", *e);
    crudo(*e % kPorFila == kPorFila - 1
              ? "<path class=\"cambio\" d=\"M73 0H99V52H-1069V120H-1053\" "
                "marker-end=\"url(#mc)\"/>"
              : "<path class=\"cambio\" d=\"M73 0H115\" "
                "marker-end=\"url(#mc)\"/>");
    crudo("</g>\n");
  }

  if (const auto q = p.posicionQ ? huecoDeNodo(*p.posicionQ) : std::nullopt) {
    hueco("q", *q);
    crudo(
        "<path d=\"M26 -50V-24\" marker-end=\"url(#mq)\"/>"
        "<text x=\"26\" y=\"-54\">q</text></g>\n");
  }

  // The released node, struck through, in a band under the chain.
  if (p.quitado) {
    const int y = filas(huecos) * kFila + 20;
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
  crudo("<section class=\"paso\" id=\"paso-");
  num(numeroPaso);
  crudo("\" aria-labelledby=\"t");
  num(numeroPaso);
  crudo("\">\n<h2 id=\"t");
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
  crudo("</code></p>\n");
  if (p.operacion.orden != Orden::insPrimero &&
      p.operacion.orden != Orden::insUltimo &&
      p.operacion.orden != Orden::imprimir) {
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
  crudo("</span></p>\n");
  dibujo(p, indice);
  if (p.operacion.orden == Orden::imprimir) {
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
    mayor = std::max(mayor, p.cadena.size() + tramosElididos(p));
    nodos += p.cadena.size();
  }
  std::string s;
  s.reserve(8192 + pasos.size() * 1024 + nodos * 96);
  Pagina pagina(s);
  pagina.crudo(kCabecera);
  pagina.crudo("listas-traza: ");
  pagina.texto(nombre);
  pagina.crudo(kEstilo);
  reglasDeHuecos(s, mayor + 1);
  pagina.crudo(
      "</style>\n</head>\n<body>\n<header>\n<h1>listas-traza: "
      "<code>");
  pagina.texto(nombre);
  pagina.crudo(
      "</code></h1>\n"
      "<div class=\"mandos\"><button type=\"button\" id=\"anterior\" "
      "aria-label=\"Paso anterior\">← Anterior</button>"
      "<span id=\"contador\" aria-live=\"polite\"></span>"
      "<button type=\"button\" id=\"siguiente\" "
      "aria-label=\"Paso siguiente\">Siguiente →</button></div>\n"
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
      "<span>teclas ← → Inicio Fin</span></p>\n"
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
  pagina.crudo("</main>\n</div>\n");
  pagina.crudo(kGuion);
  pagina.crudo("</body>\n</html>\n");
  return s;
}
