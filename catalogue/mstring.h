// mString: text helpers of the catalogue loader and the report.
//
// The catalogue and the report are single-byte Windows-1252 files. Decoding
// maps every one of the 256 byte values to one character (the five bytes that
// Windows-1252 leaves undefined become U+0081, U+008D, U+008F, U+0090 and
// U+009D), so encoding a decoded text gives the same bytes back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace mString {

// Returns `s` with every blank (U+0020) removed at both ends; other characters stay.
QString TrimBlanks(QStringView s);

// Same as TrimBlanks, as a part of `s` itself (inline: the loader trims every item with it).
inline QStringView TrimBlanksView(QStringView s) {
  const QChar* begin = s.begin();
  const QChar* end = s.end();
  while (begin != end && *begin == u' ') ++begin;
  while (end != begin && end[-1] == u' ') --end;
  return QStringView(begin, end);
}

// Returns `s` upper-cased (at least a–z and ä, ö, ü become A–Z, Ä, Ö, Ü).
QString UpperCase(QStringView s);

// Returns true when the first characters of `t`, as many as `key` has, equal `key`, both
// upper-cased. A text shorter than the key never matches; an empty key matches every text.
bool StartsWith(QStringView t, QStringView key);

// Returns one UTF-16 code unit upper-cased on its own (a–z by arithmetic, others by QChar).
inline char16_t UpperUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  return QChar::toUpper(c);
}

// Same as StartsWith for a key that is already upper case, without building any text: each of
// the first characters of `t` is upper-cased on its own. Gives the same result as StartsWith
// whenever `upperKey` is its own upper case and holds no surrogates, as the catalogue keys.
inline bool StartsWithUpper(QStringView t, QStringView upperKey) {
  const qsizetype n = upperKey.size();
  if (t.size() < n) return false;
  const char16_t* text = t.utf16();
  const char16_t* key = upperKey.utf16();
  for (qsizetype i = 0; i < n; ++i) {
    if (UpperUnit(text[i]) != key[i]) return false;
  }
  return true;
}

// Returns everything after the first exact occurrence of `separator` in `t`, or the empty text.
QString TextAfter(QStringView t, QStringView separator);

// Decodes Windows-1252 bytes, one character per byte, all 256 values mapped.
QString DecodeAnsi(const QByteArray& bytes);

// Returns the table behind DecodeAnsi: 256 characters, the one of byte b at index b.
const char16_t* AnsiDecodeTable();

// Encodes `text` as Windows-1252: one byte per character, '?' for a character that the code
// page cannot hold. A surrogate pair is one character and so becomes one '?', which makes the
// byte count differ from the UTF-16 length. Sets `*lossless` (when given) to whether every
// character was held.
QByteArray EncodeAnsi(QStringView text, bool* lossless = nullptr);

// Reads the first `limit` bytes of the file at `path` (a negative limit: the whole file) into
// `bytes`. On any failure `bytes` becomes empty and the result is false.
bool ReadFileBytes(const QString& path, QByteArray& bytes, int limit = -1);

// Reads the file at `path` into `text`: the first `limit` bytes (-1: the whole file), decoded
// with DecodeAnsi. On any failure `text` becomes empty and the result is false.
bool ReadTextFile(const QString& path, QString& text, int limit = -1);

}  // namespace mString
