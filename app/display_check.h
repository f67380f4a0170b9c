// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the window without a display: the test before the QApplication exists, and the
// German message instead of Qt's English advice and abort.
#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

namespace commandline {

// Returns whether the Qt platform that `environment` selects can show a window: one that needs
// no display server (offscreen, vnc …), or X11 or Wayland with a display named for it.
bool CanShowWindows(const QProcessEnvironment& environment);

// Returns the German line saying that Fundwurf needs a graphical desktop.
QString NoDisplayMessage();

// While alive, holds back Qt's messages; should Qt give up for want of a display, prints
// NoDisplayMessage on stderr instead and exits with code 1. Wraps the QApplication's creation.
class DisplayFailureGuard {
 public:
  DisplayFailureGuard();
  // Passes the messages held back on to the previous handler.
  ~DisplayFailureGuard();
  DisplayFailureGuard(const DisplayFailureGuard&) = delete;
  DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace commandline
