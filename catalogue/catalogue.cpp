#include "catalogue/catalogue.h"

#include "catalogue/mstring.h"

namespace mArea {

int Catalogue::AddArea(const QString& name) {
  tArea area;
  area.Name = mString::TrimBlanks(name);
  Areas.append(std::move(area));
  ++AreaCount;
  return AreaCount - 1;
}

int Catalogue::AddType(int a, const QString& name) {
  if (a < 0 || a >= AreaCount) return -1;
  tArea& area = Areas[a];
  tType type;
  type.Name = mString::TrimBlanks(name);
  area.Types.append(std::move(type));
  ++area.TypeCount;
  return area.TypeCount - 1;
}

void Catalogue::SetOccurrence(int a, int t, int c) {
  if (!IsType(a, t)) return;
  Areas[a].Types[t].Occurrence = c;
}

void Catalogue::AddClassItems(int a, int t, const QString& s, int k) {
  if (!IsType(a, t) || k < 0 || k >= kClassCount || s.isEmpty()) return;
  cList& items = Areas[a].Types[t].ClassItems[k];
  qsizetype start = 0;
  while (true) {
    const qsizetype comma = s.indexOf(QLatin1Char(','), start);
    const qsizetype end = comma < 0 ? s.size() : comma;
    items.add(mString::TrimBlanks(QStringView(s).mid(start, end - start)));
    if (comma < 0) break;
    start = comma + 1;
  }
}

void Catalogue::BuildRanges() {
  for (tArea& area : Areas) {
    for (tType& type : area.Types) {
      cList range;
      for (int k = 0; k < kClassCount; ++k) {
        range.concat(type.ClassItems[k]);
        type.RangeItems[k] = range;
      }
    }
  }
}

}  // namespace mArea
