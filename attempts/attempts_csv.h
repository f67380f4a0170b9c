// SPDX-License-Identifier: GPL-3.0-or-later
// The attempt export: the register as CSV for spreadsheets.
//
// UTF-8 with a byte order mark (so that spreadsheet programs set to German take it as UTF-8),
// fields separated by semicolons, rows ending in CR LF, each field defused and quoted as
// files/csv_field.h says. Header row "Nr;Gebiet;" and the report's type
// columns; one row per record: its number, its area (on every row, so that the rows can be
// sorted and filtered) and per column the findings text as the report shows it, empty where
// the type was not searched. The rows are written into the file as they are made, a block at a
// time, through FileReplacer: the old file stays as it was until the new one is complete.
#pragma once

#include <QByteArray>
#include <QString>

#include "attempts/attempt_register.h"

namespace attempts {

// Returns the CSV file of the register, byte order mark included.
QByteArray AttemptsCsv(const AttemptRegister& reg);

// Writes the CSV file of the register to `path`, replacing the file there; returns true when
// nothing failed, and otherwise sets `*reason` (when given) to why, in German, naming the file.
// Running out of memory is such a failure; the register is only read.
bool WriteAttemptsCsv(const AttemptRegister& reg, const QString& path, QString* reason = nullptr);

}  // namespace attempts
