// WriteTextFile: writes a whole text as a Windows-1252 file.
//
// The file is replaced only once the new content is complete (written to a temporary file
// beside it, then renamed over it), so a failed write leaves the previous file as it was. A file
// or directory whose permission bits grant nobody write permission counts as read-only, also for
// root: it is neither replaced nor written into.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace mString {

// Writes `text` to `path` as Windows-1252 (UTF-16 little endian without BOM where the byte
// count would differ from the UTF-16 length); returns true when nothing failed.
bool WriteTextFile(const QString& path, const QString& text);

// Writes the pieces one after the other, exactly as WriteTextFile writes their joined text,
// without joining them in memory first.
bool WriteTextFile(const QString& path, const QList<QStringView>& pieces);

// Replaces the file at `path` with `bytes` as they stand; returns true when nothing failed, and
// otherwise sets `*reason` (when given) to why, in German.
bool WriteBytesFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

}  // namespace mString
