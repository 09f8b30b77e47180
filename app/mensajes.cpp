// SPDX-License-Identifier: MIT
#include "mensajes.h"

namespace traza {

void decir(std::ostream& errores, std::string_view mensaje) {
  errores << "listas-traza: " << mensaje << '\n';
}

}  // namespace traza
