// A folder of its own for one test, so that tests running side by side
// (ctest -j) never share a file name.
#ifndef LISTAS_TESTS_TEMPORAL_H
#define LISTAS_TESTS_TEMPORAL_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// Creates a fresh folder under the test's temporary directory and removes it,
// with everything in it, when destroyed. It owns the folder.
class DirTemporal {
 public:
  DirTemporal() {
    std::string plantilla =
        (std::filesystem::path(::testing::TempDir()) / "listas-XXXXXX")
            .string();
    if (mkdtemp(plantilla.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed under " << ::testing::TempDir();
    }
    ruta = plantilla;
  }
  ~DirTemporal() {
    std::error_code ignorado;
    std::filesystem::remove_all(ruta, ignorado);
  }
  DirTemporal(const DirTemporal&) = delete;
  DirTemporal& operator=(const DirTemporal&) = delete;

  const std::filesystem::path& camino() const { return ruta; }
  std::string operator/(const std::string& nombre) const {
    return (ruta / nombre).string();
  }

 private:
  std::filesystem::path ruta;
};

#endif  // LISTAS_TESTS_TEMPORAL_H
