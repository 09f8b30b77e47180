// SPDX-License-Identifier: MIT
#include "escritura.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "sistema.h"

namespace traza {

namespace {

namespace fs = std::filesystem;

std::string razon(const char* que) {
  std::string texto(que);
  return texto.append(": ").append(razonDelSistema(errno));
}

// The file a write to `destino` lands in: `destino` itself, or what its
// chain of symbolic links ends at, which need not exist yet. Empty, with the
// reason in `error`, for a chain that loops or cannot be read.
fs::path destinoFinal(const std::string& destino, std::string& error) {
  fs::path camino(destino);
  // As many links as the kernel follows in one path.
  for (int saltos = 0;; ++saltos) {
    struct stat datos {};
    if (lstat(camino.c_str(), &datos) != 0 || !S_ISLNK(datos.st_mode)) {
      return camino;  // what is missing is said when the file is made
    }
    if (saltos == 40) {
      errno = ELOOP;
      error = razon("no se puede seguir el enlace");
      return {};
    }
    std::error_code fallo;
    const fs::path apunta = fs::read_symlink(camino, fallo);
    if (fallo) {
      errno = fallo.value();
      error = razon("no se puede seguir el enlace");
      return {};
    }
    camino = apunta.is_absolute() ? apunta : camino.parent_path() / apunta;
  }
}

// Why `archivo` may not be replaced: a folder, a device, a FIFO or a socket
// stands there. Empty when it is a regular file or is not there.
std::string noReemplazable(const fs::path& archivo) {
  struct stat datos {};
  if (stat(archivo.c_str(), &datos) != 0 || S_ISREG(datos.st_mode)) {
    return {};
  }
  if (S_ISDIR(datos.st_mode)) {
    errno = EISDIR;
    return razon("no se puede reemplazar");
  }
  std::string texto("no se puede reemplazar: ");
  if (S_ISCHR(datos.st_mode) || S_ISBLK(datos.st_mode)) {
    texto.append("es un dispositivo");
  } else if (S_ISFIFO(datos.st_mode)) {
    texto.append("es una tubería con nombre (FIFO)");
  } else if (S_ISSOCK(datos.st_mode)) {
    texto.append("es un socket");
  } else {
    texto.append("es un archivo especial");
  }
  return texto.append(", no un archivo regular");
}

// Makes a new hidden temporary file beside `archivo`, named in `temporal`,
// and gives its descriptor; -1 with the reason in `error` when it cannot.
int crearTemporal(const fs::path& archivo, std::string& temporal,
                  std::string& error) {
  if (!archivo.has_filename()) {
    errno = EISDIR;
    error = razon("no se puede escribir");
    return -1;
  }
  const fs::path carpeta = archivo.parent_path();
  std::string oculto(".");
  oculto.append(archivo.filename().string()).append(".XXXXXX");
  temporal = ((carpeta.empty() ? fs::path(".") : carpeta) / oculto).string();
  const int fd = mkstemp(temporal.data());
  if (fd < 0) {
    error = razon("no se puede crear el archivo temporal");
  }
  return fd;
}

// The file to write for `destino`, checked, and its temporary file opened
// beside it; -1 with the reason in `error` when either cannot be.
int empezar(const std::string& destino, fs::path& archivo,
            std::string& temporal, std::string& error) {
  // A name that ends in '/' is a folder's, whatever stands there.
  if (!fs::path(destino).has_filename()) {
    return crearTemporal(destino, temporal, error);
  }
  archivo = destinoFinal(destino, error);
  if (error.empty()) {
    error = noReemplazable(archivo);
  }
  return error.empty() ? crearTemporal(archivo, temporal, error) : -1;
}

}  // namespace

EscrituraEntera::EscrituraEntera(std::string destino, mode_t permisos)
    : nombre(std::move(destino)) {
  fs::path camino;
  fd = empezar(nombre, camino, temporal, fallo);
  if (fd < 0) {
    temporal.clear();
    return;
  }
  archivo = camino.string();
  // mkstemp makes the file private; it gets the permissions asked for.
  const mode_t mascara = umask(0);
  umask(mascara);
  if (fchmod(fd, permisos & ~mascara) != 0) {
    fallo = razon("no se puede escribir");
  }
}

EscrituraEntera::~EscrituraEntera() {
  if (fd >= 0) {
    close(fd);
  }
  if (!temporal.empty()) {
    unlink(temporal.c_str());
  }
}

void EscrituraEntera::escribir(std::string_view texto) {
  const char* p = texto.data();
  std::size_t quedan = texto.size();
  while (fallo.empty() && quedan > 0) {
    const ssize_t escritos = write(fd, p, quedan);
    if (escritos < 0) {
      if (errno == EINTR) {
        continue;
      }
      fallo = razon("no se puede escribir");
    } else {
      p += escritos;
      quedan -= static_cast<std::size_t>(escritos);
    }
  }
}

void EscrituraEntera::copiar(int desde) {
  off_t leidos = 0;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The kernel copies the bytes itself, with no trip through this process;
  // a file system that cannot leaves the rest to the copy below.
  while (fallo.empty()) {
    const ssize_t copiados =
        copy_file_range(desde, &leidos, fd, nullptr, std::size_t{1} << 30, 0);
    if (copiados == 0) {
      return;
    }
    if (copiados > 0) {
      continue;
    }
    if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP ||
        errno == EINVAL) {
      break;
    }
    if (errno != EINTR) {
      fallo = razon("no se puede escribir");
    }
  }
#endif
  std::string trozo(std::size_t{1} << 20, '\0');
  while (fallo.empty()) {
    const ssize_t n = pread(desde, trozo.data(), trozo.size(), leidos);
    if (n == 0) {
      return;
    }
    if (n < 0) {
      if (errno != EINTR) {
        fallo = razon("no se puede escribir");
      }
      continue;
    }
    leidos += n;
    escribir(std::string_view(trozo.data(), static_cast<std::size_t>(n)));
  }
}

std::string EscrituraEntera::terminar() {
  if (fd < 0) {
    return fallo.empty() ? "no se puede escribir: ya se terminó" : fallo;
  }
  if (fallo.empty() && fsync(fd) != 0) {
    fallo = razon("no se puede escribir");
  }
  const int cerrado = close(fd);
  fd = -1;
  if (cerrado != 0 && fallo.empty()) {
    fallo = razon("no se puede escribir");
  }
  if (fallo.empty() && std::rename(temporal.c_str(), archivo.c_str()) != 0) {
    fallo = razon("no se puede reemplazar");
  }
  if (fallo.empty()) {
    temporal.clear();  // it is the destination now
  } else {
    unlink(temporal.c_str());
    temporal.clear();
  }
  return fallo;
}

std::string escribirEntero(const std::string& destino,
                           std::string_view contenido, mode_t permisos) {
  EscrituraEntera escritura(destino, permisos);
  if (!escritura.error().empty()) {
    return escritura.error();
  }
  escritura.escribir(contenido);
  return escritura.terminar();
}

}  // namespace traza
