// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt_message_box.h"

#include <QMessageBox>

namespace toolkit {

void QtMessageBox::Show(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Fundwurf"), text, QMessageBox::Ok,
                  parent_);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace toolkit
