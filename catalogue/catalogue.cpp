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
  // Room for exactly the first line's items; later lines let the list grow by its own steps,
  // since reserving exactly each time would copy the whole list for every line.
  if (items.Length() == 0) items.Reserve(static_cast<int>(s.count(u',')) + 1);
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
      int total = 0;
      int filled = 0;  // classes that have items
      int only = 0;    // the last of them
      for (int k = 0; k < kClassCount; ++k) {
        const int n = type.ClassItems[static_cast<size_t>(k)].Length();
        total += n;
        type.range_ends_[static_cast<size_t>(k)] = total;
        if (n > 0) {
          ++filled;
          only = k;
        }
      }
      if (filled == 0) {
        type.range_items_ = cList();
      } else if (filled == 1) {
        // One class holds every item: the pool list shares its items until either changes.
        type.range_items_ = type.ClassItems[static_cast<size_t>(only)];
      } else {
        cList pool;
        pool.Reserve(total);
        for (const cList& items : type.ClassItems) pool.concat(items);
        type.range_items_ = std::move(pool);
      }
    }
  }
}

void Catalogue::Squeeze() {
  Areas.squeeze();
  for (tArea& area : Areas) {
    area.Types.squeeze();
    for (tType& type : area.Types) {
      for (cList& items : type.ClassItems) {
        if (items.Items().capacity() == items.Length()) continue;
        cList exact;
        exact.Reserve(items.Length());
        exact.concat(items);
        items = std::move(exact);
      }
    }
  }
}

cList tType::RangeItems(int k) const {
  const int n = RangeLength(k);
  if (n == range_items_.Length()) return range_items_;  // the whole list, shared
  cList pool;
  pool.Reserve(n);
  const QList<QString>& items = range_items_.Items();
  for (int i = 0; i < n; ++i) pool.add(items.at(i));
  return pool;
}

}  // namespace mArea
