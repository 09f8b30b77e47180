// Writing a file whole or not at all.
#ifndef LISTAS_APP_PAGINA_H
#define LISTAS_APP_PAGINA_H

#include <sys/types.h>

#include <string>
#include <string_view>

// Writes `contenido` to a new temporary file in the folder of `destino` and
// renames it over `destino` once it is written and synced, so that `destino`
// is either left as it was or holds the whole of `contenido`. The file gets
// `permisos` less the umask, as any new file. Gives an empty string on
// success, else the reason it failed (the temporary file is then removed).
std::string escribirEntero(const std::string& destino,
                           std::string_view contenido, mode_t permisos = 0666);

// Whether escribirEntero could start on `destino`: makes and removes the
// temporary file beside it. Gives an empty string when it can, else the
// reason escribirEntero would give.
std::string probarEscritura(const std::string& destino);

#endif  // LISTAS_APP_PAGINA_H
