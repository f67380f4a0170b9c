// SPDX-License-Identifier: GPL-3.0-or-later
// Test and benchmark support: the type list of one area as the window shows it after start.
#pragma once

#include "catalogue/catalogue.h"
#include "search/area_search.h"

namespace mArea {

// The type list of one area: entry i is type i, none selected (with the all-types flag, every
// type is searched). Holds a reference to the area, which must outlive it.
class AreaTypeList : public TypeList {
 public:
  explicit AreaTypeList(const tArea& area) : area_(area) {}
  AreaTypeList(const Catalogue& catalogue, int a) : area_(catalogue.Areas.at(a)) {}
  int Count() const override { return area_.TypeCount; }
  QString Text(int i) const override { return area_.Types.at(i).Name; }
  bool Selected(int) const override { return false; }

 private:
  const tArea& area_;
};

}  // namespace mArea
