// SPDX-License-Identifier: GPL-3.0-or-later
#include "attempts/report_columns.h"

namespace attempts {

namespace {

// Returns whether `a` and `b` are the same shared text: a record's type names are nearly always
// those of the record before, shared from the catalogue. False says nothing.
bool SameSharedText(const QString& a, const QString& b) {
  return a.constData() == b.constData() && a.size() == b.size();
}

}  // namespace

void TableColumns::Read(const QList<QString>& names) {
  const QList<QString>* previous = previous_;
  previous_ = nullptr;  // until columns_ holds the columns of `names`
  columns_.resize(static_cast<size_t>(names.size()));  // up to here still those of `previous`
  for (qsizetype p = 0; p < names.size(); ++p) {
    // A name that the record before had in the same place is not looked up again.
    if (previous != nullptr && p < previous->size() && SameSharedText(names.at(p), previous->at(p))) {
      continue;
    }
    if (const auto found = columnOf_.constFind(names.at(p)); found != columnOf_.constEnd()) {
      columns_[static_cast<size_t>(p)] = *found;
      continue;
    }
    // Room made before inserting: QHash's insert cannot throw (findOrInsert is noexcept), so
    // growing the hash inside it would end the program where memory runs out; reserve throws.
    if (columnOf_.size() >= columnOf_.capacity()) columnOf_.reserve(2 * columnOf_.size() + 16);
    const int column = names_.Length();
    names_.add(names.at(p));
    columnOf_.insert(names.at(p), column);
    columns_[static_cast<size_t>(p)] = column;
  }
  previous_ = &names;
}

void TableColumns::Cells(std::vector<int>& cells) const {
  cells.assign(static_cast<size_t>(names_.Length()), -1);
  for (int p = static_cast<int>(columns_.size()) - 1; p >= 0; --p) {  // backwards: the first wins
    cells[static_cast<size_t>(columns_[static_cast<size_t>(p)])] = p;
  }
}

TableColumns FindTableColumns(const AttemptRegister& reg) {
  TableColumns columns;
  for (const mArea::tAttempt& attempt : reg.Attempts) columns.Read(attempt.TypeNames.Items());
  return columns;
}

cList ReportColumns(const AttemptRegister& reg) { return FindTableColumns(reg).Names(); }

}  // namespace attempts
