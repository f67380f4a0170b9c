// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report_columns.h"

namespace attempts {

cList ReportColumns(const AttemptRegister& reg, QHash<QString, int>* index) {
  // A hash rather than concatUnique's list search keeps it fast for many columns.
  QHash<QString, int> own;
  QHash<QString, int>& columnOf = index ? *index : own;
  columnOf.clear();
  cList columns;
  for (const mArea::tAttempt& attempt : reg.Attempts) {
    for (const QString& name : attempt.TypeNames.Items()) {
      if (columnOf.contains(name)) continue;
      // Room made before inserting: QHash's insert cannot throw (findOrInsert is noexcept), so
      // growing the hash inside it would end the program where memory runs out; reserve throws.
      if (columnOf.size() >= columnOf.capacity()) columnOf.reserve(2 * columnOf.size() + 16);
      columnOf.insert(name, columns.Length());
      columns.add(name);
    }
  }
  return columns;
}

void RowCells(const mArea::tAttempt& attempt, const QHash<QString, int>& columnOf,
              std::vector<const QString*>& cells) {
  cells.assign(static_cast<size_t>(columnOf.size()), nullptr);
  const QList<QString>& names = attempt.TypeNames.Items();
  const QList<QString>& findings = attempt.Findings.Items();
  for (qsizetype p = names.size() - 1; p >= 0; --p) {  // backwards: the first entry wins
    const auto column = static_cast<size_t>(columnOf.value(names.at(p)));
    cells[column] = p < findings.size() ? &findings.at(p) : nullptr;
  }
}

}  // namespace attempts
