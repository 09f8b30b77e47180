// SPDX-License-Identifier: MIT
#include "utf8.h"

namespace traza {

Punto decodificar(std::string_view s) {
  const auto b = [&](std::size_t i) {
    return static_cast<unsigned char>(s[i]);
  };
  const unsigned char c = b(0);
  std::size_t largo = 0;
  char32_t codigo = 0;
  char32_t minimo = 0;
  if (c < 0x80) {
    return {c, 1};
  } else if (c >= 0xC2 && c <= 0xDF) {
    largo = 2, codigo = c & 0x1F, minimo = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    largo = 3, codigo = c & 0x0F, minimo = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    largo = 4, codigo = c & 0x07, minimo = 0x10000;
  } else {
    return {};
  }
  if (s.size() < largo) {
    return {};
  }
  for (std::size_t i = 1; i < largo; ++i) {
    if ((b(i) & 0xC0) != 0x80) {
      return {};
    }
    codigo = (codigo << 6) | (b(i) & 0x3F);
  }
  if (codigo < minimo || codigo > 0x10FFFF ||
      (codigo >= 0xD800 && codigo <= 0xDFFF)) {
    return {};
  }
  return {codigo, largo};
}

std::size_t columnas(std::string_view texto) {
  std::size_t n = 0;
  for (const char c : texto) {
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
    const std::size_t bytes = p.bytes == 0 ? 1 : p.bytes;
    if (p.bytes == 0 || (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F)) {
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
