// SPDX-License-Identifier: MIT
#include "alumno.h"

#include <unistd.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>

#include "fuente_conductor.h"

namespace corrige {

namespace {

namespace fs = std::filesystem;

// Builds a student's list together with the driver and runs sequences of operations on it, turning
// what comes back into states and messages. compilar copies the two sources into the work folder,
// compiles them beside the driver and links the result. Alumno::correr sends a whole sequence as
// text lines and reads one answer for each. The driver process is kept between calls until it
// fails; falla then collects its last output, has describirFalla put the cause into words and
// drops it, so the next call starts another.
const std::vector<std::string> kBanderas = {"-std=c++20",
                                            "-O0",
                                            "-g",
                                            "-fsanitize=address,undefined",
                                            "-fno-sanitize-recover=all",
                                            "-fno-omit-frame-pointer",
                                            "-fdiagnostics-plain-output"};

// A path of the work folder as the programs run see it.
std::string ruta(const Entorno& e, const std::string& nombre) {
  // Inside the sandbox the work folder is mounted at /trabajo, so the host's own path would not be
  // found there.
  return e.aislar ? "/trabajo/" + nombre : (e.trabajo / nombre).string();
}

// Linking goes through here as well as compiling: the sanitizer flags are needed at both, as the
// link adds their runtime.
std::vector<std::string> gxx(std::vector<std::string> resto) {
  std::vector<std::string> o = {"/usr/bin/g++"};
  o.insert(o.end(), kBanderas.begin(), kBanderas.end());
  o.insert(o.end(), resto.begin(), resto.end());
  return o;
}

// The compiler: a minute, files up to 256 MiB, a few processes.
const Limites kCompilar = {60, 256L << 20, 32, 256, 4L << 30, true};
// The driver: no file written, no process made, 32 open files.
const Limites kCorrer = {300, 0, 8, 32, 0, false};

int compilarUno(const Entorno& e, const std::vector<std::string>& orden,
                std::string& errores) {
  Proceso p(e, kCompilar, orden);
  // This limit is wall time; the 60 seconds in kCompilar are CPU time, which a process that just
  // waits does not use up. The output is appended, so several steps can share one text.
  const int estado = p.esperar(std::chrono::seconds(120));
  errores += p.errores;
  return estado;
}

bool esDelAlumno(const std::string& archivo) {
  return archivo == "lista.h" || archivo == "lista.cpp";
}

// The first line of a compiler's output that reports an error in the
// student's files, with its source text; the first error of any kind when
// none does.
std::string primerError(const Entorno& e, const std::string& salida) {
  // A leading ./ is left out of the captured name, so that ./lista.h still compares equal to
  // lista.h.
  static const std::regex error(
      R"(^(?:\./)?([^:\s]+):(\d+):\d+: (?:fatal )?error: (.*)$)");
  static const std::regex indefinida(R"(undefined reference to `([^']*)')");
  std::istringstream in(salida);
  std::string otro;
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_search(l, m, error) && esDelAlumno(m[1])) {
      // For lista.cpp:12:5: error: X the result is lista.cpp:12, that line's source text, then :
      // error: X.
      return conCodigo(e, m[1].str() + ":" + m[2].str()) +
             ": error: " + m[3].str();
    }
    if (otro.empty() && std::regex_search(l, m, indefinida)) {
      otro = "falta la definición de " + m[1].str();
    }
  }
  // Holds the first undefined reference, or nothing; callers then fall back on the raw output.
  return otro;
}

// Our messages on the contract, from the build of the driver.
std::vector<std::string> mensajesNuestros(const std::string& salida) {
  static const std::regex afirmacion(
      R"(conductor\.cpp:\d+:\d+: error: static assertion failed: (.*)$)");
  static const std::regex otro(R"(conductor\.cpp:\d+:\d+: error: )");
  std::vector<std::string> mensajes;
  bool generico = false;
  std::istringstream in(salida);
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_search(l, m, afirmacion)) {
      mensajes.push_back(m[1]);
    } else if (!generico && std::regex_search(l, m, otro)) {
      // An error that is not an assertion, such as a missing class, is just noted. The general
      // message is given when no assertion spoke, as a precise one tells more.
      generico = true;
    }
  }
  if (mensajes.empty() && generico) {
    mensajes.push_back(
        "lista.h necesita las clases Nodo y Lista del contrato (docs/"
        "corregir.md)");
  }
  return mensajes;
}

void copiar(const fs::path& de, const fs::path& a) {
  fs::copy_file(de, a, fs::copy_options::overwrite_existing);
}

// The fault the driver's standard error reports, with the student's place.
std::string describirFalla(const Entorno& e, const std::string& errores,
                           int estado, Final& final) {
  static const std::regex noTermina(R"(^no termina (\S*))");
  static const std::regex asan(R"(ERROR: AddressSanitizer: ([\w-]+))");
  static const std::regex ubsan(
      R"((?:^|/)(lista\.(?:h|cpp)):(\d+):\d+: runtime error: (.*))");
  static const std::regex marco(
      R"(#\d+ 0x[0-9a-f]+ in .* (?:\S*/)?(lista\.(?:h|cpp)):(\d+))");
  std::istringstream in(errores);
  std::string tipo;
  std::string donde;
  // The default; the branches for a step that does not end, for CPU time and for lost answers
  // change it.
  final = Final::fallo;
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_search(l, m, noTermina)) {
      final = Final::noTermina;
      const std::string lugar = m[1];
      // A place that is empty or holds :0 names no source line, so it is left out of the message.
      return "no termina" +
             (lugar.empty() || lugar.find(":0") != std::string::npos
                  ? std::string()
                  : ": seguía en " + conCodigo(e, lugar));
    }
    if (tipo.empty() && std::regex_search(l, m, ubsan)) {
      // A report by UndefinedBehaviorSanitizer carries place and cause on one line, so it is
      // returned at once.
      return m[3].str() + " en " + conCodigo(e, m[1].str() + ":" + m[2].str());
    }
    if (tipo.empty() && std::regex_search(l, m, asan)) {
      // AddressSanitizer gives the kind first and the stack after it, so the search goes on for
      // the first frame in the student's files. A heap-use-after-free becomes that name, " en "
      // and the place.
      tipo = m[1];
    }
    if (tipo.empty() &&
        l.find("hard rss limit exhausted") != std::string::npos) {
      return "usa más de 512 MB de memoria";
    }
    if (tipo.empty() && l.rfind("excepcion:", 0) == 0) {
      return "la operación lanzó una excepción que no atrapa";
    }
    if (!tipo.empty() && donde.empty() && std::regex_search(l, m, marco)) {
      donde = conCodigo(e, m[1].str() + ":" + m[2].str());
    }
  }
  if (!tipo.empty()) {
    return tipo + (donde.empty() ? "" : " en " + donde);
  }
  // From here on no message explained the end, so the exit status decides. These named signals
  // must come before the general test for statuses above 128.
  if (estado == 128 + SIGXFSZ) {
    return "intentó escribir un archivo";
  }
  if (estado == 128 + SIGXCPU) {
    final = Final::noTermina;
    return "agotó su tiempo de CPU";
  }
  // esperar gives -1 when the driver was still running at the end of its wait.
  if (estado == -1) {
    final = Final::noTermina;
    return "no termina: dejó de responder";
  }
  if (estado > 128) {
    return "terminó con la señal " + std::to_string(estado - 128);
  }
  return "terminó antes de tiempo, con estado " + std::to_string(estado);
}

std::string comando(const traza::Operacion& op) {
  using traza::Orden;
  switch (op.orden) {
    case Orden::cadena: {
      std::ostringstream c;
      // Two values, 3 counted once and 5 counted twice, are sent as "c 2 3 1 5 2".
      c << "c " << op.valores.size();
      for (const traza::Contado& v : op.valores) {
        c << ' ' << v.info << ' ' << v.cuenta;
      }
      c << '\n';
      return c.str();
    }
    case Orden::imprimir:
      // The caption runs to the end of the line, so a line break inside it would split the
      // command.
      return "o 6 " + op.leyenda + "\n";
    default: {
      std::ostringstream c;
      // The numeric value of the enumerator is part of the protocol, so renumbering Orden changes
      // what the driver is sent.
      c << "o " << static_cast<int>(op.orden) << ' ' << op.x << '\n';
      return c.str();
    }
  }
}

// Turns the driver's word for a pointer into a value: "n3" is node 3, "lib" a freed one, "0" the
// default Puntero, and any other word is a pointer outside the known nodes.
Puntero puntero(const std::string& t) {
  if (t == "0") {
    return {};
  }
  if (t == "lib") {
    return {Puntero::Tipo::liberado, 0};
  }
  if (t.size() > 1 && t[0] == 'n') {
    return {Puntero::Tipo::nodo, std::stoi(t.substr(1))};
  }
  return {Puntero::Tipo::fuera, 0};
}

// Reads one answer's header line into `e`; gives the bytes imprimir wrote
// that follow it.
std::size_t leerRespuesta(const Entorno& en, const std::string& cabecera,
                          Estado& e) {
  // For "E i:4 n2 3 1 7 1 null 0 0" the result is the integer 4, node 2, a count of 3 nodes, one
  // pair (7, 1), a null end, nothing lost and no printed bytes.
  std::istringstream in(cabecera);
  std::string marca, dado, q, fin;
  std::size_t cuantos = 0;
  in >> marca >> dado >> q >> e.nodos >> cuantos;
  if (dado.rfind("i:", 0) == 0) {
    e.dado = {Dado::Tipo::entero, std::stol(dado.substr(2)), {}};
  } else if (dado != "-") {
    e.dado = {Dado::Tipo::puntero, 0, puntero(dado)};
  }
  e.q = puntero(q);
  for (std::size_t i = 0; i < cuantos; ++i) {
    long v = 0, c = 0;
    in >> v >> c;
    e.cadena.emplace_back(v, c);
  }
  in >> fin;
  e.fin = fin == "null"    ? Fin::nulo
          : fin == "lib"   ? Fin::liberado
          : fin == "ciclo" ? Fin::ciclo
          : fin == "largo" ? Fin::largo
                           : Fin::fuera;
  int perdidos = 0;
  in >> perdidos;
  for (int i = 0; i < perdidos; ++i) {
    Perdido p;
    in >> p.paso >> p.lugar;
    p.lugar = conCodigo(en, p.lugar);
    e.perdidos.push_back(p);
  }
  std::size_t bytes = 0;
  in >> bytes;
  // A stream that fails once stays failed, so this single test covers the reads above.
  if (marca != "E" || !in) {
    throw std::runtime_error("el conductor respondió «" + cabecera + "»");
  }
  return bytes;
}

}  // namespace

std::string conCodigo(const Entorno& entorno, const std::string& lugar) {
  const auto dos = lugar.rfind(':');
  // The place comes from the output of the student's run, so no file but the two sources is opened
  // for it.
  if (dos == std::string::npos || !esDelAlumno(lugar.substr(0, dos))) {
    return lugar;
  }
  std::ifstream in(entorno.trabajo / lugar.substr(0, dos));
  const int numero = std::atoi(lugar.c_str() + dos + 1);
  std::string l;
  for (int i = 0; i < numero && std::getline(in, l); ++i) {
  }
  const auto primero = l.find_first_not_of(" \t");
  // The place is given back alone when the file has fewer lines, the number is 0 or the line is
  // blank.
  if (!in || primero == std::string::npos) {
    return lugar;
  }
  return lugar + " («" + l.substr(primero) + "»)";
}

Compilacion compilar(const fs::path& carpeta, const Entorno& e) {
  Compilacion c;
  for (const char* archivo : {"lista.h", "lista.cpp"}) {
    std::error_code error;
    if (fs::is_symlink(carpeta / archivo, error)) {
      // The files are copied out of the sandbox: a link would hand the
      // student's code, and its report, a file of whoever runs this.
      c.nuestros.push_back((carpeta / archivo).string() +
                           " es un enlace simbólico, no un archivo");
    } else if (!fs::is_regular_file(carpeta / archivo)) {
      c.nuestros.push_back("falta " + (carpeta / archivo).string());
    }
  }
  // All problems with the files are gathered before stopping, so two missing files are reported
  // together.
  if (!c.nuestros.empty()) {
    return c;
  }
  copiar(carpeta / "lista.h", e.trabajo / "lista.h");
  copiar(carpeta / "lista.cpp", e.trabajo / "lista.cpp");
  fs::create_directories(e.trabajo / "corrige");
  std::ofstream(e.trabajo / "corrige" / "conductor.cpp", std::ios::binary)
      << kFuenteConductor;
  if (e.aislar && geteuid() == 0) {
    // The compiler, as the unprivileged user, writes the build there.
    if (chown(e.trabajo.c_str(), kSinPrivilegios, kSinPrivilegios) != 0) {
      throw std::runtime_error(
          "no se puede dar la carpeta de trabajo al "
          "usuario sin privilegios");
    }
  }
  std::string contrato;
  std::string suyo;
  // The driver, which checks the contract, and the student's file are
  // built side by side.
  int estadoContrato = 0;
  int estadoSuyo = 0;
  {
    // conductor.cpp lies in a subfolder, so -iquote . is what lets its quoted includes find
    // lista.h in the work folder.
    Proceso a(e, kCompilar,
              gxx({"-iquote", ".", "-c", "corrige/conductor.cpp", "-o",
                   "conductor.o"}));
    Proceso b(e, kCompilar, gxx({"-c", "lista.cpp", "-o", "lista.o"}));
    // Both compilers are already running here, so the waits overlap. The second wait starts its
    // own 120 seconds after the first ends.
    estadoContrato = a.esperar(std::chrono::seconds(120));
    estadoSuyo = b.esperar(std::chrono::seconds(120));
    contrato = a.errores;
    suyo = b.errores;
  }
  c.nuestros = mensajesNuestros(contrato);
  if (estadoContrato != 0 || estadoSuyo != 0) {
    // The student's own compilation goes first, so an error there is preferred to one seen through
    // the driver.
    c.suyo = primerError(e, suyo + contrato);
    if (c.suyo.empty() && c.nuestros.empty()) {
      c.suyo = (suyo + contrato).substr(0, 2000);
    }
    return c;
  }
  std::string enlace;
  // A main in lista.cpp would clash with the driver's at the link. Made weak, it gives way to the
  // driver's strong one.
  if (compilarUno(e, {"/usr/bin/objcopy", "--weaken-symbol=main", "lista.o"},
                  enlace) != 0 ||
      compilarUno(e, gxx({"conductor.o", "lista.o", "-o", "conductor"}),
                  enlace) != 0) {
    c.suyo = primerError(e, enlace);
    if (c.suyo.empty()) {
      c.suyo = enlace.substr(0, 2000);
    }
    return c;
  }
  c.bien = true;
  return c;
}

Estado Alumno::falla() {
  Estado e;
  // This must come before errores is read: it drains the rest of the error output, where the cause
  // usually stands.
  const int estado = proceso->esperar(std::chrono::seconds(2));
  e.falla = describirFalla(entorno, proceso->errores, estado, e.final);
  // With no process left, the next correr starts a fresh driver.
  proceso.reset();
  return e;
}

std::vector<Estado> Alumno::correr(const Secuencia& s) {
  if (!proceso) {
    proceso = std::make_unique<Proceso>(
        entorno, kCorrer,
        std::vector<std::string>{ruta(entorno, "conductor"),
                                 std::to_string(limite)});
  }
  // "n" opens the sequence and "f" closes it, and each gets its own answer, so three operations
  // bring five.
  std::string ordenes = "n\n";
  for (const traza::Operacion& op : s) {
    ordenes += comando(op);
  }
  ordenes += "f\n";
  std::vector<Estado> estados;
  if (!proceso->escribir(ordenes)) {
    estados.push_back(falla());
    return estados;
  }
  // This refers into the process that falla destroys, so each failure below returns without using
  // it again.
  std::string& salida = proceso->salida;
  for (std::size_t i = 0; i < s.size() + 2; ++i) {
    const bool cadena =
        i >= 1 && i <= s.size() && s[i - 1].orden == traza::Orden::cadena;
    // The driver's own clock stops a step; this one stops a driver that
    // no longer answers at all.
    const std::chrono::milliseconds plazo((cadena ? 10 : 1) * limite + 2000);
    std::size_t fin;
    while ((fin = salida.find('\n')) == std::string::npos) {
      // Asks for one byte more than is held, so it returns as soon as anything new arrives, and
      // each wait has the full plazo.
      if (!proceso->leer(salida.size() + 1, plazo)) {
        estados.push_back(falla());
        return estados;
      }
    }
    Estado e;
    const std::size_t bytes = leerRespuesta(entorno, salida.substr(0, fin), e);
    // The printed text may hold line breaks, so it is taken by length. A header of 20 characters
    // with 5 bytes needs 26 in all, its line break included.
    if (!proceso->leer(fin + 1 + bytes, plazo)) {
      estados.push_back(falla());
      return estados;
    }
    e.impreso = salida.substr(fin + 1, bytes);
    // What remains is the start of the next answer, which may already have arrived in the same
    // read.
    salida.erase(0, fin + 1 + bytes);
    estados.push_back(std::move(e));
  }
  // After a failure the result is shorter and its last state carries the cause; here it holds one
  // state for each answer.
  return estados;
}

}  // namespace corrige
