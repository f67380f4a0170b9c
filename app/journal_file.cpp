// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/journal_file.h"

#include <QFileInfo>

#include "attempts/journal.h"

namespace commandline {

QString JournalFileError(const QString& path) {
  if (path.isEmpty()) return QStringLiteral("Die Option \u201E--journal\u201C braucht einen Dateinamen.");
  if (path == QLatin1String("-")) {
    return QStringLiteral(
        "Eine Sitzung wird gelesen und geschrieben, die Standardausgabe \u201E-\u201C kann sie "
        "nicht aufnehmen; nennen Sie eine Datei.");
  }
  return QString();
}

bool JournalCanBeRead(const QString& path, QString* reason) {
  // AppendPressToJournalFile creates a journal where there is none, at the end of the links.
  if (!QFileInfo::exists(path)) return true;
  attempts::Journal journal;
  return attempts::ReadJournalFile(path, &journal, reason);
}

}  // namespace commandline
