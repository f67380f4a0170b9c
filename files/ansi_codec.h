// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows-1252 codec of the catalogue and the report: one character per byte, both ways.
//
// Decoding maps every one of the 256 byte values to one character (the five bytes that
// Windows-1252 leaves undefined become U+0081, U+008D, U+008F, U+0090 and U+009D), so encoding a
// decoded text gives the same bytes back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace mString {

// Decodes Windows-1252 bytes, one character per byte, all 256 values mapped.
QString DecodeAnsi(const QByteArray& bytes);

// Returns the table behind DecodeAnsi: 256 characters, the one of byte b at index b.
const char16_t* AnsiDecodeTable();

// Encodes `text` as Windows-1252: one byte per character, '?' for a character that the code
// page cannot hold. A surrogate pair is one character and so becomes one '?', which makes the
// byte count differ from the UTF-16 length. Sets `*lossless` (when given) to whether every
// character was held.
QByteArray EncodeAnsi(QStringView text, bool* lossless = nullptr);

// Writes `text` as EncodeAnsi encodes it to `out`, which has room for text.size() bytes, and
// returns the end of what was written: for writers that encode straight into their bytes.
char* EncodeAnsiTo(QStringView text, char* out, bool* lossless = nullptr);

}  // namespace mString
