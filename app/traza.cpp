#include "traza.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <variant>

#include <listas/lista.h>

#include "lectura.h"
#include "terminal.h"
#include "vista_json.h"
#include "vista_texto.h"

namespace {

// What a UTF-8 byte-order mark at the start of the input reads as.
constexpr std::string_view kMarcaBom = "\xEF\xBB\xBF";

// Says that the trace could not be written, with the reason held in `error`
// (an errno value, 0 when none is known), and gives the status.
int falloEscritura(std::ostream& errores, int error) {
  decir(errores,
        std::string("no se pudo escribir la traza: ") +
            (error != 0 ? std::strerror(error) : "error de escritura"));
  return 2;
}

// Flushes `salida`, giving false when it has failed.
bool vaciar(std::ostream& salida) {
  errno = 0;
  salida.flush();
  return static_cast<bool>(salida);
}

}  // namespace

void decir(std::ostream& errores, std::string_view mensaje) {
  errores << "listas-traza: " << mensaje << '\n';
}

int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores,
           const Opciones& opciones, const AlPaso& alPaso) {
  std::ostream* const indicador =
      opciones.interactiva ? opciones.indicador : nullptr;
  if (indicador != nullptr) {
    *indicador << kSaludo << std::endl;
  }
  const Detalle detalle{opciones.json ? 0 : opciones.nodos,
                        opciones.recorrido || opciones.json || bool(alPaso)};
  const ComoTexto comoTexto{opciones.diagrama, opciones.recorrido,
                            opciones.color, opciones.ancho};
  Teclado* const teclado = opciones.interactiva ? opciones.teclado : nullptr;
  Lista l;
  Seguimiento seguimiento(l);
  std::string linea;
  LineaMala mala;
  // The comment lines right above the next operation, if any.
  std::optional<std::string> comentario;
  for (long numero = 1;; ++numero) {
    if (indicador != nullptr) {
      if (!vaciar(salida)) {
        return falloEscritura(errores, errno);
      }
      if (teclado == nullptr) {
        *indicador << kIndicador << std::flush;
      }
    }
    const Leida leida = teclado != nullptr ? teclado->leer(linea, mala)
                                           : leerLinea(entrada, linea, mala);
    if (leida == Leida::fin) {
      if (indicador != nullptr) {
        *indicador << std::endl;  // the shell's prompt starts a line of its own
      }
      return vaciar(salida) ? 0 : falloEscritura(errores, errno);
    }
    if (leida == Leida::linea) {
      if (numero == 1 && linea.starts_with(kMarcaBom)) {
        linea.erase(0, kMarcaBom.size());
      }
      Lectura lectura = leerOperacion(linea);
      // The comment lines right above an operation are its caption, here
      // for every view alike; one with no text adds no line to it, nor
      // keeps it from the operation.
      if (auto* nota = std::get_if<Comentario>(&lectura)) {
        if (!nota->texto.empty()) {
          comentario = comentario ? *comentario + '\n' + nota->texto
                                  : std::move(nota->texto);
        }
        continue;
      }
      std::optional<std::string> encima = std::exchange(comentario, {});
      if (auto* operacion = std::get_if<Operacion>(&lectura)) {
        Paso paso;
        try {
          paso = seguimiento.aplicar(*operacion, detalle);
        } catch (const Desacuerdo& d) {
          vaciar(salida);
          decir(errores, "error interno: " + d.que);
          return 3;
        }
        paso.numero = numero;
        paso.texto = linea;
        paso.comentario = encima.value_or("");
        errno = 0;
        if (opciones.json) {
          escribirJson(paso, salida);
        } else {
          escribirTexto(paso, salida, comoTexto);
        }
        if (!salida) {
          return falloEscritura(errores, errno);
        }
        if (alPaso) {
          alPaso(paso);
        }
        continue;
      }
      if (const auto* ayuda = std::get_if<Ayuda>(&lectura)) {
        const std::string_view texto =
            ayuda->de ? textoAyuda(*ayuda->de) : textoAyuda();
        // JSON Lines hold one object a line and nothing else: there the help
        // goes to the learner's terminal, if any.
        if (opciones.json) {
          if (indicador != nullptr) {
            *indicador << texto << std::flush;
          }
          continue;
        }
        errno = 0;
        salida << texto;
        if (!salida) {
          return falloEscritura(errores, errno);
        }
        continue;
      }
      if (auto* razon = std::get_if<LineaMala>(&lectura)) {
        mala = std::move(*razon);
      } else {
        continue;  // a blank line
      }
    }
    comentario.reset();
    if (!vaciar(salida)) {
      return falloEscritura(errores, errno);
    }
    decir(errores, nombre + ':' + std::to_string(numero) + ": " + mala.razon);
    if (!opciones.interactiva || leida == Leida::error) {
      return 2;
    }
    if (leida == Leida::larga) {
      entrada.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
  }
}
