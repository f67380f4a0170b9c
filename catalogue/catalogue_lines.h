// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a catalogue file as the loader reads them, in one pass over its characters.
//
// Pipeline: bytes → encoding (DetectFileEncoding: Windows-1252 byte for byte, or UTF-8) → CR LF,
// LF and CR end a line, a tab is a blank, a run of blanks is one blank, each line trimmed → each
// line handed on with the place of its characters in the input, so that the check can show the
// line as written. An empty text has no line at all; m line ends give m + 1 lines.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtAlgorithms>

#include "files/file_encoding.h"
#include "catalogue/unit_word.h"

namespace mArea {

// Returns a character of a decoded text as the line pass sees it: the tab as a blank.
inline char16_t LineUnit(char16_t c) { return c == u'\t' ? u' ' : c; }

// Returns the characters of the 256 bytes as the line pass sees them: Windows-1252, the tab a
// blank. Every byte but 0x80–0x9F and the tab is its own character.
const std::array<char16_t, 256>& LineByteTable();

// Returns the character of one unit as the line pass sees it, with `table` from LineByteTable.
inline char16_t LineChar(unsigned char b, const char16_t* table) { return table[b]; }
inline char16_t LineChar(char16_t c, const char16_t*) { return LineUnit(c); }

// Returns the mask of the units of `word` that are controls (below U+0020: line ends and tabs
// among them) or 0x80–0x9F (in Windows-1252 the bytes that are not their own character): those
// whose bits 5 and 6 are both 0.
inline std::uint64_t ControlUnits(std::uint64_t word, const unsigned char*) {
  using Word = UnitWord<unsigned char>;
  return Word::Zero(word & (Word::kLow * 0x60));
}
inline std::uint64_t ControlUnits(std::uint64_t word, const char16_t*) {
  using Word = UnitWord<char16_t>;
  return Word::Zero(word & (Word::kLow * 0xFF60));
}

// Writes the units of `word` to `out`, each as the character of its own value. GCC and Clang
// widen the bytes in a vector register, a few instructions where spreading them by shifts takes
// some twenty (a tenth of the line pass, BM_CheckCatalogueBytes).
inline void StoreUnits(char16_t* out, std::uint64_t word, const unsigned char*) {
#if defined(__GNUC__)
  typedef unsigned char Bytes __attribute__((vector_size(8)));
  typedef char16_t Units __attribute__((vector_size(16)));
  Bytes bytes;
  std::memcpy(&bytes, &word, sizeof bytes);
  const Units units = __builtin_convertvector(bytes, Units);
  std::memcpy(out, &units, sizeof units);
#else
  auto spread = [](std::uint64_t x) {  // four bytes into the four 16-bit units of a word
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFu;
    return (x | (x << 8)) & 0x00FF00FF00FF00FFu;
  };
  const std::uint64_t low = spread(word & 0xFFFFFFFFu);
  const std::uint64_t high = spread(word >> 32);
  std::memcpy(out, &low, sizeof low);
  std::memcpy(out + 4, &high, sizeof high);
#endif
}
inline void StoreUnits(char16_t* out, std::uint64_t word, const char16_t*) {
  std::memcpy(out, &word, sizeof word);
}

// Calls `onLine(QStringView line, qsizetype begin, qsizetype end)` for every line of the `n`
// units at `in` (Windows-1252 bytes or a decoded text): `line` trimmed and normalised (a view
// valid only during the call), [begin, end) the line's units in `in` without its line end.
//
// A word of units at a time: where a word holds no control (line ends and tabs among them), no
// byte to decode and no blank after a blank, it is copied whole; otherwise its units up to the
// first of these are, and that one takes the way of a unit at a time. That takes a quarter off
// the pass on a 10 MB file, and a tenth off the load (BM_LoadInNewProcess) and off the check
// (BM_CheckCatalogueBytes).
template <typename Unit, typename OnLine>
void ForEachCatalogueLine(const Unit* in, qsizetype n, OnLine onLine) {
  using Word = UnitWord<Unit>;
  if (n == 0) return;  // an empty text has no line at all
  // Room for a line as long as the whole text, reused by every line from its start; only the
  // pages that the longest line needs are ever touched. A word is written whole even where
  // only its first units are kept: the units of a line are never more than those read.
  const std::unique_ptr<char16_t[]> buffer(new char16_t[n]);
  char16_t* const line = buffer.get();
  const char16_t* const table = LineByteTable().data();
  qsizetype length = 0;
  qsizetype begin = 0;
  bool blank = true;  // the last character kept is a blank, or the line has just begun
  // Takes the loop's state by value, so that it stays in registers even when this is not inlined.
  auto handOn = [&onLine, line](qsizetype length, qsizetype begin, qsizetype end) {
    if (length > 0 && line[length - 1] == u' ') --length;  // at most one blank is left
    onLine(QStringView(line, length), begin, end);
  };
  for (qsizetype i = 0; i < n; ++i) {
    if (kWordAtATime && i + Word::kUnits <= n) {
      const std::uint64_t word = Word::Load(in + i);
      const std::uint64_t blanks = Word::Equal(word, u' ');
      const std::uint64_t afterBlank = (blanks << Word::kBits) | (blank ? Word::kFirstHigh : 0);
      const std::uint64_t stops = ControlUnits(word, in) | (blanks & afterBlank);
      StoreUnits(line + length, word, in);
      if (stops == 0) {
        length += Word::kUnits;
        blank = (blanks >> 63) != 0;
        i += Word::kUnits - 1;
        continue;
      }
      const int kept = int(qCountTrailingZeroBits(stops)) / Word::kBits;
      if (kept > 0) {
        length += kept;
        blank = ((blanks >> (kept * Word::kBits - 1)) & 1) != 0;
        i += kept;
      }
    }
    const char16_t c = LineChar(in[i], table);
    if (c <= u'\r' && (c == u'\r' || c == u'\n')) {
      const qsizetype end = i;
      if (c == u'\r' && i + 1 < n && LineChar(in[i + 1], table) == u'\n') ++i;
      handOn(length, begin, end);
      length = 0;
      blank = true;
      begin = i + 1;
      continue;
    }
    // Without branches: a blank after a blank (or at the start) is written but not kept.
    const bool isBlank = c == u' ';
    line[length] = c;
    length += !(isBlank & blank);
    blank = isBlank;
  }
  handOn(length, begin, n);  // the text after the last line end is a line too
}

// A catalogue file's bytes as the line pass reads them: the bytes themselves when they are
// Windows-1252, their decoded text when they are UTF-8.
class CatalogueText {
 public:
  // Reads `bytes`, which must outlive this object.
  explicit CatalogueText(const QByteArray& bytes)
      : bytes_(bytes), encoding_(mString::DetectFileEncoding(bytes)) {
    if (encoding_ != mString::FileEncoding::kAnsi) {
      text_ = mString::DecodeFileText(bytes, encoding_);
    }
  }

  // Returns the encoding that the bytes are read in.
  mString::FileEncoding Encoding() const { return encoding_; }

  // Calls `onLine(line, begin, end)` for every line, as ForEachCatalogueLine does.
  template <typename OnLine>
  void ForEachLine(OnLine onLine) const {
    if (encoding_ == mString::FileEncoding::kAnsi) {
      // The fast way: the bytes are decoded within the line pass, with no text of their own.
      ForEachCatalogueLine(reinterpret_cast<const unsigned char*>(bytes_.constData()),
                           bytes_.size(), onLine);
    } else {
      ForEachCatalogueLine(QStringView(text_).utf16(), text_.size(), onLine);
    }
  }

  // Returns the units [begin, end) that ForEachLine named, decoded but not normalised.
  QString Raw(qsizetype begin, qsizetype end) const;

 private:
  const QByteArray& bytes_;
  mString::FileEncoding encoding_;
  QString text_;  // the decoded text of a UTF-8 file; empty for Windows-1252
};

}  // namespace mArea
