// SPDX-License-Identifier: GPL-3.0-or-later
// mString: text helpers of the catalogue loader and the report.
//
// The Windows-1252 codec has its own header (files/ansi_codec.h), and so has the reading of
// whole files (files/read_text_file.h); both are included here for the code that still
// reaches them through this header.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "files/ansi_codec.h"
#include "files/read_text_file.h"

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
    // A unit equal to the key's is its own upper case: most keys are written as they are tested.
    if (text[i] != key[i] && UpperUnit(text[i]) != key[i]) return false;
  }
  return true;
}

// Returns everything after the first exact occurrence of `separator` in `t`, or the empty text.
QString TextAfter(QStringView t, QStringView separator);

}  // namespace mString
