// SPDX-License-Identifier: GPL-3.0-or-later
// How the bytes of a catalogue or template file are read as text: UTF-8 or Windows-1252.
//
// A file whose bytes are valid UTF-8 and hold at least one multi-byte sequence, or that starts
// with the UTF-8 byte order mark, is UTF-8; every other file is Windows-1252, byte for byte.
// A Windows-1252 file with umlauts is never valid UTF-8, and pure ASCII reads the same either way.
#pragma once

#include <QByteArray>
#include <QString>

namespace mString {

// The encoding a file's bytes are read in.
enum class FileEncoding {
  kAnsi,     // Windows-1252, one character per byte
  kUtf8,     // UTF-8 without byte order mark
  kUtf8Bom,  // UTF-8 after a byte order mark, which is not part of the text
};

// Returns the encoding that `bytes` are read in.
FileEncoding DetectFileEncoding(const QByteArray& bytes);

// Where a file's bytes keep to UTF-8 and where they break it.
struct Utf8Scan {
  qsizetype firstInvalid = -1;    // offset of the first byte outside a valid sequence, or -1
  qsizetype firstMultiByte = -1;  // offset of the first valid multi-byte sequence, or -1
};

// Returns the offsets of the first byte of `bytes` that breaks UTF-8 and of the first valid
// multi-byte sequence (after a byte that breaks it, the scan goes on at the next byte).
Utf8Scan ScanUtf8(const QByteArray& bytes);

// Returns `bytes` decoded in `encoding` (a byte order mark skipped).
QString DecodeFileText(const QByteArray& bytes, FileEncoding encoding);

}  // namespace mString
