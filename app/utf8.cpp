// SPDX-License-Identifier: MIT
#include "utf8.h"

namespace traza {

// Checks and measures UTF-8 without keeping any state: decodificar reads one code point and
// sinControles calls it repeatedly, dropping the bytes handled each time, while columnas only
// looks at the top bits of each byte. The first byte is read unconditionally, hence the ban on
// empty input.
Punto decodificar(std::string_view s) {
  const auto b = [&](std::size_t i) {
    return static_cast<unsigned char>(s[i]);
  };
  const unsigned char c = b(0);
  if (c < 0x80) {
    return {c, 1};
  }
  // The length the first byte announces, and the range of the second byte,
  // narrower after E0, ED, F0 and F4 to refuse overlong forms, surrogates
  // and code points past U+10FFFF.
  std::size_t largo = 0;
  char32_t codigo = 0;
  unsigned char menor = 0x80;
  unsigned char mayor = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    largo = 2, codigo = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    largo = 3, codigo = c & 0x0F;
    menor = c == 0xE0 ? 0xA0 : 0x80;
    mayor = c == 0xED ? 0x9F : 0xBF;
  } else if (c >= 0xF0 && c <= 0xF4) {
    largo = 4, codigo = c & 0x07;
    menor = c == 0xF0 ? 0x90 : 0x80;
    mayor = c == 0xF4 ? 0x8F : 0xBF;
  } else {
    return {0, 0, 1};
  }
  for (std::size_t i = 1; i < largo; ++i) {
    // The size test comes first so that a sequence cut short is never read past its end. E2 82 41
    // stops at i = 2, giving `malos` 2.
    if (i == s.size() || b(i) < menor || b(i) > mayor) {
      return {0, 0, i};
    }
    codigo = (codigo << 6) | (b(i) & 0x3F);
    // Only the second byte has a narrowed range.
    menor = 0x80;
    mayor = 0xBF;
  }
  return {codigo, largo};
}

std::size_t columnas(std::string_view texto) {
  std::size_t n = 0;
  for (const char c : texto) {
    // Continuation bytes (10xxxxxx) add nothing, so C3 B1 counts once.
    n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

std::string sinControles(std::string_view texto) {
  constexpr std::string_view kCifras = "0123456789abcdef";
  std::string limpio;
  while (!texto.empty()) {
    const Punto p = decodificar(texto);
    const char32_t c =
        p.bytes == 0 ? static_cast<unsigned char>(texto.front()) : p.codigo;
    // A bad front advances one byte, not `malos`, so each bad byte gets its own escape.
    const std::size_t bytes = p.bytes == 0 ? 1 : p.bytes;
    if (p.bytes == 0 || (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F)) {
      // Here c is at most 0xFF, so two digits suffice; C2 9B becomes \x9b.
      limpio.append("\\x")
          .append(1, kCifras[(c >> 4) & 0xF])
          .append(1, kCifras[c & 0xF]);
    } else {
      limpio.append(texto.substr(0, bytes));
    }
    texto.remove_prefix(bytes);
  }
  return limpio;
}

}  // namespace traza
