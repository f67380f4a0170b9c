// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of the report and of the attempt export: every type name of the register once.
#pragma once

#include <QHash>
#include <QString>

#include "attempts/attempt_register.h"
#include "lists/clist.h"

namespace attempts {

// Returns every type name of the register once, in order of first occurrence (records in
// register order, each record's TypeNames in order), compared exactly: what concatUnique of
// every record's TypeNames gives. `index`, when given, receives each name's column.
cList ReportColumns(const AttemptRegister& reg, QHash<QString, int>* index = nullptr);

}  // namespace attempts
