// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue.h"

#include <cstdint>

#include "catalogue/mstring.h"

namespace mArea {
namespace {

// The memory of the catalogues of nothing but "TYP=x" or "GEBIET=x" lines rests on these sizes
// (BM_PeakLoadingWorstShape).
static_assert(sizeof(void*) != 8 || sizeof(tType) == 32, "a type grew");
static_assert(sizeof(void*) != 8 || sizeof(tArea) == 48, "an area grew");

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

// Returns the address of `p` as a number, for moving views from one list's memory to another's.
std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

int Catalogue::AddArea(QStringView name) {
  tArea area;
  area.Name = mString::TrimBlanksView(name).toString();
  area.Types.data_ = types_.constData() + types_.size();
  Areas.append(std::move(area));
  ++AreaCount;
  return AreaCount - 1;
}

int Catalogue::AddType(int a, QStringView name) {
  if (a < 0 || a >= AreaCount) return -1;
  tType type;
  type.Name = mString::TrimBlanksView(name).toString();
  Areas.detach();  // so that following the list of types below allocates nothing
  qsizetype first = 0;
  {
    // However the appends end, even by running out of memory, the views follow the list.
    struct Follow {
      Catalogue* catalogue;
      const tType* old;
      ~Follow() { catalogue->FollowTypes(old); }
    } follow{this, types_.constData()};
    const AreaTypes& types = Areas.at(a).Types;
    first = types.data_ - follow.old;
    if (first + types.size_ != types_.size()) {
      // Another area has added since: this area's types move to the end, leaving their old
      // places unused (the loader fills one area at a time and never needs that).
      const qsizetype from = first;
      const qsizetype count = types.size_;
      first = types_.size();
      for (qsizetype i = 0; i < count; ++i) {
        tType copy = types_.at(from + i);
        types_.append(std::move(copy));
      }
    }
    types_.append(std::move(type));
  }
  tArea& area = Areas[a];
  area.Types.data_ = types_.constData() + first;
  ++area.Types.size_;
  ++area.TypeCount;
  return area.TypeCount - 1;
}

tType& Catalogue::MutableType(int a, int t) {
  Areas.detach();  // so that following the list of types below allocates nothing
  const tType* old = types_.constData();
  const qsizetype at = Areas.at(a).Types.data_ - old + t;
  tType* data = types_.data();  // a list shared with a copy of the catalogue moves here
  FollowTypes(old);
  return data[at];
}

void Catalogue::FollowTypes(const tType* old) {
  const tType* now = types_.constData();
  if (now == old) return;
  for (tArea& area : Areas) {
    area.Types.data_ = reinterpret_cast<const tType*>(Address(area.Types.data_) - Address(old) +
                                                      Address(now));
  }
}

void Catalogue::SetOccurrence(int a, int t, int c) {
  if (!IsType(a, t)) return;
  MutableType(a, t).Occurrence = c;
}

void Catalogue::AddClassItems(int a, int t, const QString& s, int k) {
  AddClassItems(a, t, QStringView(s), k);
}

void Catalogue::AddClassItems(int a, int t, QStringView s, int k) {
  if (!IsType(a, t) || k < 0 || k >= kClassCount || s.isEmpty()) return;
  items_.Add(MutableType(a, t).items_, k, s);
}

// Every run belongs to one type, so building all runs builds every type's pools; in the order of
// memory rather than of the sorted areas, whose runs lie scattered (BM_LoadInNewProcess).
void Catalogue::BuildRanges() { items_.BuildAllPools(); }

void Catalogue::Squeeze() {
  SqueezeSmall(Areas);
  const tType* old = types_.constData();
  SqueezeSmall(types_);
  FollowTypes(old);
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

QStringView Catalogue::RangeItemView(int a, int t, int k, int i) const {
  return items_.PoolItemView(RunOf(a, t), k, i);
}

}  // namespace mArea
