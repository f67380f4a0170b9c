// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the report and of the attempt export: every type name of the register once as a
// column, found record by record with a hash, and the cells of each record's row.
//
// Columns are numbered in order of first occurrence (records in register order, each record's
// TypeNames in order), compared exactly, which is what concatUnique of every record's TypeNames
// gives; the columns of a register read in slices are those of the slices' columns read in
// order.
#pragma once

#include <vector>

#include <QHash>
#include <QList>
#include <QString>

#include "attempts/attempt_register.h"
#include "lists/clist.h"

namespace attempts {

// The columns found so far, and those of the record read last. Copies share the hash: each may
// read records on a thread of its own beside the others while no new name is met.
class TableColumns {
 public:
  // Finds the column of each of a record's type names `names`, adding the names not met before.
  void Read(const QList<QString>& names);
  // Sets `cells` to, per column found so far, the position in its lists of the record read last
  // that holds the column's first name there, or -1 where the record's type was not searched.
  void Cells(std::vector<int>& cells) const;
  // Returns the columns found so far, in order.
  const cList& Names() const { return names_; }
  int Count() const { return names_.Length(); }

 private:
  QHash<QString, int> columnOf_;
  cList names_;
  const QList<QString>* previous_ = nullptr;  // the type names of the record read last
  std::vector<int> columns_;                  // the column of each of them
};

// Returns the columns of the whole register.
TableColumns FindTableColumns(const AttemptRegister& reg);

// Returns the type names of FindTableColumns alone.
cList ReportColumns(const AttemptRegister& reg);

}  // namespace attempts
