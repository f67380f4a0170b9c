// SPDX-License-Identifier: GPL-3.0-or-later
// One field of a CSV file for spreadsheets, as every CSV export of the program writes it.
//
// A field that begins with "=", "+", "-", "@", a tab or CR gets a leading "'", so that a
// spreadsheet shows it as text instead of running it as a formula; a field that holds a
// semicolon, a double quote, CR or LF is quoted, its double quotes doubled (RFC 4180).
#pragma once

#include <QString>

namespace mString {

// Returns `field` as one CSV field: defused where a spreadsheet would take it for a formula,
// then as it is, or quoted with its double quotes doubled.
QString CsvField(const QString& field);

}  // namespace mString
