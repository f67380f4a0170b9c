// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the catalogue loader on arbitrary bytes as "suche.ini", large ones included, with
// the loaded model read back every way it can be read: the slow part of the loader's checks,
// kept out of fuzz_catalogue_loader so that that target stays fast. Its smoke run gets the large
// seeds of make_large_seeds.sh and inputs up to 1 MiB: the size-driven paths (long lines, long
// items, lists beyond the size that is made exact) need them.
//
// Checks: against the loader written out step by step (reference_loader.h), every class's items
// in the order of adding, every pool in full, and each pool's first and last item on its own;
// positions outside the catalogue read as nothing.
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

namespace {

// Checks that positions outside the catalogue read as no items, around area `a` and type `t`.
void CheckOutside(const mArea::Catalogue& catalogue, int a, int t) {
  for (const int k : {-1, mArea::kClassCount}) {
    FUZZ_CHECK(catalogue.RangeLength(a, t, k) == 0);
    FUZZ_CHECK(catalogue.ClassItems(a, t, k).Length() == 0);
    FUZZ_CHECK(catalogue.RangeItems(a, t, k).Length() == 0);
  }
  FUZZ_CHECK(catalogue.ClassItems(a, t, 0).Length() == 0);
  FUZZ_CHECK(catalogue.RangeItems(a, t, mArea::kClassCount - 1).Length() == 0);
  FUZZ_CHECK(catalogue.RangeItem(a, t, 0, 0).isEmpty());
}

// Checks every way of reading type `t` of area `a` against `expected`.
void CheckType(const mArea::Catalogue& catalogue, int a, int t,
               const fuzz::ReferenceType& expected) {
  std::array<int, mArea::kClassCount> ends{};
  const std::vector<QStringView> pool = fuzz::ReferencePool(expected, ends);
  for (int k = 0; k < mArea::kClassCount; ++k) {
    const int begin = k == 0 ? 0 : ends[k - 1];
    const std::vector<QStringView> items(pool.begin() + begin, pool.begin() + ends[k]);
    FUZZ_CHECK(fuzz::SameItems(catalogue.ClassItems(a, t, k), items));
    const std::vector<QStringView> range(pool.begin(), pool.begin() + ends[k]);
    FUZZ_CHECK(catalogue.RangeLength(a, t, k) == ends[k]);
    FUZZ_CHECK(fuzz::SameItems(catalogue.RangeItems(a, t, k), range));
    if (ends[k] > 0) {
      FUZZ_CHECK(catalogue.RangeItem(a, t, k, 0) == range.front());
      FUZZ_CHECK(catalogue.RangeItem(a, t, k, ends[k] - 1) == range.back());
    }
    FUZZ_CHECK(catalogue.RangeItem(a, t, k, -1).isEmpty());
    FUZZ_CHECK(catalogue.RangeItem(a, t, k, ends[k]).isEmpty());
  }
}

void CheckModel(const mArea::Catalogue& catalogue, const fuzz::ReferenceCatalogue& reference) {
  FUZZ_CHECK(catalogue.AreaCount == static_cast<int>(reference.areas.size()));
  FUZZ_CHECK(catalogue.AreaCount == catalogue.Areas.size());
  for (int a = 0; a < catalogue.AreaCount; ++a) {
    const mArea::tArea& area = catalogue.Areas[a];
    const fuzz::ReferenceArea& expected = reference.areas[a];
    FUZZ_CHECK(area.Name == expected.name);
    FUZZ_CHECK(area.TypeCount == static_cast<int>(expected.types.size()));
    FUZZ_CHECK(area.TypeCount == area.Types.size());
    for (int t = 0; t < area.TypeCount; ++t) {
      FUZZ_CHECK(area.Types[t].Name == expected.types[t].name);
      FUZZ_CHECK(area.Types[t].Occurrence == expected.types[t].occurrence);
      CheckType(catalogue, a, t, expected.types[t]);
    }
    CheckOutside(catalogue, a, -1);
    CheckOutside(catalogue, a, area.TypeCount);
  }
  CheckOutside(catalogue, -1, 0);
  CheckOutside(catalogue, catalogue.AreaCount, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  mArea::Catalogue catalogue;
  mArea::LoadCatalogueBytes(catalogue, bytes);
  CheckModel(catalogue, fuzz::ReadReferenceCatalogue(bytes));
  return 0;
}
