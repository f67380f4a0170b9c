// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_name.h"

namespace mString {

namespace {

// Carries file names from bytes to text and back without loss. Decoding copies ASCII, passes valid
// sequences to Qt and turns any other byte into this base plus the byte, so 0xFF becomes U+DCFF.
// Encoding cuts the text at these escapes and converts the runs between them. Both directions must
// use the same base.
constexpr char16_t kEscapeBase = 0xDC00;

// Returns the length of the valid UTF-8 sequence at `s[i]`, or 0 when there is none.
int ValidSequenceLength(const unsigned char* s, int i, int n) {
  const unsigned char lead = s[i];
  int length = 0;
  // These bounds hold for the second byte only. For E0 80 80 the lead raises `low` to A0, so the
  // 80 after it fails and the result is 0.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 could only start overlong forms, so the leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end of a name cut short.
  if (i + length > n) return 0;
  if (s[i + 1] < low || s[i + 1] > high) return 0;
  for (int k = 2; k < length; ++k) {
    if (s[i + k] < 0x80 || s[i + k] > 0xBF) return 0;
  }
  return length;
}

}  // namespace

QString DecodeFileName(const QByteArray& bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
  const int n = static_cast<int>(bytes.size());
  QString name;
  name.reserve(n);
  int i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      name.append(QChar(s[i++]));
      continue;
    }
    const int length = ValidSequenceLength(s, i, n);
    // Escapes one byte and tries again at the next, so a valid sequence right after a stray byte
    // is still found.
    if (length == 0) {
      name.append(QChar(char16_t(kEscapeBase + s[i++])));
    } else {
      name.append(QString::fromUtf8(bytes.constData() + i, length));
      i += length;
    }
  }
  return name;
}

QByteArray EncodeFileName(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  qsizetype start = 0;  // the run of ordinary text not yet encoded
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name.at(i).unicode();
    // A low surrogate after a high one is half of a real character: U+1F480 is D83D DC80 and must
    // not be torn into a byte 0x80.
    const bool escaped = c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF &&
                         (i == 0 || !name.at(i - 1).isHighSurrogate());
    if (!escaped) continue;
    // The run before the escape goes out first, to keep the order of the bytes; it may be empty.
    bytes += QStringView(name).mid(start, i - start).toUtf8();
    bytes += static_cast<char>(c - kEscapeBase);
    start = i + 1;
  }
  bytes += QStringView(name).mid(start).toUtf8();
  return bytes;
}

}  // namespace mString
