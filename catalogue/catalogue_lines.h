// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a catalogue file as the loader reads them, in one pass over its characters.
//
// Pipeline: bytes → encoding (DetectFileEncoding: Windows-1252 byte for byte, or UTF-8, decoded
// as each line is normalised) → CR LF, LF and CR end a line, a tab is a blank, a run of blanks
// is one blank, each line trimmed → each line handed on with the place of its units in the
// input, so that the check can show the line as written. An empty text has no line at all;
// m line ends give m + 1 lines.
#pragma once

#include <array>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include "files/file_encoding.h"

namespace mArea {

// Returns the characters of the 256 bytes as the line pass sees them: Windows-1252, the tab a
// blank.
const std::array<char16_t, 256>& LineByteTable();

// Returns the character of one unit as the line pass sees it, with `table` from LineByteTable:
// a byte in Windows-1252, a decoded unit as it is, the tab as a blank either way.
inline char16_t LineChar(unsigned char b, const char16_t* table) { return table[b]; }
inline char16_t LineChar(char16_t c, const char16_t*) { return c == u'\t' ? u' ' : c; }

// Calls `onRaw(begin, end)` for every line of the units [from, n) of `in` (bytes or UTF-16):
// CR LF, LF and CR each end a line, [begin, end) is the line without its line end. An empty
// text has no line at all; m line ends give m + 1 lines.
template <typename Unit, typename OnRaw>
void ForEachRawLine(const Unit* in, qsizetype from, qsizetype n, OnRaw onRaw) {
  if (from >= n) return;
  qsizetype begin = from;
  for (qsizetype i = from; i < n; ++i) {
    if (in[i] != Unit('\r') && in[i] != Unit('\n')) continue;
    const qsizetype end = i;
    if (in[i] == Unit('\r') && i + 1 < n && in[i + 1] == Unit('\n')) ++i;
    onRaw(begin, end);
    begin = i + 1;
  }
  onRaw(begin, n);
}

// Same as above for bytes, which std::memchr finds the line ends among several at a time: the
// next CR and the next LF are each looked for again only once the line has passed them.
template <typename OnRaw>
void ForEachRawLine(const char* in, qsizetype from, qsizetype n, OnRaw onRaw) {
  if (from >= n) return;
  // Returns the place of the next `c` at or after `at`, or n.
  auto next = [in, n](char c, qsizetype at) {
    const void* p = std::memchr(in + at, c, static_cast<std::size_t>(n - at));
    return p ? static_cast<const char*>(p) - in : n;
  };
  qsizetype cr = next('\r', from);
  qsizetype lf = next('\n', from);
  qsizetype begin = from;
  while (true) {
    const qsizetype end = cr < lf ? cr : lf;
    if (end == n) break;
    qsizetype after = end + 1;
    if (end == cr && lf == cr + 1 && lf < n) after = lf + 1;  // CR LF
    onRaw(begin, end);
    begin = after;
    if (cr < after) cr = after < n ? next('\r', after) : n;
    if (lf < after) lf = after < n ? next('\n', after) : n;
  }
  onRaw(begin, n);
}
template <typename OnRaw>
void ForEachRawLine(const unsigned char* in, qsizetype from, qsizetype n, OnRaw onRaw) {
  ForEachRawLine(reinterpret_cast<const char*>(in), from, n, onRaw);
}

// Writes the `n` units at `in`, one line without its line end, to `out` as the loader reads
// them: a tab is a blank, a run of blanks one blank, trimmed at both ends; returns the length.
template <typename Unit>
qsizetype NormaliseLine(const Unit* in, qsizetype n, char16_t* out) {
  const char16_t* const table = LineByteTable().data();
  qsizetype length = 0;
  unsigned afterOther = 0;  // 1 when the last character is no blank, 0 at the start
  for (qsizetype i = 0; i < n; ++i) {
    // Without a branch: a blank after a blank (or at the start) is written but not kept.
    const char16_t c = LineChar(in[i], table);
    const unsigned other = c != u' ';
    out[length] = c;
    length += other | afterOther;
    afterOther = other;
  }
  if (length > 0 && out[length - 1] == u' ') --length;  // at most one blank is left
  return length;
}

// Same as NormaliseLine for the `n` bytes at `in` of a line of valid UTF-8, decoded as it goes:
// a character beyond ASCII is never a blank. A line never takes more units than it has bytes.
inline qsizetype NormaliseUtf8Line(const unsigned char* in, qsizetype n, char16_t* out) {
  const char16_t* const table = LineByteTable().data();
  qsizetype length = 0;
  unsigned afterOther = 0;  // as in NormaliseLine
  qsizetype i = 0;
  while (true) {
    // A run of ASCII, as in NormaliseLine.
    for (; i < n && in[i] < 0x80; ++i) {
      const char16_t c = table[in[i]];
      const unsigned other = c != u' ';
      out[length] = c;
      length += other | afterOther;
      afterOther = other;
    }
    if (i == n) break;
    // The bytes are valid UTF-8, so the lead byte tells the length and no test is needed.
    const unsigned char b = in[i];
    char32_t c = 0;
    if (b < 0xE0) {
      c = char32_t(b & 0x1F) << 6 | char32_t(in[i + 1] & 0x3F);
      i += 2;
    } else if (b < 0xF0) {
      c = char32_t(b & 0x0F) << 12 | char32_t(in[i + 1] & 0x3F) << 6 | char32_t(in[i + 2] & 0x3F);
      i += 3;
    } else {
      c = char32_t(b & 0x07) << 18 | char32_t(in[i + 1] & 0x3F) << 12 |
          char32_t(in[i + 2] & 0x3F) << 6 | char32_t(in[i + 3] & 0x3F);
      i += 4;
    }
    if (c < 0x10000) {
      out[length++] = static_cast<char16_t>(c);
    } else {
      out[length++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out[length++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    afterOther = 1;
  }
  if (length > 0 && out[length - 1] == u' ') --length;
  return length;
}

// Room for the line at hand, as large as the longest line so far.
class LineRoom {
 public:
  // Returns room for `n` units.
  char16_t* For(qsizetype n) {
    if (room_.size() < static_cast<std::size_t>(n)) room_.resize(static_cast<std::size_t>(n));
    return room_.data();
  }

 private:
  std::vector<char16_t> room_;
};

// Calls `onLine(QStringView line, qsizetype begin, qsizetype end)` for every line of the `n`
// units at `in` (Windows-1252 bytes or a decoded text): `line` trimmed and normalised (a view
// valid only during the call), [begin, end) the line's units in `in` without its line end.
template <typename Unit, typename OnLine>
void ForEachCatalogueLine(const Unit* in, qsizetype n, OnLine onLine) {
  LineRoom room;
  ForEachRawLine(in, 0, n, [&](qsizetype begin, qsizetype end) {
    char16_t* const line = room.For(end - begin);
    onLine(QStringView(line, NormaliseLine(in + begin, end - begin, line)), begin, end);
  });
}

// Decodes the UTF-8 bytes of one line at a time into room of its own, reused line after line.
class Utf8LineDecoder {
 public:
  Utf8LineDecoder();

  // Returns the `n` bytes at `in` decoded; valid until the next call.
  QStringView Decode(const char* in, qsizetype n);

 private:
  // Stateless: a line never carries part of a sequence into the next; a BOM that begins a line
  // is a character of that line, as when the whole text is decoded (the file's own BOM is
  // passed over before).
  QStringDecoder decoder_;
  std::vector<char16_t> room_;
};

// A catalogue file's bytes as the line pass reads them: Windows-1252 bytes as they stand, UTF-8
// decoded as each line is normalised, so that no decoded copy of the whole file is ever made.
// UTF-8 with a byte that breaks it (possible only after a byte order mark) is decoded a line at
// a time by Qt, which puts replacement characters where it breaks.
class CatalogueText {
 public:
  // Reads `bytes`, which must outlive this object.
  explicit CatalogueText(const QByteArray& bytes);

  // Returns the encoding that the bytes are read in.
  mString::FileEncoding Encoding() const { return encoding_; }

  // Calls `onLine(line, begin, end)` for every line, as ForEachCatalogueLine does; [begin, end)
  // are the line's bytes.
  template <typename OnLine>
  void ForEachLine(OnLine onLine) const {
    if (encoding_ == mString::FileEncoding::kAnsi) {
      ForEachCatalogueLine(reinterpret_cast<const unsigned char*>(bytes_.constData()),
                           bytes_.size(), onLine);
      return;
    }
    const qsizetype from = encoding_ == mString::FileEncoding::kUtf8Bom ? 3 : 0;
    const char* const in = bytes_.constData();
    LineRoom room;
    if (validUtf8_) {
      const auto* const units = reinterpret_cast<const unsigned char*>(in);
      ForEachRawLine(in, from, bytes_.size(), [&](qsizetype begin, qsizetype end) {
        char16_t* const line = room.For(end - begin);
        onLine(QStringView(line, NormaliseUtf8Line(units + begin, end - begin, line)), begin, end);
      });
      return;
    }
    Utf8LineDecoder decoder;
    ForEachRawLine(in, from, bytes_.size(), [&](qsizetype begin, qsizetype end) {
      const QStringView units = decoder.Decode(in + begin, end - begin);
      char16_t* const line = room.For(units.size());
      onLine(QStringView(line, NormaliseLine(units.utf16(), units.size(), line)), begin, end);
    });
  }

  // Returns the bytes [begin, end) that ForEachLine named, decoded but not normalised.
  QString Raw(qsizetype begin, qsizetype end) const;

 private:
  const QByteArray& bytes_;
  mString::FileEncoding encoding_;
  bool validUtf8_;  // UTF-8 that no byte breaks
};

}  // namespace mArea
