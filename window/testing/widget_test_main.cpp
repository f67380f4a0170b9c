// SPDX-License-Identifier: GPL-3.0-or-later
// Test main for the widget tests: a QApplication on the offscreen platform unless one is set,
// with a German locale.
//
// CTest lists the cases by running this binary without the tests' environment, so the
// platform has to be chosen here before the QApplication exists.
#include <QApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // German number settings and collation, as on the systems the program is made for, whatever
  // the developer's own locale; read once, when the first QLocale::system() is asked for.
  qputenv("LC_ALL", "de_DE.UTF-8");
  // The window keeps its journal in the user's state folder: one of the tests' own.
  const QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
