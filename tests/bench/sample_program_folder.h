// SPDX-License-Identifier: GPL-3.0-or-later
// The sample catalogue's program folder for the window benchmarks, and the area they roll in.
//
// The build puts the sample catalogue into build/bin, next to the benchmarks' build/bench.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include "catalogue/catalogue.h"

// The folder next to the benchmarks' own (build/bench), for OpenWindow.
struct SampleProgramFolder {
  // Returns the folder's path.
  QString Path() const {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
  }
  // Returns whether the sample catalogue is there.
  bool HasCatalogue() const { return QFile::exists(Path() + QStringLiteral("/suche.ini")); }
};

// Returns the position of the area of `catalogue` with the most types (the first of them).
inline int LargestArea(const mArea::Catalogue& catalogue) {
  int largest = 0;
  for (int a = 1; a < catalogue.AreaCount; ++a) {
    if (catalogue.Areas.at(a).TypeCount > catalogue.Areas.at(largest).TypeCount) largest = a;
  }
  return largest;
}
