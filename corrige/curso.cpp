// SPDX-License-Identifier: MIT
#include "curso.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <system_error>
#include <thread>

#include "busqueda.h"
#include "utf8.h"
#include "vista_json.h"

namespace corrige {

namespace {

namespace fs = std::filesystem;

// A folder of this run's own, removed with all it holds at the end.
class Trabajo {
 public:
  // mkdtemp writes the final name over the six X's, so the template has to be a mutable string,
  // and `ruta` is set only once the folder exists. When it throws, the destructor does not run and
  // there is nothing to remove. An empty TMPDIR counts as unset.
  Trabajo() {
    const char* tmp = std::getenv("TMPDIR");
    std::string plantilla =
        (fs::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
         "listas-corrige-XXXXXX")
            .string();
    if (mkdtemp(plantilla.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), plantilla);
    }
    ruta = plantilla;
  }
  ~Trabajo() {
    std::error_code ignorado;
    // The overload with an error_code reports a failed removal there instead of throwing from a
    // destructor.
    fs::remove_all(ruta, ignorado);
  }
  Trabajo(const Trabajo&) = delete;
  Trabajo& operator=(const Trabajo&) = delete;
  fs::path ruta;
};

// Writes `texto` to `archivo`, which must not be there yet: a report is
// never written over another.
void escribirNuevo(const fs::path& archivo, const std::string& texto) {
  // With "x" the open itself fails when the file exists, so there is no gap between a check and
  // the creation.
  std::FILE* f = std::fopen(archivo.c_str(), "wx");
  if (f == nullptr) {
    throw std::system_error(errno, std::generic_category(), archivo.string());
  }
  const bool bien =
      std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
  // fclose comes first in the condition so that it runs even after a short write. It also flushes
  // the buffer, so a full disk may show only here.
  if (std::fclose(f) != 0 || !bien) {
    throw std::system_error(errno, std::generic_category(), archivo.string());
  }
}

Fila filaDe(const std::string& alumno, const Veredicto& v, double segundos) {
  // The empty tipo and the -1 stay for a class that is correct or does not compile; only a
  // hallazgo fills them in.
  Fila f{alumno, palabra(v), "", -1, segundos, ""};
  if (v.hallazgo) {
    f.tipo = v.hallazgo->diferencia.tipo;
    f.pasos = static_cast<long>(v.hallazgo->secuencia.size());
    f.detalle = v.hallazgo->diferencia.detalle;
  } else if (!v.compilacion.bien) {
    // Our own message wins. Otherwise the compiler's first line is taken; with no line break, find
    // gives npos and substr keeps the whole text.
    f.detalle =
        !v.compilacion.nuestros.empty()
            ? v.compilacion.nuestros.front()
            : v.compilacion.suyo.substr(0, v.compilacion.suyo.find('\n'));
  }
  return f;
}

// One student, whose folder's name is valid: graded, and the reports
// written into `salida`.
Fila unAlumno(const fs::path& carpeta, const fs::path& salida,
              const Pedido& pedido, bool json) {
  const std::string nombre = carpeta.filename().string();
  // A steady clock is not moved by changes of the system time. The interval covers the build, the
  // search and the shrinking, but not the writing of reports.
  const auto desde = std::chrono::steady_clock::now();
  const Veredicto v = corregir(carpeta, pedido);
  const double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - desde)
          .count();
  std::ostringstream texto;
  escribirTexto(texto, v, nombre);
  escribirNuevo(salida / (nombre + ".txt"), texto.str());
  if (json) {
    std::ostringstream objeto;
    escribirJson(objeto, v);
    escribirNuevo(salida / (nombre + ".json"), objeto.str());
  }
  return filaDe(nombre, v, segundos);
}

// A name as the summary shows it: its controls, tab included, and its
// bytes that are not UTF-8 written out.
std::string visible(const std::string& nombre) {
  std::string s;
  for (const char c : traza::sinControles(nombre)) {
    s += c == '\t' ? std::string("\\t") : std::string(1, c);
  }
  return s;
}

// The result goes unquoted into the CSV and the JSON, so it must stay a bare number: 3.14159 gives
// 3.14.
std::string numero(double segundos) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", segundos);
  return t;
}

}  // namespace

Veredicto corregir(const fs::path& carpeta, const Pedido& pedido) {
  // Declared first and so destroyed last: the folder outlives `entorno` and `alumno`, which work
  // in it.
  const Trabajo trabajo;
  const Entorno entorno{pedido.aislar, trabajo.ruta};
  Veredicto v;
  v.compilacion = compilar(carpeta, entorno);
  if (v.compilacion.bien) {
    Alumno alumno(entorno, 250);
    Busqueda b = buscar(alumno, pedido.aleatorias, 1);
    v.secuencias = b.secuencias;
    if (b.hallazgo) {
      // v.secuencias is set before this call because the total also counts the sequences that
      // shrinking runs.
      v.hallazgo = reducir(alumno, std::move(*b.hallazgo), v.secuencias);
    }
  }
  return v;
}

std::string nombreInvalido(const std::string& nombre) {
  if (nombre.empty() || nombre == "." || nombre == "..") {
    return "no nombra un archivo";
  }
  // The search finds ".." anywhere, so "a..b" is refused too.
  if (nombre.find('/') != std::string::npos ||
      nombre.find("..") != std::string::npos) {
    return "tiene «/» o «..»";
  }
  // A student called "resumen" would claim resumen.json, which corregirCurso writes for the
  // summary.
  if (nombre == "resumen") {
    return "es el nombre del resumen";
  }
  for (std::size_t i = 0; i < nombre.size();) {
    const traza::Punto p =
        traza::decodificar(std::string_view(nombre).substr(i));
    // This has to return before the step at the end of the loop: adding 0 bytes would never
    // advance `i`.
    if (p.bytes == 0) {
      return "no es UTF-8";
    }
    if (p.codigo < 0x20 || (p.codigo >= 0x7f && p.codigo < 0xa0)) {
      return "tiene caracteres de control";
    }
    i += p.bytes;
  }
  return "";
}

std::string campoCsv(const std::string& campo) {
  std::string c = campo;
  // The mark goes in before the quoting is decided, so both can apply: =1,2 becomes "'=1,2" with
  // its quotes.
  if (!c.empty() && std::string_view("=+-@").find(c[0]) != std::string::npos) {
    c = "'" + c;
  }
  // The test for empty guards front() and back(), which are undefined on an empty string.
  if (c.find_first_of(",\"\r\n") == std::string::npos &&
      (c.empty() || (c.front() != ' ' && c.back() != ' '))) {
    return c;
  }
  std::string citado = "\"";
  for (const char x : c) {
    citado += x;
    if (x == '"') {
      citado += '"';
    }
  }
  return citado + "\"";
}

void escribirCsv(std::ostream& salida, const std::vector<Fila>& filas) {
  salida << "alumno,veredicto,tipo,pasos,segundos,detalle\n";
  for (const Fila& f : filas) {
    salida << campoCsv(f.alumno) << ',' << campoCsv(f.veredicto) << ','
           << campoCsv(f.tipo) << ','
           << (f.pasos >= 0 ? std::to_string(f.pasos) : "") << ','
           << (f.segundos >= 0 ? numero(f.segundos) : "") << ','
           << campoCsv(f.detalle) << '\n';
  }
}

// Told apart by its argument from the overload that writes a single Veredicto. Each row is an
// object on its own line, and an unknown number or an empty tipo becomes null.
void escribirJson(std::ostream& salida, const std::vector<Fila>& filas) {
  std::string s = "{\"alumnos\":[";
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const Fila& f = filas[i];
    s += i == 0 ? "\n{\"alumno\":" : ",\n{\"alumno\":";
    traza::textoJson(s, f.alumno);
    s += ",\"veredicto\":";
    traza::textoJson(s, f.veredicto);
    s += ",\"tipo\":";
    if (f.tipo.empty()) {
      s += "null";
    } else {
      traza::textoJson(s, f.tipo);
    }
    s += ",\"pasos\":" + (f.pasos >= 0 ? std::to_string(f.pasos) : "null");
    s += ",\"segundos\":" + (f.segundos >= 0 ? numero(f.segundos) : "null");
    s += ",\"detalle\":";
    traza::textoJson(s, f.detalle);
    s += "}";
  }
  s += "\n]}\n";
  salida << s;
}

std::vector<Fila> corregirCurso(const fs::path& curso, const fs::path& salida,
                                const Pedido& pedido, bool json,
                                unsigned nucleos) {
  std::vector<fs::path> carpetas;
  for (const fs::directory_entry& e : fs::directory_iterator(curso)) {
    // An entry whose type cannot be read counts as no folder and is skipped, rather than ending
    // the whole run.
    std::error_code ignorado;
    // Hidden folders (.git) and files beside the students' are not theirs;
    // nor is the output folder, when it is made inside the class's.
    if (e.path().filename().string().starts_with('.') ||
        !e.is_directory(ignorado) ||
        fs::equivalent(e.path(), salida, ignorado)) {
      continue;
    }
    carpetas.push_back(e.path());
  }
  // directory_iterator gives no fixed order; sorting makes the rows come out the same on each run.
  std::sort(carpetas.begin(), carpetas.end());
  // Sized before the threads start and never resized: each worker writes only to the row whose
  // index it took, so the rows need no lock.
  std::vector<Fila> filas(carpetas.size());
  std::atomic<std::size_t> siguiente = 0;
  const auto trabajar = [&] {
    // The atomic increment hands each index to one worker only. A worker stops at its first index
    // past the end.
    for (std::size_t i; (i = siguiente++) < carpetas.size();) {
      const std::string nombre = carpetas[i].filename().string();
      if (const std::string por = nombreInvalido(nombre); !por.empty()) {
        filas[i] = {visible(nombre),
                    "nombre no válido",
                    "",
                    -1,
                    -1,
                    "el nombre de la carpeta " + por};
        continue;
      }
      // An exception that left a thread's function would end the program. Here it becomes that
      // student's "error" row, and the worker goes on to the next folder.
      try {
        filas[i] = unAlumno(carpetas[i], salida, pedido, json);
      } catch (const std::exception& error) {
        filas[i] = {nombre, "error", "", -1, -1, error.what()};
      }
    }
  };
  std::vector<std::jthread> hilos;
  // At least one worker runs even when `nucleos` is 0, and never more than there are folders: 8
  // with 3 folders starts 3.
  for (unsigned i = 0; i < std::max(1u, nucleos) && i < carpetas.size(); ++i) {
    hilos.emplace_back(trabajar);
  }
  // Destroying a jthread joins it, so this waits for all the workers. Without it the summary would
  // read rows still being written.
  hilos.clear();
  std::ostringstream csv;
  escribirCsv(csv, filas);
  // A failure here, such as a summary already present, reaches the caller, unlike a failure in one
  // student's report.
  escribirNuevo(salida / "resumen.csv", csv.str());
  std::ostringstream objeto;
  escribirJson(objeto, filas);
  escribirNuevo(salida / "resumen.json", objeto.str());
  return filas;
}

}  // namespace corrige
