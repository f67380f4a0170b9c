// The lines of a catalogue file as the loader reads them, in one pass over its characters.
//
// Pipeline: bytes → encoding (DetectFileEncoding: Windows-1252 byte for byte, or UTF-8) → CR LF,
// LF and CR end a line, a tab is a blank, a run of blanks is one blank, each line trimmed → each
// line handed on with the place of its characters in the input, so that the check can show the
// line as written. An empty text has no line at all; m line ends give m + 1 lines.
#pragma once

#include <array>
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "catalogue/file_encoding.h"

namespace mArea {

// Returns a character of a decoded text as the line pass sees it: the tab as a blank.
inline char16_t LineUnit(char16_t c) { return c == u'\t' ? u' ' : c; }

// Returns the characters of the 256 bytes as the line pass sees them: Windows-1252, the tab a
// blank.
const std::array<char16_t, 256>& LineByteTable();

// Calls `onLine(QStringView line, qsizetype begin, qsizetype end)` for every line of the `n`
// units at `in`, each unit read through `decode`: `line` trimmed and normalised (a view valid only
// during the call), [begin, end) the line's units in `in` without its line end.
template <typename Unit, typename Decode, typename OnLine>
void ForEachCatalogueLine(const Unit* in, qsizetype n, Decode decode, OnLine onLine) {
  if (n == 0) return;  // an empty text has no line at all
  // Room for a line as long as the whole text, reused by every line from its start; only the
  // pages that the longest line needs are ever touched.
  const std::unique_ptr<char16_t[]> buffer(new char16_t[n]);
  char16_t* const line = buffer.get();
  qsizetype length = 0;
  qsizetype begin = 0;
  bool blank = true;  // the last character kept is a blank, or the line has just begun
  // Takes the loop's state by value, so that it stays in registers even when this is not inlined.
  auto handOn = [&onLine, line](qsizetype length, qsizetype begin, qsizetype end) {
    if (length > 0 && line[length - 1] == u' ') --length;  // at most one blank is left
    onLine(QStringView(line, length), begin, end);
  };
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = decode(in[i]);
    if (c <= u'\r' && (c == u'\r' || c == u'\n')) {
      const qsizetype end = i;
      if (c == u'\r' && i + 1 < n && decode(in[i + 1]) == u'\n') ++i;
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
      const char16_t* table = LineByteTable().data();
      ForEachCatalogueLine(
          reinterpret_cast<const unsigned char*>(bytes_.constData()), bytes_.size(),
          [table](unsigned char b) { return table[b]; }, onLine);
    } else {
      ForEachCatalogueLine(text_.utf16(), text_.size(), LineUnit, onLine);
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
