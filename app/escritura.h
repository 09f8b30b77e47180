// SPDX-License-Identifier: MIT
// Writing a file whole or not at all, and only over a file.
#ifndef LISTAS_APP_ESCRITURA_H
#define LISTAS_APP_ESCRITURA_H

#include <sys/types.h>

#include <string>
#include <string_view>

namespace traza {

// Writes one file whole or not at all, in pieces: to a new temporary file in
// the destination's folder, made when it is constructed, renamed over the
// destination once every piece is written and synced, so that the file is
// either left as it was or holds the whole text. A symbolic link is
// followed, and stays: what it points to is written. Something that is there
// and is not a regular file (a folder, a device, a FIFO, a socket) is left
// alone and refused. It owns the temporary file until terminar renames it;
// destroyed before, it removes it.
class EscrituraEntera {
 public:
  // Makes the temporary file for `destino`, which gets `permisos` less the
  // umask, as any new file; error() says why when it cannot.
  explicit EscrituraEntera(std::string destino, mode_t permisos = 0666);
  ~EscrituraEntera();
  EscrituraEntera(const EscrituraEntera&) = delete;
  EscrituraEntera& operator=(const EscrituraEntera&) = delete;

  // The destination, as it was given.
  const std::string& destino() const { return nombre; }
  // Why the file cannot be written: empty while it can.
  const std::string& error() const { return fallo; }

  // Appends `texto` to the file, after what was given before; after a
  // failure it writes nothing, and error() says why. O(size of texto).
  void escribir(std::string_view texto);

  // Appends the whole of the open file `desde`, from its start, as escribir
  // appends a text; within the kernel where it can. O(its size).
  void copiar(int desde);

  // Syncs the file and renames it over the destination, once. Gives an
  // empty string on success, else the reason it failed (the temporary file
  // is then removed, and the destination left as it was).
  std::string terminar();

 private:
  std::string nombre;
  std::string archivo;   // the file written: the destination, links followed
  std::string temporal;  // empty once renamed or removed
  int fd = -1;
  std::string fallo;
};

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

}  // namespace traza

#endif  // LISTAS_APP_ESCRITURA_H
