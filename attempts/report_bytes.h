// SPDX-License-Identifier: GPL-3.0-or-later
// ReportBytes: the bytes of a file being written, texts appended in the file's encoding.
//
// The report and the attempt export write their rows straight into these bytes: the report
// holds its table here once and writes it for every placeholder, the export hands them to the
// file whenever a block is full. Windows-1252 is one byte per UTF-16 unit ('?' for what the code
// page cannot hold); a text with a surrogate pair would make that one '?', so the Windows-1252
// way only notes the pair, and the file is then written as UTF-16 instead.
#pragma once

#include <cstddef>
#include <cstring>

#include <QByteArray>
#include <QLatin1String>
#include <QStringView>

namespace attempts {

// How texts become bytes.
enum class TextWay {
  kAnsi,   // Windows-1252, one byte per UTF-16 unit
  kUtf16,  // UTF-16 units, low byte first, no byte order mark
  kUtf8,   // UTF-8, no byte order mark
};

// Returns `s`, a string literal, as a view whose length is known without counting.
template <std::size_t N>
constexpr QStringView Lit(const char16_t (&s)[N]) {
  return QStringView(s, static_cast<qsizetype>(N - 1));
}

class ReportBytes {
 public:
  explicit ReportBytes(TextWay way) : way_(way) {}
  ReportBytes(const ReportBytes&) = delete;
  ReportBytes& operator=(const ReportBytes&) = delete;

  // Appends `text` in the way of these bytes. Inline for the common case of a text whose units
  // are their own bytes: the report puts a dozen short texts per row.
  void Put(QStringView text) {
    const qsizetype n = text.size();
    if (n == 0) return;  // an empty view may have no storage
    if (way_ == TextWay::kUtf16) return PutOther(text);
    if (n > room_) Grow(n);
    const char16_t* in = text.utf16();
    char* out = data_ + used_;
    char16_t all = 0;  // the units or-ed: below 0x80 when every one is ASCII
    for (qsizetype k = 0; k < n; ++k) {
      out[k] = static_cast<char>(in[k]);
      all |= in[k];
    }
    if (all >= 0x80) return PutOther(text);
    used_ += n;
    room_ -= n;
  }
  // Appends `ascii`, a text of ASCII characters only, which are their own bytes but in UTF-16.
  void PutAscii(QLatin1String ascii) {
    const qsizetype n = ascii.size();
    if (way_ == TextWay::kUtf16) return PutAsciiUtf16(ascii);
    if (n > room_) Grow(n);
    std::memcpy(data_ + used_, ascii.data(), static_cast<size_t>(n));
    used_ += n;
    room_ -= n;
  }
  // Appends `ascii`, a text of ASCII characters only, each unit its own byte but in UTF-16.
  void PutAscii(QStringView ascii) {
    if (way_ == TextWay::kUtf16) return PutOther(ascii);
    const qsizetype n = ascii.size();
    if (n > room_) Grow(n);
    const char16_t* in = ascii.utf16();
    char* out = data_ + used_;
    for (qsizetype k = 0; k < n; ++k) out[k] = static_cast<char>(in[k]);
    used_ += n;
    room_ -= n;
  }
  // Appends `n` bytes of these bytes' way as they are.
  void PutBytes(const char* bytes, qsizetype n) {
    if (n == 0) return;
    if (n > room_) Grow(n);
    std::memcpy(data_ + used_, bytes, static_cast<size_t>(n));
    used_ += n;
    room_ -= n;
  }
  // Appends `n` (at least 0) in decimal digits.
  void PutNumber(int n);

  // Returns whether a text with a surrogate pair was put in the Windows-1252 way.
  bool MetPair() const { return metPair_; }
  TextWay Way() const { return way_; }
  qsizetype Size() const { return used_; }
  const char* Data() const { return data_; }
  // Returns a copy of the bytes.
  QByteArray Bytes() const { return QByteArray(data_, used_); }
  // Forgets the bytes, keeping their room.
  void Clear() {
    room_ += used_;
    used_ = 0;
  }
  // Forgets the bytes and whether a pair was met, and goes on in `way`.
  void Restart(TextWay way) {
    Clear();
    way_ = way;
    metPair_ = false;
  }

 private:
  // Appends a text that is not all ASCII, or any text as UTF-16.
  void PutOther(QStringView text);
  // Appends `ascii` as UTF-16.
  void PutAsciiUtf16(QLatin1String ascii);
  // Makes room for at least `n` more bytes.
  void Grow(qsizetype n);

  TextWay way_;
  QByteArray buffer_;  // its first used_ bytes are the bytes, room_ more follow
  char* data_ = nullptr;
  qsizetype used_ = 0;
  qsizetype room_ = 0;
  bool metPair_ = false;
};

// Returns `text` as bytes in `way` (a pair in the Windows-1252 way becomes one '?').
QByteArray TextBytes(QStringView text, TextWay way);

// Returns whether `text` holds a surrogate pair, which Windows-1252 cannot write one unit a byte.
bool HoldsSurrogatePair(QStringView text);

}  // namespace attempts
