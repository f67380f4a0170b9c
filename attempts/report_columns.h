// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the report and of the attempt export: every type name of the register once as a
// column, and the findings text that each record shows in each column.
//
// One pass over the records finds the columns and notes, for every entry, its column and its
// findings text; the rows are then made from these notes alone. Each record's lists lie
// elsewhere in memory, and reading them is most of a large table's time: the pass reads them
// once, in a short loop whose reads of neighbouring records overlap (BM_ReportColumns,
// BM_WriteInnerTable).
#pragma once

#include <vector>

#include <QString>
#include <QStringView>

#include "attempts/attempt_register.h"
#include "lists/clist.h"

namespace attempts {

// One TypeNames entry of a record: its column, and its findings text (a null view where the
// record has no findings entry for it).
struct TableEntry {
  int column = 0;
  QStringView finding;
};

// The columns of the register's table, and every record's entries. The views point into the
// register, which must stay as it is while they are used.
struct TableColumns {
  cList names;                        // every type name once, in order of first occurrence
  std::vector<TableEntry> entries;    // every record's entries, record by record, in order
  std::vector<qsizetype> firstEntry;  // where each record's entries begin; one more at the end
};

// Returns the columns of the register: every type name once, in order of first occurrence
// (records in register order, each record's TypeNames in order), compared exactly, which is
// what concatUnique of every record's TypeNames gives; and every record's entries.
TableColumns FindTableColumns(const AttemptRegister& reg);

// Returns the type names of FindTableColumns alone.
cList ReportColumns(const AttemptRegister& reg);

// Sets `cells` (one per column) to the entry, an index into `columns.entries`, whose findings
// text record `record` shows in each column: the first entry of the column's name, or -1 where
// the type was not searched.
void RowEntries(const TableColumns& columns, int record, std::vector<qsizetype>& cells);

}  // namespace attempts
