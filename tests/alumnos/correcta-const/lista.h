// SPDX-License-Identifier: MIT
// A student's list in another style: std::int16_t values, bool and int
// results, const accessors, imprimir(const char*) written with printf, the
// nodes freed by a private helper. It behaves as ours.
#pragma once

#include <cstdint>

class Nodo {
 public:
  Nodo(std::int16_t x, Nodo* siguiente) : info(x), cuenta(1), prox(siguiente) {}
  std::int16_t getInfo() const { return info; }
  short getCuenta() const { return cuenta; }
  Nodo* getProx() const { return prox; }

  std::int16_t info;
  short cuenta;
  Nodo* prox;
};

class Lista {
 public:
  Lista() = default;
  ~Lista() { vaciar(raiz); }
  bool vacia() const { return raiz == nullptr; }
  void insPrimero(std::int16_t x);
  void insUltimo(std::int16_t x);
  int exiOrden(std::int16_t x);
  Nodo* loBorramos(std::int16_t x);
  Nodo* loEncuentro(std::int16_t x);
  void imprimir(const char* leyenda) const;
  const Nodo* getRaiz() const { return raiz; }
  const Nodo* getQ() const { return q; }

 private:
  static void vaciar(Nodo* p);
  Nodo* raiz = nullptr;
  Nodo* q = nullptr;
};
