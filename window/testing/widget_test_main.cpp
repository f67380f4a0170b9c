// Test main for the widget tests: a QApplication on the offscreen platform unless one is set.
//
// CTest lists the cases by running this binary without the tests' environment, so the
// platform has to be chosen here before the QApplication exists.
#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
