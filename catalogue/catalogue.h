// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory catalogue: areas, their types, and each type's items by class.
//
// Built by the loader (AddArea, AddType, SetOccurrence, AddClassItems), then
// SortAreas, then BuildRanges; only read afterwards. Positions are 0-based;
// an invalid position changes nothing and reports no error.
//
// The types of all areas live in one list, of which each area sees its own part (AreaTypes);
// the items of all types live in one ItemStore and are read through the catalogue by area,
// type and class (ClassItems, RangeItems, RangeLength, RangeItem), since a QString per item
// would take 24 bytes or more for an item of one byte in the file; the names of areas and types
// are plain QStrings. A type is 32 bytes and an area 48, so that even a catalogue of nothing but
// "TYP=x" or "GEBIET=x" lines stays within 16 times the size of its file
// (BM_PeakLoadingWorstShape).
#pragma once

#include <QList>
#include <QString>

#include "catalogue/frequency.h"
#include "catalogue/item_store.h"
#include "lists/clist.h"

namespace mArea {

class Catalogue;

// One type within an area.
struct tType {
  QString Name;        // trimmed of blanks
  int Occurrence = 0;  // frequency class of the occurrence, 0 until set

 private:
  friend class Catalogue;
  quint32 items_ = 0;  // its run in the catalogue's ItemStore, 0 until it has items
};

}  // namespace mArea

// The records hold only Qt's implicitly shared containers and plain values, so a list may move
// them in memory as bytes when it grows.
Q_DECLARE_TYPEINFO(mArea::tType, Q_RELOCATABLE_TYPE);

namespace mArea {

// The types of one area, in the order of the catalogue file: a view of the area's part of its
// catalogue's list of all types, valid while the catalogue lives (the catalogue moves the view
// along when that list moves). A list of its own per area would cost some 80 bytes of heap
// even for an area of one type (BM_PeakLoadingWorstShape, areas of one type).
class AreaTypes {
 public:
  qsizetype size() const { return size_; }
  bool isEmpty() const { return size_ == 0; }
  const tType& at(qsizetype i) const { return data_[i]; }
  const tType& operator[](qsizetype i) const { return data_[i]; }
  const tType* begin() const { return data_; }
  const tType* end() const { return data_ + size_; }

 private:
  friend class Catalogue;
  const tType* data_ = nullptr;
  qsizetype size_ = 0;
};

// One area of the catalogue.
struct tArea {
  QString Name;      // trimmed of blanks
  int TypeCount = 0;  // always Types.size()
  AreaTypes Types;    // in the order of the catalogue file, never sorted
};

}  // namespace mArea

Q_DECLARE_TYPEINFO(mArea::tArea, Q_RELOCATABLE_TYPE);

namespace mArea {

// The catalogue state (`Areas`, `AreaCount`) with the procedures that build and read it.
class Catalogue {
 public:
  QList<tArea> Areas;
  int AreaCount = 0;

  // Adds an area named `name` trimmed; returns its position.
  int AddArea(const QString& name) { return AddArea(QStringView(name)); }
  int AddArea(QStringView name);

  // Adds a type named `name` trimmed to area `a`; returns its position, or -1 for an invalid area.
  int AddType(int a, const QString& name) { return AddType(a, QStringView(name)); }
  int AddType(int a, QStringView name);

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

  // Returns the items listed under class k of type `t` of area `a`, in the order of adding.
  cList ClassItems(int a, int t, int k) const;

  // Returns pool k of type `t` of area `a` as a list of its own (empty before BuildRanges).
  cList RangeItems(int a, int t, int k) const;

  // Returns the number of items in pool k of the type, or 0 for k outside 0 to 5.
  int RangeLength(int a, int t, int k) const;

  // Returns item `i` of pool k of the type, or the empty text when `i` lies outside that pool.
  QString RangeItem(int a, int t, int k, int i) const;

  // Same as RangeItem, as a view into the catalogue's items, valid until the catalogue changes
  // or ends; no QString of its own per item.
  QStringView RangeItemView(int a, int t, int k, int i) const;

 private:
  // Returns the item run of the type, 0 for none or an invalid position.
  quint32 RunOf(int a, int t) const { return IsType(a, t) ? Areas.at(a).Types.at(t).items_ : 0; }

  // Returns type `t` of area `a` (both valid) for changing it.
  tType& MutableType(int a, int t);

  // Moves every area's view of its types along after the list of all types moved from `old`.
  void FollowTypes(const tType* old);

  QList<tType> types_;  // every type; those of an area side by side
  ItemStore items_;
};

}  // namespace mArea
