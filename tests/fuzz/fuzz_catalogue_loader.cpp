// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the catalogue loader fed arbitrary bytes as the file "suche.ini", followed by one
// area search of some areas. Kept fast, so that the fuzzer tries many inputs of a few kilobytes;
// the large inputs and the model read back every way are fuzz_catalogue_model's, the slower
// agreements (decoded text, collation order, catalogue check) fuzz_catalogue_check's.
//
// Checks: the loader written out step by step (reference_loader.h) gives the same catalogue:
// the same areas in the same order, types, occurrences, pool lengths and the last pool, which
// holds every item; the model keeps its counts, trimmed names, items without commas and pools
// that each hold the one before; every area search returns an attempt over all the area's types,
// with one findings entry per type and a log ending in CR LF (of a catalogue of many areas, eight
// are searched). Each item is read from the model once. The dice draw from a generator seeded by
// the input, so every run of an input rolls the same.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// Checks type `t` of area `a` against `expected`, reading its last pool once.
void CheckType(const mArea::Catalogue& catalogue, int a, int t,
               const fuzz::ReferenceType& expected) {
  const mArea::tType& type = catalogue.Areas[a].Types[t];
  FUZZ_CHECK(type.Name == expected.name);
  FUZZ_CHECK(IsNormalName(type.Name));
  FUZZ_CHECK(type.Occurrence == expected.occurrence);
  FUZZ_CHECK(type.Occurrence >= 0 && type.Occurrence < mArea::kClassCount);
  std::array<int, mArea::kClassCount> ends{};
  const std::vector<QStringView> items = fuzz::ReferencePool(expected, ends);
  int pooled = 0;
  for (int k = 0; k < mArea::kClassCount; ++k) {
    const int length = catalogue.RangeLength(a, t, k);
    FUZZ_CHECK(length == ends[k]);
    FUZZ_CHECK(length >= pooled);
    pooled = length;
  }
  const cList pool = catalogue.RangeItems(a, t, mArea::kClassCount - 1);
  FUZZ_CHECK(fuzz::SameItems(pool, items));
  for (const QString& item : pool.Items()) {
    FUZZ_CHECK(IsNormalName(item));
    FUZZ_CHECK(!item.contains(u','));
  }
}

// Checks the catalogue against the reference's, area by area in the order of both.
void CheckModel(const mArea::Catalogue& catalogue, const fuzz::ReferenceCatalogue& reference) {
  FUZZ_CHECK(catalogue.AreaCount == catalogue.Areas.size());
  FUZZ_CHECK(catalogue.AreaCount == static_cast<int>(reference.areas.size()));
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const mArea::tArea& area = catalogue.Areas[a];
    const fuzz::ReferenceArea& expected = reference.areas[a];
    FUZZ_CHECK(area.Name == expected.name);
    FUZZ_CHECK(IsNormalName(area.Name));
    FUZZ_CHECK(area.TypeCount == area.Types.size());
    FUZZ_CHECK(area.TypeCount == static_cast<int>(expected.types.size()));
    for (int t = 0; t < area.TypeCount; ++t) CheckType(catalogue, a, t, expected.types[t]);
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
  CheckModel(catalogue, fuzz::ReadReferenceCatalogue(bytes));

  SearchAreas(catalogue, fuzz::Hash(data, size));
  return 0;
}
