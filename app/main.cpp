// Starts Fundwurf: the application, its one window, and the event loop.
#include <QApplication>

#include "window/main_window.h"
#include "window/window_icon.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Fundwurf"));
  QApplication::setApplicationDisplayName(QStringLiteral("Fundwurf"));
  QApplication::setDesktopFileName(QStringLiteral("de.fundwurf.Fundwurf"));
  QApplication::setWindowIcon(FundwurfIcon());
  MainWindow window;
  window.show();
  return QApplication::exec();
}
