// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue check: findings about a catalogue file, each with its line number.
//
// The check reads the same bytes by the same rules as LoadCatalogue and says,
// line by line, where the file does not mean what its writer probably meant:
// unknown keys, unknown occurrence values, lines that change nothing, empty
// items, duplicate names, the encoding as read. It never changes what the
// loader reads.
//
// Pipeline: bytes → CatalogueText and its line pass (catalogue_lines.h) → each line's key by the
// loader's key table (catalogue_keys.h), with the loader's current area and type → findings of
// lines (catalogue_line_check.h) → at the end, types without items, areas without types and
// names twice (by SortAreas's collator) → sorted by line. Beyond 100,000 findings of lines the rest are only counted, in one finding
// for line 0 that is a Warnung when any of them is.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "catalogue/catalogue.h"
#include "catalogue/loader.h"

namespace mArea {

// How serious a finding is.
enum class Severity { kError, kWarning, kNote };

// One finding of the check.
struct Finding {
  int line = 0;  // 1-based line number; 0 for the file as a whole
  Severity severity = Severity::kNote;
  QString message;  // German, one sentence or two
  QString text;     // the line as read (decoded, not normalised); empty for line 0
};

// Returns the German name of `severity`: "Fehler", "Warnung" or "Hinweis".
QString SeverityLabel(Severity severity);

// How many findings there are of each severity.
struct SeverityCounts {
  int errors = 0;
  int warnings = 0;
  int notes = 0;
};

// Returns how many of `findings` there are of each severity.
SeverityCounts CountSeverities(const QList<Finding>& findings);

// What the check saw the loader read, to hold against the loaded catalogue.
struct CheckCounts {
  int lines = 0;              // lines of the file, as the loader splits them
  int areas = 0;              // areas that the loader adds
  int types = 0;              // types that the loader adds
  int items = 0;              // items that the loader adds, empty ones included
  int areasWithoutTypes = 0;  // areas that get no type
  int typesWithoutItems = 0;  // types that get no item
  qint64 hiddenWarnings = 0;  // Warnungen beyond the 100,000 findings of lines, only counted
  qint64 hiddenNotes = 0;   // Hinweise beyond them
};

// Each entry point catches running out of memory: the findings are then one Fehler for line 0
// that says so.

// Returns the findings for the catalogue bytes `bytes`, ordered by line.
QList<Finding> CheckCatalogueBytes(const QByteArray& bytes);

// Same as CheckCatalogueBytes, and sets `*counts` to what the loader reads from `bytes`.
QList<Finding> CheckCatalogueBytes(const QByteArray& bytes, CheckCounts* counts);

// Returns the findings for the catalogue file at `path`; a file that cannot be read gives one
// Fehler for line 0, and `*readable` (when given) tells whether the file could be read.
QList<Finding> CheckCatalogueFile(const QString& path, bool* readable = nullptr);

// Same as above, and sets `*counts` (when given) as CheckCatalogueBytes does.
QList<Finding> CheckCatalogueFile(const QString& path, bool* readable, CheckCounts* counts);

// A catalogue file loaded and checked in one pass over its lines.
struct CheckedLoad {
  LoadResult load;          // as LoadCatalogue gives it
  QList<Finding> findings;  // as CheckCatalogueFile gives them
  bool readable = false;    // as CheckCatalogueFile tells it
};

// Reads the file at `path` once, adds its areas to `catalogue` as LoadCatalogue does and checks
// it as CheckCatalogueFile does. Running out of memory leaves the catalogue empty.
CheckedLoad LoadAndCheckCatalogue(Catalogue& catalogue, const QString& path);

}  // namespace mArea
