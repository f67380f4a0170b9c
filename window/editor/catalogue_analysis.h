// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor shows beside an edited catalogue text: the check's findings, the catalogue the
// loader reads from it, and the lines of its areas and types.
#pragma once

#include <memory>
#include <vector>

#include <QList>
#include <QString>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_check.h"
#include "files/file_encoding.h"
#include "search/odds.h"

namespace window {

// A line of the text that starts an area or a type.
struct OutlineEntry {
  int line = 0;  // 0-based line of the text
  bool area = true;
  QString name;  // as the loader reads it
};

// Everything the editor shows about one state of its text; never moved, as the catalogue's
// areas view its own lists.
struct CatalogueAnalysis {
  QList<mArea::Finding> findings;
  mArea::Catalogue catalogue;
  std::vector<OutlineEntry> outline;  // in the order of the lines
};

// Returns the analysis of `text` (lines ending in line feeds), checked as the bytes of a file in
// `encoding` (as UTF-8 where Windows-1252 cannot hold it).
std::unique_ptr<CatalogueAnalysis> AnalyseCatalogueText(const QString& text, mString::FileEncoding encoding);

// Where a line of the text stands in the catalogue: the area and type positions, -1 for none.
struct CataloguePlace {
  int area = -1;
  int type = -1;
};

// Returns the area and type of `analysis.catalogue` that the 0-based `line` lies in.
CataloguePlace PlaceOfLine(const CatalogueAnalysis& analysis, int line);

// Returns the odds of the area at `place`: its type there, or all its types when none.
mArea::AreaOdds OddsAtPlace(const mArea::Catalogue& catalogue, const CataloguePlace& place);

}  // namespace window
