// SPDX-License-Identifier: GPL-3.0-or-later
// Whole files read as bytes or as Windows-1252 text: regular files only, up to a stated size.
//
// A file is opened without blocking and what was opened is checked, not the name: a named pipe,
// a device, a directory or a link to any of them counts as unreadable and is never read from, so
// that neither a pipe without writer nor an endless device can hang or fill the program. The
// mirror of files/write_text_file.h.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace mString {

// How reading a whole file ended.
enum class ReadStatus {
  kRead,        // the bytes are the file's
  kMissing,     // there is no file at the path (also a dangling link)
  kUnreadable,  // there is one, but it cannot be read, is no regular file or is too large
  kRefused,     // a link planted for the reader: taken as missing, its reason said (see below)
};

// A link in a folder that others than its owner may write to, pointing to a file of another
// owner than the link's (a file of root excepted), is never read: in a shared program folder
// anybody could plant a link to a reader's private file and have the program copy it out.

// Reads the regular file at `path` whole into `bytes`, refusing one larger than `maxBytes`.
// On anything but kRead `bytes` is empty and `*reason` (when given) says why, in German.
ReadStatus ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes,
                           QString* reason = nullptr);

// Reads the first `limit` bytes of the regular file at `path` (a negative limit: the whole file)
// into `bytes`. On any failure `bytes` becomes empty and the result is false.
bool ReadFileBytes(const QString& path, QByteArray& bytes, int limit = -1);

// Reads the file at `path` into `text`: the first `limit` bytes (-1: the whole file), decoded
// with DecodeAnsi. On any failure `text` becomes empty and the result is false.
bool ReadTextFile(const QString& path, QString& text, int limit = -1);

}  // namespace mString
