// The HTML report: the register as table rows, merged into the template, written as "output.html".
//
// Pipeline: columns (every type name once, in order of first occurrence) →
// header row and one data row per record (CR LF each, no escaping) → every
// "%innertable%" of the template replaced → WriteTextFile.
#pragma once

#include <QString>

#include "attempts/attempt_register.h"

// Returns the inner table text (header row and data rows) for the register.
QString ReportInnerTable(const AttemptRegister& reg);

// Replaces every exact occurrence of "%innertable%" in `templ` by `table`, left to right.
QString MergeReport(const QString& templ, const QString& table);

// Builds the report from the template at `templatePath` and writes it to `reportPath`;
// returns whether the write succeeded. Opening the file is the caller's business.
bool WriteReport(const AttemptRegister& reg, const QString& templatePath,
                 const QString& reportPath);
