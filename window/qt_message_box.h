// SPDX-License-Identifier: GPL-3.0-or-later
// The message box over QMessageBox: the text, an OK button only, no icon, caption "Fundwurf".
#pragma once

#include <QWidget>

#include "window/toolkit.h"

namespace toolkit {

// Shows messages in an application-modal QMessageBox over `parent`.
class QtMessageBox : public MessageBox {
 public:
  explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
  // Shows `text` and returns when the user has pressed OK or closed the box.
  void Show(const QString& text) override;
  // Shows `text` with a button for each of `actions` before OK, and runs the one pressed.
  void ShowOffering(const QString& text, const QList<MessageAction>& actions) override;

 private:
  QWidget* parent_;
};

}  // namespace toolkit
