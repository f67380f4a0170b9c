// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/catalogue_export.h"

#include "exchange/find_table.h"
#include "exchange/odds_export.h"
#include "exchange/table_export.h"

namespace exchange {

// Turns the find tables or odds of one area's types into the bytes of a file. The format list is
// built on the first call and shared by later ones. ExportTables checks the area, settles the
// types, then branches by format; past the area check, only the Foundry branch can return false.
const QList<TableFormatInfo>& TableFormats() {
  static const QList<TableFormatInfo> formats = {
      {TableFormat::kFoundry, "foundry", "Foundry-JSON", "json"},
      {TableFormat::kMarkdown, "markdown", "Markdown", "md"},
      {TableFormat::kCsv, "csv", "Chancen als CSV", "csv"},
      {TableFormat::kSheet, "sheet", "Spielleiterblatt (HTML)", "html"},
  };
  return formats;
}

bool ExportTables(const mArea::Catalogue& catalogue, int a, QList<int> types, TableFormat format,
                  QByteArray* bytes, QString* reason) {
  if (a < 0 || a >= catalogue.AreaCount) {
    *reason = QStringLiteral("Es ist kein Gebiet gew\u00E4hlt.");
    return false;
  }
  // The list is a by-value copy, so filling it leaves the caller's untouched; a TypeCount of 3
  // gives 0, 1, 2.
  if (types.isEmpty()) {
    for (int t = 0; t < catalogue.Areas.at(a).TypeCount; ++t) types.append(t);
  }
  if (format == TableFormat::kCsv) {
    *bytes = OddsCsvFile(OddsOfTypes(catalogue, a, types), kExportAttempts);
    return true;
  }
  if (format == TableFormat::kSheet) {
    *bytes = OddsSheet(OddsOfTypes(catalogue, a, types), kExportAttempts);
    return true;
  }
  if (format == TableFormat::kMarkdown) {
    *bytes = MarkdownTables(catalogue, a, types);
    return true;
  }
  QList<FindTable> tables;
  for (int t : types) {
    FindTable table;
    // One failing type ends the whole export, with *bytes still unassigned.
    if (!MakeFindTable(catalogue, a, t, &table, reason)) return false;
    tables.append(table);
  }
  *bytes = FoundryTables(tables);
  return true;
}

}  // namespace exchange
