// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of an area and its types by their names, as a command line gives them.
//
// Names are compared exactly, as the window keeps types by name: the first area of that name in
// the area list; every type of that name in the area. A name that matches nothing makes the
// choice fail with a German message that names the known ones.
#pragma once

#include <algorithm>

#include <QList>
#include <QString>
#include <QStringList>

#include "catalogue/catalogue.h"
#include "search/area_search.h"

namespace attempts {

// An area and a selection of its types.
struct ChoiceByName {
  int Area = -1;     // position in Areas; -1 when the choice failed
  QList<int> Types;  // positions of the chosen types, ascending; empty: all types
  QString Error;     // why the choice failed, in German; empty when it did not
};

// Splits the value of a types option at its commas; pieces are trimmed, empty ones dropped.
QStringList SplitTypeNames(const QString& value);

// Chooses the area named `areaName` and, within it, the types named in `typeNames` (none: all
// types); blanks around each name are ignored.
ChoiceByName ChooseByName(const mArea::Catalogue& catalogue, const QString& areaName,
                          const QStringList& typeNames);

// The type list of an area as the window would show it, the chosen entries (ascending) selected.
class ChosenTypeList : public mArea::TypeList {
 public:
  ChosenTypeList(const mArea::tArea& area, const QList<int>& chosen)
      : area_(area), chosen_(chosen) {}
  int Count() const override { return area_.TypeCount; }
  QString Text(int i) const override { return area_.Types.at(i).Name; }
  // `chosen` ascends: a search, not a scan, since an area may have hundreds of thousands.
  bool Selected(int i) const override {
    return std::binary_search(chosen_.cbegin(), chosen_.cend(), i);
  }

 private:
  const mArea::tArea& area_;
  const QList<int>& chosen_;
};

}  // namespace attempts
