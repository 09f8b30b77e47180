#include "traza.h"

#include <variant>

#include <listas/lista.h>

#include "lectura.h"
#include "vista_texto.h"

int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores,
           std::vector<Paso>* pasos) {
  Lista l;
  std::string linea;
  LineaMala mala;
  for (long numero = 1;; ++numero) {
    const Leida leida = leerLinea(entrada, linea, mala);
    if (leida == Leida::fin) {
      return 0;
    }
    if (leida == Leida::linea) {
      Lectura lectura = leerOperacion(linea);
      if (auto* operacion = std::get_if<Operacion>(&lectura)) {
        Paso paso = aplicar(*operacion, l);
        paso.numero = numero;
        paso.texto = linea;
        escribirTexto(paso, salida);
        if (pasos != nullptr) {
          pasos->push_back(std::move(paso));
        }
        continue;
      }
      if (auto* razon = std::get_if<LineaMala>(&lectura)) {
        mala = std::move(*razon);
      } else {
        continue;  // a blank line or a comment
      }
    }
    salida.flush();
    errores << "listas-traza: " << nombre << ':' << numero << ": " << mala.razon
            << '\n';
    return 2;
  }
}

int trazar(std::istream& entrada, const std::string& nombre,
           std::ostream& salida, std::ostream& errores) {
  return trazar(entrada, nombre, salida, errores, nullptr);
}
