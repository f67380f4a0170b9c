// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report_bytes.h"

#include <algorithm>
#include <cstring>

#include <QtEndian>

#include "files/ansi_codec.h"

namespace attempts {

// Grows the buffer and appends what the inline fast paths pass on. Each append reserves room
// first, writes at data_ + used_, then moves used_ and room_ by the same amount, so their sum
// stays the buffer's size. Growing may move the storage, so a write pointer taken before it must
// not be used after it.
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
      // Encoded straight into the bytes; a pair becomes one byte, which is how it is noticed.
      if (n > room_) Grow(n);
      // Room for n is enough, as a pair only shortens the result: "H" and a pair are 3 units but 2
      // bytes, so metPair_ is set.
      const qsizetype written = mString::EncodeAnsiTo(text, data_ + used_) - (data_ + used_);
      metPair_ |= written != n;
      used_ += written;
      room_ -= written;
      return;
    }
    case TextWay::kUtf16: {
      if (2 * n > room_) Grow(2 * n);
      qToLittleEndian<char16_t>(text.utf16(), n, data_ + used_);
      used_ += 2 * n;
      room_ -= 2 * n;
      return;
    }
    case TextWay::kUtf8: {
      const QByteArray utf8 = text.toUtf8();
      return PutBytes(utf8.constData(), utf8.size());
    }
  }
}

void ReportBytes::PutAsciiUtf16(QLatin1String ascii) {
  const qsizetype n = ascii.size();
  if (2 * n > room_) Grow(2 * n);
  const char* in = ascii.data();
  char* out = data_ + used_;
  for (qsizetype k = 0; k < n; ++k) {
    out[2 * k] = in[k];
    out[2 * k + 1] = 0;
  }
  used_ += 2 * n;
  room_ -= 2 * n;
}

// Fills the digits from the end, 305 as 5, 0, 3; the do-while makes 0 one digit.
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
