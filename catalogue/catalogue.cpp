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
  AddClassItems(a, t, QStringView(s), k);
}

void Catalogue::AddClassItems(int a, int t, QStringView s, int k) {
  if (!IsType(a, t) || k < 0 || k >= kClassCount || s.isEmpty()) return;
  cList& items = Areas[a].Types[t].ClassItems[k];
  items.Reserve(items.Length() + static_cast<int>(s.count(u',')) + 1);
  qsizetype start = 0;
  while (true) {
    const qsizetype comma = s.indexOf(u',', start);
    const qsizetype end = comma < 0 ? s.size() : comma;
    items.add(mString::TrimBlanks(s.mid(start, end - start)));
    if (comma < 0) break;
    start = comma + 1;
  }
}

void Catalogue::BuildRanges() {
  for (tArea& area : Areas) {
    for (tType& type : area.Types) {
      // Each pool is made anew from the one before; copies share until changed.
      type.RangeItems[0] = type.ClassItems[0];
      for (int k = 1; k < kClassCount; ++k) {
        const cList& previous = type.RangeItems[k - 1];
        const cList& added = type.ClassItems[k];
        if (added.Length() == 0) {
          type.RangeItems[k] = previous;
        } else if (previous.Length() == 0) {
          type.RangeItems[k] = added;
        } else {
          cList pool;
          pool.Reserve(previous.Length() + added.Length());
          pool.concat(previous);
          pool.concat(added);
          type.RangeItems[k] = std::move(pool);
        }
      }
    }
  }
}

}  // namespace mArea
