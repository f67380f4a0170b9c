// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/odds_copy.h"

namespace mArea {

Catalogue CopyOfTypes(const Catalogue& catalogue, int a, const QList<int>& types) {
  Catalogue copy;
  if (!catalogue.IsArea(a)) return copy;
  const int area = copy.AddArea(catalogue.Areas.at(a).Name);
  for (const int t : types) {
    const bool known = catalogue.IsType(a, t);
    const int type = copy.AddType(area, known ? catalogue.Areas.at(a).Types.at(t).Name : QString());
    copy.SetOccurrence(area, type, known ? catalogue.Areas.at(a).Types.at(t).Occurrence : 5);
    for (int k = 0; known && k < kClassCount; ++k) {
      const cList items = catalogue.ClassItems(a, t, k);
      if (items.Length() == 0) continue;
      // Items hold no comma and no blank at either end, so the joined list splits back into them.
      copy.AddClassItems(area, type, items.ToString(QStringLiteral(",")), k);
    }
  }
  copy.BuildRanges();
  return copy;
}

}  // namespace mArea
