// SPDX-License-Identifier: MIT
// The driver of listas-corrige: built with a student's lista.h and lista.cpp,
// under AddressSanitizer and UndefinedBehaviorSanitizer, inside the sandbox.
// It checks at compile time that the class fits the contract, then reads
// commands on standard input, one per line, applies each to one Lista and
// answers on standard output with what the class left:
//   n                 makes a new, empty list (placement new, no allocation)
//   o K X             operation K (0 insPrimero ... 4 loEncuentro, 5 vacia)
//   o 6 CAPTION       imprimir with the rest of the line as its caption
//   c N V1 C1 ...     cadena: N nodes, each value with its count
//   f                 destroys the list
// Each answer is one line:
//   E RESULT Q HELD N V1 C1 ... END LOST [STEP LINE]... BYTES
// then BYTES bytes that imprimir wrote. RESULT is "-", "i:N" or a pointer;
// a pointer is "0" (null), "nK" (the K-th node of the chain, from 1), "lib"
// (a block the class freed) or "fuera" (anything else); END is how the
// chain ends: "null", "lib", "fuera", "ciclo" or "largo". HELD counts the
// blocks the class's code holds; LOST lists those the chain does not reach.
// A crash or a sanitizer report ends the process with the report on standard
// error; an operation over its time limit ends it with "no termina LINE".
//
// The driver owns every block it tracks only as a record: it dereferences
// a pointer of the class only when it is the start of a block the class's
// code allocated and has not freed.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <ucontext.h>
#include <unistd.h>

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "lista.h"

// The contract, each part with the message a student reads first.
template <class N>
concept conInfo = requires(N* n) {
  {static_cast<long>(n->getInfo())};
};
template <class N>
concept conCuenta = requires(N* n) {
  {static_cast<long>(n->getCuenta())};
};
template <class N>
concept conProx = requires(N* n) {
  { n->getProx() } -> std::convertible_to<const Nodo*>;
};
static_assert(conInfo<Nodo>, "Nodo necesita int getInfo()");
static_assert(conCuenta<Nodo>, "Nodo necesita int getCuenta()");
static_assert(conProx<Nodo>, "Nodo necesita Nodo* getProx()");

// The list's parts are concepts of their own, so that a member that is
// missing makes the concept false rather than an error of ours.
template <class L>
concept conInsPrimero = requires(L& l, std::int16_t x) {
  l.insPrimero(x);
};
template <class L>
concept conInsUltimo = requires(L& l, std::int16_t x) {
  l.insUltimo(x);
};
template <class L>
concept conExiOrden = requires(L& l, std::int16_t x) {
  {static_cast<int>(l.exiOrden(x))};
};
template <class L>
concept conLoBorramos = requires(L& l, std::int16_t x) {
  { l.loBorramos(x) } -> std::convertible_to<const Nodo*>;
};
template <class L>
concept conLoEncuentro = requires(L& l, std::int16_t x) {
  { l.loEncuentro(x) } -> std::convertible_to<const Nodo*>;
};
template <class L>
concept conVacia = requires(L& l) {
  {static_cast<int>(l.vacia())};
};
template <class L>
concept conImprimir = requires(L& l, char* s) {
  l.imprimir(s);
};
template <class L>
concept conRaiz = requires(L& l) {
  { l.getRaiz() } -> std::convertible_to<const Nodo*>;
};
template <class L>
concept conQ = requires(L& l) {
  { l.getQ() } -> std::convertible_to<const Nodo*>;
};
static_assert(std::default_initializable<Lista>,
              "Lista necesita un constructor sin argumentos: Lista()");
static_assert(std::is_destructible_v<Lista>, "Lista necesita ~Lista()");
static_assert(conInsPrimero<Lista>, "Lista necesita void insPrimero(int)");
static_assert(conInsUltimo<Lista>, "Lista necesita void insUltimo(int)");
static_assert(conExiOrden<Lista>, "Lista necesita Bool exiOrden(int)");
static_assert(conLoBorramos<Lista>, "Lista necesita Nodo* loBorramos(int)");
static_assert(conLoEncuentro<Lista>, "Lista necesita Nodo* loEncuentro(int)");
static_assert(conVacia<Lista>, "Lista necesita int vacia()");
static_assert(conImprimir<Lista>, "Lista necesita void imprimir(const char*)");
static_assert(conRaiz<Lista>, "Lista necesita Nodo* getRaiz()");
static_assert(conQ<Lista>, "Lista necesita Nodo* getQ()");

namespace {

// A block the class's code allocated: the step it was allocated in and the
// address of the call that asked for it.
struct Bloque {
  int paso;
  void* desde;
};

// Allocations are tracked only while the class's code runs; the records
// themselves are allocated with tracking off.
bool registrando = false;
int pasoActual = 0;
std::map<void*, Bloque>& vivos() {
  static auto* v = new std::map<void*, Bloque>;
  return *v;
}
std::set<void*>& liberados() {
  static auto* l = new std::set<void*>;
  return *l;
}

void* reservar(std::size_t n, void* desde) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  if (registrando) {
    registrando = false;
    vivos()[p] = {pasoActual, desde};
    liberados().erase(p);
    registrando = true;
  }
  return p;
}

void soltar(void* p) {
  if (p != nullptr && registrando) {
    registrando = false;
    if (vivos().erase(p) != 0) {
      liberados().insert(p);
    }
    registrando = true;
  }
  std::free(p);
}

// "file:line" of the code at `pc`, the file without its folders.
std::string lugar(void* pc) {
  char texto[512] = "";
  __sanitizer_symbolize_pc(pc, "%s:%l", texto, sizeof texto);
  std::string s = texto;
  if (const auto barra = s.rfind('/'); barra != std::string::npos) {
    s.erase(0, barra + 1);
  }
  for (char& c : s) {
    if (c == ' ') {
      c = '_';
    }
  }
  return s;
}

// Said when the step's time runs out: where the class's code stood.
void alAgotarse(int, siginfo_t*, void* contexto) {
  auto* uc = static_cast<ucontext_t*>(contexto);
  void* pc = reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
  const std::string donde = "no termina " + lugar(pc) + "\n";
  [[maybe_unused]] auto escrito = write(2, donde.data(), donde.size());
  _exit(124);
}

void plazo(long ms) {
  itimerval t{};
  t.it_value.tv_sec = ms / 1000;
  t.it_value.tv_usec = (ms % 1000) * 1000;
  setitimer(ITIMER_REAL, &t, nullptr);
}

// The pipe the class's standard output goes to, drained after every call.
int salidaAlumno = -1;

std::string vaciarSalida() {
  std::fflush(stdout);
  std::cout.flush();
  std::cout.clear();
  std::string todo;
  char trozo[4096];
  for (ssize_t n; (n = read(salidaAlumno, trozo, sizeof trozo)) > 0;) {
    if (todo.size() < 65536) {
      todo.append(trozo, static_cast<std::size_t>(n));
    }
  }
  return todo;
}

Nodo* comoNodo(const Nodo* n) { return const_cast<Nodo*>(n); }

// The chain as the driver reads it, and what the class holds beside it.
struct Vista {
  std::vector<Nodo*> nodos;
  std::string valores;
  std::string fin;
};

Vista leerCadena(Lista& l) {
  Vista v;
  std::set<Nodo*> vistos;
  Nodo* p = comoNodo(l.getRaiz());
  for (;;) {
    if (p == nullptr) {
      v.fin = "null";
    } else if (vistos.count(p) != 0) {
      v.fin = "ciclo";
    } else if (liberados().count(p) != 0) {
      v.fin = "lib";
    } else if (vivos().count(p) == 0) {
      v.fin = "fuera";
    } else if (v.nodos.size() >= 10000) {
      v.fin = "largo";
    } else {
      vistos.insert(p);
      v.nodos.push_back(p);
      v.valores += " " + std::to_string(static_cast<long>(p->getInfo())) + " " +
                   std::to_string(static_cast<long>(p->getCuenta()));
      p = comoNodo(p->getProx());
      continue;
    }
    return v;
  }
}

std::string puntero(const Vista& v, const Nodo* n) {
  if (n == nullptr) {
    return "0";
  }
  for (std::size_t i = 0; i < v.nodos.size(); ++i) {
    if (v.nodos[i] == n) {
      return "n" + std::to_string(i + 1);
    }
  }
  return liberados().count(comoNodo(n)) != 0 ? "lib" : "fuera";
}

alignas(Lista) unsigned char espacio[sizeof(Lista)];
Lista* lista = nullptr;

// Answers with what the class left, and, without a list, with what it held.
void responder(std::FILE* protocolo, const std::string& resultado,
               const std::string& impreso) {
  Vista v;
  std::string q = "0";
  if (lista != nullptr) {
    v = leerCadena(*lista);
    q = puntero(v, lista->getQ());
  } else {
    v.fin = "null";
  }
  std::string r = resultado;
  if (r.rfind("p:", 0) == 0) {
    r = puntero(v, reinterpret_cast<const Nodo*>(
                       std::strtoull(r.c_str() + 2, nullptr, 16)));
  }
  std::set<Nodo*> enCadena(v.nodos.begin(), v.nodos.end());
  std::string perdidos;
  int cuantos = 0;
  for (const auto& [p, b] : vivos()) {
    if (enCadena.count(static_cast<Nodo*>(p)) == 0) {
      ++cuantos;
      perdidos += " " + std::to_string(b.paso) + " " +
                  lugar(static_cast<char*>(b.desde) - 1);
    }
  }
  std::fprintf(protocolo, "E %s %s %zu %zu%s %s %d%s %zu\n", r.c_str(),
               q.c_str(), vivos().size(), v.nodos.size(), v.valores.c_str(),
               v.fin.c_str(), cuantos, perdidos.c_str(), impreso.size());
  std::fwrite(impreso.data(), 1, impreso.size(), protocolo);
  std::fflush(protocolo);
}

std::string texto(const void* p) {
  char s[32];
  std::snprintf(
      s, sizeof s, "p:%llx",
      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return s;
}

// One command, read before any of the class's code runs, so that the
// driver allocates nothing of its own while allocations are tracked.
struct Orden {
  char letra = ' ';
  long k = 0;
  std::int16_t x = 0;
  std::vector<char> leyenda;
  std::vector<std::pair<std::int16_t, long>> nodos;
};

Orden leerOrden(const std::string& linea) {
  Orden o;
  o.letra = linea.empty() ? ' ' : linea[0];
  char* resto = nullptr;
  if (o.letra == 'c') {
    for (long n = std::strtol(linea.c_str() + 1, &resto, 10); n > 0; --n) {
      const auto v = static_cast<std::int16_t>(std::strtol(resto, &resto, 10));
      o.nodos.emplace_back(v, std::strtol(resto, &resto, 10));
    }
  } else if (o.letra == 'o') {
    o.k = std::strtol(linea.c_str() + 1, &resto, 10);
    if (o.k == 6) {
      const char* leyenda = *resto == ' ' ? resto + 1 : resto;
      o.leyenda.assign(leyenda, leyenda + std::strlen(leyenda));
      o.leyenda.push_back('\0');
    } else {
      o.x = static_cast<std::int16_t>(std::strtol(resto, nullptr, 10));
    }
  }
  return o;
}

// What an operation gave: nothing, a number or a pointer.
struct Dado {
  char tipo = '-';
  int entero = 0;
  const void* p = nullptr;
};

// Runs the class's code for one command, with its allocations tracked.
Dado aplicar(Orden& o) {
  Dado d;
  registrando = true;
  if (o.letra == 'n') {
    lista = new (espacio) Lista;
  } else if (o.letra == 'f') {
    if (lista != nullptr) {
      lista->~Lista();
      lista = nullptr;
    }
  } else if (lista == nullptr) {
  } else if (o.letra == 'c') {
    for (auto it = o.nodos.rbegin(); it != o.nodos.rend(); ++it) {
      lista->insPrimero(it->first);
      for (long k = 1; k < it->second; ++k) {
        lista->exiOrden(it->first);
      }
    }
  } else {
    switch (o.k) {
      case 0:
        lista->insPrimero(o.x);
        break;
      case 1:
        lista->insUltimo(o.x);
        break;
      case 2:
        d = {'i', static_cast<int>(lista->exiOrden(o.x)), nullptr};
        break;
      case 3:
        d = {'p', 0, lista->loBorramos(o.x)};
        break;
      case 4:
        d = {'p', 0, lista->loEncuentro(o.x)};
        break;
      case 5:
        d = {'i', static_cast<int>(lista->vacia()), nullptr};
        break;
      default:
        lista->imprimir(o.leyenda.data());
        break;
    }
  }
  registrando = false;
  return d;
}

}  // namespace

void* operator new(std::size_t n) {
  return reservar(n, __builtin_return_address(0));
}
void* operator new[](std::size_t n) {
  return reservar(n, __builtin_return_address(0));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return reservar(n, __builtin_return_address(0));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return reservar(n, __builtin_return_address(0));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { soltar(p); }
void operator delete[](void* p) noexcept { soltar(p); }
void operator delete(void* p, std::size_t) noexcept { soltar(p); }
void operator delete[](void* p, std::size_t) noexcept { soltar(p); }

// Before any static object of the class's files is made: no new process.
__attribute__((constructor(101))) static void sinProcesos() {
  const rlimit ninguno{1, 1};
  setrlimit(RLIMIT_NPROC, &ninguno);
}

int main(int argc, char** argv) {
  // The step's time limit, in milliseconds; a cadena step has ten times it.
  const long limite = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 250;
  std::FILE* entrada = fdopen(dup(0), "r");
  std::FILE* protocolo = fdopen(dup(1), "w");
  const int nulo = open("/dev/null", O_RDONLY);
  dup2(nulo, 0);
  close(nulo);
  int tubo[2];
  if (entrada == nullptr || protocolo == nullptr || pipe(tubo) != 0) {
    return 3;
  }
  fcntl(tubo[0], F_SETFL, O_NONBLOCK);
  fcntl(tubo[1], F_SETFL, O_NONBLOCK);
  dup2(tubo[1], 1);
  close(tubo[1]);
  salidaAlumno = tubo[0];
  struct sigaction accion {};
  accion.sa_sigaction = alAgotarse;
  accion.sa_flags = SA_SIGINFO;
  sigaction(SIGALRM, &accion, nullptr);

  std::string linea;
  for (int c; (c = std::fgetc(entrada)) != EOF;) {
    if (c != '\n') {
      linea += static_cast<char>(c);
      continue;
    }
    Orden orden = leerOrden(linea);
    linea.clear();
    if (orden.letra == 'n') {
      // A new list: what the last one left is forgotten.
      vivos().clear();
      liberados().clear();
      pasoActual = 0;
    } else {
      ++pasoActual;
    }
    vaciarSalida();
    plazo(orden.letra == 'c' ? 10 * limite : limite);
    Dado dado;
    try {
      dado = aplicar(orden);
    } catch (...) {
      registrando = false;
      std::fprintf(stderr, "excepcion: la operación lanzó una excepción\n");
      return 23;
    }
    const std::string impreso = vaciarSalida();
    std::string resultado = "-";
    if (dado.tipo == 'i') {
      resultado = "i:" + std::to_string(dado.entero);
    } else if (dado.tipo == 'p') {
      resultado = texto(dado.p);
    }
    responder(protocolo, resultado, impreso);
    plazo(0);
  }
  return 0;
}
