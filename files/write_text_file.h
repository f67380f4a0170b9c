// SPDX-License-Identifier: GPL-3.0-or-later
// WriteTextFile: writes a whole text as a Windows-1252 (or UTF-8) file, replacing the path.
//
// Every file is written through FileReplacer (files/replace_file.h): the path itself is
// replaced only once the new content is complete, a link there by a regular file (its target
// untouched), and a failed write leaves the previous file as it was. A file or directory whose
// permission bits grant nobody write permission counts as read-only, also for root.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "files/file_encoding.h"

namespace mString {

// Writes `text` to `path` as Windows-1252 (UTF-16 little endian without BOM where the byte
// count would differ from the UTF-16 length); returns true when nothing failed.
bool WriteTextFile(const QString& path, const QString& text);

// Writes the pieces one after the other, exactly as WriteTextFile writes their joined text,
// without joining them in memory first.
bool WriteTextFile(const QString& path, const QList<QStringView>& pieces);

// Who named the path: the program its own files, written by replacing the path (never through a
// link), or the user on the command line, written as a shell redirection (files/user_named_file.h).
enum class NamedBy { kProgram, kUser };

// Writes the pieces in `encoding`: kAnsi as WriteTextFile, kUtf8 as UTF-8 and kUtf8Bom as UTF-8
// after a byte order mark (a surrogate pair must then lie within one piece). A piece that occurs
// several times (the same view) is converted once. Fails before touching anything when the file
// would exceed `maxBytes` (negative: no limit), and on running out of memory; returns true when
// nothing failed, and otherwise sets `*reason` (when given) to why, in German. `namedBy` says
// how the path is written.
bool WriteTextFile(const QString& path, const QList<QStringView>& pieces, FileEncoding encoding,
                   qint64 maxBytes, QString* reason, NamedBy namedBy = NamedBy::kProgram);

// Replaces the file at `path` with `bytes` as they stand; returns true when nothing failed, and
// otherwise sets `*reason` (when given) to why, in German.
bool WriteBytesFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

}  // namespace mString
