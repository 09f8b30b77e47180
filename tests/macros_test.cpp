// SPDX-License-Identifier: MIT
// The header compiles after headers that define TRUE, FALSE and Bool as
// macros, as curses, glib, Xlib and the Windows headers do, and exiOrden's
// results still compare equal to those macros.
#include <gtest/gtest.h>  // first: it declares a function named Bool itself

#define TRUE 1
#define FALSE 0
#define Bool int

#include <listas/lista.h>

namespace {

TEST(MacrosTest, ExiOrdenComparesWithMacrosDefinedBeforeTheHeader) {
  static_assert(TRUE == 1 && FALSE == 0);  // the caller's macros are back
  Lista l;
  EXPECT_TRUE(l.exiOrden(3) == FALSE);
  EXPECT_TRUE(l.exiOrden(3) == TRUE);
  EXPECT_TRUE(l.exiOrden(5) == FALSE);
  const Bool repetido = l.exiOrden(5);
  EXPECT_EQ(repetido, TRUE);
  EXPECT_EQ(l.getRaiz()->getCuenta(), 2);
}

}  // namespace
