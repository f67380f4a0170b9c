// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the catalogue loader's slower agreements on arbitrary bytes as "suche.ini": the
// parts that fuzz_catalogue_loader leaves out to stay fast.
//
// Checks: loading the bytes and loading their decoded text (UTF-8 or Windows-1252) give the same
// catalogue; the areas come out in collation order; the catalogue check counts the areas, types
// and items that the loader read, and each of its findings names a line of the file with that
// line's text.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCollator>
#include <QString>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_check.h"
#include "catalogue/loader.h"
#include "files/file_encoding.h"
#include "files/user_locale.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/reference_loader.h"

namespace {

void CheckOrder(const mArea::Catalogue& catalogue) {
  QCollator collator(UserLocale());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (int a = 1; a < catalogue.AreaCount; ++a) {
    FUZZ_CHECK(collator.compare(catalogue.Areas[a - 1].Name, catalogue.Areas[a].Name) <= 0);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  mArea::Catalogue catalogue;
  mArea::LoadCatalogueBytes(catalogue, bytes);
  CheckOrder(catalogue);

  mArea::Catalogue fromText;
  mArea::LoadCatalogueText(fromText,
                           mString::DecodeFileText(bytes, mString::DetectFileEncoding(bytes)));
  FUZZ_CHECK(fuzz::SameCatalogue(catalogue, fromText));

  CheckFindings(catalogue, bytes);
  return 0;
}
