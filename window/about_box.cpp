// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/about_box.h"

#include <QMessageBox>
#include <QtGlobal>

#include "window/window_icon.h"

namespace window {

QString AboutText(const QString& folder) {
  return QStringLiteral(
             "Fundwurf %1\n"
             "W\u00FCrfelt aus, was die Suche in einem Gebiet zutage f\u00F6rdert.\n\n"
             "Katalog und Berichtsvorlage liegen in:\n%2\n\n"
             "Mit Qt %3.\n"
             "Alle Rechte vorbehalten.")
      .arg(QStringLiteral(FUNDWURF_VERSION), folder, QString::fromLatin1(qVersion()));
}

void ShowAboutBox(QWidget* parent, const QString& folder) {
  auto* box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("AboutBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(QStringLiteral("\u00DCber Fundwurf"));
  // Plain text: a folder name may hold characters that rich text would take as markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(AboutText(folder));
  box->setIconPixmap(FundwurfIcon().pixmap(64, 64));
  box->setStandardButtons(QMessageBox::Ok);
  box->open();
}

}  // namespace window
