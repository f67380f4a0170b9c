// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/catalogue_export.h"

#include "exchange/find_table.h"
#include "exchange/table_export.h"

namespace exchange {

const QList<TableFormatInfo>& TableFormats() {
  static const QList<TableFormatInfo> formats = {
      {TableFormat::kFoundry, "foundry", "Foundry-JSON", "json"},
      {TableFormat::kMarkdown, "markdown", "Markdown", "md"},
  };
  return formats;
}

bool ExportTables(const mArea::Catalogue& catalogue, int a, QList<int> types, TableFormat format,
                  QByteArray* bytes, QString* reason) {
  if (a < 0 || a >= catalogue.AreaCount) {
    *reason = QStringLiteral("Es ist kein Gebiet gew\u00E4hlt.");
    return false;
  }
  if (types.isEmpty()) {
    for (int t = 0; t < catalogue.Areas.at(a).TypeCount; ++t) types.append(t);
  }
  if (format == TableFormat::kMarkdown) {
    *bytes = MarkdownTables(catalogue, a, types);
    return true;
  }
  QList<FindTable> tables;
  for (int t : types) {
    FindTable table;
    if (!MakeFindTable(catalogue, a, t, &table, reason)) return false;
    tables.append(table);
  }
  *bytes = FoundryTables(tables);
  return true;
}

}  // namespace exchange
