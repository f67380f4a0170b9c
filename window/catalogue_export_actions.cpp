// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/catalogue_export_actions.h"

#include <QByteArray>
#include <QDir>
#include <QInputDialog>

#include "exchange/catalogue_export.h"
#include "files/write_text_file.h"
#include "window/confirmation.h"
#include "window/form1.h"

namespace window {

namespace {

// Exports the tables of the area chosen in the form to a file that the user names. ExportCatalogue
// checks the choice, asks for a format, builds all the bytes in memory, asks for a path and only
// then writes; the first step that fails or is cancelled ends it with false. Both questions go
// through functions passed in, so the same sequence can run without the desktop's dialogs.
const QString kCaption = QStringLiteral("Katalog exportieren");

// Returns `name` as a file name: every slash and backslash a hyphen, "Katalog" when empty.
QString FileNameOf(QString name) {
  // A slash left in would make part of the name a folder in the suggested path: "Wald/Moor"
  // becomes "Wald-Moor".
  name.replace(u'/', u'-').replace(u'\\', u'-');
  // Trimming serves the test only, so a name of blanks alone also becomes "Katalog", while other
  // names keep their outer blanks.
  return name.trimmed().isEmpty() ? QStringLiteral("Katalog") : name;
}

}  // namespace

int AskDesktopForChoice(QWidget* parent, const QString& caption, const QStringList& labels) {
  bool ok = false;
  const QString chosen =
      QInputDialog::getItem(parent, caption, QStringLiteral("Format:"), labels, 0, false, &ok);
  // getItem returns a text even when cancelled, so `ok` decides.
  return ok ? static_cast<int>(labels.indexOf(chosen)) : -1;
}

bool ExportCatalogue(Form1& form, const ChoiceAsker& askFormat, const SaveFileAsker& askFile) {
  const mArea::Catalogue& catalogue = form.Catalogue();
  const Form1::SearchChoice choice = form.Choice();
  const int a = choice.area;
  if (const QString reason = form.UnsearchedAreaReason(); !reason.isEmpty()) {
    form.Messages().Show(reason);
    return false;
  }
  // Guards the Areas.at(a) further down.
  if (a < 0 || a >= catalogue.AreaCount) {
    form.Messages().Show(QStringLiteral("Es ist kein Gebiet gew\u00E4hlt, dessen Tabellen sich "
                                        "exportieren lie\u00DFen."));
    return false;
  }
  const QList<exchange::TableFormatInfo>& formats = exchange::TableFormats();
  QStringList labels;
  // Same order as `formats`, so that the index chosen is also the index of the format.
  for (const exchange::TableFormatInfo& info : formats) labels.append(QString::fromUtf8(info.label));
  const int k = askFormat(&form, kCaption, labels);
  if (k < 0 || k >= formats.size()) return false;  // cancelled
  const exchange::TableFormatInfo& format = formats.at(k);

  QByteArray bytes;
  QString reason;
  // Built before the path is asked for, so that nobody picks a file for tables that cannot be
  // exported.
  if (!exchange::ExportTables(catalogue, a, choice.types, format.format, &bytes,
                              &reason)) {
    form.Messages().Show(QStringLiteral("Die Tabellen k\u00F6nnen nicht exportiert werden.\n\n") +
                         reason);
    return false;
  }
  const QString suffix = QString::fromLatin1(format.suffix);
  const QString path = askFile(
      &form, kCaption,
      QDir::home().filePath(FileNameOf(catalogue.Areas.at(a).Name) + u'.' + suffix),
      QStringLiteral("%1 (*.%2);;Alle Dateien (*)").arg(QString::fromUtf8(format.label), suffix));
  if (path.isEmpty()) return false;  // cancelled
  if (!mString::WriteBytesFile(path, bytes, &reason)) {
    form.Messages().Show(QStringLiteral("Fehler beim Speichern!\n\n") +
                         QDir::toNativeSeparators(path) + QStringLiteral("\n") + reason);
    return false;
  }
  Confirm(&form, QStringLiteral("Katalog exportiert: %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

}  // namespace window
