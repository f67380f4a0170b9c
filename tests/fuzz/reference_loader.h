// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue loader written out step by step as the file format describes it: the encoding
// told by a round trip through Qt's UTF-8 codec, whole-text replaces, a split at every CR,
// StartsWith and TextAfter per line. Slow but plain; the loader fuzz target checks the real
// loader's single pass against it.
#pragma once

#include <algorithm>
#include <array>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "catalogue/catalogue.h"
#include "catalogue/frequency.h"
#include "catalogue/mstring.h"

namespace fuzz {

// Returns the text of a catalogue file: UTF-8 when the bytes start with its byte order mark
// (which is dropped), or when they hold a byte of 0x80 or more and survive a round trip through
// UTF-8 unchanged; otherwise Windows-1252, byte for byte.
inline QString ReferenceDecode(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  const QString utf8 = QString::fromUtf8(bytes);
  const bool multiByte = std::any_of(bytes.begin(), bytes.end(),
                                     [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
  if (multiByte && utf8.toUtf8() == bytes) return utf8;
  return mString::DecodeAnsi(bytes);
}

// Returns the lines of the file as written, decoded but not normalised: split at every CR LF, LF
// and CR; an empty file has none.
inline QStringList ReferenceLines(const QByteArray& bytes) {
  QString text = ReferenceDecode(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\r'), Qt::KeepEmptyParts);
}

// Loads `bytes` into `catalogue` as the format's algorithm says, then sorts and builds the pools.
inline void ReferenceLoadCatalogue(mArea::Catalogue& catalogue, const QByteArray& bytes) {
  QString text = ReferenceDecode(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  while (text.contains(QStringLiteral("  "))) {
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
  }
  const QStringList lines =
      text.isEmpty() ? QStringList() : text.split(QLatin1Char('\r'), Qt::KeepEmptyParts);

  const std::array<QString, 9> keys = {
      QStringLiteral("GEBIET"),  QStringLiteral("TYP"),     QStringLiteral("VORKOMMEN"),
      mArea::FrequencyKey(0), mArea::FrequencyKey(1), mArea::FrequencyKey(2),
      mArea::FrequencyKey(3), mArea::FrequencyKey(4), mArea::FrequencyKey(5)};
  int area = 0;
  int type = 0;
  for (const QString& raw : lines) {
    const QString line = mString::TrimBlanks(raw);
    int k = 0;
    while (k < 9 && !mString::StartsWith(line, keys[k])) ++k;
    if (k == 9) continue;
    const QString value = mString::TextAfter(line, QStringLiteral("="));
    if (k == 0) {
      area = catalogue.AddArea(value);
    } else if (k == 1) {
      type = catalogue.AddType(area, value);
    } else if (k == 2) {
      catalogue.SetOccurrence(area, type, mArea::FrequencyFromText(value));
    } else {
      catalogue.AddClassItems(area, type, value, k - 3);
    }
  }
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
