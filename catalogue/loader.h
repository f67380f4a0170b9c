// LoadCatalogue: reads the catalogue file "suche.ini" into a Catalogue.
//
// Pipeline: bytes → text (UTF-8 or Windows-1252, as DetectFileEncoding tells; see
// catalogue_lines.h) → line ends and tabs normalised, runs of blanks collapsed (one pass) → lines
// trimmed → key lines ("GEBIET", "TYP", "VORKOMMEN", the six class keys; prefix,
// case-insensitive, first match in that order; catalogue_keys.h) applied to the model → lists
// made exact → SortAreas → BuildRanges. Every other line is ignored. A missing or unreadable file
// gives an empty catalogue.
#pragma once

#include <QByteArray>
#include <QString>

#include "catalogue/catalogue.h"

namespace mArea {

// Reads the file at `path` and adds its areas to `catalogue`, then sorts and builds the pools.
void LoadCatalogue(Catalogue& catalogue, const QString& path);

// Same as LoadCatalogue for the file's bytes already in memory.
void LoadCatalogueBytes(Catalogue& catalogue, const QByteArray& bytes);

// Same as LoadCatalogue for the decoded text of the file.
void LoadCatalogueText(Catalogue& catalogue, const QString& text);

}  // namespace mArea
