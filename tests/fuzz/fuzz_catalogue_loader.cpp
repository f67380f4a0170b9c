// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the catalogue loader fed arbitrary bytes as the file "suche.ini", followed by one
// area search of some areas. Kept fast, so that the fuzzer grows inputs of many kilobytes; the
// slower agreements (decoded text, collation order, catalogue check) are fuzz_catalogue_check's.
//
// Checks: the loader written out step by step (reference_loader.h) gives the same catalogue; the
// model keeps its counts, trimmed names and pools; every area search returns an attempt over all
// the area's types, with one findings entry per type and a log ending in CR LF (of a catalogue
// of many areas, eight are searched). The dice draw
// from a generator seeded by the input, so every run of an input rolls the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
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

// Checks the counts and names of the model, and that each pool holds the one before it.
void CheckModel(const mArea::Catalogue& catalogue) {
  FUZZ_CHECK(catalogue.AreaCount == catalogue.Areas.size());
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const mArea::tArea& area = catalogue.Areas[a];
    FUZZ_CHECK(IsNormalName(area.Name));
    FUZZ_CHECK(area.TypeCount == area.Types.size());
    for (int t = 0; t < area.TypeCount; ++t) {
      const mArea::tType& type = area.Types[t];
      FUZZ_CHECK(IsNormalName(type.Name));
      FUZZ_CHECK(type.Occurrence >= 0 && type.Occurrence < mArea::kClassCount);
      const cList pool = catalogue.RangeItems(a, t, mArea::kClassCount - 1);
      for (const QString& item : pool.Items()) {
        FUZZ_CHECK(IsNormalName(item));
        FUZZ_CHECK(!item.contains(u','));
      }
      int pooled = 0;
      for (int k = 0; k < mArea::kClassCount; ++k) {
        const int length = catalogue.RangeLength(a, t, k);
        FUZZ_CHECK(length >= pooled);
        if (length > 0) {
          FUZZ_CHECK(catalogue.RangeItem(a, t, k, length - 1) == pool.GetItem(length - 1));
        }
        pooled = length;
      }
      FUZZ_CHECK(pooled == pool.Length());
    }
  }
}

// The areas searched: all of a small catalogue, and of a large one the first, the last and a few
// between them, so that a catalogue of thousands of areas costs no more than one of eight.
constexpr int kMostSearchedAreas = 8;

void SearchAreas(const mArea::Catalogue& catalogue, std::uint64_t seed) {
  fuzz::SeededRandomSource random(seed);
  const int n = catalogue.AreaCount;
  for (int i = 0; i < std::min(n, kMostSearchedAreas); ++i) {
    const int a = n <= kMostSearchedAreas ? i
                                          : static_cast<int>(static_cast<qint64>(i) * (n - 1) /
                                                             (kMostSearchedAreas - 1));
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

  mArea::Catalogue reference;
  fuzz::ReferenceLoadCatalogue(reference, bytes);
  FUZZ_CHECK(fuzz::SameCatalogue(catalogue, reference));

  SearchAreas(catalogue, fuzz::Hash(data, size));
  return 0;
}
