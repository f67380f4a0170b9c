// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the report and of the attempt export: every type name of the register once as a
// column, and the findings text that each record shows in each column.
#pragma once

#include <vector>

#include <QHash>
#include <QString>

#include "attempts/attempt_register.h"
#include "lists/clist.h"

namespace attempts {

// Returns every type name of the register once, in order of first occurrence (records in
// register order, each record's TypeNames in order), compared exactly: what concatUnique of
// every record's TypeNames gives. `index`, when given, receives each name's column.
cList ReportColumns(const AttemptRegister& reg, QHash<QString, int>* index = nullptr);

// Sets `cells` (one per column of `columnOf`) to the findings text that `attempt` shows in each
// column: that of the first entry of the column's name, or none (nullptr) where the type was not
// searched or has no findings entry.
void RowCells(const mArea::tAttempt& attempt, const QHash<QString, int>& columnOf,
              std::vector<const QString*>& cells);

}  // namespace attempts
