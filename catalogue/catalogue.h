// The in-memory catalogue: areas, their types, and each type's items by class.
//
// Built by the loader (AddArea, AddType, SetOccurrence, AddClassItems), then
// SortAreas, then BuildRanges; only read afterwards. Positions are 0-based;
// an invalid position changes nothing and reports no error.
#pragma once

#include <array>

#include <QList>
#include <QString>

#include "catalogue/frequency.h"
#include "lists/clist.h"

namespace mArea {

class Catalogue;

// One type within an area.
//
// The item pool of range k (classes 0 to k) is ClassItems(0) + … + ClassItems(k). All six
// pools are held as one list of every item in class order, of which pool k is the first
// RangeLength(k) items; BuildRanges makes them, and until then every pool is empty.
struct tType {
  QString Name;        // trimmed of blanks
  int Occurrence = 0;  // frequency class of the occurrence, 0 until set
  std::array<cList, kClassCount> ClassItems;  // items listed under class k, file order

  // Returns the number of items in pool k, or 0 for k outside 0 to 5.
  int RangeLength(int k) const {
    return k >= 0 && k < kClassCount ? range_ends_[static_cast<size_t>(k)] : 0;
  }

  // Returns item `i` of pool k, or the empty text when `i` lies outside that pool.
  QString RangeItem(int k, int i) const {
    if (i < 0 || i >= RangeLength(k)) return QString();
    return range_items_.Items().at(i);
  }

  // Returns pool k as a list of its own (empty for k outside 0 to 5).
  cList RangeItems(int k) const;

 private:
  friend class Catalogue;

  cList range_items_;  // every item, class 0 first, each class in file order
  std::array<int, kClassCount> range_ends_{};  // pool k is range_items_[0, range_ends_[k])
};

}  // namespace mArea

// The records hold only Qt's implicitly shared containers and plain values, so a list may move
// them in memory as bytes when it grows.
Q_DECLARE_TYPEINFO(mArea::tType, Q_RELOCATABLE_TYPE);

namespace mArea {

// One area of the catalogue.
struct tArea {
  QString Name;      // trimmed of blanks
  int TypeCount = 0;  // always Types.size()
  QList<tType> Types;  // in the order of the catalogue file, never sorted
};

}  // namespace mArea

Q_DECLARE_TYPEINFO(mArea::tArea, Q_RELOCATABLE_TYPE);

namespace mArea {

// The catalogue state (`Areas`, `AreaCount`) with the procedures that build it.
class Catalogue {
 public:
  QList<tArea> Areas;
  int AreaCount = 0;

  // Adds an area named `name` trimmed; returns its position.
  int AddArea(const QString& name);

  // Adds a type named `name` trimmed to area `a`; returns its position, or -1 for an invalid area.
  int AddType(int a, const QString& name);

  // Sets the occurrence class of type `t` of area `a` to `c`, unchecked.
  void SetOccurrence(int a, int t, int c);

  // Splits `s` at every comma and appends each piece, trimmed, to ClassItems(k) of the type.
  void AddClassItems(int a, int t, const QString& s, int k);

  // Same as AddClassItems for a text that need not be a QString of its own (a part of a line).
  void AddClassItems(int a, int t, QStringView s, int k);

  // Sorts the areas by name, case-insensitively in the user's collation, in exactly the order
  // that the pairwise exchange procedure (for i, for j < i: swap when name i < name j) gives.
  void SortAreas();

  // Gives back the room that the lists of areas, types and items hold beyond their elements.
  void Squeeze();

  // Rebuilds every type's pools, RangeItems(k) = ClassItems(0) + … + ClassItems(k), from the
  // current ClassItems; building again gives the same pools.
  void BuildRanges();

  // Returns true when `a` is a valid area position.
  bool IsArea(int a) const { return a >= 0 && a < AreaCount; }

  // Returns true when `a` is a valid area position and `t` a valid type position in it.
  bool IsType(int a, int t) const {
    return a >= 0 && a < AreaCount && t >= 0 && t < Areas.at(a).TypeCount;
  }
};

}  // namespace mArea
