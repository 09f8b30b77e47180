// SPDX-License-Identifier: MIT
// A folder of the test's own under the test temporary folder, so that tests
// run side by side (ctest -j, or two builds at once) never share a file.
#ifndef LISTAS_TESTS_TEMPORAL_H
#define LISTAS_TESTS_TEMPORAL_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// Owns a freshly made folder and removes it, with everything in it, when it
// goes out of scope. Not copyable: two owners would remove it twice.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::string plantilla =
        (std::filesystem::path(::testing::TempDir()) / "listas-XXXXXX")
            .string();
    if (mkdtemp(plantilla.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed for " << plantilla;
    }
    ruta = plantilla;
  }
  ~CarpetaTemporal() {
    std::error_code ignorado;
    std::filesystem::remove_all(ruta, ignorado);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

  const std::filesystem::path& camino() const { return ruta; }

  // The path of `nombre` inside the folder, as a string for shell commands.
  std::string operator/(const std::string& nombre) const {
    return (ruta / nombre).string();
  }

 private:
  std::filesystem::path ruta;
};

#endif  // LISTAS_TESTS_TEMPORAL_H
