// SPDX-License-Identifier: GPL-3.0-or-later
// German texts for what can go wrong with a file: system errors, sizes and size limits.
#pragma once

#include <QString>
#include <QtGlobal>

namespace mString {

// Returns `path` in German quotation marks: „/pfad/datei“.
QString QuotedPath(const QString& path);

// Returns the German sentence for the system error number `error` (errno) of a file operation.
QString FileErrorText(int error);

// Returns `bytes` as a German byte count, digits grouped: "268.435.457 Bytes".
QString ByteCountText(qint64 bytes);

// Returns a size limit in its largest whole binary unit, digits grouped: "256 MiB", "1 GiB".
QString SizeLimitText(qint64 bytes);

// Returns the German name of the kind of a file that is no regular file, from its st_mode:
// "Ordner", "benannte Pipe", "Gerät", "Socket". Short, since the status line is one line.
QString FileKindText(unsigned mode);

}  // namespace mString
