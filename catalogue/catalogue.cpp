#include "catalogue/catalogue.h"

#include "catalogue/mstring.h"

namespace mArea {
namespace {

// Lists of at most this many bytes are made exact. A larger one grew by realloc into pages
// that were mapped fresh, so its room beyond the size was never touched and takes no memory,
// while making it exact would copy it whole.
constexpr qsizetype kLargestSqueezedList = 1 << 20;

template <typename T>
void SqueezeSmall(QList<T>& list) {
  if (list.capacity() > list.size() &&
      list.capacity() * qsizetype(sizeof(T)) <= kLargestSqueezedList) {
    list.squeeze();
  }
}

}  // namespace

int Catalogue::AddArea(QStringView name) {
  tArea area;
  area.Name = names_.Add(mString::TrimBlanksView(name));
  Areas.append(std::move(area));
  ++AreaCount;
  return AreaCount - 1;
}

int Catalogue::AddType(int a, QStringView name) {
  if (a < 0 || a >= AreaCount) return -1;
  tArea& area = Areas[a];
  tType type;
  type.Name = names_.Add(mString::TrimBlanksView(name));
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
  items_.Add(Areas[a].Types[t].items_, k, s);
}

void Catalogue::BuildRanges() {
  for (const tArea& area : Areas) {
    for (const tType& type : area.Types) items_.BuildPools(type.items_);
  }
}

void Catalogue::Squeeze() {
  SqueezeSmall(Areas);
  for (tArea& area : Areas) SqueezeSmall(area.Types);
  items_.Squeeze();
}

cList Catalogue::ClassItems(int a, int t, int k) const { return items_.ClassItems(RunOf(a, t), k); }

cList Catalogue::RangeItems(int a, int t, int k) const { return items_.Pool(RunOf(a, t), k); }

int Catalogue::RangeLength(int a, int t, int k) const {
  return items_.PoolLength(RunOf(a, t), k);
}

QString Catalogue::RangeItem(int a, int t, int k, int i) const {
  return items_.PoolItem(RunOf(a, t), k, i);
}

}  // namespace mArea
