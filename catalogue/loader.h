// SPDX-License-Identifier: GPL-3.0-or-later
// LoadCatalogue: reads the catalogue file "suche.ini" into a Catalogue.
//
// Pipeline: bytes (only a regular file of at most kMaxCatalogueBytes; files/read_text_file.h)
// → text (UTF-8 or Windows-1252, as DetectFileEncoding tells; see catalogue_lines.h) → line ends
// and tabs normalised, runs of blanks collapsed (one pass) → lines trimmed → key lines
// ("GEBIET", "TYP", "VORKOMMEN", the six class keys; prefix, case-insensitive, first match in
// that order; catalogue_keys.h) applied to the model → lists made exact → SortAreas →
// BuildRanges. Every other line is ignored. A missing or unreadable file gives an empty
// catalogue.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include "catalogue/catalogue.h"
#include "files/read_text_file.h"

namespace mArea {

// The largest catalogue file that is read: some 10,000 times the shipped sample, and small enough
// that loading it takes at most 16 times its size in memory (hardening_memory_bench).
inline constexpr qint64 kMaxCatalogueBytes = qint64(32) << 20;

// How reading the catalogue file ended: read (it may still name no area), missing, or
// unreadable, and then why, in German, naming the file.
struct LoadResult {
  mString::ReadStatus status = mString::ReadStatus::kMissing;
  QString reason;
  bool outOfMemory = false;  // memory ran out while the file was read or loaded
  bool Read() const { return status == mString::ReadStatus::kRead; }
};

// Returns, in German, that the catalogue at `path` gave no areas and why, as `load` tells: it is
// missing from where it was expected, cannot be read, or names no area.
QString NoAreasMessage(const LoadResult& load, const QString& path);

// Reads the catalogue file at `path` whole into `bytes`, as every reader of the catalogue does:
// only a regular file of at most kMaxCatalogueBytes. On failure `bytes` is empty.
LoadResult ReadCatalogueBytes(const QString& path, QByteArray& bytes);

// Returns the result of a load of the file at `path` that ran out of memory.
LoadResult OutOfMemoryResult(const QString& path);

// Reads the file at `path` and adds its areas to `catalogue`, then sorts and builds the pools.
// Running out of memory leaves the catalogue empty and says so in the result.
LoadResult LoadCatalogue(Catalogue& catalogue, const QString& path);

class CatalogueText;

// Sees every line as the loader reads it, in the loader's own pass over the file: the check.
class LineObserver {
 public:
  // Sees one line, trimmed and normalised, whose units in the file are [begin, end).
  virtual void Line(QStringView line, qsizetype begin, qsizetype end) = 0;

 protected:
  ~LineObserver() = default;
};

// Adds the areas of `text` to `catalogue`, handing every line to `observer` as well when one is
// given; FinishCatalogue then completes the catalogue.
void AddCatalogueLines(Catalogue& catalogue, const CatalogueText& text, LineObserver* observer);

// The steps after the lines: makes the lists exact, sorts the areas and builds the pools.
void FinishCatalogue(Catalogue& catalogue);

// Same as LoadCatalogue for the file's bytes already in memory.
void LoadCatalogueBytes(Catalogue& catalogue, const QByteArray& bytes);

// Same as LoadCatalogue for the decoded text of the file.
void LoadCatalogueText(Catalogue& catalogue, const QString& text);

}  // namespace mArea
