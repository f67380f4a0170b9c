// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of an area as files: CSV for spreadsheets and a printable game master's sheet (HTML),
// both with the rows and cell texts of search/odds_table.h.
#pragma once

#include <QByteArray>
#include <QList>

#include "catalogue/catalogue.h"
#include "search/odds.h"

namespace exchange {

// The attempts that the exported odds count in, as `--odds` does without `--attempts`.
inline constexpr int kExportAttempts = 5;

// Returns the odds of one attempt at area `a` (must be valid) over the types `types`, in the
// order of the area's type list.
mArea::AreaOdds OddsOfTypes(const mArea::Catalogue& catalogue, int a, const QList<int>& types);

// Returns the odds table as CSV: UTF-8 with a byte order mark, a first column „Gebiet“ and then
// the columns of OddsHeaders, rows ending in CR LF, fields as files/csv_field.h writes them.
QByteArray OddsCsvFile(const mArea::AreaOdds& odds, int attempts);

// Returns the game master's sheet as one self-contained HTML file (UTF-8, A4 portrait): a title
// with the area, per type its count die and a table of its finds with the nothing row last.
QByteArray OddsSheet(const mArea::AreaOdds& odds, int attempts);

}  // namespace exchange
