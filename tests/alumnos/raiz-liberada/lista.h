// SPDX-License-Identifier: MIT
// A student's list with one mistake: removing the first node frees it and
// leaves raiz on it.
#ifndef LISTA_H
#define LISTA_H

#include <iostream>
using namespace std;

enum Bool { FALSE, TRUE };

class Nodo {
  int info;
  int cuenta;
  Nodo* prox;

 public:
  Nodo(int x, Nodo* p) {
    info = x;
    cuenta = 1;
    prox = p;
  }
  int getInfo() { return info; }
  int getCuenta() { return cuenta; }
  Nodo* getProx() { return prox; }
  friend class Lista;
};

class Lista {
  Nodo* raiz;
  Nodo* q;

 public:
  Lista();
  ~Lista();
  int vacia();
  void insPrimero(int x);
  void insUltimo(int x);
  Bool exiOrden(int x);
  Nodo* loBorramos(int x);
  Nodo* loEncuentro(int x);
  void imprimir(char* leyenda);
  Nodo* getRaiz() { return raiz; }
  Nodo* getQ() { return q; }
};

#endif
