// SPDX-License-Identifier: MIT
#include "aislamiento.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace corrige {

namespace {

namespace fs = std::filesystem;

// Runs a command as a child process with its standard streams on pipes, either inside bubblewrap
// or directly under limits set before exec. The sandbox's command line nests: bwrap starts
// prlimit, and prlimit starts the order. The constructor forks and keeps the parent's pipe ends.
// escribir and leer then move data, and esperar closes the input, drains both outputs, kills what
// is left and gives the status. All reading goes through leer, which escribir also calls when the
// input pipe is full.
constexpr const char* kBwrap = "/usr/bin/bwrap";
constexpr const char* kPrlimit = "/usr/bin/prlimit";

// The environment of every run: the sanitizers report to standard error and
// leave leaks to the driver, which ties each to its step; memory is capped
// by AddressSanitizer's own limit on the resident set, as a limit on the
// address space would stop it from reserving its shadow.
const std::vector<std::string> kVariables = {
    "PATH=/usr/bin",
    "LC_ALL=C",
    "ASAN_OPTIONS=detect_leaks=0:hard_rss_limit_mb=512:"
    "max_allocation_size_mb=256:allocator_may_return_null=0:"
    "detect_stack_use_after_return=0:handle_abort=1:exitcode=23",
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=23",
};

// bwrap's arguments for a root folder of the host: a symbolic link is made
// again (Debian's /bin is usr/bin), a folder is bound read-only.
void raiz(std::vector<std::string>& a, const char* carpeta) {
  std::error_code e;
  // The link is tested first because is_directory follows links and would also accept one. A
  // folder the host lacks passes neither test and adds no argument, so bwrap is not asked to bind
  // a missing path.
  if (fs::is_symlink(carpeta, e)) {
    a.insert(a.end(),
             {"--symlink", fs::read_symlink(carpeta, e).string(), carpeta});
  } else if (fs::is_directory(carpeta, e)) {
    a.insert(a.end(), {"--ro-bind", carpeta, carpeta});
  }
}

// prlimit runs inside the sandbox, so these limits bear on `orden` and not on bwrap while it sets
// up its mounts. With cpu 60 and memoria 0 the line holds --cpu=60 and no --as.
std::vector<std::string> conPrlimit(const Limites& l,
                                    const std::vector<std::string>& orden) {
  std::vector<std::string> a = {kPrlimit,
                                "--cpu=" + std::to_string(l.cpu),
                                "--fsize=" + std::to_string(l.archivo),
                                "--nproc=" + std::to_string(l.procesos),
                                "--nofile=" + std::to_string(l.abiertos),
                                "--core=0"};
  if (l.memoria > 0) {
    a.push_back("--as=" + std::to_string(l.memoria));
  }
  a.push_back("--");
  a.insert(a.end(), orden.begin(), orden.end());
  return a;
}

// The sandbox's command line around `orden`.
std::vector<std::string> enCaja(const Entorno& e, const Limites& l,
                                const std::vector<std::string>& orden) {
  std::vector<std::string> a = {kBwrap, "--ro-bind", "/usr", "/usr"};
  for (const char* c : {"/bin", "/sbin", "/lib", "/lib32", "/lib64"}) {
    raiz(a, c);
  }
  a.insert(a.end(), {"--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp",
                     l.escribe ? "--bind" : "--ro-bind", e.trabajo.string(),
                     "/trabajo", "--chdir", "/trabajo"});
  // An installed listas/lista.h is not the student's to include.
  for (const char* c : {"/usr/include/listas", "/usr/local/include/listas"}) {
    std::error_code ignorado;
    if (fs::is_directory(c, ignorado)) {
      // bwrap applies its mounts in the order given, so this empty folder covers the one inside
      // /usr, which must be bound earlier.
      a.insert(a.end(), {"--tmpfs", c});
    }
  }
  a.insert(a.end(), {"--unshare-all", "--die-with-parent", "--new-session",
                     "--clearenv"});
  for (const std::string& v : kVariables) {
    // The cut is at the first '=', since the sanitizer options hold more of them: ASAN_OPTIONS is
    // the name and detect_leaks=0:... the value.
    const auto igual = v.find('=');
    a.insert(a.end(), {"--setenv", v.substr(0, igual), v.substr(igual + 1)});
  }
  a.push_back("--");
  const std::vector<std::string> limitada = conPrlimit(l, orden);
  a.insert(a.end(), limitada.begin(), limitada.end());
  return a;
}

// Gives the null-ended array that execve takes. The pointers lead into the strings of `v`, so `v`
// must outlive the result and stay unchanged.
std::vector<char*> punteros(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (std::string& s : v) {
    p.push_back(s.data());
  }
  p.push_back(nullptr);
  return p;
}

// In the child, before exec: drops root for the unprivileged user.
bool soltarPrivilegios() {
  if (geteuid() != 0) {
    return true;
  }
  // The order matters: once setuid has given up root, the process may no longer change its groups.
  return setgroups(0, nullptr) == 0 && setgid(kSinPrivilegios) == 0 &&
         setuid(kSinPrivilegios) == 0;
}

void cerrar(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

}  // namespace

std::string faltaAislamiento() {
  if (access(kBwrap, X_OK) != 0) {
    return std::string(kBwrap) + " no está (Debian: bubblewrap)";
  }
  if (access(kPrlimit, X_OK) != 0) {
    return std::string(kPrlimit) + " no está (Debian: util-linux)";
  }
  // A run of /usr/bin/true in the sandbox, as the student's code would run.
  std::error_code e;
  const fs::path vacia = fs::temp_directory_path(e);
  // The trial allows 5 seconds of CPU, no file writes, 8 processes and 16 open files, with a
  // read-only work folder. Any status but 0, -1 for a timeout included, counts as no sandbox.
  Proceso prueba({true, vacia}, {5, 0, 8, 16, 0, false}, {"/usr/bin/true"});
  if (prueba.esperar(std::chrono::seconds(10)) != 0) {
    std::string por = prueba.errores.substr(0, prueba.errores.find('\n'));
    return "bubblewrap no puede aislar aquí" +
           (por.empty() ? std::string() : ": " + por);
  }
  return "";
}

Proceso::Proceso(const Entorno& entorno, const Limites& limites,
                 const std::vector<std::string>& orden) {
  std::array<int, 2> in{-1, -1};
  std::array<int, 2> out{-1, -1};
  std::array<int, 2> err{-1, -1};
  if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0 ||
      pipe2(err.data(), O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  std::vector<std::string> argumentos =
      entorno.aislar ? enCaja(entorno, limites, orden) : orden;
  // Arguments, environment and folder are made ready before fork, so the child allocates nothing
  // between fork and exec.
  std::vector<std::string> variables = kVariables;
  std::vector<char*> argv = punteros(argumentos);
  std::vector<char*> envp = punteros(variables);
  const std::string carpeta = entorno.trabajo.string();
  pid = fork();
  if (pid < 0) {
    throw std::system_error(errno, std::generic_category(), "fork");
  }
  if (pid == 0) {
    // This process ignores SIGPIPE; the programs it runs do not.
    signal(SIGPIPE, SIG_DFL);
    // Parent and child both set the group, so it exists whichever runs first, and matar can signal
    // the whole group.
    setpgid(0, 0);
    // The pipes were opened close-on-exec; the copies dup2 makes are not, so the program keeps
    // these three and loses the rest.
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    if (entorno.aislar) {
      if (!soltarPrivilegios()) {
        _exit(126);
      }
    } else {
      const auto limite = [](int recurso, long valor) {
        const rlimit r{static_cast<rlim_t>(valor), static_cast<rlim_t>(valor)};
        setrlimit(recurso, &r);
      };
      limite(RLIMIT_CPU, limites.cpu);
      limite(RLIMIT_FSIZE, limites.archivo);
      limite(RLIMIT_NOFILE, limites.abiertos);
      limite(RLIMIT_CORE, 0);
      if (limites.memoria > 0) {
        limite(RLIMIT_AS, limites.memoria);
      }
      if (chdir(carpeta.c_str()) != 0) {
        _exit(126);
      }
    }
    execve(argv[0], argv.data(), envp.data());
    // Reached when execve fails. 127 tells a program that could not be started from 126, a setup
    // step that failed.
    _exit(127);
  }
  setpgid(pid, pid);
  // The parent must drop the child's ends: while it held a write end open, the outputs would never
  // reach their end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  entrada = in[1];
  deSalida = out[0];
  deErrores = err[0];
  // With a blocking input, write could stall on a full pipe while the child stalls on its own full
  // output.
  fcntl(entrada, F_SETFL, O_NONBLOCK);
}

Proceso::~Proceso() {
  matar();
  cerrar(entrada);
  cerrar(deSalida);
  cerrar(deErrores);
}

void Proceso::matar() {
  if (pid > 0) {
    // A child that has already exited stays a zombie until waitpid, so its pid is not reused and
    // the signal does not change its status.
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    int s = 0;
    waitpid(pid, &s, 0);
    // A child killed by SIGKILL, signal 9, gives 137. Setting pid to -1 below makes a second call,
    // as from the destructor, do nothing.
    estado = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
    pid = -1;
  }
}

bool Proceso::escribir(const std::string& texto) {
  std::size_t hecho = 0;
  while (hecho < texto.size()) {
    if (entrada < 0) {
      return false;
    }
    const ssize_t n =
        write(entrada, texto.data() + hecho, texto.size() - hecho);
    if (n > 0) {
      hecho += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // The child reads slower than it is written to: read its outputs
      // meanwhile, so neither side waits on the other.
      if (!leer(salida.size() + 1, std::chrono::milliseconds(50)) &&
          deSalida < 0) {
        return false;
      }
    } else if (n < 0 && errno != EINTR) {
      // An interrupted write is tried again; any other error, such as EPIPE from a closed input,
      // ends the writing.
      return false;
    }
  }
  return true;
}

bool Proceso::leer(std::size_t bytes, std::chrono::milliseconds plazo) {
  const auto hasta = std::chrono::steady_clock::now() + plazo;
  char trozo[65536];
  while (salida.size() < bytes && deSalida >= 0) {
    const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(
        hasta - std::chrono::steady_clock::now());
    if (queda.count() < 0) {
      return false;
    }
    pollfd fds[2] = {{deSalida, POLLIN, 0}, {deErrores, POLLIN, 0}};
    // The cast above drops fractions, so one millisecond is added to wait rather than spin near
    // the end. poll skips a descriptor of -1, so a closed output does no harm.
    const int n = poll(fds, 2, static_cast<int>(queda.count()) + 1);
    if (n < 0 && errno != EINTR) {
      return false;
    }
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? deSalida : deErrores;
      std::string& guardado = i == 0 ? salida : errores;
      if (fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
        continue;
      }
      const ssize_t leidos = read(fd, trozo, sizeof trozo);
      if (leidos <= 0) {
        cerrar(fd);
        continue;
      }
      // Past kTope the bytes are still read but dropped, which keeps the child from blocking on a
      // full pipe.
      const std::size_t cabe =
          guardado.size() < kTope ? kTope - guardado.size() : 0;
      guardado.append(trozo, std::min(cabe, static_cast<std::size_t>(leidos)));
    }
  }
  return salida.size() >= bytes;
}

int Proceso::esperar(std::chrono::milliseconds plazo) {
  // Closing the input gives the child its end of file, so a program that reads until then can
  // finish.
  cerrar(entrada);
  const auto hasta = std::chrono::steady_clock::now() + plazo;
  bool agotado = false;
  while (deSalida >= 0 || deErrores >= 0) {
    const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(
        hasta - std::chrono::steady_clock::now());
    if (queda.count() <= 0) {
      agotado = true;
      break;
    }
    if (deSalida < 0) {
      // Only the errors are left open: read them as the output is read.
      std::swap(deSalida, deErrores);
      // leer loops while deSalida is open, so the error pipe takes its place for the call, and the
      // texts are swapped along to keep each with its own pipe.
      std::swap(salida, errores);
      leer(std::string::npos, queda);
      std::swap(deSalida, deErrores);
      std::swap(salida, errores);
    } else {
      leer(std::string::npos, queda);
    }
  }
  matar();
  // matar has stored 137 for a child it killed on timeout; -1 is given instead, so callers can
  // tell that case apart.
  return agotado ? -1 : estado;
}

}  // namespace corrige
