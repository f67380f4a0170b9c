// SPDX-License-Identifier: GPL-3.0-or-later
// Test main for the core's tests: GoogleTest's own main, run with a German locale.
#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // German number settings and collation, as on the systems the program is made for, whatever
  // the machine's locale; read once, when the first QLocale::system() is asked for.
  qputenv("LC_ALL", "de_DE.UTF-8");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
