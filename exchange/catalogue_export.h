// SPDX-License-Identifier: GPL-3.0-or-later
// The export of an area's find tables in one of the formats of exchange/table_export.h, or of its
// odds (exchange/odds_export.h), as the command line (`--export`) and „Datei › Katalog
// exportieren…“ both write it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "catalogue/catalogue.h"

namespace exchange {

// The formats an area's tables are exported in.
enum class TableFormat { kFoundry, kMarkdown, kCsv, kSheet };

// A format with its name on the command line, its label in the window and its file suffix.
struct TableFormatInfo {
  TableFormat format;
  const char* name;    // "foundry"
  const char* label;   // "Foundry-JSON"
  const char* suffix;  // "json"
};

// Returns every format, in the order they are offered.
const QList<TableFormatInfo>& TableFormats();

// Returns in `*bytes` the tables of the types `types` of area `a` (none: all types of the area,
// as the search takes them) in `format`; false with the German `*reason` when the area is none
// of the catalogue or a table's weights do not fit.
bool ExportTables(const mArea::Catalogue& catalogue, int a, QList<int> types, TableFormat format,
                  QByteArray* bytes, QString* reason);

}  // namespace exchange
