// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a file that the program has saved, and says so when the desktop cannot open it.
#pragma once

#include <QObject>
#include <QString>

#include "window/toolkit.h"

namespace window {

// What to say when the desktop cannot open a saved file.
struct OpeningFailure {
  QString head;  // the first line, without the path: "Der Bericht wurde gespeichert, …"
  QString hint;  // the last paragraph: what the user can do instead
  QList<toolkit::MessageAction> more;  // offered after „Ordner öffnen“ and „Pfad kopieren“
};

// Hands `path` to the desktop; when it cannot open it, shows `failure` with the full path and
// the reason in `messages`, offering „Ordner öffnen“ and „Pfad kopieren“. Nothing is said
// after `context` (the owner of `messages`) is gone.
void OpenSavedFile(const QString& path, const OpeningFailure& failure,
                   toolkit::MessageBox& messages, QObject* context);

// Returns the message of `failure` for `path`, with `reason` in a paragraph of its own.
QString OpeningFailedText(const OpeningFailure& failure, const QString& path,
                          const QString& reason);

}  // namespace window
