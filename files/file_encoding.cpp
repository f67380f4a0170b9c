// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_encoding.h"

#include <cstdint>
#include <cstring>

#include <QStringDecoder>

#include "files/ansi_codec.h"

namespace mString {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// Returns the length of the valid multi-byte UTF-8 sequence at `p[i]` (a byte of 0x80 or more),
// or 0 when it is none: no overlong forms, no surrogates, nothing above U+10FFFF.
int SequenceLength(const unsigned char* p, qsizetype i, qsizetype n) {
  const unsigned char b = p[i];
  // Two bytes, as every umlaut and ß, tested first: no two-byte form is overlong from 0xC2 on.
  if (b >= 0xC2 && b <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) return 2;
  int length = 0;
  char32_t min = 0;
  char32_t c = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, min = 0x80, c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, min = 0x800, c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, min = 0x10000, c = b & 0x07;
  } else {
    return 0;
  }
  if (i + length > n) return 0;
  for (int k = 1; k < length; ++k) {
    if ((p[i + k] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (p[i + k] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

// Returns the offset of the first byte of 0x80 or more at or after `i`, or `n`; eight bytes at a
// time, since most of a catalogue is ASCII.
qsizetype SkipAscii(const unsigned char* p, qsizetype i, qsizetype n) {
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080u) break;
  }
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

// Returns true when `bytes` are valid UTF-8 and hold at least one multi-byte sequence.
bool IsMultiByteUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  bool multiByte = false;
  for (qsizetype i = SkipAscii(p, 0, n); i < n; i = SkipAscii(p, i, n)) {
    const int length = SequenceLength(p, i, n);
    if (length == 0) return false;
    multiByte = true;
    i += length;
  }
  return multiByte;
}

}  // namespace

FileEncoding DetectFileEncoding(const QByteArray& bytes) {
  if (bytes.startsWith(kBom)) return FileEncoding::kUtf8Bom;
  return IsMultiByteUtf8(bytes) ? FileEncoding::kUtf8 : FileEncoding::kAnsi;
}

Utf8Scan ScanUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  Utf8Scan scan;
  for (qsizetype i = 0; i < n && (scan.firstInvalid < 0 || scan.firstMultiByte < 0);) {
    if (p[i] < 0x80) {
      i = SkipAscii(p, i, n);
      continue;
    }
    const int length = SequenceLength(p, i, n);
    if (length == 0) {
      if (scan.firstInvalid < 0) scan.firstInvalid = i;
      ++i;
      continue;
    }
    if (scan.firstMultiByte < 0) scan.firstMultiByte = i;
    i += length;
  }
  return scan;
}

QString DecodeFileText(const QByteArray& bytes, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf8Bom: {
      // Past the file's own mark, a second one is a character, as the loader reads it;
      // QString::fromUtf8 would drop it too.
      QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
      return decoder.decode(QByteArrayView(bytes).sliced(3));
    }
    case FileEncoding::kUtf8:
      return QString::fromUtf8(bytes);
    case FileEncoding::kAnsi:
      break;
  }
  return DecodeAnsi(bytes);
}

}  // namespace mString
