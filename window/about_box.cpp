// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/about_box.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "window/window_icon.h"

// The licence lives in the resources of a static library, so they are registered explicitly.
static void InitLicenceResource() { Q_INIT_RESOURCE(fundwurf); }

namespace window {

// The three-argument arg() fills all the placeholders in one pass, so a folder whose name holds
// "%3" is shown as it stands rather than having the Qt version put into it. qVersion() names the
// Qt that is loaded at run time.
QString AboutText(const QString& folder) {
  return QStringLiteral(
             "Fundwurf %1\n"
             "W\u00FCrfelt aus, was die Suche in einem Gebiet zutage f\u00F6rdert.\n\n"
             "Katalog und Berichtsvorlage liegen in:\n%2\n\n"
             "Mit Qt %3.\n"
             "Lizenz: GNU General Public License, Version 3 oder neuer.\n"
             "Fundwurf ist freie Software ohne jede Gew\u00E4hrleistung; Sie d\u00FCrfen sie "
             "unter den Bedingungen der Lizenz weitergeben und ver\u00E4ndern.")
      .arg(QStringLiteral(FUNDWURF_VERSION), folder, QString::fromLatin1(qVersion()));
}

QString LicenceText() {
  // Must come before the open below, which finds ":/LICENSE" only among registered resources.
  InitLicenceResource();
  QFile file(QStringLiteral(":/LICENSE"));
  // When the resource cannot be opened the text is empty, and ShowLicenceWindow still opens, with
  // nothing in its text field.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

void ShowLicenceWindow(QWidget* parent) {
  // Qt::Window makes this a window of its own although it has a parent; the parent still owns it
  // and deletes it if it goes first.
  auto* licence = new QWidget(parent, Qt::Window);
  licence->setObjectName(QStringLiteral("LicenceWindow"));
  licence->setAttribute(Qt::WA_DeleteOnClose);
  licence->setWindowTitle(QStringLiteral("Lizenz \u2013 Fundwurf"));
  auto* text = new QPlainTextEdit(licence);
  text->setObjectName(QStringLiteral("licenceText"));
  text->setReadOnly(true);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setPlainText(LicenceText());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, licence);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schlie\u00DFen"));
  // The Close button has the reject role, so the button box emits rejected() for it. close() then
  // also deletes the window through WA_DeleteOnClose.
  QObject::connect(buttons, &QDialogButtonBox::rejected, licence, &QWidget::close);
  auto* layout = new QVBoxLayout(licence);
  layout->addWidget(text, 1);
  layout->addWidget(buttons);
  licence->resize(720, 640);
  licence->show();
}

void ShowAboutBox(QWidget* parent, const QString& folder) {
  // On the heap because open() below returns while the box is still on screen; WA_DeleteOnClose
  // frees it afterwards.
  auto* box = new QMessageBox(parent);
  box->setObjectName(QStringLiteral("AboutBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(QStringLiteral("\u00DCber Fundwurf"));
  // Plain text: a folder name may hold characters that rich text would take as markup.
  box->setTextFormat(Qt::PlainText);
  box->setText(AboutText(folder));
  box->setIconPixmap(FundwurfIcon().pixmap(64, 64));
  box->setStandardButtons(QMessageBox::Ok);
  QPushButton* show = box->addButton(QStringLiteral("&Lizenz anzeigen"), QMessageBox::ActionRole);
  show->setObjectName(QStringLiteral("showLicence"));
  // The box closes on any of its buttons; the licence window outlives it, over the main window.
  QObject::connect(show, &QPushButton::clicked, box, [parent] { ShowLicenceWindow(parent); });
  box->open();
}

}  // namespace window
