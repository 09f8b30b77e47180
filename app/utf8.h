// SPDX-License-Identifier: MIT
// Decoding UTF-8, one code point at a time.
#ifndef LISTAS_APP_UTF8_H
#define LISTAS_APP_UTF8_H

#include <cstddef>
#include <string>
#include <string_view>

namespace traza {

// One code point decoded from the front of a text, with the bytes it takes;
// 0 bytes when the front is not well-formed UTF-8 (an overlong form, a
// surrogate, a sequence cut short or past U+10FFFF). Then `malos` is how
// many bytes one U+FFFD replaces: the longest start of a well-formed
// sequence there, at least one byte, as the Unicode standard recommends;
// the byte that breaks a sequence starts the next one.
struct Punto {
  char32_t codigo = 0;
  std::size_t bytes = 0;
  std::size_t malos = 0;
};

// Decodes the code point at the front of `s`, which must not be empty.
Punto decodificar(std::string_view s);

// Columns `texto` takes on a terminal, taking every code point as one
// column wide, as every one the trace draws is.
std::size_t columnas(std::string_view texto);

// `texto` with its control characters (but tab), C1 controls included, and
// its bytes that are not UTF-8 written out as \x1b or \xff, so that writing
// it to a terminal cannot act on the terminal; the rest as it is.
std::string sinControles(std::string_view texto);

}  // namespace traza

#endif  // LISTAS_APP_UTF8_H
