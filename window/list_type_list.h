// SPDX-License-Identifier: GPL-3.0-or-later
// The type list box as the area search sees it: entries with a text and a selected flag.
#pragma once

#include "search/area_search.h"
#include "window/toolkit.h"

namespace mArea {

// Reads a toolkit list box through the three operations of a TypeList; owns nothing.
class ListTypeList : public TypeList {
 public:
  explicit ListTypeList(const toolkit::ListBox& list) : list_(list) {}
  // Returns the number of entries of the list box.
  int Count() const override { return list_.Count(); }
  // Returns the text of entry `i` of the list box.
  QString Text(int i) const override { return list_.Text(i); }
  // Returns whether entry `i` of the list box is selected.
  bool Selected(int i) const override { return list_.Selected(i); }

 private:
  const toolkit::ListBox& list_;
};

}  // namespace mArea
