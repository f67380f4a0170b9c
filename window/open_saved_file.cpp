// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/open_saved_file.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

#include "window/desktop_opener.h"

namespace window {

// Hands a saved file to the desktop and, if that fails, shows a message with follow-up actions.
// The outcome arrives in a callback, which joins the caller's wording, the path and the reported
// reason into one text. The folder action repeats the same open call and text building for the
// parent folder.
QString OpeningFailedText(const OpeningFailure& failure, const QString& path,
                          const QString& reason) {
  QString text = failure.head + QStringLiteral(":\n\n") + QDir::toNativeSeparators(path);
  // Empty parts bring no separator: head "A", path "/t/b", no reason and hint "C" give "A:",
  // "/t/b" and "C", one blank line apart.
  if (!reason.isEmpty()) text += QStringLiteral("\n\n") + reason;
  if (!failure.hint.isEmpty()) text += QStringLiteral("\n\n") + failure.hint;
  return text;
}

void OpenSavedFile(const QString& path, const OpeningFailure& failure,
                   toolkit::MessageBox& messages, QObject* context) {
  toolkit::MessageBox* box = &messages;
  // Path and failure are captured by copy, so the callback does not depend on the caller's
  // references; box stays a bare pointer, so the message box must outlive its use.
  OpenOnDesktop(path, context, [path, failure, box, context](const OpenResult& result) {
    if (result.opened) return;
    // Taken from the path text alone, so "/t/b.txt" gives "/t" even if the file no longer exists.
    const QString folder = QFileInfo(path).absolutePath();
    QList<toolkit::MessageAction> actions{
        {QStringLiteral("Ordner öffnen"),
         [folder, box, context] {
           OpenOnDesktop(folder, context, [folder, box](const OpenResult& opened) {
             if (!opened.opened) {
               // A plain Show without actions ends the chain here, so a failing folder does not
               // offer itself again.
               box->Show(OpeningFailedText({QStringLiteral("Der Ordner kann nicht geöffnet werden"),
                                            QString(), {}},
                                           folder, opened.reason));
             }
           });
         }},
        {QStringLiteral("Pfad kopieren"),
         [path] { QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(path)); }},
    };
    actions += failure.more;
    box->ShowOffering(OpeningFailedText(failure, path, result.reason), actions);
  });
}

}  // namespace window
