// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/confirmation.h"

#include <QMainWindow>
#include <QStatusBar>

namespace window {

// Climbs from the widget itself through its parents and stops at the nearest main window; a null
// widget does nothing.
void Confirm(QWidget* from, const QString& text) {
  for (QWidget* w = from; w != nullptr; w = w->parentWidget()) {
    if (auto* main = qobject_cast<QMainWindow*>(w)) {
      main->statusBar()->showMessage(text, kConfirmationMs);
      return;
    }
  }
}

}  // namespace window
