// SPDX-License-Identifier: MIT
// The text view of a step: the caption, the operation and its result, the
// walk when asked for, then the chain with the cursor under it, what changed
// and where the cursor went.
#ifndef LISTAS_APP_VISTA_TEXTO_H
#define LISTAS_APP_VISTA_TEXTO_H

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "paso.h"
#include "vista.h"

namespace traza {

// What a stretch of a line is coloured as, after the page's classes: the
// node linked in, the node whose count rose, the node given, the rewired
// link, the removed node, and q.
enum class Tinte { nuevo, subida, dado, enlace, quitado, q };
inline constexpr std::array<Tinte, 6> kTintes = {Tinte::nuevo,   Tinte::subida,
                                                 Tinte::dado,    Tinte::enlace,
                                                 Tinte::quitado, Tinte::q};

// The SGR code that starts a stretch of `tinte`: one of the 256 terminal
// colours, of the page's hue, that stands at least 3:1 against both a black
// and a white background, and apart from the other marks.
std::string_view codigoTinte(Tinte tinte);

// What the text view writes of each step.
struct ComoTexto {
  // Without it only the caption, the operation and its result.
  bool diagrama = true;
  // A line for each frame of the walk, when the step holds them.
  bool recorrido = false;
  // The step's questions above it and their answers below it.
  bool preguntas = true;
  // The nodes the step changed or gave, the cursor and the result in the
  // page's colours, as SGR codes for a terminal; the words stay the same.
  bool color = false;
  // Lines wrap to fit this many columns: the chain between nodes, the other
  // lines at blanks, each further line indented. 0 never wraps.
  int ancho = 0;
};

// Writes `paso` to `salida` as the text trace shows it.
void escribirTexto(const Paso& paso, std::ostream& salida,
                   const ComoTexto& como = {});

// Room the text of a step is put together in, which a view keeps from one
// step to the next so that, once it has grown, writing a step allocates
// nothing.
struct Borrador {
  std::string marca;    // a mark of nodes left out
  std::string renglon;  // what changed, where q went
};
// Appends `paso` to `salida` as the text trace shows it.
void escribirTexto(const Paso& paso, std::string& salida, const ComoTexto& como,
                   Borrador& borrador);

// The text trace as a view: each step written as it comes, the chain drawn
// with at most `nodos` nodes (0: all). The text goes to the stream, which is
// the caller's, in blocks of kBloque bytes, and whenever the run asks: a
// stream hands a write that large straight to the system, so a step costs
// no call to it of its own.
class VistaTexto : public Vista {
 public:
  static constexpr std::size_t kBloque = std::size_t{64} << 10;

  VistaTexto(std::ostream& salida, const ComoTexto& como, int nodos)
      : salida(salida), como(como), nodos(nodos) {}
  Detalle necesita() const override {
    return {nodos, como.recorrido, como.diagrama,
            como.recorrido && como.diagrama};
  }
  void paso(const Paso& paso) override;
  void ayuda(std::string_view texto) override;
  void vaciar() override;
  void fin(bool) override { vaciar(); }

 private:
  // Sends the stream what is written and not sent yet. Throws
  // FalloEscritura.
  void soltar();

  std::ostream& salida;
  ComoTexto como;
  int nodos;
  std::string escrito;  // not yet sent to the stream
  Borrador borrador;
};

}  // namespace traza

#endif  // LISTAS_APP_VISTA_TEXTO_H
