// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1252 decoding and encoding with one 256-entry table.
//
// Bytes 0x00–0x7F and 0xA0–0xFF are the code points of the same value. Of
// 0x80–0x9F, 27 bytes stand for typographic characters (€, „, “, –, Š, …) and
// the five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the C1 control of the same value, so every byte survives a
// decode and encode unchanged.
#include "files/ansi_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace mString {
namespace {

// The characters of bytes 0x80 to 0x9F.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80–87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88–8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90–97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98–9F
};

constexpr std::array<char16_t, 256> MakeDecodeTable() {
  std::array<char16_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    table[b] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : static_cast<char16_t>(b);
  }
  return table;
}

constexpr std::array<char16_t, 256> kDecode = MakeDecodeTable();

// One character above U+00FF that the code page holds, with its byte.
struct Special {
  char16_t ch;
  std::uint8_t byte;
};

// The characters of 0x80–0x9F that lie above U+00FF, sorted by character for binary search.
constexpr std::array<Special, 27> MakeSpecials() {
  std::array<Special, 27> specials{};
  int n = 0;
  for (int b = 0x80; b < 0xA0; ++b) {
    if (kHigh[b - 0x80] > 0xFF) specials[n++] = {kHigh[b - 0x80], static_cast<std::uint8_t>(b)};
  }
  for (int i = 1; i < n; ++i) {  // insertion sort, usable in a constant expression
    for (int j = i; j > 0 && specials[j].ch < specials[j - 1].ch; --j) {
      const Special s = specials[j];
      specials[j] = specials[j - 1];
      specials[j - 1] = s;
    }
  }
  return specials;
}

constexpr std::array<Special, 27> kSpecials = MakeSpecials();

// True for the five C1 controls that stand for the undefined bytes.
constexpr bool IsUndefinedByte(char16_t c) {
  return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Returns the byte of `c`, or -1 when the code page does not hold it.
int ByteOf(char16_t c) {
  if (c < 0x80 || c >= 0xA0) {
    if (c <= 0xFF) return c;
    const auto it = std::lower_bound(kSpecials.begin(), kSpecials.end(), c,
                                     [](const Special& s, char16_t v) { return s.ch < v; });
    return (it != kSpecials.end() && it->ch == c) ? it->byte : -1;
  }
  return IsUndefinedByte(c) ? c : -1;  // the other C1 controls have no byte
}

}  // namespace

QString DecodeAnsi(const QByteArray& bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) out[i] = kDecode[in[i]];
  return text;
}

const char16_t* AnsiDecodeTable() { return kDecode.data(); }

QByteArray EncodeAnsi(QStringView text, bool* lossless) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  const char* end = EncodeAnsiTo(text, bytes.data(), lossless);
  bytes.truncate(end - bytes.constData());
  return bytes;
}

char* EncodeAnsiTo(QStringView text, char* out, bool* lossless) {
  const qsizetype n = text.size();
  const char16_t* in = text.utf16();
  bool all = true;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = in[i];
    const int b = c < 0x80 ? c : ByteOf(c);
    if (b >= 0) {
      *out++ = static_cast<char>(b);
      continue;
    }
    all = false;
    *out++ = '?';
    // A surrogate pair is one character: one '?' for both halves.
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) ++i;
  }
  if (lossless != nullptr) *lossless = all;
  return out;
}

}  // namespace mString
