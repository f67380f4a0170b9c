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
#include <QTextStream>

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

// Loads the catalogue at `path` and chooses in it the area `areaName` and the types named in
// the --types values `typeValues`, as LoadNamedCatalogue and ChooseExactly do; returns 0, or
// the exit code after saying why on `err` (the catalogue unreadable: failure; a name that
// matches nothing: a wrong call).
int LoadAndChoose(const QString& path, const QString& areaName, const QStringList& typeValues,
                  mArea::Catalogue& catalogue, attempts::ChoiceByName& choice, QTextStream& err);

// Chooses the first area named exactly `areaName` and its types named exactly in `typeNames`
// (none: all types); on a miss `Error` lists the known names.
attempts::ChoiceByName ChooseExactly(const mArea::Catalogue& catalogue, const QString& areaName,
                                     const QStringList& typeNames);


// Returns the count of attempts written in `value` (decimal digits only, 1 to the most the
// attempt list holds), or none with a German `error`.
std::optional<int> AttemptCountOption(const QString& value, QString& error);

}  // namespace commandline
