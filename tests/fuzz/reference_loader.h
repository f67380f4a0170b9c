// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue loader written out step by step as the file format describes it: the encoding
// told by a round trip through Qt's UTF-8 codec, whole-text replaces, a split at every CR, the
// key test and the value after the first "=" per line, and a plain model of nested lists. The
// loader fuzz targets check the real loader's single pass against it.
//
// Plain, but not wasteful: the whole-text steps are Qt's own (not instrumented for fuzzing), and
// a line builds no text of its own, so that checking against it costs little beside the load.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

#include "catalogue/catalogue.h"
#include "catalogue/frequency.h"
#include "catalogue/mstring.h"
#include "files/ansi_codec.h"

namespace fuzz {

// Returns the text of a catalogue file: UTF-8 when the bytes start with its byte order mark
// (which is dropped, and only it: a second one is a character, which QString::fromUtf8 would
// drop as well), or when they hold a byte of 0x80 or more and survive a round trip through
// UTF-8 unchanged; otherwise Windows-1252, byte for byte.
inline QString ReferenceDecode(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(bytes.constData() + 3, bytes.size() - 3));
  }
  const bool multiByte = std::any_of(bytes.begin(), bytes.end(),
                                     [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
  if (multiByte) {
    const QString utf8 = QString::fromUtf8(bytes);
    if (utf8.toUtf8() == bytes) return utf8;
  }
  // Windows-1252 is Latin-1 but for the 32 bytes from 0x80 to 0x9F.
  QString ansi = QString::fromLatin1(bytes);
  const char16_t* const table = mString::AnsiDecodeTable();
  for (QChar& c : ansi) {
    if (c.unicode() >= 0x80 && c.unicode() < 0xA0) c = QChar(table[c.unicode()]);
  }
  return ansi;
}

// Returns the lines of the file as written, decoded but not normalised: split at every CR LF, LF
// and CR; an empty file has none.
inline QStringList ReferenceLines(const QByteArray& bytes) {
  QString text = ReferenceDecode(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\r'), Qt::KeepEmptyParts);
}

// Returns the decoded text with every line ended by a CR alone, every tab a blank and every run
// of blanks one blank.
inline QString ReferenceNormalText(const QByteArray& bytes) {
  QString text = ReferenceDecode(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  while (text.contains(QStringLiteral("  "))) {
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
  }
  return text;
}

// Returns `s` without the blanks at either end.
inline QStringView ReferenceTrim(QStringView s) {
  const char16_t* begin = s.utf16();
  const char16_t* end = begin + s.size();
  while (begin != end && *begin == u' ') ++begin;
  while (end != begin && end[-1] == u' ') --end;
  return QStringView(begin, end);
}

// Returns mString::StartsWith(line, key) for a key in upper case. Upper-casing ASCII maps a to z
// alone, one character each, so the characters are compared one by one as long as they are
// ASCII; from the first other character on, StartsWith itself decides.
inline bool ReferenceStartsWith(QStringView line, QStringView key) {
  if (line.size() < key.size()) return false;
  const char16_t* const text = line.utf16();
  for (qsizetype i = 0; i < key.size(); ++i) {
    char16_t c = text[i];
    if (c >= 0x80) return mString::StartsWith(line, key);
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != key.utf16()[i]) return false;
  }
  return true;
}

// The nine keys in the order a line is tested against them: GEBIET, TYP, VORKOMMEN and the six
// class keys; a key's place is its kind (0 area, 1 type, 2 occurrence, 3 + k items of class k).
inline const std::array<QString, 9>& ReferenceKeys() {
  static const std::array<QString, 9> keys = {
      QStringLiteral("GEBIET"),  QStringLiteral("TYP"),     QStringLiteral("VORKOMMEN"),
      mArea::FrequencyKey(0), mArea::FrequencyKey(1), mArea::FrequencyKey(2),
      mArea::FrequencyKey(3), mArea::FrequencyKey(4), mArea::FrequencyKey(5)};
  return keys;
}

// Calls `onKeyLine(kind, value)` for every key line of `text` (from ReferenceNormalText), in
// order: each line trimmed, its kind the place of the first key it starts with, its value
// everything after its first "=".
template <typename OnKeyLine>
void ForEachReferenceKeyLine(const QString& text, OnKeyLine onKeyLine) {
  if (text.isEmpty()) return;
  const std::array<QString, 9>& keys = ReferenceKeys();
  for (const QStringView raw : QStringView(text).split(u'\r')) {
    const QStringView line = ReferenceTrim(raw);
    int k = 0;
    while (k < 9 && !ReferenceStartsWith(line, keys[k])) ++k;
    if (k == 9) continue;
    const qsizetype at = line.indexOf(u'=');
    onKeyLine(k, at < 0 ? QStringView() : line.mid(at + 1));
  }
}

// Returns the class whose key equals `value` upper-cased and trimmed; 0 when none does.
inline int ReferenceFrequency(QStringView value) {
  const QString upper = mString::UpperCase(ReferenceTrim(value));
  for (int c = 0; c < mArea::kClassCount; ++c) {
    if (upper == mArea::FrequencyKey(c)) return c;
  }
  return 0;
}

// One item of a type: its class and its text.
struct ReferenceItem {
  int frequency = 0;
  QStringView text;
};

struct ReferenceType {
  QStringView name;
  int occurrence = 0;
  std::vector<ReferenceItem> items;  // in the order of the file
};

struct ReferenceArea {
  QStringView name;
  std::vector<ReferenceType> types;
};

// The catalogue of a file as the format describes it; the names and items are parts of `text`.
struct ReferenceCatalogue {
  QString text;
  std::vector<ReferenceArea> areas;  // in the order of the model's SortAreas
};

// Returns the order in which the model's SortAreas puts areas of these names: the place in
// `names` of the area that comes first, second, … (a catalogue of the names alone, each area's
// one type named by its place, sorted).
inline std::vector<int> ReferenceAreaOrder(const std::vector<QStringView>& names) {
  mArea::Catalogue sorted;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    sorted.AddType(sorted.AddArea(names[i]), QString::number(i));
  }
  sorted.SortAreas();
  std::vector<int> order;
  for (const mArea::tArea& area : sorted.Areas) order.push_back(area.Types[0].Name.toInt());
  return order;
}

// Reads `bytes` as the format's algorithm says: a GEBIET line adds an area, a TYP line a type to
// the area above it; VORKOMMEN and item lines belong to the type above them in the same area,
// and an item line's value, unless empty, is split at every comma into items, each trimmed.
inline ReferenceCatalogue ReadReferenceCatalogue(const QByteArray& bytes) {
  ReferenceCatalogue catalogue;
  catalogue.text = ReferenceNormalText(bytes);
  std::vector<ReferenceArea> areas;
  ReferenceType* type = nullptr;  // the type that VORKOMMEN and item lines belong to
  ForEachReferenceKeyLine(catalogue.text, [&](int kind, QStringView value) {
    if (kind == 0) {
      areas.push_back({ReferenceTrim(value), {}});
      type = nullptr;
    } else if (kind == 1) {
      if (areas.empty()) return;
      areas.back().types.push_back({ReferenceTrim(value), 0, {}});
      type = &areas.back().types.back();
    } else if (type == nullptr) {
      return;
    } else if (kind == 2) {
      type->occurrence = ReferenceFrequency(value);
    } else if (!value.isEmpty()) {
      for (const QStringView item : value.split(u',')) {
        type->items.push_back({kind - 3, ReferenceTrim(item)});
      }
    }
  });
  std::vector<QStringView> names;
  for (const ReferenceArea& area : areas) names.push_back(area.name);
  for (const int a : ReferenceAreaOrder(names)) catalogue.areas.push_back(std::move(areas[a]));
  return catalogue;
}

// Returns the items of `type` in class order, in the file's order within a class: its last
// pool. Sets `ends[k]` to the length of pool k, its classes 0 to k together.
inline std::vector<QStringView> ReferencePool(const ReferenceType& type,
                                              std::array<int, mArea::kClassCount>& ends) {
  std::vector<QStringView> pool;
  pool.reserve(type.items.size());
  for (int k = 0; k < mArea::kClassCount; ++k) {
    for (const ReferenceItem& item : type.items) {
      if (item.frequency == k) pool.push_back(item.text);
    }
    ends[k] = static_cast<int>(pool.size());
  }
  return pool;
}

// Returns true when `items` and `expected` hold the same texts in the same order.
inline bool SameItems(const cList& items, const std::vector<QStringView>& expected) {
  return std::equal(items.Items().begin(), items.Items().end(), expected.begin(), expected.end());
}

// Loads `bytes` into `catalogue` through the model's own steps, with the key lines of the
// reference, then sorts and builds the pools.
inline void ReferenceLoadCatalogue(mArea::Catalogue& catalogue, const QByteArray& bytes) {
  const QString text = ReferenceNormalText(bytes);
  int area = 0;
  int type = 0;
  ForEachReferenceKeyLine(text, [&](int kind, QStringView value) {
    if (kind == 0) {
      area = catalogue.AddArea(value);
    } else if (kind == 1) {
      type = catalogue.AddType(area, value);
    } else if (kind == 2) {
      catalogue.SetOccurrence(area, type, mArea::FrequencyFromText(value));
    } else {
      catalogue.AddClassItems(area, type, value, kind - 3);
    }
  });
  catalogue.SortAreas();
  catalogue.BuildRanges();
}

// Returns true when the two catalogues hold the same areas, types, occurrences, items and pools.
// Each class is compared once; of the pools, their lengths and the last, which holds them all.
inline bool SameCatalogue(const mArea::Catalogue& a, const mArea::Catalogue& b) {
  if (a.AreaCount != b.AreaCount || a.Areas.size() != b.Areas.size()) return false;
  for (int i = 0; i < a.AreaCount; ++i) {
    const mArea::tArea& x = a.Areas[i];
    const mArea::tArea& y = b.Areas[i];
    if (x.Name != y.Name || x.TypeCount != y.TypeCount || x.Types.size() != y.Types.size()) {
      return false;
    }
    for (int t = 0; t < x.TypeCount; ++t) {
      const mArea::tType& p = x.Types[t];
      const mArea::tType& q = y.Types[t];
      if (p.Name != q.Name || p.Occurrence != q.Occurrence) return false;
      for (int k = 0; k < mArea::kClassCount; ++k) {
        if (a.RangeLength(i, t, k) != b.RangeLength(i, t, k) ||
            a.ClassItems(i, t, k) != b.ClassItems(i, t, k)) {
          return false;
        }
      }
      const int last = mArea::kClassCount - 1;
      if (a.RangeItems(i, t, last) != b.RangeItems(i, t, last)) return false;
    }
  }
  return true;
}

}  // namespace fuzz
