// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace toolkit {

// Plain text is set because QMessageBox would otherwise guess the format and could interpret
// markup in `text`.
void QtMessageBox::Show(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Fundwurf"), text, QMessageBox::Ok,
                  parent_);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void QtMessageBox::ShowOffering(const QString& text, const QList<MessageAction>& actions) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Fundwurf"), text, QMessageBox::NoButton,
                  parent_);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  QList<QAbstractButton*> buttons;
  // Each button is appended in the order of `actions`, so an index into `buttons` is also the
  // index of its action.
  for (const MessageAction& action : actions) {
    buttons.append(static_cast<QAbstractButton*>(box.addButton(action.label, QMessageBox::ActionRole)));
  }
  box.setDefaultButton(box.addButton(QMessageBox::Ok));
  box.exec();
  // OK is not in `buttons`, so it gives -1 and nothing runs. An action runs only after `exec` has
  // returned, and one with an empty `run` is skipped.
  const qsizetype pressed = buttons.indexOf(box.clickedButton());
  if (pressed >= 0 && actions[pressed].run) actions[pressed].run();
}

}  // namespace toolkit
