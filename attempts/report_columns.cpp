// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report_columns.h"

#include <QHash>

namespace attempts {

namespace {

// Returns whether `a` and `b` are the same shared texts, one by one: a record's type names are
// nearly always those of the record before, shared from the catalogue. False says nothing.
bool SameSharedTexts(const QList<QString>& a, const QList<QString>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype k = 0; k < a.size(); ++k) {
    if (a.at(k).constData() != b.at(k).constData() || a.at(k).size() != b.at(k).size()) {
      return false;
    }
  }
  return true;
}

}  // namespace

TableColumns FindTableColumns(const AttemptRegister& reg) {
  TableColumns table;
  qsizetype entries = 0;
  for (const mArea::tAttempt& attempt : reg.Attempts) entries += attempt.TypeNames.Length();
  table.entries.reserve(static_cast<size_t>(entries));
  table.firstEntry.reserve(static_cast<size_t>(reg.Attempts.size()) + 1);

  // A hash rather than concatUnique's list search keeps it fast for many columns; the names of
  // the record before are not looked up again, which keeps the loop short.
  QHash<QString, int> columnOf;
  const QList<QString>* previous = nullptr;
  for (const mArea::tAttempt& attempt : reg.Attempts) {
    const QList<QString>& names = attempt.TypeNames.Items();
    const QList<QString>& findings = attempt.Findings.Items();
    const qsizetype first = static_cast<qsizetype>(table.entries.size());
    const bool same = previous != nullptr && SameSharedTexts(names, *previous);
    for (qsizetype p = 0; p < names.size(); ++p) {
      TableEntry entry;
      if (p < findings.size()) entry.finding = findings.at(p);
      if (same) {
        entry.column = table.entries[static_cast<size_t>(first - names.size() + p)].column;
      } else if (const auto found = columnOf.constFind(names.at(p)); found != columnOf.constEnd()) {
        entry.column = *found;
      } else {
        // Room made before inserting: QHash's insert cannot throw (findOrInsert is noexcept),
        // so growing the hash inside it would end the program where memory runs out; reserve
        // throws.
        if (columnOf.size() >= columnOf.capacity()) columnOf.reserve(2 * columnOf.size() + 16);
        entry.column = table.names.Length();
        columnOf.insert(names.at(p), entry.column);
        table.names.add(names.at(p));
      }
      table.entries.push_back(entry);
    }
    table.firstEntry.push_back(first);
    previous = &names;
  }
  table.firstEntry.push_back(static_cast<qsizetype>(table.entries.size()));
  return table;
}

cList ReportColumns(const AttemptRegister& reg) { return FindTableColumns(reg).names; }

void RowEntries(const TableColumns& columns, int record, std::vector<qsizetype>& cells) {
  cells.assign(static_cast<size_t>(columns.names.Length()), -1);
  const qsizetype first = columns.firstEntry[static_cast<size_t>(record)];
  const qsizetype end = columns.firstEntry[static_cast<size_t>(record) + 1];
  for (qsizetype e = end - 1; e >= first; --e) {  // backwards: the first entry wins
    cells[static_cast<size_t>(columns.entries[static_cast<size_t>(e)].column)] = e;
  }
}

}  // namespace attempts
