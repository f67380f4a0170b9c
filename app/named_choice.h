// SPDX-License-Identifier: GPL-3.0-or-later
// The names on the command line of --odds and --roll: the catalogue they are looked up in, an
// area and its types by exact name, and the count of attempts.
//
// Names are compared exactly, case and blanks included, as the area and type lists show them; a
// name that matches nothing fails with a German message that lists the known ones.
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "attempts/choice_by_name.h"
#include "catalogue/catalogue.h"
#include "search/area_search.h"

namespace commandline {

// Loads the catalogue at `path` into `catalogue`; returns the German reason why it cannot be
// read (a missing file included), or the empty text.
QString LoadNamedCatalogue(mArea::Catalogue& catalogue, const QString& path);

// Returns the type names in the values of every --types option: split at commas, empty pieces
// dropped, nothing trimmed.
QStringList TypeNames(const QStringList& values);

// Chooses the first area named exactly `areaName` and its types named exactly in `typeNames`
// (none: all types); on a miss `Error` lists the known names.
attempts::ChoiceByName ChooseExactly(const mArea::Catalogue& catalogue, const QString& areaName,
                                     const QStringList& typeNames);

// The type list of an area as the window would show it, the chosen entries selected.
class ChosenTypeList : public mArea::TypeList {
 public:
  ChosenTypeList(const mArea::tArea& area, const QList<int>& chosen)
      : area_(area), chosen_(chosen) {}
  int Count() const override { return area_.TypeCount; }
  QString Text(int i) const override { return area_.Types.at(i).Name; }
  bool Selected(int i) const override { return chosen_.contains(i); }

 private:
  const mArea::tArea& area_;
  const QList<int>& chosen_;
};

// Returns the count of attempts written in `value` (decimal digits only, 1 to the most the
// attempt list holds), or none with a German `error`.
std::optional<int> AttemptCountOption(const QString& value, QString& error);

}  // namespace commandline
