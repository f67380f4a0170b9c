// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report_bytes.h"

#include <algorithm>
#include <cstring>

#include <QtEndian>

#include "files/ansi_codec.h"

namespace attempts {

namespace {

// True for a character whose Windows-1252 byte is its own code: U+0000 to U+007F and U+00A0
// to U+00FF, nearly every character of a German text.
constexpr bool IsOwnByte(char16_t c) { return c < 0x80 || (c >= 0xA0 && c <= 0xFF); }

}  // namespace

void ReportBytes::Grow(qsizetype n) {
  const qsizetype size = std::max(2 * buffer_.size(), used_ + n + 256);
  buffer_.resize(size);
  data_ = buffer_.data();
  room_ = size - used_;
}

void ReportBytes::PutOther(QStringView text) {
  const qsizetype n = text.size();
  switch (way_) {
    case TextWay::kAnsi: {
      // Each unit as its own byte where it is one; the others through the codec.
      const char16_t* in = text.utf16();
      bool others = false;
      for (qsizetype k = 0; k < n; ++k) others |= !IsOwnByte(in[k]);
      if (!others) {
        if (n > room_) Grow(n);
        for (qsizetype k = 0; k < n; ++k) data_[used_ + k] = static_cast<char>(in[k]);
        used_ += n;
        room_ -= n;
        return;
      }
      const QByteArray encoded = mString::EncodeAnsi(text);
      metPair_ |= encoded.size() != n;
      return Append(encoded);
    }
    case TextWay::kUtf16: {
      if (2 * n > room_) Grow(2 * n);
      qToLittleEndian<char16_t>(text.utf16(), n, data_ + used_);
      used_ += 2 * n;
      room_ -= 2 * n;
      return;
    }
    case TextWay::kUtf8:
      return Append(text.toUtf8());
  }
}

void ReportBytes::PutAsciiUtf16(QLatin1String ascii) {
  const qsizetype n = ascii.size();
  if (2 * n > room_) Grow(2 * n);
  for (qsizetype k = 0; k < n; ++k) {
    data_[used_ + 2 * k] = ascii.data()[k];
    data_[used_ + 2 * k + 1] = 0;
  }
  used_ += 2 * n;
  room_ -= 2 * n;
}

void ReportBytes::Append(const QByteArray& bytes) {
  const qsizetype n = bytes.size();
  if (n == 0) return;
  if (n > room_) Grow(n);
  std::memcpy(data_ + used_, bytes.constData(), static_cast<size_t>(n));
  used_ += n;
  room_ -= n;
}

void ReportBytes::PutNumber(int n) {
  char16_t digits[12];
  int start = 12;
  do {
    digits[--start] = static_cast<char16_t>(u'0' + n % 10);
    n /= 10;
  } while (n > 0);
  Put(QStringView(digits + start, 12 - start));
}

QByteArray TextBytes(QStringView text, TextWay way) {
  ReportBytes bytes(way);
  bytes.Put(text);
  return bytes.Bytes();
}

bool HoldsSurrogatePair(QStringView text) {
  for (qsizetype k = 0; k + 1 < text.size(); ++k) {
    if (text[k].isHighSurrogate() && text[k + 1].isLowSurrogate()) return true;
  }
  return false;
}

}  // namespace attempts
