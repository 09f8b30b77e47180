// SPDX-License-Identifier: MIT
// Writing a file whole or not at all, and only over a file.
#ifndef LISTAS_APP_ESCRITURA_H
#define LISTAS_APP_ESCRITURA_H

#include <sys/types.h>

#include <string>
#include <string_view>

namespace traza {

// Writes `contenido` to the file `destino` names, whole or not at all: to a
// new temporary file in that file's folder, renamed over it once written and
// synced, so that the file is either left as it was or holds the whole of
// `contenido`. A symbolic link is followed, and stays: what it points to is
// written. Something that is there and is not a regular file (a folder, a
// device, a FIFO, a socket) is left alone and refused. The file gets
// `permisos` less the umask, as any new file. Gives an empty string on
// success, else the reason it failed (the temporary file is then removed).
std::string escribirEntero(const std::string& destino,
                           std::string_view contenido, mode_t permisos = 0666);

// Whether escribirEntero could start on `destino`: checks what it names and
// makes and removes the temporary file beside it. Gives an empty string when
// it can, else the reason escribirEntero would give.
std::string probarEscritura(const std::string& destino);

}  // namespace traza

#endif  // LISTAS_APP_ESCRITURA_H
