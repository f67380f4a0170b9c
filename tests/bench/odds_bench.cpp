// SPDX-License-Identifier: GPL-3.0-or-later
// The odds of the shipped sample catalogue: every area with all its types, and the chance of
// every item in a number of attempts, which sums over all subsets of each type's items.
#include <benchmark/benchmark.h>

#include <QString>

#include "catalogue/catalogue.h"
#include "catalogue/loader.h"
#include "search/odds.h"
#include "search/odds_table.h"
#include "search/testing/area_type_list.h"

namespace {

const mArea::Catalogue& Sample() {
  static const mArea::Catalogue catalogue = [] {
    mArea::Catalogue c;
    mArea::LoadCatalogue(c, QStringLiteral(FUNDWURF_SOURCE_DIR "/data/suche.ini"));
    return c;
  }();
  return catalogue;
}

// The odds of every area of the sample, all types.
void BM_SampleAreaOdds(benchmark::State& state) {
  const mArea::Catalogue& catalogue = Sample();
  for (auto _ : state) {
    for (int a = 0; a < catalogue.AreaCount; ++a) {
      const mArea::AreaOdds odds =
          mArea::ComputeAreaOdds(catalogue, a, mArea::AreaTypeList(catalogue, a), true);
      benchmark::DoNotOptimize(odds.Nothing);
    }
  }
  state.counters["areas"] = catalogue.AreaCount;
}

// The same with the table's rows and the chance of every item in 100 attempts.
void BM_SampleOddsTable(benchmark::State& state) {
  const mArea::Catalogue& catalogue = Sample();
  for (auto _ : state) {
    for (int a = 0; a < catalogue.AreaCount; ++a) {
      const mArea::AreaOdds odds =
          mArea::ComputeAreaOdds(catalogue, a, mArea::AreaTypeList(catalogue, a), true);
      benchmark::DoNotOptimize(mArea::OddsRows(odds, 100));
      benchmark::DoNotOptimize(mArea::AllItemsChance(odds, 100).Low);
    }
  }
}

// The exact chance of every item of a type with the most items that get it: 2^16 subsets.
void BM_AllItemsAtTheLimit(benchmark::State& state) {
  mArea::Catalogue catalogue;
  const int a = catalogue.AddArea(QStringLiteral("Gebiet"));
  const int t = catalogue.AddType(a, QStringLiteral("Typ"));
  for (int i = 0; i < mArea::kExactCollectionItems; ++i) {
    catalogue.AddClassItems(a, t, QStringLiteral("Fund %1").arg(i), i % mArea::kClassCount);
  }
  catalogue.BuildRanges();
  const mArea::TypeOdds odds = mArea::ComputeTypeOdds(catalogue, a, t, QStringLiteral("Typ"));
  for (auto _ : state) {
    const mArea::ChanceRange all = mArea::AllItemsChance(odds, 50);
    benchmark::DoNotOptimize(all.Low);
  }
}

BENCHMARK(BM_SampleAreaOdds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SampleOddsTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllItemsAtTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
