// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the catalogue loader fed arbitrary bytes as the file "suche.ini", followed by one
// area search of every area.
//
// Checks: loading the bytes and loading their decoded text (UTF-8 or Windows-1252) give the same
// catalogue, and so does the loader written out step by step (reference_loader.h); the model
// keeps its counts, trimmed names and pools; the areas come out in collation order; the
// catalogue check counts the areas, types and items that the loader read, and each of its
// findings names a line of the file with that line's text; every area search returns an attempt
// over all the area's types, with one findings entry per type and a log ending in CR LF. The
// dice draw from a generator seeded by the input, so every run of an input rolls the same.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCollator>
#include <QString>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_check.h"
#include "files/file_encoding.h"
#include "catalogue/loader.h"
#include "catalogue/mstring.h"
#include "files/user_locale.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/reference_loader.h"
#include "search/area_search.h"

namespace {

// True when `name` is as the loader leaves a name: no line end, no tab, no blank at either end
// and no two blanks in a row.
bool IsNormalName(const QString& name) {
  if (name.startsWith(u' ') || name.endsWith(u' ')) return false;
  if (name.contains(QStringLiteral("  "))) return false;
  return !name.contains(u'\r') && !name.contains(u'\n') && !name.contains(u'\t');
}

void CheckModel(const mArea::Catalogue& catalogue) {
  FUZZ_CHECK(catalogue.AreaCount == catalogue.Areas.size());
  QCollator collator(UserLocale());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const mArea::tArea& area = catalogue.Areas[a];
    FUZZ_CHECK(IsNormalName(area.Name));
    FUZZ_CHECK(area.TypeCount == area.Types.size());
    if (a > 0) FUZZ_CHECK(collator.compare(catalogue.Areas[a - 1].Name, area.Name) <= 0);
    for (int t = 0; t < area.TypeCount; ++t) {
      const mArea::tType& type = area.Types[t];
      FUZZ_CHECK(IsNormalName(type.Name));
      FUZZ_CHECK(type.Occurrence >= 0 && type.Occurrence < mArea::kClassCount);
      int pooled = 0;
      for (int k = 0; k < mArea::kClassCount; ++k) {
        const cList items = catalogue.ClassItems(a, t, k);
        for (const QString& item : items.Items()) {
          FUZZ_CHECK(IsNormalName(item));
          FUZZ_CHECK(!item.contains(u','));
        }
        pooled += items.Length();
        FUZZ_CHECK(catalogue.RangeLength(a, t, k) == pooled);
      }
    }
  }
}

// The check of `bytes` against the catalogue that the loader read from them.
void CheckFindings(const mArea::Catalogue& catalogue, const QByteArray& bytes) {
  mArea::CheckCounts counts;
  const QList<mArea::Finding> findings = mArea::CheckCatalogueBytes(bytes, &counts);
  const QStringList lines = fuzz::ReferenceLines(bytes);
  FUZZ_CHECK(counts.lines == lines.size());
  FUZZ_CHECK(counts.areas == catalogue.AreaCount);
  int types = 0;
  int items = 0;
  int typesWithoutItems = 0;
  int areasWithoutTypes = 0;
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const mArea::tArea& area = catalogue.Areas.at(a);
    types += area.TypeCount;
    areasWithoutTypes += area.TypeCount == 0;
    for (int t = 0; t < area.TypeCount; ++t) {
      const int n = catalogue.RangeLength(a, t, mArea::kClassCount - 1);
      items += n;
      typesWithoutItems += n == 0;
    }
  }
  FUZZ_CHECK(counts.types == types);
  FUZZ_CHECK(counts.items == items);
  FUZZ_CHECK(counts.typesWithoutItems == typesWithoutItems);
  FUZZ_CHECK(counts.areasWithoutTypes == areasWithoutTypes);
  int last = 0;
  for (const mArea::Finding& finding : findings) {
    FUZZ_CHECK(finding.line >= last && finding.line <= lines.size());
    FUZZ_CHECK(!finding.message.isEmpty());
    FUZZ_CHECK(finding.line > 0 ? finding.text == lines[finding.line - 1] : finding.text.isEmpty());
    last = finding.line;
  }
  const mArea::SeverityCounts severities = mArea::CountSeverities(findings);
  FUZZ_CHECK(severities.errors == 0);
  FUZZ_CHECK(severities.errors + severities.warnings + severities.notes == findings.size());
}

void SearchEveryArea(const mArea::Catalogue& catalogue, std::uint64_t seed) {
  fuzz::SeededRandomSource random(seed);
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const mArea::tArea& area = catalogue.Areas[a];
    const mArea::AreaTypeList types(catalogue, a);
    QString log = QStringLiteral("stale");
    const mArea::tAttempt attempt = mArea::SearchArea(catalogue, a, types, log, true);
    FUZZ_CHECK(attempt.AreaName == area.Name);
    FUZZ_CHECK(attempt.TypeNames.Length() == area.TypeCount);
    FUZZ_CHECK(attempt.Findings.Length() == area.TypeCount);
    QStringList names;
    for (int t = 0; t < area.TypeCount; ++t) {
      FUZZ_CHECK(attempt.TypeNames.GetItem(t) == area.Types[t].Name);
      names.append(area.Types[t].Name);
    }
    FUZZ_CHECK(attempt.Caption ==
               area.Name + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')');
    if (area.TypeCount == 0) {
      FUZZ_CHECK(log.isEmpty());
    } else {
      FUZZ_CHECK(log.endsWith(QStringLiteral("\r\n")));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  mArea::Catalogue catalogue;
  mArea::LoadCatalogueBytes(catalogue, bytes);
  CheckModel(catalogue);

  mArea::Catalogue fromText;
  mArea::LoadCatalogueText(fromText,
                           mString::DecodeFileText(bytes, mString::DetectFileEncoding(bytes)));
  FUZZ_CHECK(fuzz::SameCatalogue(catalogue, fromText));

  mArea::Catalogue reference;
  fuzz::ReferenceLoadCatalogue(reference, bytes);
  FUZZ_CHECK(fuzz::SameCatalogue(catalogue, reference));

  CheckFindings(catalogue, bytes);
  SearchEveryArea(catalogue, fuzz::Hash(data, size));
  return 0;
}
