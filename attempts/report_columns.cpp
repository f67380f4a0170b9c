// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report_columns.h"

namespace attempts {

cList ReportColumns(const AttemptRegister& reg, QHash<QString, int>* index) {
  // A hash rather than concatUnique's list search keeps it fast for many columns.
  QHash<QString, int> own;
  QHash<QString, int>& columnOf = index ? *index : own;
  columnOf.clear();
  // Room for every name at once: QHash inserts without throwing (findOrInsert is noexcept), so
  // growing it while inserting would end the program where memory runs out, instead of throwing.
  qsizetype names = 0;
  for (const mArea::tAttempt& attempt : reg.Attempts) names += attempt.TypeNames.Length();
  columnOf.reserve(names);
  cList columns;
  for (const mArea::tAttempt& attempt : reg.Attempts) {
    for (const QString& name : attempt.TypeNames.Items()) {
      if (columnOf.contains(name)) continue;
      columnOf.insert(name, columns.Length());
      columns.add(name);
    }
  }
  return columns;
}

}  // namespace attempts
