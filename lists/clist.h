// SPDX-License-Identifier: GPL-3.0-or-later
// cList: the one container of Fundwurf, an ordered list of texts that only grows.
//
// Items are compared exactly (same length, same UTF-16 code unit at every
// position): no trimming, no case folding, no locale. Positions are 0-based.
// No operation fails: an index outside the list reads as the empty text and
// writes nothing.
#pragma once

#include <QList>
#include <QString>

class cList {
 public:
  // Returns the number of items.
  int Length() const { return static_cast<int>(items_.size()); }

  // Appends a copy of `item`.
  void add(const QString& item);

  // Appends a copy of `item` unless an equal item is already present.
  void addUnique(const QString& item);

  // Appends, in order, each item of `list` that is not yet present; does nothing for nullptr.
  void concatUnique(const cList* list);
  void concatUnique(const cList& list) { concatUnique(&list); }

  // Appends copies of all items of `list` in order; does nothing for nullptr.
  // A list concatenated with itself ends up with its items twice.
  void concat(const cList* list);
  void concat(const cList& list) { concat(&list); }

  // Returns the item at `index`, or the empty text when `index` is outside the list.
  QString GetItem(int index) const;

  // Replaces the item at `index`; returns false and changes nothing when `index` is outside.
  bool SetItem(int index, const QString& item);

  // Returns all items joined with `separator` between neighbours; empty for an empty list.
  QString ToString(const QString& separator) const;

  // Returns true when an item equal to `item` is present.
  bool InList(const QString& item) const;

  // Returns the position of the first item equal to `item`, or -1.
  int Find(const QString& item) const;

  // Makes room for `count` items in all, so that growing to that many allocates no more.
  void Reserve(int count) { items_.reserve(count); }

  // Read-only view of the items, for callers that iterate in bulk.
  const QList<QString>& Items() const { return items_; }

  friend bool operator==(const cList& a, const cList& b) { return a.items_ == b.items_; }
  friend bool operator!=(const cList& a, const cList& b) { return !(a == b); }

 private:
  QList<QString> items_;
};
