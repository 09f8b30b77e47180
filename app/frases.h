// SPDX-License-Identifier: MIT
// The words of a step, as every view writes them: the operation, its result,
// nodes and places, what changed, where the cursor went, and the walk's
// frames. The texts are plain UTF-8; a view escapes them as it needs.
#ifndef LISTAS_APP_FRASES_H
#define LISTAS_APP_FRASES_H

#include <cstddef>
#include <string>
#include <string_view>

#include "paso.h"

namespace traza {

// "[v|c]"
std::string nodoEscrito(const NodoVisto& n);
// Writes that text at `en`, which has room for the longest, "[-32768|-32768]"
// (kNodoMayor bytes), and gives where it ends.
inline constexpr std::size_t kNodoMayor = 15;
char* ponerNodo(char* en, const NodoVisto& n);

// "3.º", the ordinal of a position.
std::string ordinal(int posicion);

// "el 3.º nodo", or "null".
std::string lugarEscrito(Lugar en);

// The operation as the trace names it: insPrimero(3), vacia(),
// imprimir("caption").
std::string operacionEscrita(const Operacion& op);

// What the operation gave, said plainly ("[1|1], el 3.º nodo, el anterior al
// quitado"), or "" for the operations that give nothing.
std::string resultadoEscrito(const Paso& paso);

// What the step changed in the chain, or "nada en la cadena".
std::string cambiosEscritos(const Paso& paso);

// Where the cursor went: from where to where, or that it stayed.
std::string cursorEscrito(const Paso& paso);

// The same two, appended to `texto`, which they give: a view that writes
// them on every step keeps one string for them.
std::string& ponerCambios(std::string& texto, const Paso& paso);
std::string& ponerCursor(std::string& texto, const Paso& paso);

// Where the walk's two pointers stand at the stop `marco` of the step, with
// the node p (p1) is on: "p en el 3.º nodo [5|1], q en el 2.º nodo". A
// pointer not given a value yet is left out: "" when neither has one.
std::string punterosEscritos(const Paso& paso, const Marco& marco);

// What the statement of the stop `marco` does, about to run: "5 ≠ 7: entra
// en el bucle", "q toma p: el 2.º nodo".
std::string sentenciaEscrita(const Paso& paso, const Marco& marco);

// Stop `k` (from 0) of the walk, as the moment after its line has run: what
// the line did, then, set apart, where the pointers stand now: "q toma p:
// el 2.º nodo — ahora p en el 2.º nodo [5|1], q en el 2.º nodo".
std::string paradaEscrita(const Paso& paso, std::size_t k);
// Appends that text to `texto`, and gives it: a view that writes every stop
// keeps one string for them.
std::string& ponerParada(std::string& texto, const Paso& paso, std::size_t k);

// The names of the walk's two pointers: p and q, or p1 and p2 in exiOrden.
std::string_view nombrePuntero(Orden orden, bool primero);

// The mark that stands for `cuenta` nodes left out of a drawn chain, as in
// "… 19.950 nodos …" or "… 1 nodo …"; of other things left out with their
// names, as in "… 3 vueltas …".
std::string marcaElididos(int cuenta, std::string_view uno = "nodo",
                          std::string_view varios = "nodos");
// Appends that mark to `texto`, and gives it.
std::string& ponerMarcaElididos(std::string& texto, int cuenta,
                                std::string_view uno = "nodo",
                                std::string_view varios = "nodos");

}  // namespace traza

#endif  // LISTAS_APP_FRASES_H
