// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Fundwurf: a command-line form without a display, or the application with its one
// window and the event loop.
#include <cstdio>
#include <optional>

#include <QApplication>
#include <QProcessEnvironment>

#include "app/command_line.h"
#include "app/display_check.h"
#include "app/standard_output.h"
#include "window/main_window.h"
#include "window/qt_translations.h"
#include "window/window_icon.h"

// Parses the arguments before a QApplication exists, so that a command-line form can run and
// return its status without a display. Only a call for the window goes on to the display check,
// which must come before the QApplication because Qt ends the process when it cannot connect to
// one. Translations and application properties are set before the window is built.
int main(int argc, char** argv) {
  commandline::StandardOutput::GuardClosedDescriptors();
  const commandline::Invocation invocation =
      commandline::ParseCommandLine(commandline::ArgumentsOf(argc, argv));
  if (!invocation.StartsWindow()) return commandline::RunCommandLineForm(invocation, argc, argv);
  if (!commandline::CanShowWindows(QProcessEnvironment::systemEnvironment())) {
    std::fprintf(stderr, "%s\n", commandline::NoDisplayMessage().toLocal8Bit().constData());
    return 1;
  }
  // Held in an optional so that the guard spans just the constructor of QApplication and ends
  // before the window is made.
  std::optional<commandline::DisplayFailureGuard> guard(std::in_place);
  QApplication app(argc, argv);
  guard.reset();
  toolkit::InstallQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Fundwurf"));
  QApplication::setApplicationDisplayName(QStringLiteral("Fundwurf"));
  QApplication::setDesktopFileName(QStringLiteral("de.fundwurf.Fundwurf"));
  QApplication::setWindowIcon(window::FundwurfIcon());
  MainWindow window(mString::ProgramFiles::AtStart(), nullptr, nullptr, invocation.seed);
  window.show();
  return QApplication::exec();
}
