// SPDX-License-Identifier: GPL-3.0-or-later
// The saving commands of the menu „Datei“: the attempts as CSV, the roll log as text.
//
// Each asks for a file with the desktop's save dialog (replaceable, for tests) first, then writes
// it through a writer that replaces the path itself and leaves an existing file as it was on
// failure (the attempts row by row, attempts::WriteAttemptsCsv; the log whole,
// mString::WriteBytesFile), and says „Fehler beim Speichern!“ with the path and the reason,
// running out of memory included.
#pragma once

#include <functional>

#include <QString>

class Form1;
class QWidget;

namespace window {

// Asks for the file to save to, with the dialog's parent, caption, proposed path and filter;
// returns the chosen path, or the empty text when the user cancelled.
using SaveFileAsker = std::function<QString(QWidget* parent, const QString& caption,
                                            const QString& proposal, const QString& filter)>;

// Asks with the desktop's save dialog (QFileDialog).
QString AskDesktopForSaveFile(QWidget* parent, const QString& caption, const QString& proposal,
                              const QString& filter);

// „Datei → Versuche exportieren…“: writes the attempt register of `form` as CSV to the file the
// user picks; returns whether a file was written.
bool ExportAttempts(Form1& form, const SaveFileAsker& ask = AskDesktopForSaveFile);

// „Datei → Protokoll speichern…“: writes the roll log of `form` as UTF-8 text, lines ending in
// CR LF, to the file the user picks; returns whether a file was written.
bool SaveRollLog(Form1& form, const SaveFileAsker& ask = AskDesktopForSaveFile);

}  // namespace window
