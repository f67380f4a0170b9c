// SPDX-License-Identifier: GPL-3.0-or-later
// A catalogue file as the editor holds it: its text, and the encoding and line end to write it in.
//
// Reading decodes as the loader does (files/file_encoding.h) and makes every line end a line
// feed; writing puts the file's own line end back and encodes in the file's own encoding, so that
// an untouched Windows-1252 file is written byte for byte as it was read.
#pragma once

#include <QByteArray>
#include <QString>

#include "files/file_encoding.h"

namespace window {

// The line end that a file's lines are written with.
enum class LineEnd { kCrLf, kLf, kCr };

// How a file is written back.
struct FileForm {
  mString::FileEncoding encoding = mString::FileEncoding::kAnsi;
  LineEnd lineEnd = LineEnd::kCrLf;
  bool mixedLineEnds = false;  // some lines end otherwise than the first
};

// Returns the form of `bytes`: their encoding, the line end that comes first (CR LF when there
// is none), and whether any other line end follows.
FileForm DetectFileForm(const QByteArray& bytes);

// Returns the text of `bytes` read in `form`, every line end a line feed.
QString EditorText(const QByteArray& bytes, const FileForm& form);

// Where a text cannot be written in Windows-1252: the 1-based line and the character, or line 0.
struct Unencodable {
  int line = 0;
  QString character;
};

// Returns the first character of `text` (lines ending in line feeds) that Windows-1252 cannot hold.
Unencodable FirstUnencodable(const QString& text);

// Returns `text` (lines ending in line feeds) as the bytes of a file of `form`; a character that
// Windows-1252 cannot hold becomes "?" (ask FirstUnencodable first).
QByteArray FileBytes(const QString& text, const FileForm& form);

}  // namespace window
