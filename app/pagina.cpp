/*
 * Replaces a file by way of a temporary one, and can test beforehand whether that would start.
 * Both public functions go through crearTemporal, whose caller then owns an open descriptor and a
 * file to unlink or rename. Failure travels as text: while the string is empty nothing has failed,
 * and later steps check it so that the first reason is kept.
 */
#include "pagina.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "sistema.h"

namespace {

// Reads errno, so it must run before another call can change it.
std::string razon(const char* que) {
  std::string texto(que);
  return texto.append(": ").append(razonDelSistema(errno));
}

// Makes a new hidden temporary file beside `destino`, named in `temporal`,
// and gives its descriptor; -1 with the reason in `error` when it cannot.
int crearTemporal(const std::string& destino, std::string& temporal,
                  std::string& error) {
  const std::filesystem::path camino(destino);
  if (!camino.has_filename()) {
    errno = EISDIR;
    error = razon("no se puede escribir");
    return -1;
  }
  const std::filesystem::path carpeta = camino.parent_path();
  // The same folder keeps both names on one file system, as rename needs: "web/a.html" gives
  // "web/.a.html.XXXXXX", whose X's mkstemp replaces in place.
  std::string oculto(".");
  oculto.append(camino.filename().string()).append(".XXXXXX");
  temporal = ((carpeta.empty() ? std::filesystem::path(".") : carpeta) / oculto)
                 .string();
  const int fd = mkstemp(temporal.data());
  if (fd < 0) {
    error = razon("no se puede crear el archivo temporal");
  }
  return fd;
}

}  // namespace

std::string probarEscritura(const std::string& destino) {
  // rename cannot put a file over a folder.
  struct stat datos {};
  // A path ending in '/' has no filename and is left for crearTemporal to refuse.
  if (std::filesystem::path(destino).has_filename() &&
      stat(destino.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode)) {
    errno = EISDIR;
    return razon("no se puede reemplazar");
  }
  std::string temporal;
  std::string error;
  const int fd = crearTemporal(destino, temporal, error);
  if (fd >= 0) {
    close(fd);
    unlink(temporal.c_str());
  }
  return error;
}

std::string escribirEntero(const std::string& destino,
                           std::string_view contenido, mode_t permisos) {
  std::string temporal;
  std::string error;
  const int fd = crearTemporal(destino, temporal, error);
  if (fd < 0) {
    return error;
  }
  // mkstemp makes the file private; it gets the permissions asked for.
  const mode_t mascara = umask(0);
  // Reading the umask means setting it, so it is restored at once; 0666 under 022 gives 0644.
  umask(mascara);
  if (fchmod(fd, permisos & ~mascara) != 0) {
    error = razon("no se puede dar permisos");
  }
  const char* p = contenido.data();
  std::size_t quedan = contenido.size();
  while (error.empty() && quedan > 0) {
    // A write may be partial: the loop resumes after the bytes taken, and retries when a signal
    // interrupts.
    const ssize_t escritos = write(fd, p, quedan);
    if (escritos < 0) {
      if (errno == EINTR) {
        continue;
      }
      error = razon("no se puede escribir");
    } else {
      p += escritos;
      quedan -= static_cast<std::size_t>(escritos);
    }
  }
  if (error.empty() && fsync(fd) != 0) {
    error = razon("no se puede escribir");
  }
  // Closes even after a failure, without replacing an earlier reason.
  if (close(fd) != 0 && error.empty()) {
    error = razon("no se puede escribir");
  }
  if (error.empty() && std::rename(temporal.c_str(), destino.c_str()) != 0) {
    error = razon("no se puede reemplazar");
  }
  if (!error.empty()) {
    unlink(temporal.c_str());
  }
  return error;
}
