// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/export_actions.h"

#include <functional>

#include <QByteArray>
#include <QDir>
#include <QFileDialog>

#include "attempts/attempts_csv.h"
#include "files/write_text_file.h"
#include "window/confirmation.h"
#include "window/form1.h"

namespace window {

namespace {

// Asks for a file and writes it with `write`, which says why when that fails; shows the reason,
// or confirms with `done` and the path in the status bar.
bool SaveAs(Form1& form, const SaveFileAsker& ask, const QString& caption, const QString& fileName,
            const QString& filter, const QString& done,
            const std::function<bool(const QString&, QString*)>& write) {
  const QString path = ask(&form, caption, QDir::home().filePath(fileName), filter);
  if (path.isEmpty()) return false;  // cancelled
  QString reason;
  if (write(path, &reason)) {
    Confirm(&form, done + QDir::toNativeSeparators(path));
    return true;
  }
  form.Messages().Show(QStringLiteral("Fehler beim Speichern!\n\n") +
                       QDir::toNativeSeparators(path) + QStringLiteral("\n") + reason);
  return false;
}

}  // namespace

QString AskDesktopForSaveFile(QWidget* parent, const QString& caption, const QString& proposal,
                              const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, proposal, filter);
}

bool ExportAttempts(Form1& form, const SaveFileAsker& ask) {
  return SaveAs(form, ask, QStringLiteral("Versuche exportieren"), QStringLiteral("Versuche.csv"),
                QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"),
                QStringLiteral("Versuche exportiert: "), [&form](const QString& path, QString* reason) {
                  // The rows are made only now, once the file is chosen, and go to it a block
                  // at a time.
                  return attempts::WriteAttemptsCsv(form.Register(), path, reason);
                });
}

bool SaveRollLog(Form1& form, const SaveFileAsker& ask) {
  return SaveAs(form, ask, QStringLiteral("Protokoll speichern"), QStringLiteral("Protokoll.txt"),
                QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"),
                QStringLiteral("Protokoll gespeichert: "), [&form](const QString& path, QString* reason) {
                  return mString::WriteBytesFile(path, form.RollLogText().toUtf8(), reason);
                });
}

}  // namespace window
