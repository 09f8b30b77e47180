#include "traza.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <variant>

#include <listas/lista.h>

#include "lectura.h"
#include "vista_texto.h"

namespace {

// What a UTF-8 byte-order mark at the start of the input reads as.
constexpr std::string_view kMarcaBom = "\xEF\xBB\xBF";

// Says that the trace could not be written, with the reason held in `error`
// (an errno value, 0 when none is known), and gives the status.
int falloEscritura(std::ostream& errores, int error) {
  errores << "listas-traza: no se pudo escribir la traza: "
          << (error != 0 ? std::strerror(error) : "error de escritura") << '\n';
  return 2;
}

}  // namespace

int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores,
           const Opciones& opciones, std::vector<Paso>* pasos) {
  std::ostream* const indicador =
      opciones.interactiva ? opciones.indicador : nullptr;
  if (indicador != nullptr) {
    *indicador << kSaludo << std::endl;
  }
  Lista l;
  Seguimiento seguimiento(l);
  std::string linea;
  LineaMala mala;
  for (long numero = 1;; ++numero) {
    if (indicador != nullptr) {
      errno = 0;
      salida.flush();
      if (!salida) {
        return falloEscritura(errores, errno);
      }
      *indicador << kIndicador << std::flush;
    }
    const Leida leida = leerLinea(entrada, linea, mala);
    if (leida == Leida::fin) {
      if (indicador != nullptr) {
        *indicador << std::endl;  // the shell's prompt starts a line of its own
      }
      errno = 0;
      salida.flush();
      return salida ? 0 : falloEscritura(errores, errno);
    }
    if (leida == Leida::linea) {
      if (numero == 1 && linea.starts_with(kMarcaBom)) {
        linea.erase(0, kMarcaBom.size());
      }
      Lectura lectura = leerOperacion(linea);
      if (auto* operacion = std::get_if<Operacion>(&lectura)) {
        Paso paso = seguimiento.aplicar(*operacion, opciones.nodos);
        paso.numero = numero;
        paso.texto = linea;
        errno = 0;
        escribirTexto(paso, salida, opciones.diagrama);
        if (!salida) {
          return falloEscritura(errores, errno);
        }
        if (pasos != nullptr) {
          pasos->push_back(std::move(paso));
        }
        continue;
      }
      if (std::holds_alternative<Ayuda>(lectura)) {
        errno = 0;
        salida << textoAyuda();
        if (!salida) {
          return falloEscritura(errores, errno);
        }
        continue;
      }
      if (auto* razon = std::get_if<LineaMala>(&lectura)) {
        mala = std::move(*razon);
      } else {
        continue;  // a blank line or a comment
      }
    }
    errno = 0;
    salida.flush();
    if (!salida) {
      return falloEscritura(errores, errno);
    }
    errores << "listas-traza: " << nombre << ':' << numero << ": " << mala.razon
            << '\n';
    if (!opciones.interactiva || leida == Leida::error) {
      return 2;
    }
    if (leida == Leida::larga) {
      entrada.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
  }
}

int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores,
           std::vector<Paso>* pasos) {
  return trazar(entrada, nombre, salida, errores, Opciones{}, pasos);
}

int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores) {
  return trazar(entrada, nombre, salida, errores, Opciones{}, nullptr);
}
