// SPDX-License-Identifier: GPL-3.0-or-later
// „Datei › Katalog exportieren…“: the find tables of the area chosen in the form, with exact
// weights, as Foundry roll tables or Markdown dice tables (exchange/catalogue_export.h), the
// same bytes as `fundwurf --export`.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include "window/export_actions.h"

class Form1;
class QWidget;

namespace window {

// Asks for one of `labels` with the dialog's parent and caption; returns its index, or -1 when
// the user cancelled.
using ChoiceAsker =
    std::function<int(QWidget* parent, const QString& caption, const QStringList& labels)>;

// Asks with a dialog of the desktop (QInputDialog).
int AskDesktopForChoice(QWidget* parent, const QString& caption, const QStringList& labels);

// Asks for a format and a file and writes there the tables of the types chosen in `form`'s
// type list (none: all) of the area chosen in its area list, through mString::WriteBytesFile;
// confirms in the status bar with the path, or says „Fehler beim Speichern!“ with the path and
// the reason. Returns whether a file was written.
bool ExportCatalogue(Form1& form, const ChoiceAsker& askFormat = AskDesktopForChoice,
                     const SaveFileAsker& askFile = AskDesktopForSaveFile);

}  // namespace window
