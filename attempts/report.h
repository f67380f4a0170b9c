// The HTML report: the register as table rows, merged into the template, written as "output.html".
//
// Pipeline: columns (every type name once, in order of first occurrence) →
// header row and one data row per record (CR LF each, no escaping) → every
// "%innertable%" of the template replaced → WriteTextFile.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "attempts/attempt_register.h"

// Returns the inner table text (header row and data rows) for the register.
QString ReportInnerTable(const AttemptRegister& reg);

// Returns the pieces of the merged report: the template cut at every exact "%innertable%",
// found left to right without overlap, with `table` between the cuts. The views point into
// `templ` and `table`.
QList<QStringView> ReportPieces(const QString& templ, const QString& table);

// Replaces every exact occurrence of "%innertable%" in `templ` by `table`, left to right.
QString MergeReport(const QString& templ, const QString& table);

// Builds the report from the template at `templatePath` and writes it to `reportPath`;
// returns whether the write succeeded. Opening the file is the caller's business.
bool WriteReport(const AttemptRegister& reg, const QString& templatePath,
                 const QString& reportPath);
