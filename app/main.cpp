// Starts Fundwurf: the application, its one window, and the event loop.
#include <QApplication>

#include "window/form1.h"
#include "window/qt_translations.h"
#include "window/window_icon.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  toolkit::InstallQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Fundwurf"));
  QApplication::setApplicationDisplayName(QStringLiteral("Fundwurf"));
  QApplication::setDesktopFileName(QStringLiteral("de.fundwurf.Fundwurf"));
  QApplication::setWindowIcon(FundwurfIcon());
  Form1 form;
  form.show();
  return QApplication::exec();
}
