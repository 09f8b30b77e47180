// SPDX-License-Identifier: MIT
#include "sistema.h"

#include <locale.h>
#include <string.h>

#include <cerrno>
#include <cstring>

namespace traza {

// Turns an errno value into a Spanish reason by trying a fixed table first, then a temporary
// Spanish locale, then plain strerror, so the table's words never depend on which locales are
// installed.
std::string razonDelSistema(int error) {
  switch (error) {
    // Left to the C library, 0 would read as success in a message about a failure.
    case 0:
      return "error de escritura";
    case ENOENT:
      return "no existe el archivo o la carpeta";
    case EACCES:
      return "permiso denegado";
    case EISDIR:
      return "es una carpeta";
    case ENOTDIR:
      return "no es una carpeta";
    case ENOSPC:
      return "no queda espacio en el dispositivo";
    case EROFS:
      return "el sistema de archivos es de solo lectura";
    case EPIPE:
      return "la tubería está cerrada";
    case EIO:
      return "error de entrada/salida";
    case ELOOP:
      return "demasiados enlaces simbólicos";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    case EBADF:
      return "el descriptor de archivo no es válido";
    case EFBIG:
      return "el archivo es demasiado grande";
    case EPERM:
      return "operación no permitida";
    case EDQUOT:
      return "se agotó la cuota de disco";
    case ETXTBSY:
      return "el archivo está en uso";
    case EMFILE:
    case ENFILE:
      return "hay demasiados archivos abiertos";
    case ENOMEM:
      return "no queda memoria";
    default:
      break;
  }
  // glibc has Spanish texts of its own where its translations are installed.
  for (const char* nombre : {"es_ES.UTF-8", "es_MX.UTF-8", "es.UTF-8"}) {
    // newlocale gives null for a locale that is not installed, and the next name is tried; the
    // process's own locale stays unchanged.
    if (const locale_t espanol = newlocale(LC_MESSAGES_MASK, nombre, nullptr);
        espanol != nullptr) {
      // Copied before freelocale, which may invalidate the text strerror_l points to.
      std::string texto = strerror_l(error, espanol);
      freelocale(espanol);
      return texto;
    }
  }
  return std::strerror(error);
}

}  // namespace traza
