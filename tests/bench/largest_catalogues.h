// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogue texts of the largest size the loader reads, in the shapes that cost the odds most,
// for the benchmarks of the odds, of --odds and of the odds window.
#pragma once

#include <algorithm>

#include <QByteArray>

#include "catalogue/frequency.h"
#include "catalogue/loader.h"
#include "search/odds.h"

namespace largest {

inline constexpr qint64 kCatalogueBytes = mArea::kMaxCatalogueBytes;

// The keys of the six classes, in the catalogue's Latin-1.
inline const char* const kClassKeys[mArea::kClassCount] = {
    "SEHR H\xC4UFIG", "H\xC4UFIG", "GELEGENTLICH", "SELTEN", "SEHR SELTEN", "WEITERE"};

// Appends the lines of one type named `name`: item i of `items` under every class whose bit is
// set in `classes(i)`.
template <typename Classes>
void AppendType(QByteArray& text, const QByteArray& name, int items, Classes classes) {
  text += "TYP=" + name + "\nVORKOMMEN=Sehr h\xE4ufig\n";
  for (int k = 0; k < mArea::kClassCount; ++k) {
    QByteArray line;
    for (int i = 0; i < items; ++i) {
      if ((classes(i) >> k & 1) == 0) continue;
      if (!line.isEmpty()) line += ',';
      line += QByteArray::number(i, 36);
    }
    if (!line.isEmpty()) text += QByteArray(kClassKeys[k]) + '=' + line + '\n';
  }
}

// One area "Gebiet" of types of `items` items each, as many as fit; item i listed under the
// classes of the bits of i + 1, so that every item of a type has a chance of its own.
inline QByteArray ManyTypes(int items) {
  QByteArray text = "GEBIET=Gebiet\n";
  for (int t = 0; text.size() < kCatalogueBytes - 200; ++t) {
    AppendType(text, QByteArray::number(t, 36), items, [](int i) { return (i + 1) % 63; });
  }
  return text;
}

// One area "Gebiet" of one type of as many items as fit, each listed under `classes`.
inline QByteArray OneType(int classes) {
  QByteArray text = "GEBIET=Gebiet\n";
  int listings = 0;  // the classes each item is listed under
  for (int k = 0; k < mArea::kClassCount; ++k) listings += classes >> k & 1;
  const int perItem = 6 * std::max(1, listings);
  AppendType(text, "Typ", static_cast<int>(kCatalogueBytes / perItem),
             [classes](int) { return classes; });
  return text;
}

// The shapes of the benchmarks, by their argument, with their names.
inline QByteArray ShapeText(int shape) {
  switch (shape) {
    case 0: return ManyTypes(mArea::kExactCollectionItems);
    case 1: return ManyTypes(mArea::kExactCollectionItems + 1);
    case 2: return ManyTypes(4);
    case 3: return OneType(1);
    default: return OneType(63);
  }
}

inline const char* const kShapeNames[] = {"many_types_at_the_limit", "many_types_above_the_limit",
                                          "many_small_types", "one_type", "one_type_in_every_class"};

}  // namespace largest
