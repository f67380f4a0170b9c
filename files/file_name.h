// SPDX-License-Identifier: GPL-3.0-or-later
// File names as the system holds them: bytes, kept whole through a QString and back.
//
// A name that is valid UTF-8 decodes as such. Each byte of an invalid sequence becomes the lone
// surrogate U+DC00 + byte (no UTF-8 text can hold one), and encoding turns it back into that
// byte, so that a name with, say, a Latin-1 0xFF opens the very file it names. Qt's own
// QFile::decodeName would turn such a byte into U+FFFD and lose it.
#pragma once

#include <QByteArray>
#include <QString>

namespace mString {

// Returns the file name `bytes` as text, every byte of it kept.
QString DecodeFileName(const QByteArray& bytes);

// Returns the bytes of the file name `name`, the inverse of DecodeFileName.
QByteArray EncodeFileName(const QString& name);

}  // namespace mString
